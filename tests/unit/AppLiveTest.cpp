// The live link and the trading tool's window settings: status display,
// style and bar toggles against a simulated running trading tool, loading,
// keeping and restoring.
#include "AppFixture.h"

#include <gmock/gmock.h>

#include <cctype>
#include <optional>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const std::string kAppcfg = std::string(kVadazFolder) + "System\\Appcfg.ini";

std::string Appcfg(int isMdi, int tool, int tab, int ticker) {
    auto line = [](const char* key, int v) { return std::string(key) + "=" + std::to_string(v); };
    return Crlf({"; window layout", "[GLOBAL]", line("IsMDI", isMdi).c_str(),
                 "COLOR=Color\\Default.CLR", "[TOOLBAR]", line("DOCKING", tool).c_str(), "[TRBAR]",
                 line("DOCKING", tab).c_str(), "[TICKERBAR]", line("DOCKING", ticker).c_str(),
                 "[FONT]", "FF0=-12,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック"});
}

class LiveTest : public AppTest {
protected:
    // The first states the settings model recorded.
    std::vector<int> Initial() {
        const FirstStates& f = Form().Window.Initial();
        return {f.Style, f.ToolBar, f.TabBar, f.TickerBar};
    }
    std::string SchemeFile() {
        const IniFile* file = Form().Files.InitialSchemeFile();
        return file ? file->FileName() : std::string();
    }
    bool FilesOpen() { return Form().Files.AppcfgFile() || Form().Files.InitialSchemeFile(); }
    // A VadazAdazeDovuvo installation, running or not, started as the one
    // running trading tool or from the remembered folder.
    void StartVadaz(bool running, bool mdi = true, bool tool = true, bool tab = true,
                    bool ticker = true, const std::string& appcfg = Appcfg(1, 1, 1, 1)) {
        Install(kVadazFolder, kVadazTitle, appcfg);
        if (running) {
            P.Windows.StartTool(kVadazTitle, false, mdi, tool, tab, ticker);
            P.Processes.Running = std::vector<std::string>{std::string(kVadazFolder) + "v.exe"};
        } else {
            P.Files.Put("C:\\Tools\\KSR.INI",
                        Crlf({"[CONFIG]", (std::string("TradingTool=") + kVadazFolder).c_str()}));
        }
        Start();
        ASSERT_TRUE(App->MainForm.Visible());
    }
    void StartZavaz(bool running, bool tool, bool ticker) {
        Install(
            kZavazFolder, kZavazTitle,
            Crlf({"[GLOBAL]", "COLOR=Blue", "[TOOLBAR]", "DOCKING=1", "[TICKERBAR]", "DOCKING=1"}));
        P.Files.Put(std::string(kZavazFolder) + "Color\\Blue.CLR",
                    Crlf({"[COLORS]", "COLOR000=1,2,3"}));
        if (running) {
            P.Windows.StartTool(kZavazTitle, true, false, tool, false, ticker);
            P.Processes.Running = std::vector<std::string>{std::string(kZavazFolder) + "z.exe"};
        } else {
            P.Files.Put("C:\\Tools\\KSR.INI",
                        Crlf({"[CONFIG]", (std::string("TradingTool=") + kZavazFolder).c_str()}));
        }
        Start();
    }
    TMainForm& Form() { return App->MainForm; }
    void TearDown() override {
        // No search is ever made under a null trading tool window.
        EXPECT_EQ(P.Windows.NullParentSearches, 0);
        AppTest::TearDown();
    }
};

TEST_F(LiveTest, NotRunningShowsTheFileAndOnlyChangesControls) {
    StartVadaz(false, true, true, true, true, Appcfg(1, 0, 1, 2));
    EXPECT_EQ(Form().StatusBar.PanelText(0),
              std::string("    ") + kVadazTitle + " 起動してません。");
    EXPECT_TRUE(Form().StatusIcon()->Picture().Empty());
    EXPECT_EQ(Form().WindowStyle.ItemIndex(), 1);
    EXPECT_FALSE(Form().ToolBar.Checked());
    EXPECT_TRUE(Form().TabBar.Checked());
    // DOCKING=2 shows as ticked and is kept exactly as read.
    EXPECT_TRUE(Form().TickerBar.Checked());
    EXPECT_EQ(Initial(), (std::vector<int>{1, 0, 1, 2}));
    Form().ToolBar.UserClick();
    Form().WindowStyle.UserSelect(0);
    EXPECT_THAT(P.Windows.Commands, IsEmpty());
    EXPECT_TRUE(Form().ToolBar.Checked());
}

