// Recovery of an interrupted run: each state a file can be found in after a
// run was killed, and what putting back or keeping then leaves behind.
#include "settings/Recovery.h"

#include "FaultyFiles.h"
#include "settings/IniFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace ksr {
namespace {

using test::FakeLives;
using test::FaultyFiles;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kTool = "C:\\Tool\\";
const std::string kFolder = "C:\\Tool\\System";
const std::string kAppcfg = kFolder + "\\Appcfg.ini";
const std::string kJournal = "C:\\KSR\\KSR.journal";
const std::string kOpening = "[GLOBAL]\r\nIsMDI=1\r\n";
const std::string kWritten = "[GLOBAL]\r\nIsMDI=0\r\n";
// A value the run neither found nor wrote, so the file's content matches nothing that the journal
// knows of it.
const std::string kElsewhere = "[GLOBAL]\r\nIsMDI=7\r\n";
// The fake's clock at release gives this backup name.
const std::string kBackup = kAppcfg + ".20070413_153012_045";

enum class Before { Existed, Missing };
// In the first three the run wrote the file; for SnapshotGone and ChangedElsewhere the disk is
// changed once more after the kill.
enum class After { ChangedByRun, SnapshotGone, ChangedElsewhere, Untouched };
enum class Answer { PutBack, Keep, Later };

struct Case {
    const char* Name;
    Before Start;
    After Found;
    Answer Choice;
    bool YesToElsewhere;
    FileState State;
    const char* Bytes; // the file after recovery; nullptr: removed
    bool Backup;       // a timestamped backup of the opening bytes
};

// The case by its name in test listings.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.Name;
}

class RecoveryFixture : public ::testing::Test {
protected:
    // Sys.ini belongs to the tool and is there from the start, so Leftovers passes over it.
    RecoveryFixture() : files({kFolder, "C:\\KSR"}) { files.Put(kTool + "System\\Sys.ini", ""); }

    // The owner decides how recovery sees the run: `dead` was killed, lives.Self() is still at
    // work. IniFile is handed the raw pointer, so the journal must outlive the files opened with
    // it.
    std::unique_ptr<RunJournal> Journal(RunOwner owner) {
        auto journal =
            std::make_unique<RunJournal>(files, kJournal, owner, lives.Here(), "KSR.exe");
        journal->SetToolFolder(kTool);
        return journal;
    }

    // A run that opened the file, perhaps wrote it, and was killed: its
    // objects go without a single operation reaching the disk.
    void KilledRun(Before start, After found) {
        if (start == Before::Existed) {
            files.Put(kAppcfg, kOpening);
        }
        {
            const auto journal = Journal(dead);
            auto ini = std::make_unique<IniFile>(files, kAppcfg, 2, SnapshotCare{journal.get(), 0});
            // Kept in the fixture because the object that knows the name is gone when SnapshotGone
            // erases the file.
            snapshot = ini->SnapshotFile();
            if (found != After::Untouched) {
                ini->WriteInteger("GLOBAL", "IsMDI", 0);
            }
            // From here on the disk takes nothing more. Without this the destructors could tidy up
            // as at a normal end, and there would be no interrupted run to find.
            files.Arm(FaultyFiles::Fault::Stop, 1);
            ini.reset();
        }
        // Comes after the closing brace, because the journal's destructor has to meet the stopped
        // disk too.
        files.Revive();
        if (found == After::SnapshotGone) {
            files.Files.erase(snapshot);
        } else if (found == After::ChangedElsewhere) {
            files.Put(kAppcfg, kElsewhere);
        }
    }

    // Whatever lies in the System folder besides Appcfg.ini and Sys.ini: snapshots, temporary
    // files, backups. rfind at position 0 is a test for the prefix, so the journal in C:\KSR and
    // files in other tool folders are not reported.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& [path, entry] : files.Files) {
            if (path != kAppcfg && path.rfind(kFolder, 0) == 0 &&
                path != kTool + "System\\Sys.ini") {
                names.push_back(path);
            }
        }
        return names;
    }

    FaultyFiles files;
    FakeLives lives;
    // Process id and start time together, since the system may give a process id out again.
    RunOwner dead{77, 1234};
    std::string snapshot;
};

class RecoveryTable : public RecoveryFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(RecoveryTable, LeavesTheFileAsChosen) {
    const Case& c = GetParam();
    KilledRun(c.Start, c.Found);

