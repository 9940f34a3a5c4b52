// IniFile: the snapshot taken at opening is the only way back to the first
// settings, so these tests check what is left in the folder after release,
// byte for byte, and that no failure can destroy the file or a good backup.
#include "settings/IniFile.h"

#include "FilePortFake.h"
#include "FilePortNames.h"
#include "FilePortTempFolder.h"
#include "os/posix/PosixFiles.h"

#include <chrono>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace ksr {
namespace {

using test::FakeFiles;
using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

const std::string kOpening = "[GLOBAL]\r\nIsMDI=1\r\n; kept\r\n\r\n[TOOLBAR]\r\nDOCKING=1\r\n";

// Real files in a real folder, as the program leaves them.
class IniFileFolderTest : public ::testing::Test {
protected:
    IniFileFolderTest() { dir.Write("Appcfg.ini", kOpening); }

    std::unique_ptr<IniFile> Open(int mode) {
        return std::make_unique<IniFile>(files, dir.Path("Appcfg.ini"), mode);
    }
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
    const std::string afterFirst = dir.Read("Appcfg.ini");

    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    {
        auto ini = Open(2);
        ini->WriteInteger("TOOLBAR", "DOCKING", 0);
    }
    const std::vector<std::string> both = Backups();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(test::IsTimestampedBackup(both[1], "Appcfg.ini")) << both[1];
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
    const Case cases[] = {
        {0, 0, ""},           {256, 0, ""},         {2, 2, "stamp"},        {258, 2, "stamp"},
        {1, 1, ".KSRBACKUP"}, {3, 3, ".KSRBACKUP"}, {-1, -1, ".KSRBACKUP"}, {255, -1, ".KSRBACKUP"},
        {-256, 0, ""},
    };
    for (const Case& c : cases) {
        TempFolder fresh;
        fresh.Write("Appcfg.ini", kOpening);
        {
            IniFile ini(files, fresh.Path("Appcfg.ini"), c.Mode);
            EXPECT_EQ(ini.BackupMode(), c.Kept) << c.Mode;
            ini.WriteString("GLOBAL", "IsMDI", "0");
        }
        std::set<std::string> names = fresh.Names();
        names.erase("Appcfg.ini");
        const std::string backup = c.Backup;
        if (backup.empty()) {
            EXPECT_THAT(names, ElementsAre()) << c.Mode;
        } else if (backup == "stamp") {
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
        auto ini = Open(-1);
        ini->WriteString("GLOBAL", "IsMDI", "1");
    }
    EXPECT_THAT(Backups(), ElementsAre("Appcfg.ini.KSRBACKUP"));
    EXPECT_EQ(dir.Read("Appcfg.ini.KSRBACKUP"), second);
}

TEST_F(IniFileFolderTest, WritingTheSameValueStillCountsAsAChange) {
    {
        auto ini = Open(3);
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
        ini->WriteString("TOOLBAR", "DOCKING", "0");
        EXPECT_TRUE(ini->Modified());
    }
    EXPECT_EQ(dir.Read("Appcfg.ini.KSRBACKUP"), kOpening);
}

TEST_F(IniFileFolderTest, TwoFilesOfOneFolderGetTheirOwnSnapshots) {
    dir.Write("Default.CLR", "[COLORS]\r\nCOLOR000=1,2,3\r\n");
    IniFile appcfg(files, dir.Path("Appcfg.ini"), 2);
    IniFile scheme(files, dir.Path("Default.CLR"), 2);
    ASSERT_TRUE(appcfg.SnapshotReady() && scheme.SnapshotReady());
    EXPECT_NE(appcfg.SnapshotFile(), scheme.SnapshotFile());
    EXPECT_EQ(files.ReadWholeFile(appcfg.SnapshotFile()).Bytes, kOpening);
    EXPECT_EQ(files.ReadWholeFile(scheme.SnapshotFile()).Bytes, "[COLORS]\r\nCOLOR000=1,2,3\r\n");
}

TEST_F(IniFileFolderTest, AFileMissingAtOpeningIsCreatedByWritesAndNeverWipedOrBackedUp) {
    // A good backup from an earlier run must survive this session.
    dir.Write("New.ini.KSRBACKUP", "earlier backup");
    {
        IniFile ini(files, dir.Path("New.ini"), 1);
        EXPECT_FALSE(ini.SnapshotReady());
        EXPECT_FALSE(ini.SnapshotFile().empty()); // the reserved, empty file
        ini.WriteString("S", "K", "v");
        ini.Restore(); // nothing to go back to: the new content stays
        EXPECT_TRUE(ini.Modified());
        EXPECT_EQ(dir.Read("New.ini"), "[S]\r\nK=v\r\n");
    }
    EXPECT_EQ(dir.Read("New.ini.KSRBACKUP"), "earlier backup");
    EXPECT_THAT(dir.Names(), UnorderedElementsAre("Appcfg.ini", "New.ini", "New.ini.KSRBACKUP"));
}

TEST_F(IniFileFolderTest, AMissingFolderGivesNoSnapshotAndWritesFailNamingTheFile) {
    const std::string path = dir.Path("none/Appcfg.ini");
    IniFile ini(files, path, 2);
    EXPECT_FALSE(ini.SnapshotReady());
    EXPECT_EQ(ini.SnapshotFile(), "");
    EXPECT_EQ(ini.ReadString("GLOBAL", "IsMDI", "d"), "d");
    EXPECT_THROW(ini.WriteString("GLOBAL", "IsMDI", "0"), IniWriteError);
    EXPECT_FALSE(ini.Modified());
    ini.Restore();
}

TEST_F(IniFileFolderTest, AReadOnlyFileRefusesWritesAndLeavesNoSnapshotBehind) {
    dir.SetMode("Appcfg.ini", 0444);
    {
        auto ini = Open(2);
        EXPECT_TRUE(ini->SnapshotReady());
        EXPECT_THROW(ini->WriteInteger("GLOBAL", "IsMDI", 0), IniWriteError);
        EXPECT_FALSE(ini->Modified());
    }
    EXPECT_EQ(dir.Read("Appcfg.ini"), kOpening);
    EXPECT_THAT(dir.Names(), ElementsAre("Appcfg.ini"));
    EXPECT_EQ(dir.Mode("Appcfg.ini"), 0444u);
}

// Failures of single operations, through the fake.
class IniFileFakeTest : public ::testing::Test {
protected:
    IniFileFakeTest() { files.Put(kPath, kOpening); }