TEST_F(LiveTest, MissingKeysDisableTheirControls) {
    StartVadaz(false, true, true, true, true,
               Crlf({"[GLOBAL]", "IsMDI=x", "[TRBAR]", "DOCKING=0"}));
    EXPECT_FALSE(Form().WindowStyle.Enabled());
    EXPECT_EQ(Form().WindowStyle.ItemIndex(), -1);
    EXPECT_FALSE(Form().ToolBar.Enabled());
    EXPECT_TRUE(Form().TabBar.Enabled());
    EXPECT_FALSE(Form().TickerBar.Enabled());
    EXPECT_EQ(Initial(), (std::vector<int>{-1, -1, 0, -1}));
}

TEST_F(LiveTest, LoadLooksForTheRunningToolOnce) {
    StartVadaz(true);
    const int atStart = P.Windows.TopLevelSearches;
    // Identification, the window's first status, and one look for the whole
    // load with the MDI area under it; setting the four controls from what
    // that look found asks nothing more (it took twelve when every handler
    // looked again).
    EXPECT_LE(atStart, 4);
    // A toggle afterwards looks afresh: the tool may have gone meanwhile.
    Form().ToolBar.UserClick();
    EXPECT_GT(P.Windows.TopLevelSearches, atStart);
}

TEST_F(LiveTest, BarTogglesSendACommandOnlyWhenTheToolDiffers) {
    StartVadaz(true);
    EXPECT_EQ(Form().StatusBar.PanelText(0),
              std::string("    ") + kVadazTitle + " 起動中。MDI表示。");
    EXPECT_EQ(Form().StatusIcon()->Picture().Handle, P.Windows.Icon);
    // Loading found the tool as the controls show it: nothing was sent.
    EXPECT_THAT(P.Windows.Commands, IsEmpty());
    Form().ToolBar.UserClick();
    EXPECT_THAT(P.Windows.CommandIds(), ElementsAre(40600u));
    EXPECT_FALSE(P.Windows.ToolBarShown());
    Form().ToolBar.UserClick();
    EXPECT_THAT(P.Windows.CommandIds(), ElementsAre(40600u, 40600u));
    EXPECT_TRUE(P.Windows.ToolBarShown());
    // A handler run while the tool already matches sends nothing.
    Form().ToolBarClick();
    Form().TabBar.UserClick();
    Form().TickerBar.UserClick();
    EXPECT_THAT(P.Windows.CommandIds(), ElementsAre(40600u, 40600u, 40601u, 40602u));
    EXPECT_FALSE(P.Windows.TabBarShown());
    EXPECT_FALSE(P.Windows.TickerShown());
}

TEST_F(LiveTest, ChoosingSdiAsksFirstAndNoPutsMdiBack) {
    StartVadaz(true);
    P.Dialogs.Answers = {false};
    Form().WindowStyle.UserSelect(0);
    ASSERT_EQ(P.Dialogs.Questions.size(), 1u);
    EXPECT_THAT(P.Dialogs.Questions[0],
                StartsWith(std::string(kVadazTitle) + "の\nSDI表示は非公式機能です。"));
    EXPECT_EQ(Form().WindowStyle.ItemIndex(), 1);
    EXPECT_THAT(P.Windows.Commands, IsEmpty());
    EXPECT_TRUE(P.Windows.ToolMdi());
    EXPECT_TRUE(Form().ToolBar.Enabled());
}

