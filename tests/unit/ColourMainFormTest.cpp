// The colour group in the whole program: what reaches it while one of the
// program's boxes waits for an answer, the pick button losing the mouse
// capture, and a keep that stops after the scheme was closed.
#include "AppFixture.h"
#include "resources/Strings.h"

#include <gmock/gmock.h>

#include <functional>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kColorFolder = std::string(kVadazFolder) + "Color\\";
const std::string kAppcfg = std::string(kVadazFolder) + "System\\Appcfg.ini";
// Rows 0 and 3 are black; row 3 cannot be edited (its description).
const std::string kDefault =
    Crlf({"[COLORS]", "COLOR000=0,0,0", "COLOR001=255,128,0", "COLOR002=1,2,3", "COLOR003=0,0,0"});
const std::string kBlue = Crlf({"[COLORS]", "COLOR000=0,0,64", "COLOR001=0,0,128"});

class ColourMainFormTest : public AppTest {
protected:
    TMainForm& Form() { return App->MainForm; }
    // VadazAdazeDovuvo with Default.CLR active and Blue.CLR beside it, in
    // that order in the catalogue; `config` are more lines of KSR.INI.
    void StartVadaz(bool running, const char* config = "") {
        Install(kVadazFolder, kVadazTitle,
                Crlf({"[GLOBAL]", "IsMDI=1", "COLOR=Color\\Default.CLR", "[FONT]",
                      "FF0=-12,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック"}));
        P.Files.Put(kColorFolder + "Default.CLR", kDefault);
        P.Files.Put(kColorFolder + "Blue.CLR", kBlue);
        P.Files.Put("C:\\Tools\\CLRINFO.VadazAdazeDovuvo", Crlf({"[COLORS]", "COLOR003=-予約"}));
        if (running) {
            P.Windows.StartTool(kVadazTitle, false, true, true, true, true);
            P.Processes.Running = std::vector<std::string>{std::string(kVadazFolder) + "v.exe"};
        }
        P.Files.Put(
            "C:\\Tools\\KSR.INI",
            Crlf({"[CONFIG]", (std::string("TradingTool=") + kVadazFolder).c_str(), config}));
        Start();
        ASSERT_TRUE(Form().Visible());
        ASSERT_EQ(Form().CLRSelectFileList.ItemText(1), "Blue.CLR");
    }
    std::string Stored(const std::string& scheme, const char* key) {
        return IniFile(P.Files, kColorFolder + scheme, 0).ReadString("COLORS", key, "-");
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int i = 0; i < Form().CLRList.Count(); ++i) {
            rows.push_back(Form().CLRList.ItemText(i));
        }
        return rows;
    }
    void Leave(int choice) {
        AnswerExit(choice);
        Form().Close();
        EXPECT_FALSE(Form().Visible());
        App.reset();
        ui::Application::SetMainForm(nullptr);
    }
};

// PickMode 1 would move the list to the next black row, the one that cannot
// be edited. While the colour dialog is up the hot key only takes the
// colour into the clip, and the dialog's answer goes into the row it was
// opened for.
TEST_F(ColourMainFormTest, TheHotKeyDuringTheColourDialogOnlySetsTheClip) {
    StartVadaz(true, "PickMode=1");
    P.Pixels.Colour = [](int, int) { return TColor(0); };
    Form().CLRList.UserSelect(1);
    P.Dialogs.Colours.push_back(Rgb(10, 20, 30));
    P.Dialogs.WhileUp = [&] { Form().UserHotKey(0); };
    Form().CLRList.UserDoubleClick(1);
    EXPECT_TRUE(Form().Schemes.ClipSet());
    EXPECT_EQ(Form().Schemes.ClipColour(), 0);
    EXPECT_EQ(Form().CLRList.ItemIndex(), 1);
    EXPECT_THAT(Rows(), ElementsAre(" COLOR000", "*COLOR001", " COLOR002", "■-予約"));
    EXPECT_EQ(Form().CLRList.ItemColor(1), Rgb(10, 20, 30));
    EXPECT_EQ(Stored("Default.CLR", "COLOR001"), "10,20,30");
    EXPECT_EQ(Stored("Default.CLR", "COLOR003"), "0,0,0");
    EXPECT_THAT(P.Dialogs.Texts(), IsEmpty());
    EXPECT_THAT(ui::RecordedErrors(), IsEmpty());
}

