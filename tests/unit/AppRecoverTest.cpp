// The whole program at start with a journal left by a run that was killed:
// the question comes before anything else, and each answer does what it says;
// a run that ends cleanly leaves no journal.
#include "AppFixture.h"
#include "FaultyFiles.h"
#include "resources/Strings.h"
#include "settings/RunJournal.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// KilledRun writes its block at this path and the started program has to look for its journal
// here, otherwise no question would come.
const std::string kJournalPath = "C:\\Tools\\KSR.journal";
const std::string kAppcfgPath = std::string(kNshFolder) + "System\\Appcfg.ini";
// The name has both "\KSR" and ".tmp" in it, which is how SnapshotCount recognises a snapshot.
const std::string kSnapshotPath = std::string(kNshFolder) + "System\\KSR9.tmp";
// KilledRun records the hash of this text as the killed run's own writing, so a file with exactly
// these bytes counts as changed by that run.
const std::string kChanged =
    Crlf({"[GLOBAL]", "IsMDI=0", "COLOR=Color\\Default.CLR", "[TOOLBAR]", "DOCKING=0", "[TRBAR]",
          "DOCKING=1", "[TICKERBAR]", "DOCKING=1"});
// Counts as ended unless a test puts it in Lives.Alive.
const RunOwner kDead{31, 777};

// Each test lays down the remains of a run first, then starts the program with StartAnswering and
// looks at files, journal and dialogs. The order matters, because recovery happens inside Run.
class AppRecoverTest : public AppTest {
protected:
    AppRecoverTest() {
        // Must be set before a KsrApplication is built, since that is constructed from P.Ports.
        P.Ports.Lives = &Lives;
        Install(kNshFolder, kNshTitle);
        P.Processes.Running =
            std::vector<std::string>{std::string(kNshFolder) + "NetStockHighSpeed.exe"};
        // Read after Install and before any run, so it is the content that "put back" has to
        // restore.
        Opening = P.Files.BytesOf(kAppcfgPath);
    }

    // What a run that was killed after changing Appcfg.ini leaves: the
    // snapshot with the first bytes, the file as it wrote it, and its block.
    void KilledRun(const std::string& now = kChanged) {
        // The snapshot gets the first content whatever "now" is; only the file itself varies
        // between tests.
        P.Files.Put(kSnapshotPath, Opening);
        P.Files.Put(kAppcfgPath, now);
        // Takes Lives.Place as it is at this moment, so a test that wants a block from another
        // place changes it before calling KilledRun.
        RunJournal journal(P.Files, kJournalPath, kDead, Lives.Place, "KSR.exe");
        journal.SetToolFolder(kNshFolder);
        FileRecord record;
        record.Filled = true;
        record.Modified = true;
        // Stays the hash of kChanged even when "now" differs. That gives three cases: kChanged
        // matches Written, Opening matches SnapshotHash, and other bytes match neither and count
        // as changed elsewhere.
        record.Written = {HashOf(kChanged)};
        record.Path = kAppcfgPath;
        record.Snapshot = kSnapshotPath;
        record.SnapshotHash = HashOf(Opening);
        // A failed ASSERT leaves only this helper, not the test that called it; the test would go
        // on with an incomplete journal.
        ASSERT_NE(journal.AddFile(record), 0);
        // Gives the question its second row, the one for the windows, after the file's row.
        ASSERT_TRUE(journal.SetWindows({kNshFolder, kNshTitle, "NetStockHighSpeed", {1, 1, 1, 1}}));
    }

    // Starts as the entry point does; the question is answered with a button.
    void StartAnswering(ui::Button TRecoverDlg::*button) {
        // The dialog is a member of the application, so the application has to exist before the
        // answer can be scripted, and the script has to stand before Run asks.
        App = std::make_unique<KsrApplication>(P.Ports);
        Modal.Script(App->RecoverDlg, [this, button](ui::Form&) {
            ++Asked;
            for (int i = 0; i < App->RecoverDlg.Items.Count(); ++i) {
                Rows.push_back(App->RecoverDlg.Items.ItemText(i));
            }
            // Asked before any trading tool was looked for or opened.
            SnapshotsWhenAsked = SnapshotCount();
            // An empty folder means no tool has been chosen yet.
            SearchedWhenAsked = App->SelectTradingTool.Identity.ToolFolder.size();
            (App->RecoverDlg.*button).UserClick();
        });
        App->Run();
    }

