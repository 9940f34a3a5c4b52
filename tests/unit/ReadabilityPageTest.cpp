// The readability page alone: the pairs of the description file judged on
// the open scheme's rows, the marks in the colour list, the view of another
// vision, and how it follows the colour group's edits.
#include "colors/ReadabilityPage.h"
#include "SchemeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// White board, black text (good), grey text (weak), yellow text (poor), a
// rise and a fall that red-green blindness merges (poor), a locked entry.
const std::string kBoard = Lines({"[COLORS]", "COLOR000=255,255,255", "COLOR001=0,0,0",
                                  "COLOR002=119,119,119", "COLOR003=255,255,0", "COLOR004=255,0,0",
                                  "COLOR005=0,160,0", "COLOR006=1,2,3", "COLOR007=0,0,255"});
// The same board where every pair reads well.
const std::string kClear = Lines({"[COLORS]", "COLOR000=255,255,255", "COLOR001=0,0,0",
                                  "COLOR002=0,0,0", "COLOR003=0,0,128", "COLOR004=255,0,0",
                                  "COLOR005=0,0,255", "COLOR006=1,2,3", "COLOR007=0,0,255"});
const std::string kDescribed = Lines({"[COLORS]", "COLOR000=板背景", "COLOR001=板文字",
                                      "COLOR002=補足文字", "COLOR003=注意文字", "COLOR004=値上がり",
                                      "COLOR005=値下がり", "COLOR006=-予約", "COLOR007=リンク"});
const std::string kPairs = Lines({"[PAIRS]", "P001=COLOR001,COLOR000,text",
                                  "P002=COLOR002,COLOR000,text", "P003=COLOR003,COLOR000,text",
                                  "P004=COLOR004,COLOR005,apart", "P005=COLOR006,COLOR000,text",
                                  "P006=COLOR001,COLOR099,text", "P007=COLOR000,COLOR001,apart"});

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

class ReadabilityPageTest : public SchemeTest {
protected:
    ui::SwatchListBox PairList;
    ui::Label PairDetail;
    ui::RadioGroup VisionChoice;
    ui::Label SimulatedNote;
    ReadabilityPage Page{{PairList, PairDetail, VisionChoice, SimulatedNote, List},
                         {Files, System, Messages, Editor, Tool, kProgram}};

    void SetUp() override {
        SchemeTest::SetUp();
        VisionChoice.SetItems({"通常", "1型 (P)", "2型 (D)", "3型 (T)"});
        VisionChoice.SetItemIndex(0);
        VisionChoice.OnClick = [this] { Page.VisionClicked(); };
        PairList.OnClick = [this] { Page.PairSelected(); };
        Editor.OnEdited = [this] { Page.FollowEdits(); };
        Schemes({{"Default.CLR", kBoard}, {"Clear.CLR", kClear}});
        Describe(kDescribed + kPairs);
    }

    std::vector<int> Marked() const {
        std::vector<int> rows;
        for (int i = 0; i < List.Count(); ++i) {
            if (List.ItemMarked(i)) {
                rows.push_back(i);
            }
        }
        return rows;
    }
    std::vector<std::string> PairRows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < PairList.Count(); ++i) {
            rows.push_back(PairList.ItemText(i));
        }
        return rows;
    }
    // The colours of a pair row's two swatches.
    std::pair<TColor, TColor> Swatches(int row) const {
        const std::vector<ui::SwatchCell>& cells = PairList.Cells(row);
        return {cells.at(0).Swatch, cells.at(1).Swatch};
    }
    // What a pair row draws between its names and its verdict.
    std::string Figures(int row) const { return PairList.Cells(row).at(3).Text; }
    void Pick(const std::string& scheme) {
        const std::vector<std::string> names = Catalogue();
        FileList.UserSelect(
            static_cast<int>(std::find(names.begin(), names.end(), scheme) - names.begin()));
        Editor.FileListChanged();
    }
};

