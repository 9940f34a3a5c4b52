// The scheme library's page in the whole program: its controls wired to the
// page, the name box of ours answered as a user would, and what the page
// made, renamed and deleted going back when the user leaves with "put back",
// also when the exit switches to another installation.
#include "AppFixture.h"
#include "FaultyFiles.h"
#include "resources/Strings.h"

#include <gmock/gmock.h>

#include <deque>
#include <map>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kColorFolder = std::string(kVadazFolder) + "Color\\";
const std::string kAppcfg = std::string(kVadazFolder) + "System\\Appcfg.ini";
const std::string kDefault = Crlf({"[COLORS]", "COLOR000=0,0,0", "COLOR001=255,128,0"});
const std::string kBlue = Crlf({"[COLORS]", "COLOR000=0,0,64", "COLOR001=0,0,128"});
const std::string kRed = Crlf({"[COLORS]", "COLOR000=200,0,0"});

class SchemePageMainFormTest : public AppTest {
protected:
    TMainForm& Form() { return App->MainForm; }

    void StartVadaz() {
        Install(kVadazFolder, kVadazTitle);
        P.Files.Put(kColorFolder + "Default.CLR", kDefault);
        P.Files.Put(kColorFolder + "Blue.CLR", kBlue);
        P.Files.Put(kColorFolder + "Red.CLR", kRed);
        P.Windows.StartTool(kVadazTitle, false, true, true, true, true);
        P.Processes.Running = std::vector<std::string>{std::string(kVadazFolder) + "v.exe"};
        P.Files.Put("C:\\Tools\\KSR.INI",
                    Crlf({"[CONFIG]", (std::string("TradingTool=") + kVadazFolder).c_str()}));
        start_ = Folder(kColorFolder);
        appcfgAtStart_ = P.Files.BytesOf(kAppcfg);
        Start();
        ASSERT_TRUE(Form().Visible());
        // The name box: the user types the next name and presses OK, and
        // notes what the box says of it, until the box closes; with nothing
        // left to type the user closes it.
        Modal.Script(App->SchemeNameDlg, [this](ui::Form& form) {
            TSchemeNameDlg& box = App->SchemeNameDlg;
            while (!Typed.empty() && form.ModalResult() == ui::kMrNone) {
                box.NameEdit.UserEdit(Typed.front());
                Typed.pop_front();
                box.OKBtn.UserClick();
                Said.push_back(box.Reason.Caption());
            }
        });
    }
    std::map<std::string, std::string> Folder(const std::string& folder) const {
        std::map<std::string, std::string> all;
        for (const auto& [path, entry] : P.Files.Files) {
            if (path.rfind(folder, 0) == 0) {
                all[path.substr(folder.size())] = entry.Bytes;
            }
        }
        return all;
    }
    void PickScheme(const std::string& name) {
        for (int i = 0; i < Form().SchemeList.Count(); ++i) {
            if (Form().SchemeList.ItemText(i).rfind(name, 0) == 0) {
                Form().SchemeList.UserSelect(i);
                return;
            }
        }
        FAIL() << "no " << name;
    }
    // Save as (made active), rename and delete, through the page's controls.
    void WorkOnTheLibrary() {
        Form().CLRList.UserSelect(1);
        Form().CLRSelectColorList.UserSelect(2 + 9);
        Typed = {"CON", "Mine", "Sky"};
        // Make Mine active: yes; keep the changes of Default.CLR: no;
        // delete Default.CLR, which is neither open nor active now: yes.
        P.Dialogs.Answers = {true, false, true};
        Form().SaveAsButton.UserClick();
        ASSERT_EQ(Form().Schemes.CLRFile()->ShortName(), "Mine.CLR");
        PickScheme("Blue.CLR");
        Form().RenameButton.UserClick();
        PickScheme("Default.CLR");
        Form().DeleteButton.UserClick();
        EXPECT_EQ(Form().CLRSelectFileList.ItemText(0), "Red.CLR");
        EXPECT_EQ(Form().SchemeList.Count(), 3);
        EXPECT_EQ(Folder(kColorFolder).count("Default.CLR.20070413_153012_045"), 1u);
    }

    std::deque<std::string> Typed;
    std::vector<std::string> Said;
    std::map<std::string, std::string> start_;
    std::string appcfgAtStart_;
};

TEST_F(SchemePageMainFormTest, PutBackAtExitLeavesTheColorFolderAsItWasAfterTheLibrarysWork) {
    StartVadaz();
    WorkOnTheLibrary();
    // The box stayed up over the device's name, saying why.
    EXPECT_THAT(Said, ElementsAre(LoadStr(kStrNameDevice), "", ""));
    EXPECT_EQ(P.Files.BytesOf(kColorFolder + "Sky.CLR"), kBlue);
    EXPECT_THAT(ProfileFile(P.Files, kAppcfg).ReadString("GLOBAL", "COLOR", ""), "Color\\Mine.CLR");
    AnswerExit(ui::kMrNo);
    Form().Close();
    EXPECT_FALSE(Form().Visible());
    EXPECT_EQ(Folder(kColorFolder), start_);
    EXPECT_EQ(P.Files.BytesOf(kAppcfg), appcfgAtStart_);
    EXPECT_THAT(P.Dialogs.Texts(), IsEmpty());
    EXPECT_THAT(ui::RecordedErrors(), IsEmpty());
}