    Recovery recovery(files, lives, kJournal);
    std::optional<JournalFindings> found = recovery.Find();
    ASSERT_TRUE(found);
    EXPECT_THAT(found->Untrusted, IsEmpty());
    ASSERT_EQ(found->Runs.size(), 1u);
    // A reference into `found`, which has to live until the answer has been carried out.
    const InterruptedRun& run = found->Runs[0];
    EXPECT_EQ(run.Record.Owner, dead);
    ASSERT_EQ(run.Files.size(), 1u);
    EXPECT_EQ(run.Files[0].State, c.State);
    EXPECT_EQ(Recovery::NeedsAsking(run, nullptr), c.State != FileState::Unchanged);

    std::vector<std::string> asked;
    RecoveryOutcome outcome;
    switch (c.Choice) {
    case Answer::PutBack:
        outcome = recovery.PutBack(
            run,
            [&](const std::string& path) {
                asked.push_back(path);
                return c.YesToElsewhere;
            },
            nullptr);
        break;
    case Answer::Keep:
        outcome = recovery.Keep(run, 20);
        break;
    case Answer::Later:
        break;
    }
    // Holds for SnapshotGone as well: a file known beforehand as impossible to put back is not
    // reported as a failed attempt.
    EXPECT_THAT(outcome.NotPutBack, IsEmpty());
    EXPECT_FALSE(outcome.JournalLeft);
    // The question comes up just where putting back would overwrite a change that is not the
    // run's. Keep overwrites nothing, and for the run's own change the choice to put back is
    // answer enough.
    if (c.State == FileState::ChangedElsewhere && c.Choice == Answer::PutBack) {
        EXPECT_THAT(asked, ElementsAre(kAppcfg));
    } else {
        EXPECT_THAT(asked, IsEmpty());
    }

    if (c.Bytes == nullptr) {
        EXPECT_FALSE(files.Has(kAppcfg));
    } else {
        EXPECT_EQ(files.BytesOf(kAppcfg), c.Bytes);
    }
    if (c.Choice == Answer::Later) {
        // Nothing touched: the same question next time.
        EXPECT_TRUE(files.Has(kJournal));
        EXPECT_EQ(recovery.Find()->Runs.size(), 1u);
        // The snapshot is still needed for that next question, so the check for leftovers below
        // does not apply.
        return;
    }
    EXPECT_FALSE(files.Has(kJournal));
    if (c.Backup) {
        EXPECT_THAT(Leftovers(), ElementsAre(kBackup));
        EXPECT_EQ(files.BytesOf(kBackup), kOpening);
    } else {
        EXPECT_THAT(Leftovers(), IsEmpty());
    }
}

// A no to the question about a file changed elsewhere ends like Keep: the file stays and the
// opening bytes become a backup. CreatedKept has no backup because there was no content before the
// run. The c_str pointers stay valid, as the constants live until the program ends.
INSTANTIATE_TEST_SUITE_P(
    States, RecoveryTable,
    ::testing::Values(
        Case{"ChangedPutBack", Before::Existed, After::ChangedByRun, Answer::PutBack, false,
             FileState::ChangedByRun, kOpening.c_str(), false},
        Case{"ChangedKept", Before::Existed, After::ChangedByRun, Answer::Keep, false,
             FileState::ChangedByRun, kWritten.c_str(), true},
        Case{"ChangedLater", Before::Existed, After::ChangedByRun, Answer::Later, false,
             FileState::ChangedByRun, kWritten.c_str(), false},
        Case{"CreatedPutBackIsRemoved", Before::Missing, After::ChangedByRun, Answer::PutBack,
             false, FileState::ChangedByRun, nullptr, false},
        Case{"CreatedKept", Before::Missing, After::ChangedByRun, Answer::Keep, false,
             FileState::ChangedByRun, kWritten.c_str(), false},
        Case{"SnapshotGoneCannotBePutBack", Before::Existed, After::SnapshotGone, Answer::PutBack,
             false, FileState::CannotPutBack, kWritten.c_str(), false},
        Case{"ElsewherePutBackWhenTheUserSaysSo", Before::Existed, After::ChangedElsewhere,
             Answer::PutBack, true, FileState::ChangedElsewhere, kOpening.c_str(), false},
        Case{"ElsewhereKeptWhenTheUserSaysNo", Before::Existed, After::ChangedElsewhere,
             Answer::PutBack, false, FileState::ChangedElsewhere, kElsewhere.c_str(), true},
        Case{"ElsewhereKept", Before::Existed, After::ChangedElsewhere, Answer::Keep, false,
             FileState::ChangedElsewhere, kElsewhere.c_str(), true},
        Case{"UntouchedLeavesNoBackup", Before::Existed, After::Untouched, Answer::Keep, false,
             FileState::Unchanged, kOpening.c_str(), false}),
    [](const ::testing::TestParamInfo<Case>& p) { return p.param.Name; });