TEST_F(ReadabilityPageTest, EveryPairIsListedWithItsSwatchesFiguresAndVerdict) {
    Load();
    const std::array<double, 4> rise = ApartDifferences(Rgb(255, 0, 0), Rgb(0, 160, 0));
    const std::string riseFigures = Fixed(rise[0], 1) + " " + Fixed(rise[1], 1) + " " +
                                    Fixed(rise[2], 1) + " " + Fixed(rise[3], 1);
    EXPECT_THAT(PairRows(),
                ElementsAre("板文字／板背景 21.00 良い", "補足文字／板背景 4.48 弱い",
                            "注意文字／板背景 1.07 悪い",
                            "値上がり・値下がり " + riseFigures + " 悪い",
                            "-予約／板背景 判定できません", "板文字／COLOR099 判定できません",
                            "板背景・板文字 100.0 100.0 100.0 100.0 良い"));
    EXPECT_EQ(Swatches(0), std::make_pair(Rgb(0, 0, 0), Rgb(255, 255, 255)));
    EXPECT_EQ(Swatches(3), std::make_pair(Rgb(255, 0, 0), Rgb(0, 160, 0)));
    EXPECT_EQ(Swatches(4), std::make_pair(kNoColour, kNoColour));
    // Drawn, the figures of a pair to tell apart are the smallest difference
    // and its vision (the first of a tie), which decide: four would leave
    // the names no room in the row. The row's whole text keeps all four.
    EXPECT_EQ(Figures(0), "21.00");
    EXPECT_EQ(Figures(3), "2型 " + Fixed(rise[2], 1));
    ASSERT_EQ(*std::min_element(rise.begin(), rise.end()), rise[2]);
    EXPECT_EQ(Figures(6), "通常 100.0");
    EXPECT_EQ(Figures(4), "判定できません");
    ASSERT_THAT(Page.Pairs(), SizeIs(7));
    EXPECT_EQ(Page.Pairs()[5].SecondRow, -1);
    EXPECT_EQ(PairDetail.Caption(), LoadStr(kStrChoosePair));

    // The whole of a pair under the list, each entry with its key.
    PairList.UserSelect(1);
    EXPECT_EQ(PairDetail.Caption(), "「補足文字」の文字を「板背景」の上で読みます。\n"
                                    "コントラスト比 4.48 : 1、「弱い」です。");
    PairList.UserSelect(3);
    EXPECT_EQ(PairDetail.Caption(), "「値上がり」と「値下がり」を見分けます。\n色の差 通常 " +
                                        Fixed(rise[0], 1) + "、1型 " + Fixed(rise[1], 1) +
                                        "、2型 " + Fixed(rise[2], 1) + "、3型 " +
                                        Fixed(rise[3], 1) + "、「悪い」です。");
    PairList.UserSelect(4);
    EXPECT_THAT(PairDetail.Caption(), HasSubstr(LoadStr(kStrPairNotJudged)));
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
}

TEST_F(ReadabilityPageTest, APoorPairMarksTheRowsOfBothEntriesAndNothingElse) {
    Load();
    // Yellow on white marks 0 and 3, the rise and fall 4 and 5; the weak
    // grey and the pairs not judged mark nothing.
    EXPECT_THAT(Marked(), ElementsAre(0, 3, 4, 5));
    // The marks are drawn, not written: the rows' texts are the editor's.
    EXPECT_THAT(Rows(), ElementsAre(" 板背景", " 板文字", " 補足文字", " 注意文字", " 値上がり",
                                    " 値下がり", "■-予約", " リンク"));
}

TEST_F(ReadabilityPageTest, SelectingAPairShowsItsFirstEntryInTheColourList) {
    Load();
    PairList.UserSelect(3);
    EXPECT_EQ(List.ItemIndex(), 4);
    // As find shows an entry: the drop-down offers its colour before.
    EXPECT_EQ(Box.ItemColor(1), Rgb(255, 0, 0));
    EXPECT_TRUE(Box.Enabled());
    // A pair whose first entry is locked shows it, which cannot be edited.
    PairList.UserSelect(4);
    EXPECT_EQ(List.ItemIndex(), 6);
    EXPECT_FALSE(Box.Enabled());
}

TEST_F(ReadabilityPageTest, AnotherVisionChangesWhatIsDrawnButNeverTheScheme) {
    Run();
    Load();
    const std::string before = Scheme();
    const std::vector<std::string> rowsBefore = Rows();
    const std::size_t posts = Windows.Posts.size();
    VisionChoice.UserSelect(2);
    ASSERT_EQ(Page.View(), Vision::Deutan);
    for (int i = 0; i < List.Count(); ++i) {
        EXPECT_EQ(List.ShownColor(i), SimulateVision(List.ItemColor(i), Vision::Deutan)) << i;
    }
    EXPECT_EQ(List.ItemColor(4), Rgb(255, 0, 0));
    EXPECT_EQ(Swatches(3), std::make_pair(SimulateVision(Rgb(255, 0, 0), Vision::Deutan),
                                          SimulateVision(Rgb(0, 160, 0), Vision::Deutan)));
    EXPECT_THAT(SimulatedNote.Caption(), HasSubstr("2型 (D)"));
    EXPECT_TRUE(SimulatedNote.Visible());
    // Verdicts and marks do not depend on the view: they cover every vision.
    EXPECT_THAT(Marked(), ElementsAre(0, 3, 4, 5));
    EXPECT_EQ(Scheme(), before);
    EXPECT_EQ(Rows(), rowsBefore);
    EXPECT_FALSE(Undo.Enabled());
    EXPECT_EQ(Windows.Posts.size(), posts);

    VisionChoice.UserSelect(0);
    EXPECT_EQ(List.ShownColor(4), Rgb(255, 0, 0));
    EXPECT_EQ(Swatches(3), std::make_pair(Rgb(255, 0, 0), Rgb(0, 160, 0)));
    EXPECT_FALSE(SimulatedNote.Visible());
}

