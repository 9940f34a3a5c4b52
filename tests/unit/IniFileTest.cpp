// IniFile: the snapshot taken at opening is the only way back to the first
// settings, so these tests check what is left in the folder after release,
// byte for byte, and that no failure can destroy the file or a good backup.
#include "settings/IniFile.h"

#include "FilePortFake.h"
#include "FilePortNames.h"
#include "FilePortTempFolder.h"
#include "os/posix/PosixFiles.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace ksr {
namespace {

using test::FakeFiles;
using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// The comment line, the blank line and the CRLF endings are here so that byte comparisons notice a
// rewrite that loses any of them.
const std::string kOpening = "[GLOBAL]\r\nIsMDI=1\r\n; kept\r\n\r\n[TOOLBAR]\r\nDOCKING=1\r\n";

// Real files in a real folder, as the program leaves them.
class IniFileFolderTest : public ::testing::Test {
protected:
    IniFileFolderTest() { dir.Write("Appcfg.ini", kOpening); }

    // The object is held by pointer so that a test can end its life with a block; its destructor
    // then does the release.
    std::unique_ptr<IniFile> Open(int mode) {
        return std::make_unique<IniFile>(files, dir.Path("Appcfg.ini"), mode);
    }
    // Lists everything except the settings file, so it also shows the snapshot while an IniFile is
    // open; call it after release. Names come in ascending order, which for timestamped backups is
    // the order of time.
    std::vector<std::string> Backups() const {
        std::vector<std::string> names;
        for (const std::string& name : dir.Names()) {
            if (name != "Appcfg.ini") {
                names.push_back(name);
            }
        }
        return names;
    }

    TempFolder dir;
    PosixFiles files;
};

TEST_F(IniFileFolderTest, OpenedAndReleasedWithoutWritesLeavesTheFolderAsItWas) {
    {
        auto ini = Open(2);
        ASSERT_TRUE(ini->SnapshotReady());
        EXPECT_EQ(ini->ReadInteger("GLOBAL", "IsMDI", 0), 1);
        // The snapshot is on disk for as long as the object lives, so a second name here is
        // expected and must be gone after the block.
        EXPECT_EQ(dir.Names().size(), 2u); // the file and its snapshot
        EXPECT_FALSE(ini->Modified());
    }
    EXPECT_THAT(dir.Names(), ElementsAre("Appcfg.ini"));
    EXPECT_EQ(dir.Read("Appcfg.ini"), kOpening);
}

TEST_F(IniFileFolderTest, SnapshotIsAFullCopyBesideTheFileUnderAKsrTempName) {
    auto ini = Open(2);
    ASSERT_TRUE(ini->SnapshotReady());
    const std::string snapshot = ini->SnapshotFile();
    // The path is split after the folder and its slash: the first part shows that the snapshot
    // lies beside the file, the rest is checked as a temporary name.
    EXPECT_EQ(snapshot.substr(0, dir.Path().size() + 1), dir.Path() + "/");
    EXPECT_TRUE(test::IsTempName(snapshot.substr(dir.Path().size() + 1), "KSR")) << snapshot;
    EXPECT_EQ(files.ReadWholeFile(snapshot).Bytes, kOpening);
}

TEST_F(IniFileFolderTest, EachReleaseOfAChangedFileAddsATimestampedBackupOfTheOpeningBytes) {
    {
        auto ini = Open(2);
        ini->WriteInteger("GLOBAL", "IsMDI", 0);
        EXPECT_TRUE(ini->Modified());
    }
    const std::vector<std::string> first = Backups();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(test::IsTimestampedBackup(first[0], "Appcfg.ini")) << first[0];
    EXPECT_EQ(dir.Read(first[0]), kOpening);
    // What the first session leaves is the opening state of the second, so the second backup must
    // hold these bytes and not the very first ones.
    const std::string afterFirst = dir.Read("Appcfg.ini");

    // Backup names go down to the millisecond, so two releases within the same one would ask for
    // the same name.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    {
        auto ini = Open(2);
        ini->WriteInteger("TOOLBAR", "DOCKING", 0);
    }
    const std::vector<std::string> both = Backups();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(test::IsTimestampedBackup(both[1], "Appcfg.ini")) << both[1];
    // Every part of the timestamp has a fixed width, so comparing names as text compares the
    // times.
    EXPECT_LT(both[0], both[1]);
    EXPECT_EQ(dir.Read(both[0]), kOpening);
    EXPECT_EQ(dir.Read(both[1]), afterFirst);
}