using RecoveryRuns = RecoveryFixture;

TEST_F(RecoveryRuns, ARunStillWorkingIsNoInterruptedRun) {
    files.Put(kAppcfg, kOpening);
    const auto journal = Journal(lives.Self());
    IniFile ini(files, kAppcfg, 2, {journal.get(), 0});
    ini.WriteInteger("GLOBAL", "IsMDI", 0);
    // A second program started while the first works, on the same journal.
    FakeLives second;
    // The second program has an identity of its own and sees the first as alive. The journal does
    // hold a changed file, but offering it would mean putting a file back while another program is
    // still working on it.
    second.Me = {101, 6000};
    second.Alive = {lives.Self()};
    Recovery recovery(files, second, kJournal);
    EXPECT_THAT(recovery.Find()->Runs, IsEmpty());
}

TEST_F(RecoveryRuns, AFileOpenedTwicePutsBackItsFirstContent) {
    // The active scheme is opened at load and again by the colour group,
    // which may come after the first change of another kind.
    files.Put(kAppcfg, kOpening);
    {
        const auto journal = Journal(dead);
        auto first = std::make_unique<IniFile>(files, kAppcfg, 2, SnapshotCare{journal.get(), 0});
        // Makes the two snapshots differ: the first holds 1, the second 5, and the file ends with
        // 0. Putting back has to give 1; going by the newer snapshot would give 5.
        first->WriteInteger("GLOBAL", "IsMDI", 5);
        auto second = std::make_unique<IniFile>(files, kAppcfg, 1, SnapshotCare{journal.get(), 0});
        second->WriteInteger("GLOBAL", "IsMDI", 0);
        files.Arm(FaultyFiles::Fault::Stop, 1);
        second.reset();
        first.reset();
    }
    files.Revive();
    Recovery recovery(files, lives, kJournal);
    const std::vector<InterruptedRun> runs = recovery.Find()->Runs;
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].Files.size(), 1u);
    EXPECT_EQ(runs[0].Files[0].State, FileState::ChangedByRun);
    // Both records are gathered under the one path, so the file is a single question.
    EXPECT_EQ(runs[0].Files[0].Ids.size(), 2u);
    recovery.PutBack(runs[0], nullptr, nullptr);
    EXPECT_EQ(files.BytesOf(kAppcfg), kOpening);
    EXPECT_THAT(Leftovers(), IsEmpty());
    EXPECT_FALSE(files.Has(kJournal));
}

