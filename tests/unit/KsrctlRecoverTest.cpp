// ksrctl's recover, backups and ini batch commands on real files: a batch
// says each write once it is in the file, a run that was cut short is found
// in the journal named by --journal and put back or kept, and the backups of
// a file are listed newest first, only those the program names.
#include "FilePortTempFolder.h"
#include "os/posix/PosixFiles.h"
#include "os/posix/PosixProcessLife.h"
#include "posix/KsrctlPosix.h"
#include "settings/RunJournal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace ksr {
namespace {

using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Result {
    int Code;
    std::string Out;
    std::string Err;
};

const std::string kOpening = "[GLOBAL]\r\nIsMDI=1\r\n";
const std::string kChanged = "[GLOBAL]\r\nIsMDI=0\r\n";
// No process has this id (beyond the largest the system hands out).
const RunOwner kGone{99999999, 1};

// The file of an installation that the killed run changed.
const std::string kSystem = "Tool/System";
const std::string kFile = kSystem + "/a.ini";

class KsrctlRecoverTest : public ::testing::Test {
protected:
    KsrctlRecoverTest() {
        dir.Write("a.ini", kOpening);
        dir.MakeFolder(kSystem);
        dir.Write(kSystem + "/Sys.ini", "[INFO]\r\nTitle=T\r\n");
        dir.Write(kFile, kOpening);
    }

    // The recover commands and the writers work on the journal in the
    // test's folder.
    Result Run(std::vector<std::string> args, bool journal = true) const {
        if (journal) {
            args.push_back("--journal");
            args.push_back(dir.Path());
        }
        std::ostringstream out;
        std::ostringstream err;
        const int code = ctl::RunUtf8(args, out, err);
        return {code, out.str(), err.str()};
    }

    // A run that changed a.ini and was killed: its snapshot, the file as it
    // left it, and its block in the journal.
    void KilledRun(const std::string& now, RunPlace place = PosixProcessLife().Here()) {
        dir.Write(kSystem + "/KSR1.tmp", kOpening);
        dir.Write(kFile, now);
        PosixFiles files;
        RunJournal journal(files, dir.Path("KSR.journal"), kGone, place, "ksrctl");
        journal.SetToolFolder(dir.Path("Tool/"));
        FileRecord record;
        record.Filled = true;
        record.Modified = true;
        record.Written = {HashOf(kChanged)};
        record.Path = dir.Path(kFile);
        record.Snapshot = dir.Path(kSystem + "/KSR1.tmp");
        record.SnapshotHash = HashOf(kOpening);
        ASSERT_NE(journal.AddFile(record), 0);
    }
    std::set<std::string> SystemNames() const { return dir.Names(kSystem); }

