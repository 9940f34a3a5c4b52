// The colour work alone: the clip's code on and off the clipboard, the
// history of the clip and how KSR.INI keeps it, and the near-match find.
#include "ColourWorkFixture.h"

#include <gmock/gmock.h>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(ColourWorkTest, TheClipsCodeIsShownAndCopiedInTheFormCodeFormatNames) {
    EXPECT_FALSE(CopyCode.Enabled());
    Editor.SetClip(Rgb(30, 144, 255));
    EXPECT_EQ(ClipCode.Caption(), "#1E90FF");
    EXPECT_EQ(ClipSwatch.Color(), Rgb(30, 144, 255));
    EXPECT_EQ(ClipSwatch.Hint(), FormatStr(kStrClipCodeHint, "#1E90FF"));
    EXPECT_TRUE(CopyCode.Enabled());
    const struct {
        const char* Setting; // nullptr: no key
        const char* Copied;
    } cases[] = {
        {nullptr, "#1E90FF"},       {"0", "#1E90FF"}, {"1", "30,144,255"},
        {"2", "RGB(30, 144, 255)"}, {"3", "#1E90FF"}, {"x", "#1E90FF"},
    };
    for (const auto& c : cases) {
        Ini(c.Setting ? Lines({"[CONFIG]", std::string("CodeFormat=") + c.Setting}) : "");
        Work->CopyCodeClicked();
        EXPECT_EQ(Clipboard.Text, std::optional<std::string>(c.Copied)) << c.Copied;
    }
    // A system colour is copied as it shows now.
    Editor.SetClip(SystemColour(5));
    Ini("");
    Work->CopyCodeClicked();
    EXPECT_EQ(Clipboard.Text, std::optional<std::string>("#050505"));
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
    // A clipboard another program holds: said, nothing else.
    Clipboard.Busy = true;
    Work->CopyCodeClicked();
    EXPECT_THAT(Dialogs.Texts(), ElementsAre(LoadStr(kStrClipboardNotWritten)));
}

TEST_F(ColourWorkTest, PastingTakesAnyFormOfCodeAndRefusesTextThatIsNone) {
    Editor.SetClip(Rgb(1, 2, 3));
    const struct {
        const char* Text;
        TColor Clip;
    } taken[] = {
        {"#1e90ff", Rgb(30, 144, 255)},
        {" rgb( 10 ,20, 30 )\r\n", Rgb(10, 20, 30)},
        {"#F80", Rgb(255, 136, 0)},
        {"0,0,0", 0},
    };
    for (const auto& c : taken) {
        Clipboard.Text = c.Text;
        Work->PasteCodeClicked();
        EXPECT_EQ(Editor.ClipColour(), c.Clip) << c.Text;
    }
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
    const std::string longText = "これは色ではない文字です。とても長い説明がこのあとに続きます。";
    const struct {
        std::optional<std::string> Text;
        std::string Notice;
    } refused[] = {
        {"256,0,0", FormatStr(kStrNotAColourCode, "256,0,0")},
        {"0x1E90FF\nmore", FormatStr(kStrNotAColourCode, "0x1E90FF")},
        // Cut between characters, never inside one.
        {longText, FormatStr(kStrNotAColourCode, longText.substr(0, 40) + "...")},
        {std::nullopt, LoadStr(kStrClipboardNoText)},
    };
    for (const auto& c : refused) {
        Dialogs.Messages.clear();
        Clipboard.Text = c.Text;
        Work->PasteCodeClicked();
        EXPECT_THAT(Dialogs.Texts(), ElementsAre(c.Notice));
        EXPECT_EQ(Editor.ClipColour(), 0) << "the clip stays as it was";
    }
    EXPECT_THAT(Cells(),
                ElementsAre(0, Rgb(255, 136, 0), Rgb(10, 20, 30), Rgb(30, 144, 255), Rgb(1, 2, 3)));
}