TEST_F(LiveTest, ChoosingSdiWithYesSwitchesTheToolAndDisablesTheBars) {
    StartVadaz(true);
    P.Dialogs.Answers = {true};
    Form().WindowStyle.UserSelect(0);
    EXPECT_THAT(P.Windows.CommandIds(), ElementsAre(40603u));
    EXPECT_FALSE(P.Windows.ToolMdi());
    EXPECT_THAT(Form().StatusBar.PanelText(0), EndsWith(" 起動中。SDI表示。"));
    EXPECT_FALSE(Form().ToolBar.Enabled());
    EXPECT_FALSE(Form().TabBar.Enabled());
    EXPECT_FALSE(Form().TickerBar.Enabled());
    // In SDI display the bar boxes send nothing, even when clicked by code.
    Form().ToolBar.SetChecked(false);
    EXPECT_THAT(P.Windows.CommandIds(), ElementsAre(40603u));
    // Back to MDI: no question, the style command again, the boxes enabled.
    Form().WindowStyle.UserSelect(1);
    EXPECT_THAT(P.Windows.CommandIds(), ElementsAre(40603u, 40603u));
    EXPECT_EQ(P.Dialogs.Questions.size(), 1u);
    EXPECT_TRUE(Form().TabBar.Enabled());
}

TEST_F(LiveTest, NoSdiQuestionForNetStockHighSpeedOrWhenSwitchedOff) {
    struct Case {
        const char* Folder;
        const char* Title;
        const char* Config;
    } cases[] = {{kNshFolder, kNshTitle, ""}, {kVadazFolder, kVadazTitle, "MDINotice=0"}};
    for (const Case& c : cases) {
        Install(c.Folder, c.Title, Appcfg(1, 1, 1, 1));
        P.Windows = FakeWindows();
        P.Windows.StartTool(c.Title, false, true, true, true, true);
        P.Processes.Running = std::vector<std::string>{std::string(c.Folder) + "t.exe"};
        P.Files.Put("C:\\Tools\\KSR.INI", Crlf({"[CONFIG]", c.Config}));
        P.Dialogs.Questions.clear();
        Start();
        Form().WindowStyle.UserSelect(0);
        EXPECT_THAT(P.Dialogs.Questions, IsEmpty()) << c.Title;
        EXPECT_THAT(P.Windows.CommandIds(), ElementsAre(40603u)) << c.Title;
        App.reset();
        ui::Application::SetMainForm(nullptr);
    }
}

TEST_F(LiveTest, LoadingARunningSdiToolAsksAndNoSendsItToMdi) {
    // The question can come up while loading; No there switches the tool.
    P.Dialogs.Answers = {false};
    StartVadaz(true, /*mdi=*/false);
    EXPECT_EQ(P.Dialogs.Questions.size(), 1u);
    EXPECT_EQ(Form().WindowStyle.ItemIndex(), 1);
    EXPECT_THAT(P.Windows.CommandIds(), ElementsAre(40603u));
    EXPECT_TRUE(P.Windows.ToolMdi());
}

TEST_F(LiveTest, RunningZavazOziHasNoStyleAndNoTabBar) {
    StartZavaz(true, /*tool=*/true, /*ticker=*/false);
    EXPECT_FALSE(Form().WindowStyle.Enabled());
    EXPECT_FALSE(Form().TabBar.Enabled());
    EXPECT_TRUE(Form().ToolBar.Checked());
    EXPECT_FALSE(Form().TickerBar.Checked());
    EXPECT_EQ(Initial(), (std::vector<int>{-1, 1, -1, 0}));
    EXPECT_EQ(SchemeFile(), std::string(kZavazFolder) + "Color\\Blue.CLR");
    Form().TickerBar.UserClick();
    Form().ToolBar.UserClick();
    EXPECT_THAT(P.Windows.CommandIds(), ElementsAre(40601u, 40600u));
    EXPECT_TRUE(P.Windows.TickerShown());
    EXPECT_FALSE(P.Windows.ToolBarShown());
    Form().Window.EnableBarBoxes();
    EXPECT_FALSE(Form().TabBar.Enabled());
    EXPECT_TRUE(Form().TickerBar.Enabled());
}