    // Goes by name over all the fake's files, in whatever folder. KSR9.tmp counts; KSR.journal has
    // "\KSR" but no ".tmp" and does not.
    int SnapshotCount() const {
        int count = 0;
        for (const auto& [path, entry] : P.Files.Files) {
            count +=
                path.find("\\KSR") != std::string::npos && path.find(".tmp") != std::string::npos;
        }
        return count;
    }

    // Parses the journal anew at each call, so the result is its state at that moment.
    std::vector<RunRecord> Blocks() const {
        return ParseJournal(P.Files.BytesOf(kJournalPath)).Runs;
    }
    // Looks for the killed run's block by owner instead of expecting an empty journal, because the
    // started program writes a block of its own there.
    bool DeadBlockLeft() const {
        for (const RunRecord& block : Blocks()) {
            if (block.Owner == kDead) {
                return true;
            }
        }
        return false;
    }

    FakeLives Lives;
    std::string Opening;
    int Asked = 0;
    // Grows with each question and is never cleared here; a test that starts the program in a loop
    // clears it between passes.
    std::vector<std::string> Rows;
    // Neither this nor the 1 below is a value the tests expect, so a question that never came
    // cannot pass for a correct one.
    int SnapshotsWhenAsked = -1;
    std::size_t SearchedWhenAsked = 1;
};

TEST_F(AppRecoverTest, PutBackComesFirstAndRestoresTheFilesAndTheRunningToolsWindows) {
    KilledRun();
    // The tool still shows what the killed run made of it.
    P.Windows.StartTool(kNshTitle, false, false, false, true, true);
    StartAnswering(&TRecoverDlg::PutBackBtn);

    ASSERT_EQ(Asked, 1);
    EXPECT_EQ(SnapshotsWhenAsked, 1); // only the killed run's
    EXPECT_EQ(SearchedWhenAsked, 0u);
    ASSERT_EQ(Rows.size(), 2u);
    EXPECT_EQ(Rows[0], "[" + LoadStr(kStrFileChangedByRun) + "] " + kAppcfgPath);
    EXPECT_THAT(Rows[1], HasSubstr(LoadStr(kStrRecoverWindowsRow)));

    EXPECT_FALSE(P.Files.Has(kSnapshotPath));
    EXPECT_FALSE(DeadBlockLeft());
    // The killed run had left both off, so finding them on shows that the running tool's windows
    // were set too, not just its file.
    EXPECT_TRUE(P.Windows.ToolMdi());
    EXPECT_TRUE(P.Windows.ToolBarShown());
    // Then the program went on to load the tool, from the file as it was.
    EXPECT_EQ(App->MainForm.WindowStyle.ItemIndex(), 1);
    App->MainForm.Files.Release();
    EXPECT_EQ(P.Files.BytesOf(kAppcfgPath), Opening);
}

TEST_F(AppRecoverTest, KeepLeavesTheFileAndItsFirstContentAsABackup) {
    KilledRun();
    StartAnswering(&TRecoverDlg::KeepBtn);
    ASSERT_EQ(Asked, 1);
    EXPECT_EQ(P.Files.BytesOf(kAppcfgPath), kChanged);
    // The suffix is the fake clock's time, 2007-04-13 15:30:12.045.
    EXPECT_EQ(P.Files.BytesOf(kAppcfgPath + ".20070413_153012_045"), Opening);
    EXPECT_FALSE(P.Files.Has(kSnapshotPath));
    EXPECT_FALSE(DeadBlockLeft());
}

TEST_F(AppRecoverTest, DecideLaterTouchesNothingAndAsksAgainNextTime) {
    KilledRun();
    StartAnswering(&TRecoverDlg::LaterBtn);
    ASSERT_EQ(Asked, 1);
    EXPECT_TRUE(P.Files.Has(kSnapshotPath));
    EXPECT_TRUE(DeadBlockLeft());
    App->MainForm.Files.Release();
    EXPECT_EQ(P.Files.BytesOf(kAppcfgPath), kChanged);

    // Ends the first program by hand so that a second can start on the same files. The framework
    // calls TearDown again after the test, so it has to bear a second call.
    TearDown();
    Asked = 0;
    StartAnswering(&TRecoverDlg::LaterBtn);
    EXPECT_EQ(Asked, 1);
}