TEST_F(IniFileFolderTest, BackupModeKeepsOnlyItsLowEightBits) {
    struct Case {
        int Mode;
        std::int8_t Kept;
        const char* Backup; // "" none, "stamp" timestamped, else the fixed name
    };
    // The mode is cut to a signed byte: 258 is 0x102 and becomes 2, 255 becomes -1, and 256 and
    // -256 become 0. Then 0 keeps no backup, 2 makes a timestamped one, and the other values tried
    // here use the fixed name.
    const Case cases[] = {
        {0, 0, ""},           {256, 0, ""},         {2, 2, "stamp"},        {258, 2, "stamp"},
        {1, 1, ".KSRBACKUP"}, {3, 3, ".KSRBACKUP"}, {-1, -1, ".KSRBACKUP"}, {255, -1, ".KSRBACKUP"},
        {-256, 0, ""},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder, since a backup left by one mode would be counted for the
        // next.
        TempFolder fresh;
        fresh.Write("Appcfg.ini", kOpening);
        {
            IniFile ini(files, fresh.Path("Appcfg.ini"), c.Mode);
            EXPECT_EQ(ini.BackupMode(), c.Kept) << c.Mode;
            // Without a change no mode would leave a backup, so the cases need a write to differ.
            ini.WriteString("GLOBAL", "IsMDI", "0");
        }
        std::set<std::string> names = fresh.Names();
        names.erase("Appcfg.ini");
        const std::string backup = c.Backup;
        if (backup.empty()) {
            EXPECT_THAT(names, ElementsAre()) << c.Mode;
        } else if (backup == "stamp") {
            // Stops the test before begin() is dereferenced on an empty set.
            ASSERT_EQ(names.size(), 1u) << c.Mode;
            EXPECT_TRUE(test::IsTimestampedBackup(*names.begin(), "Appcfg.ini")) << c.Mode;
        } else {
            EXPECT_THAT(names, ElementsAre("Appcfg.ini" + backup)) << c.Mode;
        }
    }
}

TEST_F(IniFileFolderTest, TheFixedBackupIsReplacedByTheLatestOpeningState) {
    {
        auto ini = Open(1);
        ini->WriteString("GLOBAL", "IsMDI", "0");
    }
    const std::string second = dir.Read("Appcfg.ini");
    {
        // Modes 1 and -1 share the fixed name. The second release replaces the first backup, so
        // the folder then holds only the state at the second opening.
        auto ini = Open(-1);
        ini->WriteString("GLOBAL", "IsMDI", "1");
    }
    EXPECT_THAT(Backups(), ElementsAre("Appcfg.ini.KSRBACKUP"));
    EXPECT_EQ(dir.Read("Appcfg.ini.KSRBACKUP"), second);
}

TEST_F(IniFileFolderTest, WritingTheSameValueStillCountsAsAChange) {
    {
        auto ini = Open(3);
        // The value is already 1, so the bytes stay the same. Modified follows the successful
        // write and not a comparison of contents, and the release therefore keeps a backup.
        ini->WriteString("GLOBAL", "IsMDI", "1");
        EXPECT_TRUE(ini->Modified());
    }
    EXPECT_EQ(dir.Read("Appcfg.ini"), kOpening);
    EXPECT_THAT(Backups(), ElementsAre("Appcfg.ini.KSRBACKUP"));
}

TEST_F(IniFileFolderTest, RestorePutsTheOpeningBytesBackAndThenNoBackupIsLeft) {
    {
        auto ini = Open(2);
        ini->WriteString("GLOBAL", "IsMDI", "0");
        ini->WriteString("NEW", "Key", "v");
        // Restore puts back the whole file, so the added [NEW] section goes too. It also clears
        // Modified, and the release then treats the file as unchanged and deletes the snapshot.
        ini->Restore();
        EXPECT_FALSE(ini->Modified());
        EXPECT_EQ(dir.Read("Appcfg.ini"), kOpening);
    }
    EXPECT_THAT(Backups(), ElementsAre());
}