TEST_F(LiveTest, ActiveSchemeNameBecomesAFileInTheColorFolder) {
    struct Case {
        const char* Folder;
        const char* Color; // null: no COLOR key
        const char* Expected;
    } cases[] = {
        {kVadazFolder, "Color\\Blue.CLR", "Color\\Blue.CLR"},
        {kVadazFolder, "Blue.CLR", "Color\\Blue.CLR"},
        {kVadazFolder, "D:\\Other\\Blue.CLR", "Color\\Blue.CLR"},
        {kVadazFolder, "C:Blue.CLR", "Color\\Blue.CLR"},
        {kVadazFolder, nullptr, "Color\\Default.CLR"},
        {kZavazFolder, "Blue", "Color\\Blue.CLR"},
        // Not "Default.CLR.CLR", a file no edition has.
        {kZavazFolder, nullptr, "Color\\Default.CLR"},
    };
    for (const Case& c : cases) {
        const std::string color = c.Color ? std::string("COLOR=") + c.Color : std::string();
        Install(c.Folder, "T", Crlf({"[GLOBAL]", color.c_str()}));
        P.Files.Put("C:\\Tools\\KSR.INI",
                    Crlf({"[CONFIG]", (std::string("TradingTool=") + c.Folder).c_str()}));
        Start();
        EXPECT_EQ(SchemeFile(), std::string(c.Folder) + c.Expected)
            << (c.Color ? c.Color : "(none)");
        App.reset();
        ui::Application::SetMainForm(nullptr);
    }
}

TEST_F(LiveTest, MissingSnapshotsAreReportedAndWorkGoesOn) {
    Install(kVadazFolder, kVadazTitle, Appcfg(1, 1, 1, 1));
    P.Files.Files.erase(std::string(kVadazFolder) + "Color\\Default.CLR");
    P.Files.Put("C:\\Tools\\KSR.INI",
                Crlf({"[CONFIG]", (std::string("TradingTool=") + kVadazFolder).c_str()}));
    Start();
    ASSERT_TRUE(Form().Visible());
    // The active scheme is missing too: it cannot be opened either, and the
    // colour list shows that no scheme is open.
    EXPECT_THAT(P.Dialogs.Texts(),
                ElementsAre(std::string("バックアップファイルを作成できません。\n") + kVadazFolder +
                                "Color\\Default.CLR",
                            std::string("CLRファイル\n[") + kVadazFolder +
                                "Color\\Default.CLR]\nが存在しません。"));
    EXPECT_EQ(Form().CLRList.Count(), 0);
    EXPECT_FALSE(Form().CLRSelectColorList.Enabled());
}

TEST_F(LiveTest, KeepingWithTheToolStoppedWritesTheFourValuesWithABackup) {
    StartVadaz(false, true, true, true, true, Appcfg(1, 1, 1, 2));
    const std::string before = P.Files.BytesOf(kAppcfg);
    Form().TabBar.UserClick();
    P.Dialogs.Answers = {true};
    Form().WindowStyle.UserSelect(0);
    AnswerExit(ui::kMrYes);
    Form().Close();
    EXPECT_EQ(P.Files.BytesOf(kAppcfg), Appcfg(0, 1, 0, 1));
    EXPECT_EQ(P.Files.BytesOf(kAppcfg + ".20070413_153012_045"), before);
    EXPECT_FALSE(FilesOpen());
}

// A backup name that cannot be taken (an old read-only backup, a folder of
// that name) is said, with the file where the first content is kept.
TEST_F(LiveTest, KeepingSaysWhereTheFirstContentIsWhenTheBackupCannotBePlaced) {
    P.Files.Put(kAppcfg + ".KSRBACKUP", "an old backup", /*readOnly=*/true);
    Install(kVadazFolder, kVadazTitle, Appcfg(1, 1, 1, 1));
    P.Files.Put(
        "C:\\Tools\\KSR.INI",
        Crlf({"[CONFIG]", (std::string("TradingTool=") + kVadazFolder).c_str(), "BackupMode=1"}));
    Start();
    const std::string before = P.Files.BytesOf(kAppcfg);
    Form().ToolBar.UserClick();
    AnswerExit(ui::kMrYes);
    Form().Close();
    EXPECT_EQ(P.Files.BytesOf(kAppcfg), Appcfg(1, 0, 1, 1));
    EXPECT_EQ(P.Files.BytesOf(kAppcfg + ".KSRBACKUP"), "an old backup");
    const std::string kept = kAppcfg + ".20070413_153012_045";
    EXPECT_EQ(P.Files.BytesOf(kept), before);
    EXPECT_THAT(P.Dialogs.Texts(), ElementsAre("バックアップファイルを作成できません。\n"
                                               "最初の内容は次のファイルに残してあります。\n" +
                                               kept));
}

