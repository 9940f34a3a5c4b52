// The colour work in the whole program: its buttons wired, the clip's
// history kept in KSR.INI from one run to the next, the blink driven by the
// window's timer and ended by the exit, and the picker's keys reaching the
// drag instead of the window's buttons.
#include "AppFixture.h"
#include "resources/Strings.h"

#include <gmock/gmock.h>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const std::string kColorFolder = std::string(kVadazFolder) + "Color\\";
const std::string kDefault = Crlf({"[COLORS]", "COLOR000=0,0,0", "COLOR001=255,128,0",
                                   "COLOR002=30,144,255", "COLOR003=31,144,255"});

class ColourWorkMainFormTest : public AppTest {
protected:
    TMainForm& Form() { return App->MainForm; }
    void StartVadaz(bool running, const char* config = "") {
        Install(kVadazFolder, kVadazTitle);
        P.Files.Put(kColorFolder + "Default.CLR", kDefault);
        if (running) {
            P.Windows.StartTool(kVadazTitle, false, true, true, true, true);
            P.Processes.Running = std::vector<std::string>{std::string(kVadazFolder) + "v.exe"};
        }
        if (!P.Files.Has("C:\\Tools\\KSR.INI")) {
            P.Files.Put(
                "C:\\Tools\\KSR.INI",
                Crlf({"[CONFIG]", (std::string("TradingTool=") + kVadazFolder).c_str(), config}));
        }
        Start();
        ASSERT_TRUE(Form().Visible());
    }
    void Leave(int choice) {
        AnswerExit(choice);
        Form().Close();
        EXPECT_FALSE(Form().Visible());
        App.reset();
        ui::Application::SetMainForm(nullptr);
    }
    std::string Scheme() const { return P.Files.BytesOf(kColorFolder + "Default.CLR"); }
};

TEST_F(ColourWorkMainFormTest, TheHistoryGoesFromOneRunToTheNextThroughKsrIni) {
    StartVadaz(false);
    EXPECT_EQ(Form().HistoryStrip.Count(), 0);
    Leave(ui::kMrYes);
    // A run that never used the clip writes nothing of it.
    EXPECT_THAT(Ini(), Not(HasSubstr("ClipHistory")));

    StartVadaz(false);
    Form().CLRList.UserSelect(1);
    Form().CLRCopyButton.UserClick();
    P.Clipboard.Text = "rgb(1,2,3)";
    Form().PasteCodeButton.UserClick();
    EXPECT_EQ(Form().ClipCode.Caption(), "#010203");
    Form().CopyCodeButton.UserClick();
    EXPECT_EQ(P.Clipboard.Text, std::optional<std::string>("#010203"));
    Leave(ui::kMrYes);
    EXPECT_THAT(Ini(), HasSubstr("[ClipHistory]\r\nColour1=#010203\r\nColour2=#FF8000\r\n"
                                 "Colour3=\r\n"));

    StartVadaz(false);
    ASSERT_EQ(Form().HistoryStrip.Count(), 2);
    Form().HistoryStrip.UserClickCell(1);
    EXPECT_EQ(Form().Schemes.ClipColour(), Rgb(255, 128, 0));
    EXPECT_TRUE(Form().CLRPasteButton.Enabled());
    EXPECT_EQ(Form().HistoryStrip.CellColor(0), Rgb(255, 128, 0));
    Leave(ui::kMrNo);
    EXPECT_THAT(Ini(), HasSubstr("Colour1=#FF8000\r\nColour2=#010203\r\n"));
}

TEST_F(ColourWorkMainFormTest, TheNearListSelectsItsRowAndPickModeTwoFillsIt) {
    StartVadaz(false, "PickMode=2");
    P.Pixels.Colour = [](int, int) { return Rgb(30, 144, 254); };
    P.Pixels.Cursor = {10, 10};
    Form().UserHotKey(0);
    EXPECT_EQ(Form().Schemes.ClipColour(), Rgb(30, 144, 254));
    ASSERT_EQ(Form().NearList.Count(), 2);
    EXPECT_EQ(Form().NearList.ItemColor(0), Rgb(30, 144, 255));
    Form().NearList.UserSelect(1);
    EXPECT_EQ(Form().CLRList.ItemIndex(), 3);
    // An exact match is selected as PickMode 1 selects it.
    P.Pixels.Colour = [](int, int) { return Rgb(255, 128, 0); };
    Form().UserHotKey(0);
    EXPECT_EQ(Form().CLRList.ItemIndex(), 1);
    EXPECT_THAT(P.Dialogs.Texts(), IsEmpty());
}