TEST_F(IniFileFolderTest, WritesAfterRestoreLeaveABackupOfTheOpeningBytes) {
    {
        auto ini = Open(1);
        ini->WriteString("GLOBAL", "IsMDI", "0");
        ini->Restore();
        // Restore must copy the snapshot and not use it up: a later write makes the file modified
        // again, and the release still needs the opening bytes for the backup.
        ini->WriteString("TOOLBAR", "DOCKING", "0");
        EXPECT_TRUE(ini->Modified());
    }
    EXPECT_EQ(dir.Read("Appcfg.ini.KSRBACKUP"), kOpening);
}

TEST_F(IniFileFolderTest, TwoFilesOfOneFolderGetTheirOwnSnapshots) {
    dir.Write("Default.CLR", "[COLORS]\r\nCOLOR000=1,2,3\r\n");
    // Both objects are open at the same time, so their snapshots exist together in one folder and
    // must not share a name.
    IniFile appcfg(files, dir.Path("Appcfg.ini"), 2);
    IniFile scheme(files, dir.Path("Default.CLR"), 2);
    ASSERT_TRUE(appcfg.SnapshotReady() && scheme.SnapshotReady());
    EXPECT_NE(appcfg.SnapshotFile(), scheme.SnapshotFile());
    EXPECT_EQ(files.ReadWholeFile(appcfg.SnapshotFile()).Bytes, kOpening);
    EXPECT_EQ(files.ReadWholeFile(scheme.SnapshotFile()).Bytes, "[COLORS]\r\nCOLOR000=1,2,3\r\n");
}

// The first state of a file that was not there is no file: Restore removes
// it, whoever wrote it meanwhile, and release keeps no "backup" of nothing.
TEST_F(IniFileFolderTest, RestoreRemovesAFileThatWasMissingAtOpening) {
    struct Case {
        const char* Name;
        std::function<void(IniFile&, TempFolder&)> Change;
        // The state expected before Restore. A write by another program does not pass through the
        // object, so it does not set Modified, yet Restore must still remove the file.
        bool Modified;
    };
    const Case cases[] = {
        {"written through the object",
         [](IniFile& ini, TempFolder&) { ini.WriteString("S", "K", "v"); }, true},
        {"written by the trading tool",
         [](IniFile&, TempFolder& d) { d.Write("New.ini", "[S]\r\nK=tool\r\n"); }, false},
        {"never written", [](IniFile&, TempFolder&) {}, false},
    };
    for (const Case& c : cases) {
        TempFolder fresh;
        // A good backup from an earlier run must survive this session.
        fresh.Write("New.ini.KSRBACKUP", "earlier backup");
        // Kept outside the block so that the checks run after the destructor too, when the folder
        // is in its final state.
        ReleaseOutcome outcome;
        {
            IniFile ini(files, fresh.Path("New.ini"), 1);
            EXPECT_FALSE(ini.SnapshotReady()) << c.Name;
            EXPECT_TRUE(ini.MissingAtOpening()) << c.Name;
            c.Change(ini, fresh);
            EXPECT_EQ(ini.Modified(), c.Modified) << c.Name;
            EXPECT_TRUE(ini.Restore()) << c.Name;
            EXPECT_FALSE(ini.Modified()) << c.Name;
            EXPECT_FALSE(fresh.Exists("New.ini")) << c.Name;
            // The file can be created again after Restore. It is then modified, but with no
            // opening content there is still nothing to back up.
            ini.WriteString("S", "K", "again");
            outcome = ini.Release();
        }
        EXPECT_EQ(outcome.What, ReleaseOutcome::Kind::NoBackup) << c.Name;
        EXPECT_EQ(fresh.Read("New.ini"), "[S]\r\nK=again\r\n") << c.Name;
        EXPECT_EQ(fresh.Read("New.ini.KSRBACKUP"), "earlier backup") << c.Name;
        EXPECT_THAT(fresh.Names(), UnorderedElementsAre("New.ini", "New.ini.KSRBACKUP")) << c.Name;
    }
}