TEST_F(LiveTest, KeepingWithTheToolRunningWritesNoWindowSettings) {
    StartVadaz(true);
    const std::string before = P.Files.BytesOf(kAppcfg);
    Form().ToolBar.UserClick();
    AnswerExit(ui::kMrYes);
    Form().Close();
    EXPECT_EQ(P.Files.BytesOf(kAppcfg), before);
    // Nothing changed, so no backup is left, and no snapshot either.
    for (const auto& [path, entry] : P.Files.Files) {
        EXPECT_THAT(path, ::testing::Not(HasSubstr(".tmp"))) << path;
        EXPECT_THAT(path, ::testing::Not(HasSubstr(".2007"))) << path;
    }
}

TEST_F(LiveTest, KeepingZavazOziWritesToolAndTickerBarsOnly) {
    StartZavaz(false, true, true);
    Form().TickerBar.UserClick();
    AnswerExit(ui::kMrYes);
    Form().Close();
    EXPECT_EQ(
        P.Files.BytesOf(std::string(kZavazFolder) + "System\\Appcfg.ini"),
        Crlf({"[GLOBAL]", "COLOR=Blue", "[TOOLBAR]", "DOCKING=1", "[TICKERBAR]", "DOCKING=0"}));
}

TEST_F(LiveTest, RestoringASdiToolGoesThroughMdiAndBack) {
    // First state: SDI display, tool bar shown, tab bar hidden, ticker shown.
    P.Dialogs.Answers = {true};
    StartVadaz(true, /*mdi=*/false, true, false, true);
    ASSERT_EQ(Initial(), (std::vector<int>{0, 1, 0, 1}));
    // The user goes to MDI and changes bars; the tool follows.
    Form().WindowStyle.UserSelect(1);
    Form().ToolBar.UserClick();
    Form().TabBar.UserClick();
    P.Windows.Commands.clear();
    P.Windows.Posts.clear();
    // ...then switches the tool to SDI by itself before the restore.
    P.Windows.SendCommand(P.Windows.Tool, 40603, 0);
    P.Windows.Commands.clear();
    AnswerExit(ui::kMrNo);
    Form().Close();
    EXPECT_THAT(P.Windows.CommandIds(), ElementsAre(40603u, 40600u, 40601u, 40603u));
    EXPECT_FALSE(P.Windows.ToolMdi());
    EXPECT_TRUE(P.Windows.ToolBarShown());
    EXPECT_FALSE(P.Windows.TabBarShown());
    ASSERT_EQ(P.Windows.Posts.size(), 2u);
    EXPECT_EQ(P.Windows.Posts[0].Message, 1174u);
    EXPECT_EQ(P.Windows.Posts[0].WParam, 102u);
    EXPECT_EQ(P.Windows.Posts[0].LParam, 0);
    EXPECT_EQ(P.Windows.Posts[1].WParam, 101u);
    EXPECT_EQ(P.Windows.Posts[1].LParam, 1234312);
}

TEST_F(LiveTest, RestoringPutsTheFilesBackAndLeavesNoBackup) {
    Install(kVadazFolder, kVadazTitle, Appcfg(1, 1, 1, 1));
    const auto before = P.Files.Files;
    P.Files.Put("C:\\Tools\\KSR.INI",
                Crlf({"[CONFIG]", (std::string("TradingTool=") + kVadazFolder).c_str()}));
    Start();
    Form().ToolBar.UserClick();
    // Written behind the program's back: the restore puts it back too.
    P.Files.Put(kAppcfg, "changed");
    AnswerExit(ui::kMrNo);
    Form().Close();
    auto after = P.Files.Files;
    after.erase("C:\\Tools\\KSR.INI");
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [path, entry] : before) {
        EXPECT_EQ(after[path].Bytes, entry.Bytes) << path;
    }
    EXPECT_THAT(P.Windows.Posts, IsEmpty());
}

