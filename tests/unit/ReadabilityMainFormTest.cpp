// The readability page in the whole program: a page of the main window that
// follows the colour group's handlers, shows a pair's entry in the colour
// list, and draws the list as another vision sees it.
#include "AppFixture.h"
#include "colors/Readability.h"
#include "resources/Strings.h"

#include <gmock/gmock.h>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kColorFolder = std::string(kVadazFolder) + "Color\\";
// Red text on a white board reads weakly; the rise and the fall are the same
// for red-green blindness.
const std::string kDefault = Crlf({"[COLORS]", "COLOR000=255,255,255", "COLOR001=255,0,0",
                                   "COLOR002=255,0,0", "COLOR003=0,160,0"});
const std::string kBlue = Crlf({"[COLORS]", "COLOR000=255,255,255", "COLOR001=0,0,0",
                                "COLOR002=0,0,255", "COLOR003=255,160,0"});

class ReadabilityMainFormTest : public AppTest {
protected:
    TMainForm& Form() { return App->MainForm; }
    void StartVadaz() {
        Install(kVadazFolder, kVadazTitle);
        P.Files.Put(kColorFolder + "Default.CLR", kDefault);
        P.Files.Put(kColorFolder + "Blue.CLR", kBlue);
        P.Files.Put("C:\\Tools\\CLRINFO.VadazAdazeDovuvo",
                    Crlf({"[COLORS]", "COLOR000=背景", "COLOR001=文字", "COLOR002=値上がり",
                          "COLOR003=値下がり", "[PAIRS]", "P001=COLOR001,COLOR000,text",
                          "P002=COLOR002,COLOR003,apart"}));
        P.Files.Put("C:\\Tools\\KSR.INI",
                    Crlf({"[CONFIG]", (std::string("TradingTool=") + kVadazFolder).c_str()}));
        Start();
        ASSERT_TRUE(Form().Visible());
    }
    std::vector<int> Marked() {
        std::vector<int> rows;
        for (int i = 0; i < Form().CLRList.Count(); ++i) {
            if (Form().CLRList.ItemMarked(i)) {
                rows.push_back(i);
            }
        }
        return rows;
    }
};

TEST_F(ReadabilityMainFormTest, ThePageFollowsTheColourGroupsHandlers) {
    StartVadaz();
    ASSERT_EQ(Form().PageControl1.Page(Form().PageControl1.PageCount() - 1), &Form().TabSheet3);
    EXPECT_EQ(Form().TabSheet3.Caption(), "見やすさ");
    ASSERT_EQ(Form().PairList.Count(), 2);
    EXPECT_EQ(Form().PairList.ItemText(0), "文字／背景 4.00 弱い");
    EXPECT_THAT(Marked(), ElementsAre(2, 3));

    // The fall made blue through the drop-down (row 2 + 12 of the
    // platform's colours is blue): the pair is told apart now.
    Form().CLRList.UserSelect(3);
    Form().CLRSelectColorList.UserSelect(2 + 12);
    ASSERT_EQ(Form().CLRList.ItemColor(3), Rgb(0, 0, 255));
    EXPECT_THAT(Marked(), IsEmpty());
    Form().CLRUndoButton.UserClick();
    EXPECT_THAT(Marked(), ElementsAre(2, 3));
    // The same change put back from the scheme library's list of changes.
    Form().CLRSelectColorList.UserSelect(2 + 12);
    ASSERT_THAT(Marked(), IsEmpty());
    Form().ChangeList.UserSelect(0);
    Form().RevertChangeButton.UserClick();
    EXPECT_THAT(Marked(), ElementsAre(2, 3));
    // Another scheme in the catalogue.
    Form().CLRSelectFileList.UserSelect(1);
    ASSERT_EQ(Form().Schemes.CLRFile()->ShortName(), "Blue.CLR");
    EXPECT_EQ(Form().PairList.ItemText(0), "文字／背景 21.00 良い");
    EXPECT_THAT(Marked(), IsEmpty());
    EXPECT_THAT(P.Dialogs.Texts(), IsEmpty());
}

TEST_F(ReadabilityMainFormTest, APairShowsItsEntryAndAVisionRedrawsTheColourList) {
    StartVadaz();
    Form().PairList.UserSelect(1);
    EXPECT_EQ(Form().CLRList.ItemIndex(), 2);
    EXPECT_EQ(Form().CLRSelectColorList.ItemColor(1), Rgb(255, 0, 0));
    EXPECT_FALSE(Form().SimulatedNote.Visible());
    Form().VisionChoice.UserSelect(1);
    EXPECT_EQ(Form().CLRList.ShownColor(2), SimulateVision(Rgb(255, 0, 0), Vision::Protan));
    EXPECT_EQ(Form().CLRList.ItemColor(2), Rgb(255, 0, 0));
    EXPECT_TRUE(Form().SimulatedNote.Visible());
    EXPECT_EQ(P.Files.BytesOf(kColorFolder + "Default.CLR"), kDefault);
}

// While a box is up the colour list stays where the interrupted work left
// it; the view may still change.
TEST_F(ReadabilityMainFormTest, APairChosenWhileABoxIsUpMovesNothing) {
    StartVadaz();
    Form().CLRList.UserSelect(0);
    Form().CLRCopyButton.UserClick();
    P.Dialogs.WhileUp = [&] {
        Form().PairList.UserSelect(1);
        Form().VisionChoice.UserSelect(2);
    };
    Form().CLRFindButton.UserClick(); // white only in row 0: a notice
    EXPECT_EQ(Form().CLRList.ItemIndex(), 0);
    EXPECT_EQ(Form().Readability.View(), Vision::Deutan);
    EXPECT_THAT(ui::RecordedErrors(), IsEmpty());
}

} // namespace
} // namespace ksr::test
