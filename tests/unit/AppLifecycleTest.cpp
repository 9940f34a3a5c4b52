// Start-up, the exit choice, the program's own settings, the status bar's
// frame and the About box, driven headless on fake ports.
#include "AppFixture.h"
#include "resources/Strings.h"

#include <gmock/gmock.h>

#include <cctype>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The full flag value that the notice tests compare message boxes with. The comparison is for
// equality, so one bit more or less in a notice fails them.
constexpr unsigned kNotice = 0x40040;

// With exactly one running process that belongs to an installation, the tool is identified with no
// question asked. The second process, explorer.exe, lies in a folder without a Sys.ini and must
// not count, or the selection dialog would open.
TEST_F(AppTest, OneRunningToolIsTakenWithoutDialog) {
    Install(kNshFolder, kNshTitle);
    P.Processes.Running = std::vector<std::string>{
        "C:\\Windows\\explorer.exe", std::string(kNshFolder) + "NetStockHighSpeed.exe"};
    bool dialogShown = false;
    Create();
    // App exists only after Create, so a dialog can't be scripted earlier. The callback runs only
    // if the dialog is shown, which is what the flag records.
    Modal.Script(App->SelectTradingTool, [&](ui::Form&) { dialogShown = true; });
    ASSERT_TRUE(App->MainForm.LocateTradingTool());
    EXPECT_FALSE(dialogShown);
    EXPECT_THAT(P.Dialogs.Browses, IsEmpty());
    // The folder keeps its trailing backslash. Code that joins file names to it, as Install does,
    // depends on that.
    EXPECT_EQ(App->SelectTradingTool.Identity.ToolFolder, kNshFolder);
    EXPECT_EQ(App->SelectTradingTool.Identity.ToolTitle, kNshTitle);
    EXPECT_EQ(App->SelectTradingTool.Identity.ToolModule, "NetStockHighSpeed");
    EXPECT_THAT(P.Dialogs.Messages, IsEmpty());
}

TEST_F(AppTest, SeveralRunningToolsAskWhichOne) {
    Install(kNshFolder, kNshTitle);
    Install(kVadazFolder, kVadazTitle);
    P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe",
                                                   std::string(kVadazFolder) + "b.exe"};
    Create();
    std::vector<std::string> listed;
    // The callback runs while LocateTradingTool is still inside the modal dialog. The rows have to
    // be copied here, because the list is already empty again when that call returns.
    Modal.Script(App->SelectTradingTool, [&](ui::Form&) {
        auto& list = App->SelectTradingTool.ProcessList;
        for (int i = 0; i < list.Count(); ++i) {
            listed.push_back(list.ItemText(i));
        }
        // The first row is selected beforehand. The test then picks row 1, so the result can't be
        // mistaken for that preselection.
        EXPECT_EQ(list.ItemIndex(), 0);
        list.UserSelect(1);
        App->SelectTradingTool.OKBtn.UserClick();
    });
    ASSERT_TRUE(App->MainForm.LocateTradingTool());
    EXPECT_THAT(listed, ElementsAre(kNshTitle, kVadazTitle));
    EXPECT_EQ(App->SelectTradingTool.Identity.ToolFolder, kVadazFolder);
    // The process is b.exe, so the module name can't come from the executable. It matches the
    // folder above Module: "C:\Program Files\VadazAdazeDovuvo\Module\" gives "VadazAdazeDovuvo".
    EXPECT_EQ(App->SelectTradingTool.Identity.ToolModule, "VadazAdazeDovuvo");
    // The list is emptied when the dialog closes.
    EXPECT_EQ(App->SelectTradingTool.ProcessList.Count(), 0);
}

TEST_F(AppTest, CancellingTheSelectionEndsWithoutTryingTheRememberedFolder) {
    Install(kNshFolder, kNshTitle);
    Install(kVadazFolder, kVadazTitle);
    // The remembered folder is a complete installation and would be accepted if it were tried. A
    // false result therefore shows that cancelling stops the search instead of moving on to the
    // next source.
    P.Files.Put("C:\\Tools\\KSR.INI",
                Crlf({"[CONFIG]", "TradingTool=C:\\Program Files\\NetStockHighSpeed\\Module\\"}));
    P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe",
                                                   std::string(kVadazFolder) + "b.exe"};
    Create();
    Modal.Script(App->SelectTradingTool,
                 [&](ui::Form&) { App->SelectTradingTool.CancelBtn.UserClick(); });
    EXPECT_FALSE(App->MainForm.LocateTradingTool());
    // Exactly one notice appears, and the empty browse list below shows that the folder browser is
    // not offered either.
    EXPECT_THAT(P.Dialogs.Texts(), ElementsAre("中止します。"));
    EXPECT_THAT(P.Dialogs.Browses, IsEmpty());
}