TEST_F(LiveTest, FirstStatesReadFromTheFileCompareByMeaning) {
    // Not running at load: DOCKING=2 (shown) and an unknown style. When the
    // tool is running at the restore, a shown bar stays shown.
    StartVadaz(false, true, true, true, true,
               Crlf({"[GLOBAL]", "COLOR=Color\\Default.CLR", "[TOOLBAR]", "DOCKING=2", "[TRBAR]",
                     "DOCKING=1", "[TICKERBAR]", "DOCKING=0"}));
    P.Windows.StartTool(kVadazTitle, false, true, true, true, true);
    AnswerExit(ui::kMrNo);
    Form().Close();
    EXPECT_THAT(P.Windows.CommandIds(), ElementsAre(40602u));
}

TEST_F(LiveTest, AHungToolLosesItsCommandsAndTheProgramGoesOn) {
    StartVadaz(true);
    P.Windows.Hung = true;
    Form().ToolBar.UserClick();
    Form().TabBar.UserClick();
    EXPECT_THAT(P.Windows.CommandIds(), ElementsAre(40600u, 40601u));
    EXPECT_THAT(ui::RecordedErrors(), IsEmpty());
    AnswerExit(ui::kMrNo);
    Form().Close();
    EXPECT_FALSE(Form().Visible());
}

TEST_F(LiveTest, AToolWithoutTitleIsNeverLookedFor) {
    Install(kVadazFolder, "", Appcfg(1, 1, 1, 1));
    P.Files.Put(std::string(kVadazFolder) + "System\\Sys.ini", Crlf({"[INFO]"}));
    // An untitled window of another program must not be taken for the tool.
    P.Windows.StartTool("", false, true, true, true, true);
    P.Processes.Running = std::vector<std::string>{std::string(kVadazFolder) + "v.exe"};
    Start();
    EXPECT_EQ(Form().StatusBar.PanelText(0), "     起動してません。");
    Form().ToolBar.UserClick();
    EXPECT_THAT(P.Windows.Commands, IsEmpty());
}

// The MDI area tells the display style, whether the main window is visible
// or not: a hidden tool in MDI display must not be asked about SDI or sent
// to it.
TEST_F(LiveTest, HiddenMainWindowStillShowsItsMdiDisplay) {
    Install(kVadazFolder, kVadazTitle, Appcfg(1, 1, 1, 1));
    P.Windows.StartTool(kVadazTitle, false, /*mdi=*/true, true, true, true, /*mainVisible=*/false);
    P.Processes.Running = std::vector<std::string>{std::string(kVadazFolder) + "v.exe"};
    Start();
    EXPECT_EQ(Form().WindowStyle.ItemIndex(), 1);
    EXPECT_THAT(Form().StatusBar.PanelText(0), EndsWith(" 起動中。MDI表示。"));
    EXPECT_THAT(P.Dialogs.Questions, IsEmpty());
    AnswerExit(ui::kMrNo);
    Form().Close();
    EXPECT_THAT(P.Windows.Commands, IsEmpty());
    EXPECT_TRUE(P.Windows.ToolMdi());
}

TEST_F(LiveTest, AStyleOutsideTheItemsIsClampedAndTheLoadGoesOn) {
    StartVadaz(false, true, true, true, true, Appcfg(2, 0, 1, 0));
    EXPECT_THAT(ui::RecordedErrors(), IsEmpty());
    EXPECT_EQ(Form().WindowStyle.ItemIndex(), 1);
    EXPECT_TRUE(Form().WindowStyle.Enabled());
    EXPECT_FALSE(Form().ToolBar.Checked());
    EXPECT_TRUE(Form().TabBar.Checked());
    EXPECT_FALSE(Form().TickerBar.Checked());
    EXPECT_EQ(Initial(), (std::vector<int>{2, 0, 1, 0}));
    // Keeping writes what the controls show; the bars keep their values.
    AnswerExit(ui::kMrYes);
    Form().Close();
    EXPECT_EQ(P.Files.BytesOf(kAppcfg), Appcfg(1, 0, 1, 0));
}

// Keeping with the tool stopped writes only values that were read or set:
// a control that never had a value leaves the file as it is.
struct UndeterminedCase {
    const char* what;
    std::optional<std::string> appcfg; // nullopt: no Appcfg.ini
};

void PrintTo(const UndeterminedCase& c, std::ostream* os) {
    *os << c.what;
}

