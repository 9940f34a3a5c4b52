// A run killed, or the power lost, at any step of a blink: the next start's
// recovery never leaves the blink's colour in the scheme. Put back, the
// scheme is as before the run; kept, it is as the run left it apart from
// the blink (with the change made before the blink, once that was written).
#include "colors/ColourWork.h"
#include "settings/Recovery.h"

#include "AppFakes.h"
#include "FaultyFiles.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>

namespace ksr::test {
namespace {

const std::string kScheme = "C:\\T\\Color\\Default.CLR";
const std::string kAppcfg = "C:\\T\\System\\Appcfg.ini";
const std::string kJournal = "C:\\K\\KSR.journal";
const std::string kOpening = "[COLORS]\r\nCOLOR000=0,0,0\r\nCOLOR001 = 255, 128, 0\r\n"
                             "COLOR002=10,20,30\r\n";
// The scheme once COLOR002 was changed and written, before the blink.
const std::string kEdited = "[COLORS]\r\nCOLOR000=0,0,0\r\nCOLOR001 = 255, 128, 0\r\n"
                            "COLOR002=40,50,60\r\n";

// The program as far as a blink needs it, on files that fail at an armed
// step; the work it asks for later runs when the test says.
struct BlinkRun {
    explicit BlinkRun(FaultyFiles& files, FakeLives& lives)
        : Files(files), Journal(files, kJournal, lives.Me, lives.Place, "KSR.exe") {}

    FaultyFiles& Files;
    FakeSystemColours System;
    FakeDialogs Dialogs;
    FakeWindows Windows;
    FakeClipboard Clipboard;
    Notices Messages{Dialogs};
    ToolIdentity Tool{"C:\\T\\", "Tool", "VadazAdazeDovuvo"};
    ToolLink Link{Windows, Tool};
    ProfileFile Config{Files, "C:\\K\\KSR.INI"};
    // Before the files that record into it, so that it outlives them.
    RunJournal Journal;
    SnapshottedFiles Settings{Files, Tool, Messages};
    ui::ComboBox FileList;
    ui::Panel Clip, ClipSwatch;
    ui::BitmapButton Copy, Paste, Undo, Find;
    ui::ColorListBox List, NearList;
    ui::ColorBox Box;
    ui::Label ClipCode, BlinkEntry;
    ui::Button CopyCode, PasteCode, Near, Blink;
    ui::SwatchStrip History;
    std::deque<std::function<void()>> Later;
    SchemeEditor Editor{
        {FileList, Clip, Copy, Paste, Undo, Find, List, Box},
        {Files, System, Dialogs, Messages, Link, Tool, Config, Settings, "C:\\K\\", &Journal}};
    ColourWork Work{
        {ClipSwatch, ClipCode, CopyCode, PasteCode, History, Near, NearList, Blink, BlinkEntry,
         List},
        {Clipboard,
         System,
         Messages,
         Config,
         {Files, Link, Messages, System, &Journal,
          [this](unsigned, std::function<void()> work) { Later.push_back(std::move(work)); }}},
        Editor};

    // Loads the tool, changes COLOR002 (written: the tool runs), then
    // blinks COLOR001 to its end; the files stay open, as in a run that
    // goes on.
    void Go() {
        Box.InsertItem(0, "", ui::kClWhite);
        Box.InsertItem(1, "", ui::kClWhite);
        Windows.StartTool("Tool", false, true, true, true, true);
        Journal.SetToolFolder("C:\\T\\");
        Settings.Open(2, {&Journal, 3});
        Link.Refresh();
        Editor.ListCLRFiles();
        Editor.OpenCLRFile("");
        List.UserSelect(2);
        Editor.ListClicked();
        Editor.ApplyColour(Rgb(40, 50, 60));
        Editor.CommitEntry();
        List.UserSelect(1);
        Editor.ListClicked();
        Work.BlinkClicked();
        while (!Later.empty()) {
            auto work = std::move(Later.front());
            Later.pop_front();
            work();
        }
    }
};

class BlinkFaults : public ::testing::TestWithParam<FaultyFiles::Fault> {
protected:
    FakeLives Lives;