TEST_F(AppTest, DoubleClickingAnEntryIsOk) {
    Install(kNshFolder, kNshTitle);
    Install(kVadazFolder, kVadazTitle);
    P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe",
                                                   std::string(kVadazFolder) + "b.exe"};
    Create();
    // The callback never presses OK. The double click on row 1 must both select that row and close
    // the dialog with success.
    Modal.Script(App->SelectTradingTool,
                 [&](ui::Form&) { App->SelectTradingTool.ProcessList.UserDoubleClick(1); });
    // The two steps are called directly here, without LocateTradingTool around them. The search
    // comes first and returns the number of tools found, here 2, and the choice then opens the
    // dialog.
    EXPECT_EQ(App->SelectTradingTool.FindRunningTools(), 2);
    EXPECT_EQ(App->SelectTradingTool.ChooseRunningTool(), kToolFound);
    EXPECT_EQ(App->SelectTradingTool.Identity.ToolFolder, kVadazFolder);
}

// What happens at start when nothing runs, by what the remembered folder and
// the folder browser give.
struct NothingRunningCase {
    // Becomes the last part of the test name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* Name;
    // When true, the test also puts a running tool in the process list, to show that it is passed
    // over.
    bool ShiftHeld;
    const char* Remembered;                  // TradingTool in KSR.INI, or null
    // Queued for the browser in every case, even where Browses is 0 and the answer stays unused.
    std::optional<std::string> BrowserGives; // nullopt: cancelled
    bool Located;
    // How often the browser must open. It separates a remembered folder that was taken (0) from
    // one that was refused and led to a browse (1).
    int Browses;
    // The exact message texts in order. An empty list means that the search must end without a
    // message.
    std::vector<std::string> Notices;
};

// The case by its name in test listings.
void PrintTo(const NothingRunningCase& c, std::ostream* os) {
    *os << c.Name;
}

// Deriving from AppTest gives each case its own fresh fake ports and forms, so nothing stored by
// one case reaches the next.
class NothingRunningTest : public AppTest,
                           public ::testing::WithParamInterface<NothingRunningCase> {};

TEST_P(NothingRunningTest, Locates) {
    const NothingRunningCase& c = GetParam();
    Install(kNshFolder, kNshTitle);
    if (c.Remembered) {
        // The joined string is a temporary that lives until the end of this whole expression. Crlf
        // copies the text before then, so passing its c_str() is valid; keeping that pointer for a
        // later statement would not be.
        P.Files.Put("C:\\Tools\\KSR.INI",
                    Crlf({"[CONFIG]", (std::string("TradingTool=") + c.Remembered).c_str()}));
    }
    if (c.ShiftHeld) {
        P.Keyboard.Held.insert(kVkShift);
        // Shift ignores running trading tools.
        P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe"};
    }
    P.Dialogs.Folders.push_back(c.BrowserGives);
    Create();
    EXPECT_EQ(App->MainForm.LocateTradingTool(), c.Located);
    EXPECT_EQ(static_cast<int>(P.Dialogs.Browses.size()), c.Browses);
    EXPECT_EQ(P.Dialogs.Texts(), c.Notices);
    for (const auto& m : P.Dialogs.Messages) {
        EXPECT_EQ(m.Caption, "KSR");
        EXPECT_EQ(m.Flags, kNotice);
    }
    // Only one installation exists in these cases, so each successful search, by whatever route,
    // must end at the same folder and module.
    if (c.Located) {
        EXPECT_EQ(App->SelectTradingTool.Identity.ToolFolder, kNshFolder);
        EXPECT_EQ(App->SelectTradingTool.Identity.ToolModule, "NetStockHighSpeed");
    }
}

// The line break is part of the expected text. The string is defined above the case table because
// the table copies it.
const std::string kNotInstalled = "トレーディングツールが\nインストールされてません。";