    TempFolder dir;
};

TEST_F(KsrctlRecoverTest, BatchSaysEachWriteOnceItIsInTheFileAndLeavesNoJournal) {
    // A key given again is written again, over the line the first write found.
    dir.Write("changes.txt", "[GLOBAL]\r\nIsMDI=0\r\n; a note\r\n[TOOLBAR]\r\nDOCKING = 1\r\n"
                             "docking=2\r\n");
    const Result r =
        Run({"ini", "batch", dir.Path("a.ini"), dir.Path("changes.txt"), "--backup-mode", "0"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "1\t[GLOBAL] IsMDI\n2\t[TOOLBAR] DOCKING\n3\t[TOOLBAR] docking\n");
    EXPECT_EQ(dir.Read("a.ini"), "[GLOBAL]\r\nIsMDI=0\r\n[TOOLBAR]\r\nDOCKING=2\r\n");
    EXPECT_THAT(dir.Names(), ElementsAre("Tool", "a.ini", "changes.txt"));
    EXPECT_EQ(Run({"recover", "list"}).Out, u8"中断した作業はありません\n");
}

TEST_F(KsrctlRecoverTest, ACutShortRunIsListedAndPutBack) {
    KilledRun(kChanged);
    const Result list = Run({"recover", "list"});
    EXPECT_EQ(list.Code, 0);
    EXPECT_THAT(list.Out, HasSubstr(u8"プロセス 99999999"));
    EXPECT_THAT(list.Out, HasSubstr(u8"  変更あり\t" + dir.Path(kFile) + "\n"));

    const Result restore = Run({"recover", "restore"});
    EXPECT_EQ(restore.Code, 0) << restore.Err;
    EXPECT_THAT(restore.Out, HasSubstr(u8"元に戻しました\t" + dir.Path(kFile)));
    EXPECT_EQ(dir.Read(kFile), kOpening);
    EXPECT_THAT(SystemNames(), ElementsAre("Sys.ini", "a.ini"));
    EXPECT_FALSE(dir.Exists("KSR.journal"));
}

TEST_F(KsrctlRecoverTest, KeepLeavesTheFileAndABackupThatBackupsListShows) {
    KilledRun(kChanged);
    const Result keep = Run({"recover", "keep"});
    EXPECT_EQ(keep.Code, 0) << keep.Err;
    EXPECT_EQ(dir.Read(kFile), kChanged);
    std::set<std::string> names = SystemNames();
    ASSERT_EQ(names.size(), 3u);
    const std::string backup = kSystem + "/" + *names.rbegin();
    EXPECT_EQ(dir.Read(backup), kOpening);

    const Result listed = Run({"backups", "list", dir.Path(kFile)}, false);
    EXPECT_EQ(listed.Out, dir.Path(backup) + u8"\t最初\n");
}

TEST_F(KsrctlRecoverTest, AFileChangedElsewhereIsPutBackOnlyWhenNamed) {
    const std::string other = "[GLOBAL]\r\nIsMDI=5\r\n";
    KilledRun(other);
    EXPECT_THAT(Run({"recover", "list"}).Out, HasSubstr(u8"ほかのプログラムが変更\t"));
    Result r = Run({"recover", "restore"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(dir.Read(kFile), other);

    KilledRun(other);
    r = Run({"recover", "restore", dir.Path(kFile)});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(dir.Read(kFile), kOpening);
}

// A run of another computer or environment cannot be looked for: it may
// still be working, and is settled only with --force.
TEST_F(KsrctlRecoverTest, ARunThatMayStillWorkIsSettledOnlyWithForce) {
    KilledRun(kChanged, {"ANOTHER-PC", "windows:0000"});
    EXPECT_THAT(Run({"recover", "list"}).Out, HasSubstr(u8"まだ動いているかもしれません"));
    for (const char* verb : {"restore", "keep"}) {
        const Result r = Run({"recover", verb});
        EXPECT_EQ(r.Code, 0);
        EXPECT_THAT(r.Out, HasSubstr("--force"));
        EXPECT_EQ(dir.Read(kFile), kChanged);
        EXPECT_TRUE(dir.Exists("KSR.journal"));
    }
    const Result forced = Run({"recover", "restore", "--force"});
    EXPECT_EQ(forced.Code, 0) << forced.Err;
    EXPECT_EQ(dir.Read(kFile), kOpening);
    EXPECT_FALSE(dir.Exists("KSR.journal"));
    EXPECT_EQ(Run({"recover", "list", "--force"}).Code, 2);
}

// A journal naming a file outside any installation (here: a document)
// touches nothing, says why, and is kept aside for the user to look at.
TEST_F(KsrctlRecoverTest, AForeignRecordTouchesNothingAndTheJournalIsKeptAside) {
    dir.Write("thesis.doc", "mine");
    dir.Write("KSR2.tmp", "snapshot?");
    PosixFiles files;
    {
        RunJournal journal(files, dir.Path("KSR.journal"), kGone, PosixProcessLife().Here(),
                           "ksrctl");
        journal.SetToolFolder(dir.Path(""));
        FileRecord record;
        record.Filled = true;
        record.Modified = true;
        record.Path = dir.Path("thesis.doc");
        record.Snapshot = dir.Path("KSR2.tmp");
        record.SnapshotHash = HashOf("snapshot?");
        ASSERT_NE(journal.AddFile(record), 0);
    }
    EXPECT_THAT(Run({"recover", "list"}).Out, HasSubstr(u8"確かめられない"));
    const std::string journal = dir.Read("KSR.journal");
    for (const char* verb : {"restore", "keep"}) {
        const Result r = Run({"recover", verb});
        EXPECT_EQ(dir.Read("thesis.doc"), "mine") << verb;
        EXPECT_EQ(dir.Read("KSR2.tmp"), "snapshot?") << verb;
        if (std::string(verb) == "restore") {
            EXPECT_THAT(r.Err, HasSubstr("KSR.journal.")) << verb;
        }
    }
    // Kept aside once, as it was; nothing of it is left to act on.
    std::vector<std::string> aside;
    for (const std::string& name : dir.Names()) {
        if (name.rfind("KSR.journal.", 0) == 0) {
            aside.push_back(name);
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(dir.Read(aside[0]), journal);
    EXPECT_FALSE(dir.Exists("KSR.journal"));
}

TEST_F(KsrctlRecoverTest, ABlockWithOnlyWindowStatesSaysNothingWasPutBack) {
    PosixFiles files;
    {
        RunJournal journal(files, dir.Path("KSR.journal"), kGone, PosixProcessLife().Here(),
                           "KSR.exe");
        journal.SetToolFolder(dir.Path("Tool/"));
        ASSERT_TRUE(journal.SetWindows({dir.Path("Tool/"), "T", "E", {1, 1, 1, 1}}));
    }
    const Result r = Run({"recover", "restore"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_THAT(r.Out, ::testing::Not(HasSubstr(u8"元に戻しました")));
    EXPECT_THAT(r.Out, ::testing::Not(HasSubstr(u8"Appcfg.ini を戻したので")));
    EXPECT_THAT(r.Out, HasSubstr(u8"ウィンドウの状態は戻していません"));
    EXPECT_FALSE(dir.Exists("KSR.journal"));
}

// The oldest is marked: it is never pruned, being the file as it was
// before the program first changed it.
TEST_F(KsrctlRecoverTest, BackupsListShowsOnlyTheProgramsNamesNewestFirstAndMarksTheFirst) {
    for (const char* name :
         {"a.ini.20240101_000000_000", "a.ini.20241231_235959_999", "a.ini.20240601_120000_500",
          "A.INI.20230101_000000_000", // the same file, as the file system compares
          "a.ini.2024010_000000_0000", // digits in the wrong places
          "a.ini.20240101_000000_00x", "a.ini.20240101_000000_000.bak", "b.ini.20240101_000000_000",
          "a.ini.KSRBACKUP"}) {
        dir.Write(name, "x");
    }
    const Result r = Run({"backups", "list", dir.Path("a.ini")}, false);
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Out, dir.Path("a.ini.20241231_235959_999") + "\n" +
                         dir.Path("a.ini.20240601_120000_500") + "\n" +
                         dir.Path("a.ini.20240101_000000_000") + "\n" +
                         dir.Path("A.INI.20230101_000000_000") + u8"\t最初\n" +
                         dir.Path("a.ini.KSRBACKUP") + "\n");
}

TEST_F(KsrctlRecoverTest, JournalIsOnlyForCommandsThatUseIt) {
    const Result r = Run({"backups", "list", dir.Path("a.ini")});
    EXPECT_EQ(r.Code, 2);
    EXPECT_THAT(r.Err, HasSubstr("--journal"));
}

} // namespace
} // namespace ksr