    const std::string kPath = "D:\\Tools\\System\\Appcfg.ini";
    FakeFiles files{{"D:\\Tools\\System"}};
};

TEST_F(IniFileFakeTest, BackupNamesAreBuiltFromTheFullPath) {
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
        files.Clock = {2024, 12, 31, 23, 59, 59, 999};
    }
    EXPECT_FALSE(files.Has(snapshot));
    EXPECT_EQ(files.BytesOf(kPath + ".20241231_235959_999"), kOpening);
}

TEST_F(IniFileFakeTest, ValuesOfSeveralSectionsAreWrittenInOneReadAndOneWrite) {
    IniFile ini(files, kPath, 2);
    const int reads = files.Reads;
    const int writes = files.Writes;
    ini.WriteValues({{"GLOBAL", "IsMDI", "0"}, {"TRBAR", "DOCKING", "1"}, {"TOOLBAR", "DOCKING", "0"}});
    EXPECT_EQ(files.Reads - reads, 1);
    EXPECT_EQ(files.Writes - writes, 1);
    EXPECT_TRUE(ini.Modified());
    EXPECT_EQ(files.BytesOf(kPath), "[GLOBAL]\r\nIsMDI=0\r\n; kept\r\n\r\n[TOOLBAR]\r\nDOCKING=0\r\n"
                                    "[TRBAR]\r\nDOCKING=1\r\n");
}

TEST_F(IniFileFakeTest, ABadValueAmongSeveralWritesNothing) {
    IniFile ini(files, kPath, 2);
    EXPECT_THROW(ini.WriteValues({{"GLOBAL", "IsMDI", "0"}, {"TOOLBAR", "DOCKING", "1\r\n[X]"}}),
                 IniSyntaxError);
    EXPECT_EQ(files.BytesOf(kPath), kOpening);
    EXPECT_FALSE(ini.Modified());
}

TEST_F(IniFileFakeTest, NoTempNameMeansNoSnapshotButTheFileStillWorks) {
    files.FailTempName = true;
    {
        IniFile ini(files, kPath, 2);
        EXPECT_FALSE(ini.SnapshotReady());
        EXPECT_EQ(ini.SnapshotFile(), "");
        ini.WriteString("GLOBAL", "IsMDI", "0");
        EXPECT_EQ(ini.ReadString("GLOBAL", "IsMDI", ""), "0");
        ini.Restore();
        EXPECT_TRUE(ini.Modified());
    }
    EXPECT_EQ(files.Files.size(), 1u);
}

TEST_F(IniFileFakeTest, AFailedSnapshotCopyIsDeletedAtReleaseAndNeverRestored) {
    files.FailCopy = true;
    std::string snapshot;
    {
        IniFile ini(files, kPath, 1);
        EXPECT_FALSE(ini.SnapshotReady());
        snapshot = ini.SnapshotFile();
        EXPECT_TRUE(files.Has(snapshot));
        files.FailCopy = false;
        ini.WriteString("GLOBAL", "IsMDI", "0");
        const std::string written = files.BytesOf(kPath);
        ini.Restore(); // the reserved file is empty: copying it would wipe the settings
        EXPECT_EQ(files.BytesOf(kPath), written);
        EXPECT_TRUE(ini.Modified());
    }
    EXPECT_FALSE(files.Has(snapshot));
    EXPECT_FALSE(files.Has(kPath + ".KSRBACKUP"));
}

TEST_F(IniFileFakeTest, AFailedRestoreKeepsModifiedAndTheBackup) {
    {
        IniFile ini(files, kPath, 1);
        ini.WriteString("GLOBAL", "IsMDI", "0");
        files.FailCopy = true;
        ini.Restore();
        EXPECT_TRUE(ini.Modified());
    }
    EXPECT_EQ(files.BytesOf(kPath + ".KSRBACKUP"), kOpening);
}

TEST_F(IniFileFakeTest, AFailedMoveOrDeleteAtReleaseLeavesTheSnapshotAndRaisesNothing) {
    std::string moved, deleted;
    {
        IniFile ini(files, kPath, 1);
        moved = ini.SnapshotFile();
        ini.WriteString("GLOBAL", "IsMDI", "0");
        files.FailMove = true;
    }
    {
        IniFile ini(files, kPath, 1);
        deleted = ini.SnapshotFile();
        files.FailDelete = true;
    }
    EXPECT_TRUE(files.Has(moved));
    EXPECT_TRUE(files.Has(deleted));
    EXPECT_FALSE(files.Has(kPath + ".KSRBACKUP"));
}

TEST_F(IniFileFakeTest, EveryWriteMarksModifiedOnlyWhenItSucceeded) {
    const LocalDateTime t{2007, 4, 13, 1, 2, 3, 4};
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
        files.FailWrite = FileError::SharingViolation;
        IniFile ini(files, kPath, 0);
        EXPECT_THROW(writes[i](ini), IniWriteError) << i;
        EXPECT_FALSE(ini.Modified()) << i;
        files.FailWrite = FileError::None;
        writes[i](ini);
        EXPECT_TRUE(ini.Modified()) << i;
        ini.Restore();
        EXPECT_THROW(ini.WriteString("S", "K", "bad\r\n"), IniSyntaxError);
        EXPECT_FALSE(ini.Modified()) << i;
    }
}

} // namespace
} // namespace ksr