    std::unique_ptr<FaultyFiles> RunStoppedAt(FaultyFiles::Fault fault, int at, int* operations) {
        auto files = std::make_unique<FaultyFiles>(
            std::set<std::string>{"C:\\T", "C:\\T\\Color", "C:\\T\\System", "C:\\K"});
        files->Put("C:\\T\\System\\Sys.ini", "[INFO]\r\nTitle=Tool\r\n");
        files->Put(kAppcfg, "[GLOBAL]\r\nCOLOR=Color\\Default.CLR\r\n");
        files->Put(kScheme, kOpening);
        files->Arm(fault, at);
        {
            BlinkRun run(*files, Lives);
            try {
                run.Go();
            } catch (const test::Stopped&) {
            }
            if (operations != nullptr) {
                *operations = files->Operations();
            }
            // What was left unwritten of the run goes with it.
            if (fault == FaultyFiles::Fault::PowerLoss && files->HasStopped()) {
                files->LosePower();
            }
            files->Arm(FaultyFiles::Fault::Stop, 1); // the run's objects end with it
        }
        files->Revive();
        return files;
    }
};

TEST_P(BlinkFaults, RecoveryNeverLeavesTheBlinksColour) {
    int operations = 0;
    const std::unique_ptr<FaultyFiles> clean =
        RunStoppedAt(FaultyFiles::Fault::None, 0, &operations);
    ASSERT_EQ(clean->BytesOf(kScheme), kEdited);
    ASSERT_GT(operations, 30);
    for (int n = 1; n <= operations; ++n) {
        SCOPED_TRACE("stopped at operation " + std::to_string(n));
        for (const bool putBack : {true, false}) {
            const std::unique_ptr<FaultyFiles> files = RunStoppedAt(GetParam(), n, nullptr);
            Recovery recovery(*files, Lives, kJournal);
            const std::optional<JournalFindings> found = recovery.Find();
            ASSERT_TRUE(found);
            EXPECT_TRUE(found->Untrusted.empty());
            for (const InterruptedRun& run : found->Runs) {
                for (const RecoveryFile& file : run.Files) {
                    EXPECT_NE(file.State, FileState::ChangedElsewhere) << file.Path;
                }
                const RecoveryOutcome outcome =
                    putBack ? recovery.PutBack(run, nullptr, nullptr, 3) : recovery.Keep(run, 3);
                EXPECT_TRUE(outcome.NotPutBack.empty());
                EXPECT_FALSE(outcome.JournalLeft);
            }
            EXPECT_FALSE(files->Has(kJournal));
            const std::string scheme = files->BytesOf(kScheme);
            if (putBack) {
                EXPECT_EQ(scheme, kOpening);
            } else {
                EXPECT_TRUE(scheme == kOpening || scheme == kEdited) << scheme;
            }
            for (const auto& [path, entry] : files->Files) {
                const std::string name = path.substr(path.rfind('\\') + 1);
                if (path.rfind("C:\\T\\", 0) == 0) {
                    EXPECT_NE(name.rfind("KSW", 0), 0u) << "a write's temporary file is left";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kills, BlinkFaults,
                         ::testing::Values(FaultyFiles::Fault::Stop, FaultyFiles::Fault::PowerLoss),
                         [](const ::testing::TestParamInfo<FaultyFiles::Fault>& p) {
                             return p.param == FaultyFiles::Fault::Stop ? "Killed" : "PowerLost";
                         });

// The running tool, as recovery tells it of colours put back.
class ToldTool : public ToolWindowsRecovery {
public:
    int ColoursTold = 0;
    std::optional<bool> Differ(const WindowRecord&) override { return false; }
    void PutBack(const WindowRecord&) override {}
    void ColoursChanged(const WindowRecord&) override { ++ColoursTold; }
};

// A journal left by a run killed during a blink of COLOR001, whose scheme
// held kOpening before the blink: what the file holds now decides, and the
// running tool takes up the colour put back.
TEST(BlinkRecovery, OnlyAFileThatDiffersInTheBlinksValueAloneIsPutBackByIt) {
    const std::string away = "[COLORS]\r\nCOLOR000=0,0,0\r\nCOLOR001 = 0,127,255\r\n"
                             "COLOR002=10,20,30\r\n";
    const std::string awayAndMore = "[COLORS]\r\nCOLOR000=9,9,9\r\nCOLOR001 = 0,127,255\r\n"
                                    "COLOR002=10,20,30\r\n";
    const struct {
        const char* Name;
        std::string Now;
        FileState State;
        bool Asked;
        std::string Kept;
        int Told; // reloads the tool was asked for
    } cases[] = {
        {"the blink's colour", away, FileState::Unchanged, false, kOpening, 1},
        {"as before the blink", kOpening, FileState::Unchanged, false, kOpening, 0},
        {"someone else changed another entry too", awayAndMore, FileState::ChangedElsewhere, true,
         awayAndMore, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeLives lives;
        FaultyFiles files({"C:\\T", "C:\\T\\Color", "C:\\K"});
        files.Put("C:\\T\\System\\Sys.ini", "");
        files.Put(kScheme, c.Now);
        files.Put("C:\\T\\Color\\KSR1.tmp", kOpening);
        RunRecord block;
        block.Owner = {77, 1234};
        block.Place = lives.Here();
        block.ToolFolder = "C:\\T\\";
        block.Program = "KSR.exe";
        FileRecord file;
        file.Id = 1;
        file.Filled = true;
        file.Modified = true;
        file.Written = {HashOf(away)};
        file.Path = kScheme;
        file.Snapshot = "C:\\T\\Color\\KSR1.tmp";
        file.SnapshotHash = HashOf(kOpening);
        block.Files = {file};
        block.Blinks = {{2, kScheme, "COLORS", "COLOR001", "255, 128, 0", HashOf(kOpening)}};
        block.Windows = WindowRecord{"C:\\T\\", "Tool", "VadazAdazeDovuvo", {1, 1, 1, 1}};
        JournalText journal;
        journal.Version = kJournalVersion;
        journal.ProgramFolder = "C:\\K\\";
        journal.Runs = {block};
        files.Put(kJournal, *FormatJournal(journal));

        Recovery recovery(files, lives, kJournal);
        const std::optional<JournalFindings> found = recovery.Find();
        ASSERT_TRUE(found);
        ASSERT_EQ(found->Runs.size(), 1u);
        ASSERT_EQ(found->Runs[0].Files.size(), 1u);
        EXPECT_EQ(found->Runs[0].Files[0].State, c.State);
        EXPECT_EQ(Recovery::NeedsAsking(found->Runs[0], nullptr), c.Asked);
        ToldTool tool;
        const RecoveryOutcome outcome = recovery.Keep(found->Runs[0], 3, false, &tool);
        EXPECT_TRUE(outcome.NotPutBack.empty());
        EXPECT_EQ(files.BytesOf(kScheme), c.Kept);
        EXPECT_EQ(tool.ColoursTold, c.Told);
        EXPECT_FALSE(files.Has(kJournal));
        // The value went back by a safe write, never in place.
        if (c.Now != c.Kept) {
            EXPECT_EQ(files.Completed[kScheme].size(), 1u);
        }
    }
}

} // namespace
} // namespace ksr::test