TEST_F(SchemePageMainFormTest, KeepAtExitLeavesTheLibrarysWork) {
    StartVadaz();
    WorkOnTheLibrary();
    AnswerExit(ui::kMrYes);
    Form().Close();
    auto kept = start_;
    kept.erase("Blue.CLR");
    kept.erase("Default.CLR");
    kept["Sky.CLR"] = kBlue;
    kept["Default.CLR.20070413_153012_045"] = kDefault;
    kept["Mine.CLR"] = Crlf({"[COLORS]", "COLOR000=0,0,0", "COLOR001=255,0,0"});
    EXPECT_EQ(Folder(kColorFolder), kept);
    EXPECT_THAT(ui::RecordedErrors(), IsEmpty());
}

TEST_F(SchemePageMainFormTest, ASwitchAtExitPutsTheLibraryBackBeforeTheNextToolLoads) {
    StartVadaz();
    Install(kNshFolder, kNshTitle);
    WorkOnTheLibrary();
    AnswerExit(ui::kMrNo);
    P.Keyboard.Held.insert(kVkShift);
    P.Dialogs.Folders.push_back(std::string("C:\\Program Files\\NetStockHighSpeed"));
    Form().Close();
    ASSERT_TRUE(Form().Visible());
    EXPECT_EQ(Folder(kColorFolder), start_);
    // The page shows the installation switched to.
    ASSERT_EQ(Form().SchemeList.Count(), 1);
    EXPECT_EQ(Form().SchemeList.ItemText(0), "Default.CLR" + LoadStr(kStrActiveSchemeMark));
}

TEST_F(SchemePageMainFormTest, ThePagesButtonsAreNotTakenWhileABoxIsUp) {
    StartVadaz();
    PickScheme("Red.CLR");
    Typed = {"Mine"};
    // While the question whether to use the new scheme is up, another
    // program clicks the delete button.
    P.Dialogs.WhileUp = [this] { Form().DeleteButton.UserClick(); };
    Form().SaveAsButton.UserClick();
    EXPECT_EQ(P.Files.BytesOf(kColorFolder + "Red.CLR"), kRed);
    EXPECT_THAT(P.Dialogs.Questions,
                ElementsAre(FormatStr(kStrAskUseNewScheme, std::string("Mine.CLR"))));
}

// A run killed after the page's work leaves its journal: the next start
// asks, and putting back removes what was made, names back what was renamed
// and brings back what was deleted.
TEST_F(SchemePageMainFormTest, ARunKilledAfterTheLibrarysWorkIsPutBackAtTheNextStart) {
    FakeLives lives;
    P.Ports.Lives = &lives;
    StartVadaz();
    WorkOnTheLibrary();
    // Killed: the files as they are now, and nothing the window would do
    // at its end.
    const auto files = P.Files.Files;
    const auto listing = P.Files.Listing;
    App.reset();
    ui::Application::SetMainForm(nullptr);
    P.Files.Files = files;
    P.Files.Listing = listing;

    lives.Me = {101, 6000};
    App = std::make_unique<KsrApplication>(P.Ports);
    int asked = 0;
    Modal.Script(App->RecoverDlg, [&](ui::Form&) {
        ++asked;
        App->RecoverDlg.PutBackBtn.UserClick();
    });
    App->Run();
    EXPECT_EQ(asked, 1);
    // This run's own snapshots aside, the folder is as before the killed run.
    auto now = Folder(kColorFolder);
    for (auto it = now.begin(); it != now.end();) {
        it = it->first.rfind("KSR", 0) == 0 ? now.erase(it) : std::next(it);
    }
    EXPECT_EQ(now, start_);
    EXPECT_EQ(P.Files.BytesOf(kAppcfg), appcfgAtStart_);
}

// The lists and the name's box are named by names of their own, not by
// the group or the box that holds them.
TEST_F(SchemePageMainFormTest, ThePagesListsAndTheNameBoxHaveNamesOfTheirOwn) {
    StartVadaz();
    EXPECT_EQ(Form().TabSheet2.AccessibleName(), "配色の管理");
    EXPECT_EQ(Form().SchemeList.AccessibleName(), "配色ファイルの一覧");
    EXPECT_EQ(Form().ChangeList.AccessibleName(), "変更した項目");
    EXPECT_EQ(App->SchemeNameDlg.NameEdit.AccessibleName(), "配色ファイルの名前");
}

} // namespace
} // namespace ksr::test