TEST_F(ColourWorkTest, TheHistoryKeepsTheLastSixteenNewestFirstEachOnce) {
    for (int i = 1; i <= 20; ++i) {
        Editor.SetClip(Rgb(i, 0, 0));
    }
    ASSERT_EQ(History.Count(), 16);
    EXPECT_EQ(History.CellColor(0), Rgb(20, 0, 0));
    EXPECT_EQ(History.CellColor(15), Rgb(5, 0, 0));
    EXPECT_EQ(History.CellText(0), "#140000");
    // A colour used again moves to the front; the others keep their order.
    Editor.SetClip(Rgb(10, 0, 0));
    EXPECT_EQ(Work->History().front(), Rgb(10, 0, 0));
    EXPECT_EQ(Work->History()[1], Rgb(20, 0, 0));
    EXPECT_EQ(std::count(Work->History().begin(), Work->History().end(), Rgb(10, 0, 0)), 1);
    EXPECT_EQ(History.Count(), 16);
    // A click puts one into the clip again, and it comes to the front.
    Work->HistoryClicked(3);
    EXPECT_EQ(Editor.ClipColour(), Rgb(18, 0, 0));
    EXPECT_THAT(Cells(), ElementsAre(Rgb(18, 0, 0), Rgb(10, 0, 0), Rgb(20, 0, 0), Rgb(19, 0, 0),
                                     Rgb(17, 0, 0), Rgb(16, 0, 0), Rgb(15, 0, 0), Rgb(14, 0, 0),
                                     Rgb(13, 0, 0), Rgb(12, 0, 0), Rgb(11, 0, 0), Rgb(9, 0, 0),
                                     Rgb(8, 0, 0), Rgb(7, 0, 0), Rgb(6, 0, 0), Rgb(5, 0, 0)));
}

TEST_F(ColourWorkTest, KsrIniKeepsTheHistoryAndADamagedValueIsSkipped) {
    Ini(Lines({"[CONFIG]", "TopMost=1", "[ClipHistory]", "Colour1=#102030", "Colour2=junk",
               "colour3=40,50,60", "Colour4=#102030", "Colour5=", "Colour6=#1234567",
               "Colour17=#FFFFFF", "Colour7=RGB(1, 2, 3)", "Colour8=300,0,0", "Colour9=#abc"}));
    Work->LoadHistory();
    EXPECT_THAT(Work->History(),
                ElementsAre(Rgb(16, 32, 48), Rgb(40, 50, 60), Rgb(1, 2, 3), Rgb(0xAA, 0xBB, 0xCC)));
    // Nothing changed: nothing to write.
    EXPECT_THAT(Work->HistoryToSave(), IsEmpty());
    Editor.SetClip(Rgb(40, 50, 60));
    const std::vector<IniValue> values = Work->HistoryToSave();
    ASSERT_EQ(values.size(), 16u);
    EXPECT_EQ(values[0].Section, "ClipHistory");
    EXPECT_EQ(values[0].Key, "Colour1");
    EXPECT_EQ(values[0].Value, "#28323C");
    EXPECT_EQ(values[3].Value, "#AABBCC");
    EXPECT_EQ(values[4].Value, ""); // a damaged value left from before goes
    // What is written reads back as it was.
    Config.WriteValues(values);
    const std::vector<TColor> kept = Work->History();
    Make();
    Work->LoadHistory();
    EXPECT_EQ(Work->History(), kept);
    EXPECT_EQ(Config.ReadString("CONFIG", "TopMost", ""), "1");
}

const std::string kNear =
    Lines({"[COLORS]", "COLOR000=30,144,255", "COLOR001=31,144,255", "COLOR002=200,0,0",
           "COLOR003=34,140,250", "COLOR004=31,144,255", "COLOR005=30,144,255"});