TEST_F(AppRecoverTest, AFileChangedElsewhereSinceIsPutBackOnlyWhenTheUserSaysSo) {
    const std::string elsewhere = Crlf({"[GLOBAL]", "IsMDI=1", "Other=1"});
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        // These bytes match neither the recorded writing nor the snapshot, which is what brings
        // the extra question after the button.
        KilledRun(elsewhere);
        P.Dialogs.Answers = {yes};
        P.Dialogs.Questions.clear();
        StartAnswering(&TRecoverDlg::PutBackBtn);
        ASSERT_EQ(Rows.size(), 2u);
        EXPECT_EQ(Rows[0], "[" + LoadStr(kStrFileChangedElsewhere) + "] " + kAppcfgPath);
        ASSERT_EQ(P.Dialogs.Questions.size(), 1u);
        EXPECT_EQ(P.Dialogs.Questions[0], FormatStr(kStrAskPutBackElsewhere, kAppcfgPath));
        App->MainForm.Files.Release();
        EXPECT_EQ(P.Files.BytesOf(kAppcfgPath), yes ? Opening : elsewhere);
        // A no settles the run as well: the file stays as it is, but the block goes in both
        // passes.
        EXPECT_FALSE(DeadBlockLeft());
        TearDown();
        Rows.clear();
    }
}

TEST_F(AppRecoverTest, NothingIsAskedWhileTheRunThatWroteTheJournalStillWorks) {
    KilledRun();
    Lives.Alive = {kDead};
    StartAnswering(&TRecoverDlg::PutBackBtn);
    EXPECT_EQ(Asked, 0);
    EXPECT_TRUE(DeadBlockLeft());
}

TEST_F(AppRecoverTest, ARunThatChangedNothingIsClearedWithoutAsking) {
    // The record still says Modified, but the file equals its snapshot again, and that decides.
    KilledRun(Opening);
    StartAnswering(&TRecoverDlg::PutBackBtn);
    EXPECT_EQ(Asked, 0);
    EXPECT_FALSE(P.Files.Has(kSnapshotPath));
    EXPECT_FALSE(DeadBlockLeft());
}

TEST_F(AppRecoverTest, AWorkingRunIsInTheJournalAndACleanExitLeavesNone) {
    P.Windows.StartTool(kNshTitle, false, true, true, true, true);
    StartAnswering(&TRecoverDlg::LaterBtn);
    EXPECT_EQ(Asked, 0);
    // The load's records went in with one write.
    EXPECT_EQ(P.Files.Writes, 1);
    // Three files and the window states are recorded by then, so a write or append per record
    // would show in these counts.
    EXPECT_EQ(P.Files.Appends, 0);
    const std::vector<RunRecord> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].Owner, Lives.Me);
    EXPECT_EQ(blocks[0].Program, "KSR.exe");
    ASSERT_EQ(blocks[0].Files.size(), 3u); // Appcfg.ini, the scheme at load, the open scheme
    EXPECT_EQ(blocks[0].Files[0].Path, kAppcfgPath);
    ASSERT_TRUE(blocks[0].Windows);
    EXPECT_EQ(blocks[0].Windows->States.Style, 1);

    // Scripted before Close, which asks the exit question.
    AnswerExit(ui::kMrYes);
    App->MainForm.Close();
    EXPECT_FALSE(P.Files.Has(kJournalPath));
}

TEST_F(AppRecoverTest, AJournalThatCannotBeWrittenAtLoadIsToldOnceWithWhatItLacks) {
    P.Windows.StartTool(kNshTitle, false, true, true, true, true);
    P.Files.FailWrite = FileError::AccessDenied;
    StartAnswering(&TRecoverDlg::LaterBtn);
    std::vector<std::string> told;
    // Other messages may come too; only those about the journal are counted, and several missing
    // records must share one.
    for (const std::string& text : P.Dialogs.Texts()) {
        if (text.find(FormatStr(kStrJournalNotWritten, kJournalPath)) != std::string::npos) {
            told.push_back(text);
        }
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0], HasSubstr(kAppcfgPath));
    EXPECT_THAT(told[0], HasSubstr(LoadStr(kStrWindowStates)));
    // The run goes on; the settings can still be changed.
    EXPECT_TRUE(App->MainForm.WindowStyle.Enabled());
}