// A file too large to hold in memory, or a device behind a link, gets no
// snapshot and nothing in the folder; reads give defaults and writes fail in
// words, never with an allocation failure.
TEST_F(IniFileFolderTest, AFileThatCannotBeHeldInMemoryIsRefusedBeforeAnythingIsMade) {
    struct Case {
        const char* Name;
        std::function<void(const std::string&)> Make;
        ReadRefusal Refusal;
        const char* Reason;
    };
    // Each case must be refused on what the file is, before its content is read: the first is
    // longer than can be held, and reading /dev/zero never reaches an end.
    const Case cases[] = {
        {"3 GB",
         [](const std::string& path) {
             std::ofstream(path) << "[S]\r\nK=1\r\n";
             // Sets the length to 3 * 2^30 bytes without writing that much data. The shift is done
             // in off_t because the result does not fit in a 32-bit int. A failed ASSERT leaves
             // only this lambda.
             ASSERT_EQ(::truncate(path.c_str(), off_t{3} << 30), 0);
         },
         ReadRefusal::TooLarge, "ファイルが大きすぎるため読み込めません"},
        {"link to /dev/zero",
         [](const std::string& path) { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); },
         ReadRefusal::NotAFile, "通常のファイルではないため読み込めません"},
    };
    for (const Case& c : cases) {
        TempFolder fresh;
        const std::string path = fresh.Path("Big.ini");
        c.Make(path);
        {
            IniFile ini(files, path, 2);
            EXPECT_FALSE(ini.SnapshotReady()) << c.Name;
            EXPECT_EQ(ini.SnapshotFile(), "") << c.Name;
            EXPECT_EQ(ini.OpeningRefusal(), c.Refusal) << c.Name;
            // Checked while the object is alive: a refused file must not even leave a reserved
            // temporary name.
            EXPECT_THAT(fresh.Names(), ElementsAre("Big.ini")) << c.Name;
            EXPECT_EQ(ini.ReadString("S", "K", "d"), "d") << c.Name;
            // The exception is caught by hand because its text matters too: it gives the path and
            // the reason in words. ADD_FAILURE reports a write that went through.
            try {
                ini.WriteString("S", "K", "2");
                ADD_FAILURE() << c.Name << ": written";
            } catch (const IniWriteError& e) {
                EXPECT_EQ(std::string(e.what()), path + " に書き込めません (" + c.Reason + ")");
            }
            // With no snapshot, and a file that did exist at opening, there is neither content to
            // put back nor a reason to delete, so Restore reports failure.
            EXPECT_FALSE(ini.Restore()) << c.Name;
            EXPECT_EQ(ini.Release().What, ReleaseOutcome::Kind::NoBackup) << c.Name;
        }
        EXPECT_THAT(fresh.Names(), ElementsAre("Big.ini")) << c.Name;
    }
}

// A backup name held by a read-only file or a folder: the first content goes
// beside it under a timestamped name, the user is told where, and no
// temporary file is left.
TEST_F(IniFileFolderTest, ABackupNameThatIsHeldSendsTheFirstContentToATimestampedName) {
    const std::vector<std::pair<const char*, std::function<void(TempFolder&)>>> blockers = {
        {"read-only old backup",
         [](TempFolder& d) {
             d.Write("Appcfg.ini.KSRBACKUP", "old backup");
             // A plain POSIX rename would replace a read-only target, so the refusal has to come
             // from the file code and not from the system.
             d.SetMode("Appcfg.ini.KSRBACKUP", 0444);
         }},
        {"folder of that name",
         [](TempFolder& d) { std::filesystem::create_directory(d.Path("Appcfg.ini.KSRBACKUP")); }},
    };
    for (const auto& [name, block] : blockers) {
        TempFolder fresh;
        fresh.Write("Appcfg.ini", kOpening);
        block(fresh);
        IniFile ini(files, fresh.Path("Appcfg.ini"), 1);
        ini.WriteString("GLOBAL", "IsMDI", "0");
        // Release is called directly because a destructor could not hand back the outcome.
        const ReleaseOutcome outcome = ini.Release();
        EXPECT_EQ(outcome.What, ReleaseOutcome::Kind::BackupNotPlaced) << name;
        std::set<std::string> names = fresh.Names();
        names.erase("Appcfg.ini");
        names.erase("Appcfg.ini.KSRBACKUP");
        // After the settings file and the blocked name are taken out, one name must remain. A
        // second one would be a snapshot left behind.
        ASSERT_EQ(names.size(), 1u) << name;
        const std::string kept = *names.begin();
        EXPECT_TRUE(test::IsTimestampedBackup(kept, "Appcfg.ini")) << kept;
        EXPECT_EQ(outcome.Path, fresh.Path(kept)) << name;
        EXPECT_EQ(fresh.Read(kept), kOpening) << name;
        EXPECT_EQ(ReleaseNotice(outcome), "バックアップファイルを作成できません。\n"
                                          "最初の内容は次のファイルに残してあります。\n" +
                                              outcome.Path);
    }
}