// A remembered folder counts only with its trailing backslash; without it the browser opens. In
// these cases the browser is expected to give the product folder: "C:\Program
// Files\NetStockHighSpeed" leads to its Module folder, with or without a final backslash, while
// picking Module itself is refused. Without Shift, a cancelled browse and a wrong folder each give
// their own notice. With Shift held, both end with no message.
INSTANTIATE_TEST_SUITE_P(
    Start, NothingRunningTest,
    ::testing::Values(
        NothingRunningCase{
            "RememberedFolderTakenSilently", false, kNshFolder, std::nullopt, true, 0, {}},
        NothingRunningCase{"NoTrailingDelimiterOpensBrowser",
                           false,
                           "C:\\Program Files\\NetStockHighSpeed\\Module",
                           std::nullopt,
                           false,
                           1,
                           {"中止します。"}},
        NothingRunningCase{"FirstRunBrowsesProductFolder",
                           false,
                           nullptr,
                           "C:\\Program Files\\NetStockHighSpeed",
                           true,
                           1,
                           {}},
        NothingRunningCase{"ModuleFolderItselfIsNotAnInstallation",
                           false,
                           nullptr,
                           "C:\\Program Files\\NetStockHighSpeed\\Module",
                           false,
                           1,
                           {kNotInstalled}},
        NothingRunningCase{"ShiftCancelEndsSilently", true, kNshFolder, std::nullopt, false, 1, {}},
        NothingRunningCase{"ShiftBrowsesEvenWithRunningTool",
                           true,
                           nullptr,
                           "C:\\Program Files\\NetStockHighSpeed\\",
                           true,
                           1,
                           {}},
        NothingRunningCase{
            "ShiftWrongFolderEndsSilently", true, nullptr, "C:\\Tools", false, 1, {}}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_F(AppTest, FolderBrowserGetsPromptRootAndSelection) {
    Create();
    // An empty argument leaves no folder to check, so the browser opens at once. Only the
    // arguments handed to it matter here, not what the call returns.
    App->SelectTradingTool.IdentifyTool("");
    // An ASSERT, because the lines below index element 0 and must not run on an empty list.
    ASSERT_EQ(P.Dialogs.Browses.size(), 1u);
    EXPECT_EQ(P.Dialogs.Browses[0].Prompt, LoadStr(kStrBrowsePrompt));
    EXPECT_EQ(P.Dialogs.Browses[0].Root, "\\");
    EXPECT_EQ(P.Dialogs.Browses[0].Selected, "\\");
}

TEST_F(AppTest, HotKeyIsRegisteredFromPickCode) {
    // The stored text may be hexadecimal with 0x or $, or decimal: "0x43" is 67, "$44" is 68 and
    // "69" is 69. A text that is no number, such as "C", gives the default 67, the same as a
    // missing setting.
    struct Case {
        const char* Stored;
        unsigned Key;
    } cases[] = {{nullptr, 67}, {"0x43", 67}, {"$44", 68}, {"69", 69}, {"C", 67}};
    for (const Case& c : cases) {
        FakeHotKeys& keys = P.HotKeys;
        // The ports outlive each App in this loop, so registrations of the last pass have to be
        // cleared, or the size check below would count them too.
        keys.Registered.clear();
        // Removes the setting of the pass before. Without this a case with a null Stored would
        // read an old file instead of finding none.
        P.Files.Files.erase("C:\\Tools\\KSR.INI");
        if (c.Stored) {
            P.Files.Put("C:\\Tools\\KSR.INI",
                        Crlf({"[CONFIG]", (std::string("PickCode=") + c.Stored).c_str()}));
        }
        // Registration happens during Create, before any trading tool is looked for.
        Create();
        ASSERT_EQ(keys.Registered.size(), 1u) << (c.Stored ? c.Stored : "none");
        EXPECT_EQ(keys.Registered[0].Id, 0);
        // 6 is MOD_CONTROL (2) plus MOD_SHIFT (4) of RegisterHotKey, the Ctrl+Shift that the
        // refusal notice names.
        EXPECT_EQ(keys.Registered[0].Modifiers, 6u);
        EXPECT_EQ(keys.Registered[0].Key, c.Key) << (c.Stored ? c.Stored : "none");
        // Destroys the forms before the next pass. Assigning a new App in Create would build the
        // new forms first and only then destroy the old ones, so two sets would share the same
        // ports for a moment.
        App.reset();
    }
    // Shows only that Create itself stays quiet. Notices about the hot key wait for
    // ClaimLocatedTool, which this test never calls.
    EXPECT_THAT(P.Dialogs.Messages, IsEmpty());
}

// The notice waits until the program knows it works on the installation:
// a second start that hands over to a running copy shows nothing of its own.
TEST_F(AppTest, HotKeyTakenByAnotherProgramGivesNoticeOnceTheToolIsClaimed) {
    Install(kNshFolder, kNshTitle);
    P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe"};
    // Must be set before Create, since that is when the registration is tried and fails.
    P.HotKeys.Taken = true;
    Create();
    ASSERT_TRUE(App->MainForm.LocateTradingTool());
    EXPECT_THAT(P.Dialogs.Messages, IsEmpty());
    ASSERT_TRUE(App->MainForm.ClaimLocatedTool());
    // The notice comes out of the claim itself, before the main window has been shown for the
    // first time.
    EXPECT_FALSE(App->MainForm.EverShown());
    ASSERT_EQ(P.Dialogs.Messages.size(), 1u);
    EXPECT_EQ(P.Dialogs.Messages[0].Text, "スポイト機能はマウス操作のみ有効です。");
    EXPECT_EQ(P.Dialogs.Messages[0].Caption, "KSR");
    EXPECT_EQ(P.Dialogs.Messages[0].Flags, kNotice);
}

// A PickCode that is no key (nothing, a value past the keys, a mouse button,
// a modifier, a code the system leaves unassigned) is refused: no hot key is
// registered, and the notice says why, what the picker still does and which
// code is the default.
TEST_F(AppTest, APickCodeThatIsNoKeyIsRefusedWithTheDefaultNamed) {
    Install(kNshFolder, kNshTitle);
    P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe"};
    // Each pair holds the stored text and the value as the notice prints it, which is decimal
    // whatever the notation: "0x3E7" is reported as 999 and "$5B" as 91. Unlike a text that is no
    // number, these do not fall back to the default key.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},   {"999", "999"}, {"-1", "-1"}, {"0x3E7", "999"}, {"1", "1"},
        {"16", "16"}, {"$5B", "91"},  {"7", "7"},   {"255", "255"}};
    for (const auto& [stored, value] : cases) {
        SCOPED_TRACE(stored);
        // Registrations and messages are kept in the ports from pass to pass. Both are emptied so
        // that the checks below see only the current code.
        P.HotKeys.Registered.clear();
        P.Dialogs.Messages.clear();
        P.Files.Put("C:\\Tools\\KSR.INI",
                    Crlf({"[CONFIG]", (std::string("PickCode=") + stored).c_str()}));
        Create();
        EXPECT_THAT(P.HotKeys.Registered, IsEmpty());
        ASSERT_TRUE(App->MainForm.LocateTradingTool());
        ASSERT_TRUE(App->MainForm.ClaimLocatedTool());
        ASSERT_EQ(P.Dialogs.Messages.size(), 1u);
        EXPECT_EQ(P.Dialogs.Messages[0].Text,
                  std::string("KSR.INI の PickCode=") + value +
                      " はキーのコードではないため、ホットキー (Ctrl+Shift+キー) は使えません。\n"
                      "スポイト機能はマウス操作のみ有効です。\n"
                      "(PickCode の既定は 67、C キーです)");
        EXPECT_EQ(P.Dialogs.Messages[0].Flags, kNotice);
        App.reset();
    }
}

// The identifier 0 is the one the hot key is registered under. The handler returns true for that
// message and false for another identifier.
TEST_F(AppTest, HotKeyMessageActsOnIdentifierZeroOnly) {
    Create();
    EXPECT_TRUE(App->MainForm.WMHotKey(0));
    EXPECT_FALSE(App->MainForm.WMHotKey(1));
    // The window's hot key event reaches the handler.
    bool picked = false;
    // The wrapper stands in for the event's handler to keep the result of WMHotKey, which can't be
    // seen from UserHotKey.
    App->MainForm.OnHotKey = [&](int id) { picked = App->MainForm.WMHotKey(id); };
    App->MainForm.UserHotKey(0);
    EXPECT_TRUE(picked);
}

TEST_F(AppTest, FirstRunCentresShowsHintsAndKeepsNormalZOrder) {
    Install(kNshFolder, kNshTitle);
    P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe"};
    Start();
    auto& form = App->MainForm;
    // Integer division on a 1024 x 768 screen: for a window 333 high and wide this gives 217 from
    // the top and 345 from the left.
    EXPECT_EQ(form.Top(), (768 - form.Height()) / 2);
    EXPECT_EQ(form.Left(), (1024 - form.Width()) / 2);
    EXPECT_FALSE(form.TopMost.Checked());
    // With nothing stored, the z order is not touched at all; a call that merely set it to normal
    // would fail here as well.
    EXPECT_THAT(P.Windows.TopMostCalls, IsEmpty());
    EXPECT_TRUE(form.CLRList.ShowHint());
    // The two fixed rows of the colour drop-down.
    EXPECT_EQ(form.CLRSelectColorList.ItemText(0), "カスタムカラー...");
    EXPECT_EQ(form.CLRSelectColorList.ItemText(1), "変更前の色");
    // Row 0 is white; row 1 has the colour of the entry shown after loading.
    EXPECT_EQ(form.CLRSelectColorList.ItemColor(0), 0xFFFFFF);
    EXPECT_EQ(form.CLRSelectColorList.ItemColor(1), form.CLRList.ItemColor(0));
}

TEST_F(AppTest, StoredPlaceTopMostAndHintsAreApplied) {
    Install(kNshFolder, kNshTitle);
    P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe"};
    // TopMost=3 shows that the value is not compared with 1 alone, as 3 ticks the box too.
    // ShowHint=0 must reach more than one control, so two are checked.
    P.Files.Put("C:\\Tools\\KSR.INI",
                Crlf({"[CONFIG]", "PosTop=5", "PosLeft=20", "TopMost=3", "ShowHint=0"}));
    Start();
    auto& form = App->MainForm;
    EXPECT_EQ(form.Top(), 5);
    EXPECT_EQ(form.Left(), 20);
    EXPECT_TRUE(form.TopMost.Checked());
    // The stored setting must reach the window system, not just the check box, and must do so
    // exactly once during the start.
    ASSERT_EQ(P.Windows.TopMostCalls.size(), 1u);
    EXPECT_TRUE(P.Windows.TopMostCalls[0].second);
    EXPECT_FALSE(form.CLRList.ShowHint());
    EXPECT_FALSE(form.FontNameALL.ShowHint());
}

// A stored place on no monitor (a window closed while minimised, a screen
// that went away) shows the window wholly on the nearest monitor.
struct PlaceCase {
    // Free text, spaces included. The instantiation below turns it into a valid test name.
    const char* what;
    int top, left;
    int expectedTop, expectedLeft;
    // Each rectangle is given by its edges: left, top, right, bottom. A monitor left of the
    // primary is {-1600, 0, 0, 1200}, where 0 is the right edge and not a width.
    std::vector<ScreenRect> monitors; // empty: one 1024 x 768 monitor
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.what;
}

class StoredPlace : public AppTest, public ::testing::WithParamInterface<PlaceCase> {};

// A window that fits keeps its place. Otherwise each axis is moved just far enough: 900 becomes
// 768 - 333 = 435 from the top, and 1500 becomes 1024 - 333 = 691 from the left. With a task bar,
// the work area ends at 728 and the limit is 395. Negative places are valid on a monitor that
// covers them, so -1500 stays, while -5000 moves to that monitor's left edge, -1600.
TEST_P(StoredPlace, IsShownWhollyOnTheNearestMonitor) {
    const PlaceCase& c = GetParam();
    Install(kNshFolder, kNshTitle);
    P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe"};
    // Set before Start, because the stored place is checked against the monitors while the program
    // starts.
    P.Screen.WorkAreas = c.monitors;
    P.Files.Put("C:\\Tools\\KSR.INI", Crlf({"[CONFIG]", ("PosTop=" + std::to_string(c.top)).c_str(),
                                            ("PosLeft=" + std::to_string(c.left)).c_str()}));
    Start();
    EXPECT_EQ(App->MainForm.Top(), c.expectedTop);
    EXPECT_EQ(App->MainForm.Left(), c.expectedLeft);
}

// The headless window is 333 x 333.
INSTANTIATE_TEST_SUITE_P(
    AppTest, StoredPlace,
    ::testing::Values(PlaceCase{"on the screen", 100, 200, 100, 200, {}},
                      PlaceCase{"left while minimised", -32000, -32000, 0, 0, {}},
                      PlaceCase{"beyond the screen", 900, 1500, 435, 691, {}},
                      PlaceCase{"far away", 99999, 99999, 435, 691, {}},
                      PlaceCase{"half off the right edge", 10, 900, 10, 691, {}},
                      PlaceCase{"under a task bar", 700, 10, 395, 10, {{0, 0, 1024, 728}}},
                      PlaceCase{"on a monitor left of the primary",
                                100,
                                -1500,
                                100,
                                -1500,
                                {{0, 0, 1024, 768}, {-1600, 0, 0, 1200}}},
                      PlaceCase{"beyond a monitor left of the primary",
                                100,
                                -5000,
                                100,
                                -1600,
                                {{0, 0, 1024, 768}, {-1600, 0, 0, 1200}}}),
    [](const ::testing::TestParamInfo<PlaceCase>& param) {
        // Test names may hold only letters, digits and underscores, so "on the screen" becomes
        // "on_the_screen". Two texts that differ only in other characters would end up with the
        // same name.
        std::string name = param.param.what;
        for (char& ch : name) {
            // The cast is needed because isalnum has undefined behaviour for a negative char,
            // which a byte above 127 can be.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST_F(AppTest, UntickingTopMostLeavesTheTopmostBand) {
    Create();
    // The first click ticks the box and the second unticks it. Each one must give its own call,
    // with true and then false, so both changes reach the window system.
    App->MainForm.TopMost.UserClick();
    App->MainForm.TopMost.UserClick();
    ASSERT_EQ(P.Windows.TopMostCalls.size(), 2u);
    EXPECT_TRUE(P.Windows.TopMostCalls[0].second);
    EXPECT_FALSE(P.Windows.TopMostCalls[1].second);
}

TEST_F(AppTest, CancelledExitWritesNothingAndStaysOpen) {
    Install(kNshFolder, kNshTitle);
    P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe"};
    Start();
    // Taken after Start, so that only what the exit does is measured. The write counter also
    // catches a file rewritten with the same content, which the number of files would not show.
    const auto filesBefore = P.Files.Files;
    const int writesBefore = P.Files.Writes;
    AnswerExit(ui::kMrCancel);
    App->MainForm.Exit.UserClick();
    EXPECT_TRUE(App->MainForm.Visible());
    EXPECT_FALSE(ui::Application::Terminated());
    EXPECT_EQ(P.Files.Writes, writesBefore);
    EXPECT_EQ(P.Files.Files.size(), filesBefore.size());
    EXPECT_FALSE(P.Files.Has("C:\\Tools\\KSR.INI"));
    // The program goes on running after a cancelled exit, so its hot key must stay registered.
    EXPECT_THAT(P.HotKeys.Unregistered, IsEmpty());
}

TEST_F(AppTest, KeepingWritesTheFourProgramKeysAndEnds) {
    Install(kNshFolder, kNshTitle);
    // PickMode is not among the four keys written at exit. It is here to show that the other
    // settings in the file survive.
    P.Files.Put("C:\\Tools\\KSR.INI", Crlf({"[CONFIG]", "PosTop=10", "PosLeft=20", "PickMode=1"}));
    // Nothing is running and no folder is remembered, so the start has to ask the browser, which
    // gives this answer.
    P.Dialogs.Folders.push_back(std::string("C:\\Program Files\\NetStockHighSpeed"));
    Start();
    App->MainForm.TopMost.SetChecked(true);
    AnswerExit(ui::kMrYes);
    App->MainForm.Close();
    EXPECT_FALSE(App->MainForm.Visible());
    EXPECT_TRUE(ui::Application::Terminated());
    // Keys already in the file keep their line and order, and missing ones are added at the end of
    // the section: TradingTool first, then TopMost.
    EXPECT_EQ(Ini(),
              Crlf({"[CONFIG]", "PosTop=10", "PosLeft=20", "PickMode=1",
                    "TradingTool=C:\\Program Files\\NetStockHighSpeed\\Module\\", "TopMost=1"}));
    // Closing gives the hot key back under the identifier it was registered with, and the status
    // icon is gone afterwards.
    EXPECT_THAT(P.HotKeys.Unregistered, ElementsAre(0));
    EXPECT_EQ(App->MainForm.StatusIcon(), nullptr);
}

TEST_F(AppTest, ReadOnlyProgramSettingsStillEndAfterShowingTheError) {
    Install(kNshFolder, kNshTitle);
    P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe"};
    // Reading still works, so the start is normal and the failure comes only with the write at
    // exit.
    P.Files.Put("C:\\Tools\\KSR.INI", Crlf({"[CONFIG]", "PosTop=10"}), /*readOnly=*/true);
    Start();
    AnswerExit(ui::kMrNo);
    App->MainForm.Close();
    // The failed write is reported as an error, yet it must not stop the exit: the window still
    // closes and the hot key is released, while the file keeps its old content.
    ASSERT_EQ(ui::RecordedErrors().size(), 1u);
    EXPECT_THAT(ui::RecordedErrors()[0], HasSubstr("C:\\Tools\\KSR.INI に書き込めません"));
    EXPECT_FALSE(App->MainForm.Visible());
    EXPECT_THAT(P.HotKeys.Unregistered, ElementsAre(0));
    EXPECT_EQ(Ini(), Crlf({"[CONFIG]", "PosTop=10"}));
}

TEST_F(AppTest, ShiftAtExitReloadsTheChosenInstallationAndStaysOpen) {
    Install(kNshFolder, kNshTitle);
    // This installation differs on purpose from the default one: COLOR has no folder or extension,
    // and there is no TRBAR section. The reload has to cope with both.
    Install(
        kZavazFolder, kZavazTitle,
        Crlf({"[GLOBAL]", "COLOR=Default", "[TOOLBAR]", "DOCKING=1", "[TICKERBAR]", "DOCKING=0"}));
    P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe"};
    Start();
    AnswerExit(ui::kMrYes);
    // Held only after Start. At start-up the same key would ignore the running tool and open the
    // browser.
    P.Keyboard.Held.insert(kVkShift);
    // Here the chosen folder is itself the installation, with no Module folder below it, unlike
    // the NetStock one.
    P.Dialogs.Folders.push_back(std::string("D:\\Trade\\Zavaz-Ozi"));
    App->MainForm.Close();
    EXPECT_TRUE(App->MainForm.Visible());
    EXPECT_FALSE(ui::Application::Terminated());
    // The previous folder was written; the new one is written at the next exit.
    EXPECT_THAT(Ini(), HasSubstr("TradingTool=C:\\Program Files\\NetStockHighSpeed\\Module\\"));
    EXPECT_THAT(App->MainForm.StatusBar.PanelText(0), HasSubstr(kZavazTitle));
    EXPECT_THAT(P.HotKeys.Unregistered, IsEmpty());
}

TEST_F(AppTest, CtrlAtExitSwitchesToARunningTool) {
    Install(kNshFolder, kNshTitle);
    Install(kVadazFolder, kVadazTitle);
    // Used up by the start, when nothing is running yet. The later switch has no browser answer
    // left and must find its tool among the processes.
    P.Dialogs.Folders.push_back(std::string("C:\\Program Files\\NetStockHighSpeed"));
    Start();
    ASSERT_TRUE(App->MainForm.Visible());
    // The second tool appears only now, after the first has been loaded. Ctrl at exit makes the
    // program search the running processes again and stay open with what it finds.
    P.Processes.Running = std::vector<std::string>{std::string(kVadazFolder) + "b.exe"};
    P.Keyboard.Held.insert(kVkControl);
    AnswerExit(ui::kMrNo);
    App->MainForm.Close();
    EXPECT_TRUE(App->MainForm.Visible());
    EXPECT_THAT(App->MainForm.StatusBar.PanelText(0), HasSubstr(kVadazTitle));
}

TEST_F(AppTest, CtrlAtExitWithNothingRunningEnds) {
    Install(kNshFolder, kNshTitle);
    P.Dialogs.Folders.push_back(std::string("C:\\Program Files\\NetStockHighSpeed"));
    Start();
    // The counterpart of the switch: Ctrl with no running tool finds nothing to change to, so the
    // exit goes through like an ordinary one and the settings are written.
    P.Keyboard.Held.insert(kVkControl);
    AnswerExit(ui::kMrNo);
    App->MainForm.Close();
    EXPECT_FALSE(App->MainForm.Visible());
    EXPECT_TRUE(ui::Application::Terminated());
    EXPECT_THAT(Ini(), HasSubstr("TradingTool=C:\\Program Files\\NetStockHighSpeed\\Module\\"));
}

TEST_F(AppTest, StatusPanelsAreFilledFromTheRight) {
    // The right panel gets up to 70 first and panel 0 the rest: 327 gives 257 and 70. At a width
    // of 70 nothing is left for panel 0, and below that the right panel shrinks too, so 69 gives 0
    // and 69. Neither width may become negative.
    struct Case {
        int BarWidth;
        int Panel0;
        int Panel1;
    } cases[] = {{327, 257, 70}, {270, 200, 70}, {271, 201, 70}, {100, 30, 70},
                 {70, 0, 70},    {69, 0, 69},    {0, 0, 0}};
    Create();
    auto& bar = App->MainForm.StatusBar;
    for (const Case& c : cases) {
        bar.SetBounds(0, 287, c.BarWidth, 21);
        App->MainForm.LayoutStatusPanels();
        EXPECT_EQ(bar.PanelWidth(0), c.Panel0) << c.BarWidth;
        EXPECT_EQ(bar.PanelWidth(1), c.Panel1) << c.BarWidth;
    }
    // The design widths are used every time, never the current ones.
    bar.SetBounds(0, 287, 327, 21);
    App->MainForm.LayoutStatusPanels();
    // The last case left both panels at 0. A layout that started from the current widths could not
    // get back to 257 from there.
    EXPECT_EQ(bar.PanelWidth(0), 257);
}

TEST_F(AppTest, StatusIconBringsTheRunningToolForward) {
    Install(kNshFolder, kNshTitle);
    P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe"};
    P.Windows.StartTool(kNshTitle, false, true, true, true, true);
    // The tool's window is minimised, so the click has to restore it as well as bring it to the
    // front. The show call and the foreground call are both checked below.
    P.Windows.Iconic = true;
    Start();
    ASSERT_NE(App->MainForm.StatusIcon(), nullptr);
    // The picture shown is the icon of the tool's own window.
    EXPECT_EQ(App->MainForm.StatusIcon()->Picture().Handle, P.Windows.Icon);
    App->MainForm.StatusIcon()->UserClick();
    EXPECT_THAT(P.Windows.ShowCalls, ElementsAre(std::make_pair(P.Windows.Tool, 9)));
    EXPECT_THAT(P.Windows.Foreground, ElementsAre(P.Windows.Tool));
    EXPECT_TRUE(App->MainForm.TopMost.Checked());
    // An ASSERT, because back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(P.Windows.TopMostCalls.empty());
    EXPECT_TRUE(P.Windows.TopMostCalls.back().second);
}

TEST_F(AppTest, StatusIconDoesNothingWhenTheToolIsGone) {
    Install(kNshFolder, kNshTitle);
    P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe"};
    P.Windows.StartTool(kNshTitle, false, true, true, true, true);
    Start();
    // Stopped after Start, so the icon was set up while the tool still existed. The click must
    // notice that the window is gone, empty the picture and leave TopMost unticked.
    P.Windows.StopTool();
    App->MainForm.StatusIcon()->UserClick();
    EXPECT_THAT(P.Windows.Foreground, IsEmpty());
    EXPECT_FALSE(App->MainForm.TopMost.Checked());
    EXPECT_TRUE(App->MainForm.StatusIcon()->Picture().Empty());
}

TEST_F(AppTest, AboutShowsTheFileVersionOfTheFirstTranslation) {
    FakeVersionInfo info;
    info.Translation = std::make_pair(std::uint16_t{0x0411}, std::uint16_t{0x03A4});
    // The key is built from the translation pair as two four-digit hexadecimal numbers, language
    // first: 0x0411 and 0x03A4 give "041103a4". The leading zeros and the lower-case letters are
    // part of the expected query.
    info.Strings["\\StringFileInfo\\041103a4\\FileVersion"] = "0.7.4.13";
    P.Versions.Info = info;
    Create();
    Modal.Script(App->AboutDlg, [](ui::Form& f) { f.SetModalResult(ui::kMrOk); });
    App->MainForm.About.UserClick();
    // The second click shows that the version is queried each time the box is opened and not kept,
    // hence two equal queries below.
    App->MainForm.About.UserClick();
    EXPECT_EQ(App->AboutDlg.Version.Caption(), "Version 0.7.4.13");
    EXPECT_THAT(P.Versions.Queries, ElementsAre("\\StringFileInfo\\041103a4\\FileVersion",
                                                "\\StringFileInfo\\041103a4\\FileVersion"));
}

TEST_F(AppTest, AboutShowsDashWithoutAUsableVersion) {
    FakeVersionInfo noTranslation;
    FakeVersionInfo noFileVersion;
    // This pair leads to the key 040904b0, while the only string lies under 041103a4. The lookup
    // must fail and not fall back to another translation's version.
    noFileVersion.Translation = std::make_pair(std::uint16_t{0x0409}, std::uint16_t{0x04B0});
    noFileVersion.Strings["\\StringFileInfo\\041103a4\\FileVersion"] = "0.7.4.13";
    // Three ways to have no version: no version information at all, information without a
    // translation, and a translation without a matching FileVersion.
    for (const std::optional<FakeVersionInfo>& info :
         {std::optional<FakeVersionInfo>{}, std::optional<FakeVersionInfo>{noTranslation},
          std::optional<FakeVersionInfo>{noFileVersion}}) {
        P.Versions.Info = info;
        Create();
        EXPECT_EQ(App->AboutDlg.GetVersionText(), "-");
        // Calls the show handler directly, so the caption is checked without running the dialog
        // modally.
        App->AboutDlg.DlgShow();
        EXPECT_EQ(App->AboutDlg.Version.Caption(), "Version -");
        App.reset();
    }
}

TEST_F(AppTest, AboutLinkOpensTheInformationPage) {
    Create();
    App->AboutDlg.ProductURL.UserClick();
    // Compared with what the dialog itself reports, so the test holds whichever address the build
    // sets. The choice of the address is tested separately below.
    EXPECT_THAT(P.Shell.Opened, ElementsAre(App->AboutDlg.InformationPage()));
}

// The information page's address is a setting of the build; while there is
// none, the link opens the guide that lies beside the program.
TEST(AboutInformationPageTest, TheAddressTheBuildSetsOrElseTheGuideBesideTheProgram) {
    struct Case {
        const char* Address;
        const char* Exe;
        const char* Opened;
    } cases[] = {
        {"", "C:\\Tools\\Kestrune\\KSR.exe", "C:\\Tools\\Kestrune\\使い方.txt"},
        // A folder name whose second byte is 0x5C.
        {"", "D:\\表示\\KSR.exe", "D:\\表示\\使い方.txt"},
        {"https://example.org/kestrune/", "C:\\Tools\\KSR.exe", "https://example.org/kestrune/"},
    };
    // The function is static and takes the address and the program path as arguments, so no forms
    // or ports are needed. A set address is used unchanged, and otherwise the guide's name is put
    // after the program's folder.
    for (const Case& c : cases) {
        EXPECT_EQ(TAboutDlg::InformationPageFor(c.Address, c.Exe), c.Opened) << c.Exe;
    }
}

TEST_F(AppTest, EveryDesignedControlHasItsPlaceAndCaption) {
    Create();
    auto& f = App->MainForm;
    EXPECT_EQ(f.Caption(), "Kestrune");
    EXPECT_EQ(f.ClientWidth(), 327);
    EXPECT_EQ(f.ClientHeight(), 308);
    // The bar fills the bottom of the window: 287 + 21 is the client height 308, and its width
    // equals the client width 327.
    EXPECT_EQ(f.StatusBar.Bounds(), (ui::Bounds{0, 287, 327, 21}));
    EXPECT_EQ(f.GroupColor.Bounds(), (ui::Bounds{153, 1, 161, 210}));
    EXPECT_EQ(f.CLRSelectColorList.Parent(), &f.GroupColor);
    EXPECT_EQ(f.TopMost.Parent(), &f.Panel1);
    EXPECT_EQ(f.WindowStyle.Items(), (std::vector<std::string>{"SDI表示", "MDI表示"}));
    // -1 means that neither style is selected: no installation has been loaded after Create alone.
    EXPECT_EQ(f.WindowStyle.ItemIndex(), -1);
    EXPECT_EQ(f.FontSizeALL.Text(), "1");
    // Before anything is copied, changed or loaded, paste, undo and find are disabled, while copy
    // is available.
    EXPECT_FALSE(f.CLRPasteButton.Enabled());
    EXPECT_FALSE(f.CLRUndoButton.Enabled());
    EXPECT_FALSE(f.CLRFindButton.Enabled());
    EXPECT_TRUE(f.CLRCopyButton.Enabled());
    EXPECT_EQ(f.CLRPickArea.Hint(), "スポイト実行時の拡大画面です。");
    EXPECT_TRUE(f.Exit.Cancel());
    EXPECT_EQ(f.StatusBar.PanelCount(), 2);
    // 6, 7 and 2 are the Windows values IDYES, IDNO and IDCANCEL. The exit tests script such
    // results directly, so these lines tie the real buttons to them.
    EXPECT_EQ(App->ExitDlg.Save.ModalResult(), 6);
    EXPECT_EQ(App->ExitDlg.Recover.ModalResult(), 7);
    EXPECT_EQ(App->ExitDlg.CancelBtn.ModalResult(), 2);
    EXPECT_TRUE(App->ExitDlg.CancelBtn.Cancel());
    EXPECT_FALSE(App->ExitDlg.Save.Default());
    EXPECT_EQ(App->SelectTradingTool.OKBtn.TabOrder(), 0);
    EXPECT_EQ(App->SelectTradingTool.CancelBtn.TabOrder(), 1);
    EXPECT_EQ(App->SelectTradingTool.ProcessList.TabOrder(), 2);
    // Names for screen readers come with the designs.
    EXPECT_EQ(f.CLRSelectColorList.AccessibleName(), "色");
    EXPECT_EQ(f.About.AccessibleName(), "バージョン情報");
    // The fixture's Create does not create this dialog, so the name has to be there without that
    // step.
    EXPECT_EQ(App->RecoverDlg.Items.AccessibleName(), "前回の作業で変更したもの");
}

} // namespace
} // namespace ksr::test