TEST_F(ColourWorkTest, NearMatchesListTheEditableEntriesNearestFirstAndSelectTheirRow) {
    Schemes({{"Default.CLR", kNear}});
    Describe(Lines({"[COLORS]", "COLOR000=背景", "COLOR005=-予約"}));
    Load();
    EXPECT_FALSE(Near.Enabled());
    Editor.SetClip(Rgb(30, 144, 255));
    ASSERT_TRUE(Near.Enabled());
    Near.UserClick();
    Work->NearClicked();
    // Ties keep the file's order; the entry that cannot be edited is left
    // out, and so is the one beyond NearDelta.
    const TColor clip = Rgb(30, 144, 255);
    const std::string d1 = Shown(clip, Rgb(31, 144, 255));
    const std::string d3 = Shown(clip, Rgb(34, 140, 250));
    ASSERT_LT(d1, d3);
    EXPECT_THAT(NearRows(), ElementsAre(FormatStr(kStrNearRow, "0.00", "背景"),
                                        FormatStr(kStrNearRow, d1, "COLOR001"),
                                        FormatStr(kStrNearRow, d1, "COLOR004"),
                                        FormatStr(kStrNearRow, d3, "COLOR003")));
    EXPECT_EQ(NearList.ItemColor(3), Rgb(34, 140, 250));
    NearList.UserSelect(2);
    Work->NearListClicked();
    EXPECT_EQ(List.ItemIndex(), 4);
    EXPECT_EQ(Box.ItemColor(1), Rgb(31, 144, 255)); // the entry is shown
    // NearDelta from KSR.INI; a value that is no number gives 6.
    ASSERT_LT(ColourDifference(clip, Rgb(31, 144, 255)), 0.5);
    ASSERT_GT(ColourDifference(clip, Rgb(34, 140, 250)), 0.5);
    Ini(Lines({"[CONFIG]", "NearDelta=0.5"}));
    Work->NearClicked();
    EXPECT_EQ(NearList.Count(), 3);
    Ini(Lines({"[CONFIG]", "NearDelta=-1"}));
    Work->NearClicked();
    EXPECT_EQ(NearList.Count(), 4);
    Ini(Lines({"[CONFIG]", "NearDelta=0"}));
    Work->NearClicked();
    EXPECT_EQ(NearList.Count(), 1);
}

TEST_F(ColourWorkTest, NearMatchesUseTheRowsAsTheyAreAndSayWhenThereAreNone) {
    Schemes({{"Default.CLR", kNear}, {"Other.CLR", kNear}});
    Load();
    // A change not yet written counts.
    List.UserSelect(2);
    Editor.ListClicked();
    Editor.ApplyColour(Rgb(30, 144, 254));
    Work->FindNear(Rgb(30, 144, 255));
    EXPECT_EQ(NearList.Count(), 6);
    // 0 (rows 0 and 5), 31,144,255 (rows 1 and 4), then the row changed.
    EXPECT_EQ(NearList.ItemText(4),
              FormatStr(kStrNearRow, Shown(Rgb(30, 144, 255), Rgb(30, 144, 254)), "COLOR002"));
    EXPECT_EQ(NearList.ItemColor(4), Rgb(30, 144, 254));
    EXPECT_FALSE(Work->FindNear(Rgb(0, 255, 0)));
    EXPECT_THAT(Dialogs.Texts(), ElementsAre(FormatStr(kStrNearNone, "6.00")));
    EXPECT_EQ(NearList.Count(), 0);
    // A list made of another scheme selects nothing in this one.
    Work->FindNear(Rgb(30, 144, 255));
    Editor.CloseCLRFile(false);
    Editor.OpenCLRFile("Other.CLR");
    List.UserSelect(5);
    Editor.ListClicked();
    NearList.UserSelect(2);
    Work->NearListClicked();
    EXPECT_EQ(List.ItemIndex(), 5);
    EXPECT_EQ(NearList.Count(), 0);
}

} // namespace
} // namespace ksr::test