TEST_F(IniFileFolderTest, AMissingFolderGivesNoSnapshotAndWritesFailNamingTheFile) {
    // The folder "none" is never created, so neither the file nor a snapshot beside it can be
    // made. Reads fall back to the default and writes throw.
    const std::string path = dir.Path("none/Appcfg.ini");
    IniFile ini(files, path, 2);
    EXPECT_FALSE(ini.SnapshotReady());
    EXPECT_EQ(ini.SnapshotFile(), "");
    EXPECT_EQ(ini.ReadString("GLOBAL", "IsMDI", "d"), "d");
    EXPECT_THROW(ini.WriteString("GLOBAL", "IsMDI", "0"), IniWriteError);
    EXPECT_FALSE(ini.Modified());
    // Only has to return without throwing here; its result is not checked.
    ini.Restore();
}

TEST_F(IniFileFolderTest, AReadOnlyFileRefusesWritesAndLeavesNoSnapshotBehind) {
    // Reading is still allowed, so the snapshot succeeds. Only the write is refused, and as
    // Modified stays false the release deletes the snapshot.
    dir.SetMode("Appcfg.ini", 0444);
    {
        auto ini = Open(2);
        EXPECT_TRUE(ini->SnapshotReady());
        EXPECT_THROW(ini->WriteInteger("GLOBAL", "IsMDI", 0), IniWriteError);
        EXPECT_FALSE(ini->Modified());
    }
    EXPECT_EQ(dir.Read("Appcfg.ini"), kOpening);
    EXPECT_THAT(dir.Names(), ElementsAre("Appcfg.ini"));
    // A refused write must not have loosened the file's permissions on the way.
    EXPECT_EQ(dir.Mode("Appcfg.ini"), 0444u);
}

// Failures of single operations, through the fake.
class IniFileFakeTest : public ::testing::Test {
protected:
    // Runs after the members are set up, so the path and the fake folder already exist.
    IniFileFakeTest() { files.Put(kPath, kOpening); }

    const std::string kPath = "D:\\Tools\\System\\Appcfg.ini";
    FakeFiles files{{"D:\\Tools\\System"}};
};