// The error box is a box like any other: while it says that an action
// stopped, the hot key only takes the colour and moves no list.
TEST_F(ColourMainFormTest, TheHotKeyDuringTheErrorBoxOnlySetsTheClip) {
    StartVadaz(true, "PickMode=1");
    P.Pixels.Colour = [](int, int) { return TColor(0); };
    Form().CLRList.UserSelect(1);
    std::vector<std::string> shown;
    const ui::ErrorBox before = ui::SetErrorBox([&](const std::string& message) {
        shown.push_back(message);
        Form().UserHotKey(0);
    });
    Form().TopMost.OnClick = [] { std::vector<int>().at(0); };
    Form().TopMost.UserClick();
    ui::SetErrorBox(before);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(Form().Schemes.ClipSet());
    EXPECT_EQ(Form().Schemes.ClipColour(), 0);
    EXPECT_EQ(Form().CLRList.ItemIndex(), 1);
    EXPECT_THAT(P.Dialogs.Texts(), IsEmpty());
}

// The snapshot of Blue.CLR cannot be made: its notice comes while the
// scheme is being opened. Whatever arrives meanwhile (the user cannot click
// the disabled window, but other programs can post) runs over nothing half
// built: the hot key only sets the clip, a close and the colour group's
// commands are not taken.
TEST_F(ColourMainFormTest, WhatArrivesDuringANoticeOfTheOpeningRunsOverNothingHalfBuilt) {
    struct Case {
        const char* What;
        std::function<void(TMainForm&)> Arrives;
    } cases[] = {
        {"the hot key", [](TMainForm& f) { f.UserHotKey(0); }},
        {"a click posted to the exit button", [](TMainForm& f) { f.Exit.UserClick(); }},
        {"another scheme picked", [](TMainForm& f) { f.CLRSelectFileList.UserSelect(0); }},
        {"a paste", [](TMainForm& f) { f.CLRPasteButton.UserClick(); }},
        {"a row clicked", [](TMainForm& f) { f.CLRList.UserSelect(1); }},
        {"a colour chosen", [](TMainForm& f) { f.CLRSelectColorList.UserSelect(2 + 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        StartVadaz(false, "PickMode=1");
        int exitShown = 0;
        Modal.Script(App->ExitDlg, [&](ui::Form& form) {
            ++exitShown;
            form.SetModalResult(ui::kMrYes);
        });
        Form().CLRCopyButton.UserClick();
        P.Dialogs.Messages.clear();
        P.Files.FailDurable = true;
        P.Dialogs.WhileUp = [&] { c.Arrives(Form()); };
        Form().CLRSelectFileList.UserSelect(1);
        P.Files.FailDurable = false;
        EXPECT_THAT(ui::RecordedErrors(), IsEmpty());
        EXPECT_EQ(exitShown, 0);
        EXPECT_TRUE(Form().Visible());
        ASSERT_NE(Form().Schemes.CLRFile(), nullptr);
        EXPECT_EQ(Form().Schemes.CLRFile()->ShortName(), "Blue.CLR");
        EXPECT_THAT(Rows(), ElementsAre(" COLOR000", " COLOR001"));
        EXPECT_EQ(Form().CLRList.ItemIndex(), 0);
        EXPECT_FALSE(Form().CLRUndoButton.Enabled());
        EXPECT_EQ(Form().CLRSelectColorList.ItemIndex(), 1);
        EXPECT_EQ(Form().CLRSelectFileList.ItemIndex(), 1);
        EXPECT_THAT(P.Dialogs.Texts(),
                    ElementsAre(LoadStr(kStrNoBackup) + kColorFolder + "Blue.CLR"));
        EXPECT_EQ(P.Files.BytesOf(kColorFolder + "Blue.CLR"), kBlue);
        Leave(ui::kMrNo);
        ui::ClearRecordedErrors();
    }
}

// A close that comes while the exit's own question is up is not taken: the
// first close goes on and ends the program once.
TEST_F(ColourMainFormTest, ACloseDuringTheExitsQuestionIsNotTakenAgain) {
    StartVadaz(false);
    Form().CLRList.UserSelect(1);
    Form().CLRCopyButton.UserClick();
    Form().CLRList.UserSelect(2);
    Form().CLRPasteButton.UserClick();
    int exitShown = 0;
    Modal.Script(App->ExitDlg, [&](ui::Form& form) {
        ++exitShown;
        form.SetModalResult(ui::kMrYes);
    });
    P.Dialogs.Answers = {true};
    P.Dialogs.WhileUp = [&] { Form().Exit.UserClick(); };
    Form().Close();
    EXPECT_EQ(exitShown, 1);
    EXPECT_FALSE(Form().Visible());
    EXPECT_THAT(ui::RecordedErrors(), IsEmpty());
    EXPECT_EQ(Stored("Default.CLR", "COLOR002"), "255,128,0");
}

// The pick button losing the mouse capture (Esc opens the exit dialog, a
// focus change) ends the pick: no cross-hair, no preview, nothing picked.
TEST_F(ColourMainFormTest, LosingTheCaptureDuringADragEndsThePick) {
    StartVadaz(false);
    P.Pixels.Cursor = {40, 50};
    Form().CLRPickButton.UserMouseDown({});
    Form().CLRPickButton.UserMouseMove({});
    ASSERT_EQ(Form().CLRClipColor.Color(), P.Pixels.Colour(40, 50));
    Form().CLRPickButton.UserCaptureLost();
    EXPECT_FALSE(Form().Picker.Picking());
    EXPECT_EQ(ui::Application::CurrentCursor(), ui::Cursor::Default);
    EXPECT_EQ(Form().CLRClipColor.Color(), ui::kClBtnFace);
    // A release over the button afterwards ends nothing more.
    Form().CLRPickButton.UserMouseUp({});
    EXPECT_FALSE(Form().Schemes.ClipSet());
    EXPECT_FALSE(Form().CLRPasteButton.Enabled());
}

// The font records are refused at the keep (Appcfg.ini is read-only) after
// the scheme was closed: the window stays open with nothing of the closed
// scheme left to edit, and the other way out still works.
TEST_F(ColourMainFormTest, AKeepThatStopsAfterTheSchemeLeavesNothingToEdit) {
    StartVadaz(false);
    Form().FontStyleALL.UserSelect(1);
    Form().CLRList.UserSelect(1);
    Form().CLRCopyButton.UserClick();
    Form().CLRList.UserSelect(2);
    Form().CLRPasteButton.UserClick();
    P.Files.Files[kAppcfg].ReadOnly = true;
    P.Dialogs.Answers = {false};
    AnswerExit(ui::kMrYes);
    Form().Close();
    ASSERT_TRUE(Form().Visible());
    ASSERT_EQ(ui::RecordedErrors().size(), 1u);
    EXPECT_EQ(ui::RecordedErrors()[0], FormatStr(kStrCannotWrite, kAppcfg));
    EXPECT_EQ(Form().Schemes.CLRFile(), nullptr);
    EXPECT_EQ(Form().CLRList.Count(), 0);
    EXPECT_FALSE(Form().CLRSelectColorList.Enabled());
    EXPECT_FALSE(Form().CLRUndoButton.Enabled());
    EXPECT_EQ(Form().CLRList.Hint(), LoadStr(kStrNoSchemeOpen));
    Form().CLRPasteButton.UserClick();
    Form().CLRUndoButton.UserClick();
    Form().CLRCopyButton.UserClick();
    Form().CLRFindButton.UserClick();
    EXPECT_EQ(ui::RecordedErrors().size(), 1u);
    EXPECT_EQ(P.Files.BytesOf(kColorFolder + "Default.CLR"), kDefault);
    Leave(ui::kMrNo);
    EXPECT_EQ(P.Files.BytesOf(kColorFolder + "Default.CLR"), kDefault);
}

} // namespace
} // namespace ksr::test