// A journal from another computer, a copied folder or a damaged disk may
// name any file: recovery at start acts on none of it, says so, and keeps
// the journal aside.
TEST_F(AppRecoverTest, AForeignRecordTouchesNothingIsToldAndTheJournalIsKeptAside) {
    P.Files.Folders.insert("C:\\Users\\me");
    P.Files.Put("C:\\Users\\me\\thesis.doc", "my thesis");
    {
        // Written directly, not through KilledRun, because the block has to name a folder where no
        // tool is installed.
        RunJournal journal(P.Files, kJournalPath, kDead, Lives.Place, "KSR.exe");
        journal.SetToolFolder("C:\\Users\\me\\");
        FileRecord record;
        record.Existed = false; // "put back" would delete it
        record.Modified = true;
        record.Path = "C:\\Users\\me\\thesis.doc";
        record.Snapshot = "C:\\Users\\me\\KSR1.tmp";
        ASSERT_NE(journal.AddFile(record), 0);
    }
    // Kept before the start, to compare with the copy set aside.
    const std::string journal = P.Files.BytesOf(kJournalPath);
    StartAnswering(&TRecoverDlg::PutBackBtn);
    EXPECT_EQ(Asked, 0);
    EXPECT_EQ(P.Files.BytesOf("C:\\Users\\me\\thesis.doc"), "my thesis");
    const std::vector<std::string> texts = P.Dialogs.Texts();
    const auto told = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find(LoadStr(kStrDistrustNoTool)) != std::string::npos;
    });
    ASSERT_NE(told, texts.end());
    // The message ends with the path of the kept copy on a line of its own, so the text after the
    // last line break is that path.
    const std::string aside = told->substr(told->rfind('\n') + 1);
    EXPECT_EQ(P.Files.BytesOf(aside), journal);
    EXPECT_FALSE(DeadBlockLeft());
}

TEST_F(AppRecoverTest, ARunThatMayStillWorkElsewhereIsSettledOnlyAfterAYes) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        Lives.Place = {"PC", "other:1"}; // the killed run's place, not this one's
        KilledRun();
        // Set back only after KilledRun has stored the other place in the block; the start then
        // sees a block from a place that is not its own.
        Lives.Place = {"PC", "test:1"};
        P.Dialogs.Answers = {yes};
        P.Dialogs.Questions.clear();
        StartAnswering(&TRecoverDlg::PutBackBtn);
        ASSERT_EQ(Asked, 1);
        ASSERT_EQ(P.Dialogs.Questions.size(), 1u);
        EXPECT_EQ(P.Dialogs.Questions[0], LoadStr(kStrAskSettleMayRun));
        // PutBackBtn is clicked in both passes, yet a no to the further question leaves block and
        // file untouched.
        EXPECT_EQ(DeadBlockLeft(), !yes);
        App->MainForm.Files.Release();
        EXPECT_EQ(P.Files.BytesOf(kAppcfgPath), yes ? Opening : kChanged);
        TearDown();
        Asked = 0;
        Rows.clear();
    }
}

TEST_F(AppRecoverTest, ARunOfAnInstallationAnotherCopyWorksOnWaits) {
    KilledRun();
    P.Instances.HeldElsewhere = {kNshFolder};
    App = std::make_unique<KsrApplication>(P.Ports);
    Modal.Script(App->RecoverDlg, [this](ui::Form&) { ++Asked; });
    // Create and the recovery step are called directly instead of Run, so the test sees recovery
    // alone, without the load that follows it.
    App->MainForm.Create();
    App->MainForm.RecoverInterruptedRuns(App->RecoverDlg);
    EXPECT_EQ(Asked, 0);
    EXPECT_TRUE(DeadBlockLeft());
    EXPECT_EQ(P.Files.BytesOf(kAppcfgPath), kChanged);
}

TEST_F(AppRecoverTest, ADamagedJournalIsSaidAndItsSnapshotOffered) {
    KilledRun();
    std::string damaged;
    // Without its line ends the journal is one long line: its record structure is lost, but the
    // paths are still in the text.
    for (const char c : P.Files.BytesOf(kJournalPath)) {
        if (c != '\r' && c != '\n') {
            damaged += c;
        }
    }
    P.Files.Put(kJournalPath, damaged);
    StartAnswering(&TRecoverDlg::PutBackBtn);
    ASSERT_EQ(Asked, 1);
    ASSERT_FALSE(Rows.empty());
    EXPECT_THAT(Rows[0], HasSubstr(kAppcfgPath));
    EXPECT_THAT(P.Dialogs.Texts()[0], HasSubstr(FormatStr(kStrJournalDamaged, kJournalPath)));
    App->MainForm.Files.Release();
    EXPECT_EQ(P.Files.BytesOf(kAppcfgPath), Opening);
    EXPECT_FALSE(P.Files.Has(kSnapshotPath));
}

} // namespace
} // namespace ksr::test