TEST_F(IniFileFakeTest, BackupNamesAreBuiltFromTheFullPath) {
    // Every part is padded to a fixed width: 45 milliseconds become 045, and the year 987 below
    // becomes 0987. Mode 7 has no timestamp and ignores the time.
    const LocalDateTime when{2007, 4, 13, 15, 30, 12, 45};
    EXPECT_EQ(IniFile(files, kPath, 2).BackupName(when),
              "D:\\Tools\\System\\Appcfg.ini.20070413_153012_045");
    EXPECT_EQ(IniFile(files, kPath, 7).BackupName(when), "D:\\Tools\\System\\Appcfg.ini.KSRBACKUP");
    const LocalDateTime early{987, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(IniFile(files, kPath, 2).BackupName(early),
              "D:\\Tools\\System\\Appcfg.ini.09870102_030405_006");
}

TEST_F(IniFileFakeTest, ReleaseMovesTheSnapshotToTheBackupNameAtTheMomentOfRelease) {
    std::string snapshot;
    {
        IniFile ini(files, kPath, 2);
        snapshot = ini.SnapshotFile();
        ini.WriteString("GLOBAL", "IsMDI", "0");
        // The clock is moved after the opening and the write, so the expected name can only come
        // from the time of release.
        files.Clock = {2024, 12, 31, 23, 59, 59, 999};
    }
    EXPECT_FALSE(files.Has(snapshot));
    EXPECT_EQ(files.BytesOf(kPath + ".20241231_235959_999"), kOpening);
}

TEST_F(IniFileFakeTest, ValuesOfSeveralSectionsAreWrittenInOneReadAndOneWrite) {
    IniFile ini(files, kPath, 2);
    // Opening reads the file as well, so the counters are taken after it and only the differences
    // are compared.
    const int reads = files.Reads;
    const int writes = files.Writes;
    // Existing keys are changed where they stand and the comment and blank line are kept. [TRBAR]
    // is not in the file yet, so it goes to the end, although it is second in the call.
    ini.WriteValues(
        {{"GLOBAL", "IsMDI", "0"}, {"TRBAR", "DOCKING", "1"}, {"TOOLBAR", "DOCKING", "0"}});
    EXPECT_EQ(files.Reads - reads, 1);
    EXPECT_EQ(files.Writes - writes, 1);
    EXPECT_TRUE(ini.Modified());
    EXPECT_EQ(files.BytesOf(kPath),
              "[GLOBAL]\r\nIsMDI=0\r\n; kept\r\n\r\n[TOOLBAR]\r\nDOCKING=0\r\n"
              "[TRBAR]\r\nDOCKING=1\r\n");
}

TEST_F(IniFileFakeTest, ABadValueAmongSeveralWritesNothing) {
    IniFile ini(files, kPath, 2);
    // A line break in a value would start a new section in the file. The first value is good, yet
    // it must not be written either: the whole set is checked before the file is touched.
    EXPECT_THROW(ini.WriteValues({{"GLOBAL", "IsMDI", "0"}, {"TOOLBAR", "DOCKING", "1\r\n[X]"}}),
                 IniSyntaxError);
    EXPECT_EQ(files.BytesOf(kPath), kOpening);
    EXPECT_FALSE(ini.Modified());
}

TEST_F(IniFileFakeTest, NoTempNameMeansNoSnapshotButTheFileStillWorks) {
    // Not even a name can be reserved, so SnapshotFile stays empty, while reads and writes go on
    // without the snapshot.
    files.FailTempName = true;
    {
        IniFile ini(files, kPath, 2);
        EXPECT_FALSE(ini.SnapshotReady());
        EXPECT_EQ(ini.SnapshotFile(), "");
        ini.WriteString("GLOBAL", "IsMDI", "0");
        EXPECT_EQ(ini.ReadString("GLOBAL", "IsMDI", ""), "0");
        ini.Restore();
        // Restore had nothing to copy, so the written value is still in the file and Modified has
        // to stay true.
        EXPECT_TRUE(ini.Modified());
    }
    EXPECT_EQ(files.Files.size(), 1u);
}

TEST_F(IniFileFakeTest, AFailedSnapshotCopyIsDeletedAtReleaseAndNeverRestored) {
    // The temporary name is reserved but the copy into it fails. SnapshotFile then names an
    // existing file while SnapshotReady is false, so the name alone does not show that there is
    // content to restore.
    files.FailDurable = true;
    std::string snapshot;
    {
        IniFile ini(files, kPath, 1);
        EXPECT_FALSE(ini.SnapshotReady());
        snapshot = ini.SnapshotFile();
        EXPECT_TRUE(files.Has(snapshot));
        // Switched back so that the following write succeeds and only the snapshot has failed.
        files.FailDurable = false;
        ini.WriteString("GLOBAL", "IsMDI", "0");
        const std::string written = files.BytesOf(kPath);
        ini.Restore(); // the reserved file is empty: copying it would wipe the settings
        EXPECT_EQ(files.BytesOf(kPath), written);
        EXPECT_TRUE(ini.Modified());
    }
    // The useless file is removed at release and must not become the backup, even though the
    // settings were modified.
    EXPECT_FALSE(files.Has(snapshot));
    EXPECT_FALSE(files.Has(kPath + ".KSRBACKUP"));
}

TEST_F(IniFileFakeTest, AFailedRestoreKeepsModifiedAndTheBackup) {
    {
        IniFile ini(files, kPath, 1);
        ini.WriteString("GLOBAL", "IsMDI", "0");
        // Set after the write, so that it hits Restore alone.
        files.FailWrite = FileError::AccessDenied;
        EXPECT_FALSE(ini.Restore());
        EXPECT_TRUE(ini.Modified());
        EXPECT_TRUE(ini.RestoreFailed());
        // Writing works again before the block ends. As Modified was kept, the release still turns
        // the snapshot into the backup and the opening content is not lost.
        files.FailWrite = FileError::None;
    }
    EXPECT_EQ(files.BytesOf(kPath + ".KSRBACKUP"), kOpening);
}

TEST_F(IniFileFakeTest, AFailedMoveOrDeleteAtReleaseLeavesTheSnapshotAndRaisesNothing) {
    std::string moved, deleted;
    {
        IniFile ini(files, kPath, 1);
        moved = ini.SnapshotFile();
        ini.WriteString("GLOBAL", "IsMDI", "0");
        // Set just before the block ends, so it affects the release. This session has a write, so
        // its snapshot would be moved; the next has none, so its snapshot would be deleted.
        files.FailMove = true;
    }
    {
        IniFile ini(files, kPath, 1);
        deleted = ini.SnapshotFile();
        files.FailDelete = true;
    }
    // Reaching this line is part of the test: an exception leaving a destructor ends the program
    // by default.
    EXPECT_TRUE(files.Has(moved));
    EXPECT_TRUE(files.Has(deleted));
    EXPECT_FALSE(files.Has(kPath + ".KSRBACKUP"));
}

TEST_F(IniFileFakeTest, ReleaseSaysWhatBecameOfTheFirstContent) {
    using Kind = ReleaseOutcome::Kind;
    // The name expected from the fake's initial clock, which this test does not change.
    const std::string stamped = kPath + ".20070413_153012_045";
    struct Case {
        const char* Name;
        int Mode;
        bool Write;
        std::function<void(FakeFiles&)> Break;
        Kind What;
        std::string Path; // "snapshot" for the snapshot's own name
    };
    // The fallbacks go in steps: the fixed name, then the timestamped one, then the snapshot stays
    // under its own name. Mode 2 starts at the second step. The outcome is BackupNotPlaced
    // whenever the first choice fails, and Path tells where the content is.
    const Case cases[] = {
        {"unchanged", 1, false, [](FakeFiles&) {}, Kind::NoBackup, ""},
        {"mode 0", 0, true, [](FakeFiles&) {}, Kind::NoBackup, ""},
        {"fixed name", 1, true, [](FakeFiles&) {}, Kind::BackupPlaced, kPath + ".KSRBACKUP"},
        {"timestamped", 2, true, [](FakeFiles&) {}, Kind::BackupPlaced, stamped},
        {"fixed name refused", 1, true,
         [&](FakeFiles& f) { f.Refused.insert(kPath + ".KSRBACKUP"); }, Kind::BackupNotPlaced,
         stamped},
        {"both names refused", 1, true,
         [&](FakeFiles& f) {
             f.Refused = {kPath + ".KSRBACKUP", stamped};
         },
         Kind::BackupNotPlaced, "snapshot"},
        {"timestamped name refused", 2, true, [&](FakeFiles& f) { f.Refused.insert(stamped); },
         Kind::BackupNotPlaced, "snapshot"},
        {"timestamped name taken by a file", 1, true,
         [&](FakeFiles& f) {
             f.Refused.insert(kPath + ".KSRBACKUP");
             // A file that already has the timestamped name must not be replaced, so the content
             // stays in the snapshot.
             f.Put(stamped, "another backup");
         },
         Kind::BackupNotPlaced, "snapshot"},
        {"snapshot not deleted", 1, false, [](FakeFiles& f) { f.FailDelete = true; },
         Kind::SnapshotLeft, "snapshot"},
    };
    for (const Case& c : cases) {
        FakeFiles fresh{{"D:\\Tools\\System"}};
        fresh.Put(kPath, kOpening);
        // The fault is set up before the object opens. These faults touch only moving and
        // deleting, so the snapshot is still taken.
        c.Break(fresh);
        IniFile ini(fresh, kPath, c.Mode);
        if (c.Write) {
            ini.WriteString("GLOBAL", "IsMDI", "0");
        }
        const ReleaseOutcome outcome = ini.Release();
        EXPECT_EQ(outcome.What, c.What) << c.Name;
        // The snapshot's name is known only once the object exists, so the marker in the table is
        // resolved here.
        const std::string path = c.Path == "snapshot" ? ini.SnapshotFile() : c.Path;
        EXPECT_EQ(outcome.Path, path) << c.Name;
        if (!path.empty() && c.What != Kind::SnapshotLeft) {
            EXPECT_EQ(fresh.BytesOf(path), kOpening) << c.Name;
        }
        // Release is done once: a second call and the destructor change nothing.
        fresh.FailDelete = false;
        const auto count = fresh.Files.size();
        const ReleaseOutcome again = ini.Release();
        EXPECT_EQ(again.What, outcome.What) << c.Name;
        EXPECT_EQ(again.Path, outcome.Path) << c.Name;
        EXPECT_EQ(fresh.Files.size(), count) << c.Name;
    }
}

TEST(ReleaseNoticeTest, OnlyAFirstContentKeptElsewhereOrALeftSnapshotIsWorthTelling) {
    using Kind = ReleaseOutcome::Kind;
    // An empty text means there is nothing to tell: no backup was due, or it went where it should.
    EXPECT_EQ(ReleaseNotice({Kind::NoBackup, ""}), "");
    EXPECT_EQ(ReleaseNotice({Kind::BackupPlaced, "C:\\a.ini.KSRBACKUP"}), "");
    EXPECT_EQ(ReleaseNotice({Kind::BackupNotPlaced, "C:\\KSR1A.tmp"}),
              "バックアップファイルを作成できません。\n"
              "最初の内容は次のファイルに残してあります。\nC:\\KSR1A.tmp");
    EXPECT_EQ(ReleaseNotice({Kind::SnapshotLeft, "C:\\KSR1A.tmp"}),
              "一時ファイルを削除できません。\n"
              "不要であれば次のファイルを削除してください。\nC:\\KSR1A.tmp");
}

TEST_F(IniFileFakeTest, AFileThatExistedButCouldNotBeReadIsNeverDeletedByRestore) {
    // The file exists but can be neither read nor copied at opening. Taking that for a missing
    // file would make Restore delete the user's settings.
    files.FailRead = FileError::AccessDenied;
    files.FailCopy = true;
    IniFile ini(files, kPath, 1);
    EXPECT_FALSE(ini.MissingAtOpening());
    // Access returns before the write, so Restore fails for want of a snapshot and not because the
    // file is still unreadable.
    files.FailRead = FileError::None;
    files.FailCopy = false;
    ini.WriteString("GLOBAL", "IsMDI", "0");
    EXPECT_FALSE(ini.Restore());
    EXPECT_TRUE(ini.Modified());
    EXPECT_TRUE(files.Has(kPath));
}

TEST_F(IniFileFakeTest, RestoreHoldsTheUpdateLockAndFailsWithoutIt) {
    IniFile ini(files, kPath, 1);
    ini.WriteString("GLOBAL", "IsMDI", "0");
    files.FailLock = true;
    // Without the lock Restore must not touch the file, since another writer may be in the middle
    // of an update. Modified stays true, so a second try is still possible.
    EXPECT_FALSE(ini.Restore());
    EXPECT_TRUE(ini.Modified());
    files.FailLock = false;
    // Counting starts after the earlier write, so the one locked write below is the one made by
    // Restore.
    files.LockedWrites = 0;
    EXPECT_TRUE(ini.Restore());
    EXPECT_EQ(files.LockedWrites, 1);
    EXPECT_EQ(files.BytesOf(kPath), kOpening);
}

TEST_F(IniFileFakeTest, EveryWriteMarksModifiedOnlyWhenItSucceeded) {
    const LocalDateTime t{2007, 4, 13, 1, 2, 3, 4};
    // One entry for each kind of write, so that none of them can set Modified by a path of its own
    // before the file is written.
    const std::vector<std::function<void(IniFile&)>> writes = {
        [](IniFile& f) { f.WriteString("S", "K", "v"); },
        [](IniFile& f) { f.WriteInteger("S", "K", 1); },
        [](IniFile& f) { f.WriteBool("S", "K", true); },
        [](IniFile& f) {
            f.WriteBinaryStream("S", "K", {1, 2});
        },
        [&](IniFile& f) { f.WriteDate("S", "K", t); },
        [&](IniFile& f) { f.WriteDateTime("S", "K", t); },
        [](IniFile& f) { f.WriteFloat("S", "K", 2.5); },
        [&](IniFile& f) { f.WriteTime("S", "K", t); },
        [](IniFile& f) {
            f.WriteStrings("S", {{"K", "v"}, {"L", "w"}});
        },
    };
    for (std::size_t i = 0; i < writes.size(); ++i) {
        // Each round first fails and then succeeds with the same call on the same object, so the
        // only difference is whether the file took the write.
        files.FailWrite = FileError::SharingViolation;
        IniFile ini(files, kPath, 0);
        EXPECT_THROW(writes[i](ini), IniWriteError) << i;
        EXPECT_FALSE(ini.Modified()) << i;
        files.FailWrite = FileError::None;
        writes[i](ini);
        EXPECT_TRUE(ini.Modified()) << i;
        // Clears Modified so that the syntax error below starts from false. It also shows that
        // Restore works in mode 0, where no backup is kept, and it gives the next round the
        // opening content again.
        ini.Restore();
        EXPECT_THROW(ini.WriteString("S", "K", "bad\r\n"), IniSyntaxError);
        EXPECT_FALSE(ini.Modified()) << i;
    }
}

} // namespace
} // namespace ksr