TEST_F(ReadabilityPageTest, TheViewDrawsSystemColoursAsTheyShowNow) {
    Load();
    Editor.ShowColourEntry(7);
    // The fake shows system colour 15 as 15,15,15: a grey, which stays a
    // grey in every vision, where the symbolic value read as red would not.
    Editor.ApplyColour(SystemColour(15));
    VisionChoice.UserSelect(1);
    EXPECT_EQ(List.ShownColor(7), Rgb(15, 15, 15));
}

TEST_F(ReadabilityPageTest, ThePageAndTheMarksFollowEditsUndoAndASwitch) {
    Load();
    PairList.UserSelect(2);
    // The yellow text made black by the drop-down: its pair reads well.
    Editor.ShowColourEntry(3);
    Box.UserSelect(2); // 黒
    Editor.ColourListChanged();
    EXPECT_THAT(Marked(), ElementsAre(4, 5));
    EXPECT_EQ(PairList.ItemText(2), "注意文字／板背景 21.00 良い");
    EXPECT_EQ(PairList.ItemIndex(), 2);
    EXPECT_THAT(PairDetail.Caption(), HasSubstr("21.00"));
    // Just below 4.5 it is weak, and shown so: not as 4.50.
    Editor.ShowColourEntry(2);
    Editor.ApplyColour(Rgb(1, 133, 128));
    EXPECT_EQ(PairList.ItemText(1), "補足文字／板背景 4.49 弱い");
    // Undo brings the yellow back, and its marks.
    Editor.ShowColourEntry(3);
    Editor.UndoClicked();
    EXPECT_THAT(Marked(), ElementsAre(0, 3, 4, 5));
    EXPECT_EQ(PairList.ItemText(2), "注意文字／板背景 1.07 悪い");
    // Paste the fall's colour onto the rise: the two cannot be told apart.
    Editor.ShowColourEntry(5);
    Editor.CopyClicked();
    Editor.ShowColourEntry(4);
    Editor.PasteClicked();
    EXPECT_EQ(PairList.ItemText(3), "値上がり・値下がり 0.0 0.0 0.0 0.0 悪い");
    EXPECT_EQ(Swatches(3), std::make_pair(Rgb(0, 160, 0), Rgb(0, 160, 0)));
    // Another scheme, where everything reads: no marks are left.
    Pick("Clear.CLR");
    EXPECT_THAT(Marked(), IsEmpty());
    EXPECT_EQ(PairList.ItemText(2), "注意文字／板背景 16.01 良い");
    // No scheme open: nothing to judge.
    Editor.CloseCLRFile(false);
    EXPECT_EQ(PairList.Count(), 0);
    EXPECT_EQ(PairDetail.Caption(), LoadStr(kStrNoSchemeOpen));
}

TEST_F(ReadabilityPageTest, LinesThatNameNoPairAreToldOncePerFile) {
    Describe(kDescribed + kPairs + Lines({"P008=COLOR001,COLOR000,both", "P009=COLOR001"}));
    Load();
    const std::string told = std::string("C:\\K\\CLRINFO.VadazAdazeDovuvo\nの [PAIRS] で、") +
                             "組み合わせとして読めない行を飛ばしました:\n" +
                             "P008=COLOR001,COLOR000,both\nP009=COLOR001";
    EXPECT_THAT(Dialogs.Texts(), ElementsAre(told));
    // Every refresh, every scheme opened again: nothing more.
    Editor.ShowColourEntry(3);
    Box.UserSelect(2);
    Editor.ColourListChanged();
    Pick("Clear.CLR");
    Pick("Default.CLR");
    EXPECT_THAT(Dialogs.Texts(), ElementsAre(told));
    EXPECT_THAT(Page.Pairs(), SizeIs(7));
    // Another edition's description file is told for itself.
    Editor.CloseCLRFile(false);
    Settings.Release();
    Tool.ToolModule = "NetStockHighSpeed";
    Describe(Lines({"[PAIRS]", "P001=COLOR001,COLOR000,text", "X=1"}));
    Load();
    ASSERT_THAT(Dialogs.Texts(), SizeIs(2));
    EXPECT_THAT(Dialogs.Texts()[1], HasSubstr("CLRINFO.NetStockHighSpeed"));
    EXPECT_THAT(Dialogs.Texts()[1], HasSubstr("\nX=1"));
    EXPECT_THAT(Page.Pairs(), SizeIs(1));
}

TEST_F(ReadabilityPageTest, ADescriptionFileWithoutPairsListsNone) {
    Describe(kDescribed);
    Load();
    EXPECT_EQ(PairList.Count(), 0);
    EXPECT_THAT(Marked(), IsEmpty());
    EXPECT_EQ(PairDetail.Caption(), LoadStr(kStrNoPairs));
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
}

} // namespace
} // namespace ksr::test