class KeepUndetermined : public LiveTest, public ::testing::WithParamInterface<UndeterminedCase> {};

TEST_P(KeepUndetermined, LeavesTheFileAsItIs) {
    const UndeterminedCase& c = GetParam();
    Install(kVadazFolder, kVadazTitle, c.appcfg.value_or(""));
    if (!c.appcfg) {
        P.Files.Files.erase(kAppcfg);
    }
    P.Files.Put("C:\\Tools\\KSR.INI",
                Crlf({"[CONFIG]", (std::string("TradingTool=") + kVadazFolder).c_str()}));
    Start();
    AnswerExit(ui::kMrYes);
    Form().Close();
    EXPECT_THAT(ui::RecordedErrors(), IsEmpty());
    if (c.appcfg) {
        EXPECT_EQ(P.Files.BytesOf(kAppcfg), *c.appcfg);
    } else {
        EXPECT_FALSE(P.Files.FileExists(kAppcfg));
    }
}

INSTANTIATE_TEST_SUITE_P(
    LiveTest, KeepUndetermined,
    ::testing::Values(
        UndeterminedCase{"missing keys", Crlf({"[GLOBAL]", "COLOR=Color\\Default.CLR", "[TRBAR]"})},
        UndeterminedCase{"style outside the items", Crlf({"[GLOBAL]", "IsMDI=-5"})},
        UndeterminedCase{"not numbers", Crlf({"[GLOBAL]", "IsMDI=x", "[TOOLBAR]", "DOCKING=on"})},
        UndeterminedCase{"empty file", std::string()},
        UndeterminedCase{"binary file", std::string("\0\x01\xFF[\x80\r\n\0", 8)},
        UndeterminedCase{"no file", std::nullopt}),
    [](const ::testing::TestParamInfo<UndeterminedCase>& param) {
        std::string name = param.param.what;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST_F(LiveTest, KeepingWritesABarTheUserSetAfterTheToolStarted) {
    // Nothing known at load; the tool starts and the user ticks the tool bar
    // while it runs in MDI display, then stops it and keeps.
    StartVadaz(false, true, true, true, true, Crlf({"[GLOBAL]", "COLOR=Color\\Default.CLR"}));
    EXPECT_FALSE(Form().ToolBar.Enabled());
    P.Windows.StartTool(kVadazTitle, false, true, false, true, true);
    Form().Window.EnableBarBoxes();
    Form().ToolBar.UserClick();
    EXPECT_TRUE(P.Windows.ToolBarShown());
    P.Windows.StopTool();
    AnswerExit(ui::kMrYes);
    Form().Close();
    EXPECT_EQ(P.Files.BytesOf(kAppcfg),
              Crlf({"[GLOBAL]", "COLOR=Color\\Default.CLR", "[TOOLBAR]", "DOCKING=1"}));
}

// Each load shows the new tool's state in every control, enabled or not, as
// a first load would, whatever the previous tool left there.
TEST_F(LiveTest, SwitchingToAnotherEditionShowsOnlyThatToolsState) {
    StartVadaz(true);
    Install(kZavazFolder, kZavazTitle,
            Crlf({"[GLOBAL]", "COLOR=Blue", "[TOOLBAR]", "DOCKING=1", "[TICKERBAR]", "DOCKING=1"}));
    auto switchTo = [&](const char* title, const char* folder, bool tradePro, bool mdi, bool tool,
                        bool ticker) {
        P.Windows.StopTool();
        P.Windows.StartTool(title, tradePro, mdi, tool, true, ticker);
        P.Processes.Running = std::vector<std::string>{std::string(folder) + "t.exe"};
        P.Keyboard.Held = {kVkControl};
        AnswerExit(ui::kMrYes);
        Form().Close();
        P.Keyboard.Held.clear();
        ASSERT_TRUE(Form().Visible());
        P.Windows.Commands.clear();
    };
    switchTo(kZavazTitle, kZavazFolder, true, false, false, true);
    EXPECT_EQ(Form().WindowStyle.ItemIndex(), -1);
    EXPECT_FALSE(Form().WindowStyle.Enabled());
    EXPECT_FALSE(Form().TabBar.Enabled());
    EXPECT_FALSE(Form().TabBar.Checked());
    EXPECT_TRUE(Form().ToolBar.Enabled());
    EXPECT_FALSE(Form().ToolBar.Checked());
    EXPECT_TRUE(Form().TickerBar.Enabled());
    EXPECT_TRUE(Form().TickerBar.Checked());
    Form().ToolBar.UserClick();
    EXPECT_THAT(P.Windows.CommandIds(), ElementsAre(40600u));
    EXPECT_TRUE(P.Windows.ToolBarShown());

    switchTo(kVadazTitle, kVadazFolder, false, true, true, true);
    EXPECT_EQ(Form().WindowStyle.ItemIndex(), 1);
    EXPECT_TRUE(Form().WindowStyle.Enabled());
    EXPECT_TRUE(Form().TabBar.Enabled());
    EXPECT_TRUE(Form().TabBar.Checked());
    EXPECT_TRUE(Form().ToolBar.Checked());
    EXPECT_THAT(P.Windows.Commands, IsEmpty());
}

// A command that times out is not lost: the tool runs it when it recovers.
// Going on from the stale state could toggle a setting twice, so the restore
// stops there and says what it could not put back; the files are restored.
TEST_F(LiveTest, RestoreStopsAtTheFirstCommandThatTimesOut) {
    StartVadaz(true);
    const std::string before = P.Files.BytesOf(kAppcfg);
    Form().ToolBar.UserClick();
    Form().TabBar.UserClick();
    P.Files.Put(kAppcfg, "changed");
    P.Windows.Commands.clear();
    P.Windows.Hung = true;
    AnswerExit(ui::kMrNo);
    Form().Close();
    EXPECT_THAT(P.Windows.CommandIds(), ElementsAre(40600u));
    EXPECT_THAT(
        P.Dialogs.Texts(),
        ElementsAre("トレーディングツールが応答しないため、次の設定を元に戻せませんでした。\n"
                    "ツールバー\nタブバー"));
    EXPECT_EQ(P.Files.BytesOf(kAppcfg), before);
    EXPECT_FALSE(Form().Visible());
}

TEST_F(LiveTest, IsBarShownKnowsOnlyTheExactSectionNames) {
    StartVadaz(true);
    EXPECT_TRUE(Form().Link.IsBarShown("TOOLBAR"));
    EXPECT_FALSE(Form().Link.IsBarShown("toolbar"));
    EXPECT_FALSE(Form().Link.IsBarShown("GLOBAL"));
    EXPECT_FALSE(Form().Link.Finder().IsShown(0));
}

// A fault of the program in the window settings names the file keep writes
// them to; one of the exit names the tool's folder whose settings it keeps
// or puts back; the others touch no file of the tool and say only what
// happened. Always in the program's own words, the detail after them.
TEST_F(LiveTest, AFaultNamesTheSettingsItStoppedOn) {
    StartVadaz(false);
    const auto fault = [] { std::vector<int>().at(0); };
    struct Case {
        std::function<void()> Raise;
        std::string Said;
    };
    const std::string window = "ウインドウと各種バーの設定\n[" + kAppcfg +
                               "]\nの操作を、KSRの内部エラーのため最後まで行えませんでした。";
    const std::string tool = std::string("トレーディングツール\n[") + kVadazFolder +
                             "]\nの設定の操作を、KSRの内部エラーのため最後まで行えませんでした。";
    const Case cases[] = {
        {[&] { Form().ToolBar.UserClick(); }, window},
        {[&] { Form().WindowStyle.UserSelect(0); }, window},
        {[&] { Form().Exit.UserClick(); }, tool},
        {[&] { Form().TopMost.UserClick(); },
         "KSRの内部エラーのため、操作を最後まで行えませんでした。"},
    };
    Form().ToolBar.OnClick = fault;
    Form().WindowStyle.OnClick = fault;
    Form().Exit.OnClick = fault;
    Form().TopMost.OnClick = fault;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Said);
        ui::ClearRecordedErrors();
        c.Raise();
        ASSERT_EQ(ui::RecordedErrors().size(), 1u);
        EXPECT_THAT(ui::RecordedErrors()[0],
                    StartsWith(c.Said + "\n(詳細: vector::_M_range_check"));
    }
}

} // namespace
} // namespace ksr::test