TEST_F(RecoveryRuns, ARunWhoseBlockIsThereTwiceIsOneRunAndPutsBackOnlyItsOwnFiles) {
    // A damaged disk wrote the journal again after itself, the run's block
    // the second time with another file under the same record id.
    const std::string scheme = "C:\\Tool\\Color\\Blue.CLR";
    const std::string schemeOpening = "[COLORS]\r\nCOLOR000=0,0,0\r\n";
    const std::string schemeWritten = "[COLORS]\r\nCOLOR000=1,1,1\r\n";
    files.Folders.insert("C:\\Tool\\Color");
    files.Put(kAppcfg, kWritten);
    files.Put(kFolder + "\\KSR1.tmp", kOpening);
    files.Put(scheme, schemeWritten);
    files.Put("C:\\Tool\\Color\\KSR2.tmp", schemeOpening);
    JournalText journal;
    // Version and program folder have to match this program, or the journal would be distrusted
    // before its run came into question.
    journal.Version = kJournalVersion;
    journal.ProgramFolder = "C:\\KSR\\";
    RunRecord block;
    block.Owner = dead;
    block.Place = lives.Here();
    block.ToolFolder = kTool;
    FileRecord record;
    record.Id = 1;
    record.Filled = true;
    record.Modified = true;
    // The hash of what the run wrote. The file on disk still matches it, so it counts as changed
    // by the run and needs no question.
    record.Written = {HashOf(kWritten)};
    record.Path = kAppcfg;
    record.Snapshot = kFolder + "\\KSR1.tmp";
    record.SnapshotHash = HashOf(kOpening);
    journal.Runs = {block};
    journal.Runs[0].Files = {record};
    // Formatted now, while the record still names Appcfg.ini. Below, the same record is turned to
    // the scheme but keeps its Id of 1, which is what makes the two blocks collide.
    const std::string first = *FormatJournal(journal);
    record.Written = {HashOf(schemeWritten)};
    record.Path = scheme;
    record.Snapshot = "C:\\Tool\\Color\\KSR2.tmp";
    record.SnapshotHash = HashOf(schemeOpening);
    journal.Runs[0].Files = {record};
    files.Put(kJournal, first + *FormatJournal(journal));

    Recovery recovery(files, lives, kJournal);
    const std::vector<InterruptedRun> runs = recovery.Find()->Runs;
    EXPECT_EQ(runs.size(), 1u);
    for (const InterruptedRun& run : runs) {
        // With one id for two files, mixing fields of both records would write the content of one
        // file into the other, so path and snapshot have to come from the same record.
        if (run.Files.size() == 1 && run.Files[0].Path == scheme) {
            recovery.PutBack(run, nullptr, nullptr);
        }
    }
    // The later record of the id counts, as an appended one does; the file
    // of the earlier one is left as it is.
    EXPECT_EQ(files.BytesOf(scheme), schemeOpening);
    EXPECT_EQ(files.BytesOf(kAppcfg), kWritten);
}

// A tool whose windows differ, and records what it was asked.
class FakeToolWindows : public ToolWindowsRecovery {
public:
    // No value means that the tool is not running, false that its windows are as they were, true
    // that they differ.
    std::optional<bool> Differs;
    int PutBacks = 0;
    std::optional<bool> Differ(const WindowRecord&) override { return Differs; }
    void PutBack(const WindowRecord&) override { ++PutBacks; }
    void ColoursChanged(const WindowRecord&) override {}
};

TEST_F(RecoveryRuns, WindowsAloneAreAskedAboutOnlyWhileTheToolShowsThemChanged) {
    {
        const auto journal = Journal(dead);
        ASSERT_TRUE(journal->SetWindows({kTool, "T", "E", {1, 1, 0, 1}}));
    }
    Recovery recovery(files, lives, kJournal);
    const std::vector<InterruptedRun> runs = recovery.Find()->Runs;
    ASSERT_EQ(runs.size(), 1u);
    FakeToolWindows tool;
    // The run has no files, and a closed tool shows no changed windows, so there is nothing to ask
    // about.
    EXPECT_FALSE(Recovery::NeedsAsking(runs[0], &tool)); // not running
    tool.Differs = false;
    EXPECT_FALSE(Recovery::NeedsAsking(runs[0], &tool));
    tool.Differs = true;
    EXPECT_TRUE(Recovery::NeedsAsking(runs[0], &tool));

    recovery.PutBack(runs[0], nullptr, &tool);
    EXPECT_EQ(tool.PutBacks, 1);
    EXPECT_FALSE(files.Has(kJournal));
}

TEST_F(RecoveryRuns, ARunSettledMeanwhileByAnotherProgramIsLeftAlone) {
    KilledRun(Before::Existed, After::ChangedByRun);
    Recovery recovery(files, lives, kJournal);
    const std::vector<InterruptedRun> runs = recovery.Find()->Runs;
    ASSERT_EQ(runs.size(), 1u);
    // The other program put it back while this one's question was open.
    ASSERT_TRUE(
        Recovery(files, lives, kJournal).PutBack(runs[0], nullptr, nullptr).NotPutBack.empty());
    files.Put(kAppcfg, kElsewhere);
    // The findings in `runs` are out of date by now. Keep has to look the run up in the journal
    // again, find it settled and report Gone, without making a backup or touching the newer
    // content.
    const RecoveryOutcome late = recovery.Keep(runs[0], 20);
    EXPECT_TRUE(late.Gone);
    EXPECT_EQ(files.BytesOf(kAppcfg), kElsewhere);
    EXPECT_THAT(Leftovers(), IsEmpty());
}

} // namespace
} // namespace ksr