TEST_F(ColourWorkMainFormTest, TheBlinkRunsOnTheWindowsTimerAndTheExitEndsIt) {
    StartVadaz(true);
    Form().CLRList.UserSelect(1);
    ASSERT_TRUE(Form().BlinkButton.Enabled());
    Form().BlinkButton.UserClick();
    ASSERT_TRUE(Form().Work.Blinking());
    EXPECT_FALSE(Form().BlinkButton.Enabled());
    EXPECT_THAT(Scheme(), HasSubstr("COLOR001=0,127,255\r\n"));
    // The window answers in between: nothing more happens until the timer.
    EXPECT_EQ(Form().TimedWorkWaiting(), 1u);
    EXPECT_TRUE(Form().RunTimedWork());
    EXPECT_EQ(Scheme(), kDefault);
    EXPECT_TRUE(Form().RunTimedWork());
    // The exit ends the blink before anything is kept or put back.
    AnswerExit(ui::kMrYes);
    Form().Close();
    EXPECT_FALSE(Form().Visible());
    EXPECT_EQ(Scheme(), kDefault);
    EXPECT_FALSE(P.Files.Has("C:\\Tools\\KSR.journal"));
    EXPECT_THAT(ui::RecordedErrors(), IsEmpty());
}

TEST_F(ColourWorkMainFormTest, TheBlinkButtonFollowsTheToolAndTheSelectedRow) {
    StartVadaz(false);
    EXPECT_FALSE(Form().BlinkButton.Enabled());
    // The page names the entry a blink would show, chosen on the first page.
    const auto entry = [&](int row) {
        return FormatStr(kStrBlinkEntry,
                         Form().Schemes.CLREntries()[static_cast<std::size_t>(row)].Description);
    };
    EXPECT_EQ(Form().BlinkEntry.Caption(), entry(0));
    P.Windows.StartTool(kVadazTitle, false, true, true, true, true);
    // A row chosen looks at the tool afresh.
    Form().CLRList.UserSelect(2);
    EXPECT_TRUE(Form().BlinkButton.Enabled());
    EXPECT_EQ(Form().BlinkEntry.Caption(), entry(2));
    // A command of the colour group during a blink ends it first.
    Form().BlinkButton.UserClick();
    ASSERT_TRUE(Form().Work.Blinking());
    Form().CLRList.UserSelect(1);
    EXPECT_FALSE(Form().Work.Blinking());
    EXPECT_EQ(Scheme(), kDefault);
    EXPECT_TRUE(Form().BlinkButton.Enabled());
    Leave(ui::kMrNo);
}

// During a drag the keys are the picker's: Esc ends the drag and opens no
// exit dialog, an arrow moves the pointer, Enter picks.
TEST_F(ColourWorkMainFormTest, KeysDuringADragGoToThePicker) {
    StartVadaz(false);
    int exitShown = 0;
    Modal.Script(App->ExitDlg, [&](ui::Form& form) {
        ++exitShown;
        form.SetModalResult(ui::kMrCancel);
    });
    P.Pixels.Cursor = {40, 50};
    Form().CLRPickButton.UserMouseDown({});
    Form().CLRPickButton.UserMouseMove({});
    EXPECT_TRUE(Form().PickLoupe.Showing());
    Form().CLRPickButton.UserKeyDown({0x27, true});
    EXPECT_EQ(P.Pixels.Cursor.X, 50);
    Form().CLRPickButton.UserMouseWheel(-ui::kWheelNotch);
    EXPECT_EQ(Form().Picker.Zoom(), 7);
    Form().CLRPickButton.UserKeyDown({0x0D, false});
    EXPECT_EQ(Form().Schemes.ClipColour(), P.Pixels.Colour(50, 50));
    EXPECT_FALSE(Form().PickLoupe.Showing());
    Form().CLRPickButton.UserMouseUp({});
    Form().CLRPickButton.UserMouseDown({});
    Form().CLRPickButton.UserKeyDown({0x1B, false});
    EXPECT_FALSE(Form().Picker.Picking());
    Form().CLRPickButton.UserMouseUp({});
    EXPECT_EQ(Form().Schemes.ClipColour(), P.Pixels.Colour(50, 50));
    EXPECT_EQ(exitShown, 0);
    Leave(ui::kMrNo);
}

} // namespace
} // namespace ksr::test
