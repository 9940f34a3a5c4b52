// The POSIX file port against real files: it must refuse what Windows refuses
// (read-only files, missing folders) even though the tests run as root, and
// read '\' paths as Windows does.
#include "FilePortNames.h"
#include "FilePortTempFolder.h"
#include "os/posix/PosixFiles.h"
#include "os/Wildcard.h"

#include <ctime>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ksr {
namespace {

using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class PosixFilesTest : public ::testing::Test {
protected:
    TempFolder dir;
    PosixFiles files;
};

TEST_F(PosixFilesTest, FileExistsCountsFilesOnly) {
    dir.Write("a.ini", "x");
    std::filesystem::create_directory(dir.Path("sub"));
    EXPECT_TRUE(files.FileExists(dir.Path("a.ini")));
    EXPECT_FALSE(files.FileExists(dir.Path("sub")));
    EXPECT_FALSE(files.FileExists(dir.Path("missing.ini")));
    EXPECT_TRUE(files.DirectoryExists(dir.Path("sub")));
    EXPECT_FALSE(files.DirectoryExists(dir.Path("a.ini")));
}

TEST_F(PosixFilesTest, TempFileIsReservedEmptyInTheFolderWithGetTempFileNameForm) {
    const auto first = files.CreateTempFile(dir.Path(), "KSR");
    const auto second = files.CreateTempFile(dir.Path(), "KSR");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    for (const std::string& path : {*first, *second}) {
        const std::string name = path.substr(dir.Path().size() + 1);
        EXPECT_EQ(path, dir.Path(name));
        EXPECT_TRUE(test::IsTempName(name, "KSR")) << name;
        EXPECT_TRUE(dir.Exists(name));
        EXPECT_EQ(dir.Read(name), "");
    }
}

TEST_F(PosixFilesTest, TempFileKeepsThreeCharactersOfThePrefixAndTheCallersDelimiter) {
    const auto name = files.CreateTempFile(dir.Path() + "\\", "ABCDEF");
    ASSERT_TRUE(name);
    ASSERT_EQ(name->substr(0, dir.Path().size() + 1), dir.Path() + "\\");
    EXPECT_TRUE(test::IsTempName(name->substr(dir.Path().size() + 1), "ABC")) << *name;
    EXPECT_EQ(dir.Names().size(), 1u);
}

TEST_F(PosixFilesTest, TempFileFailsForAMissingFolder) {
    EXPECT_FALSE(files.CreateTempFile(dir.Path("missing"), "KSR"));
    dir.Write("file", "");
    EXPECT_FALSE(files.CreateTempFile(dir.Path("file"), "KSR"));
}

TEST_F(PosixFilesTest, CopyOverwritesAndCarriesTheReadOnlyMode) {
    dir.Write("from", "new bytes");
    dir.Write("to", "old and longer bytes");
    ASSERT_TRUE(files.CopyFile(dir.Path("from"), dir.Path("to")));
    EXPECT_EQ(dir.Read("to"), "new bytes");
    EXPECT_EQ(dir.Read("from"), "new bytes");

    dir.SetMode("from", 0444);
    ASSERT_TRUE(files.CopyFile(dir.Path("from"), dir.Path("copy")));
    EXPECT_EQ(dir.Mode("copy"), 0444u);
}

TEST_F(PosixFilesTest, CopyRefusesAReadOnlyTargetAndAMissingSource) {
    dir.Write("from", "new");
    dir.Write("to", "old");
    dir.SetMode("to", 0444);
    EXPECT_FALSE(files.CopyFile(dir.Path("from"), dir.Path("to")));
    EXPECT_EQ(dir.Read("to"), "old");
    EXPECT_FALSE(files.CopyFile(dir.Path("missing"), dir.Path("other")));
    EXPECT_FALSE(dir.Exists("other"));
}

TEST_F(PosixFilesTest, MoveReplacesButNotAReadOnlyTarget) {
    dir.Write("from", "new");
    dir.Write("to", "old");
    ASSERT_TRUE(files.MoveFileReplace(dir.Path("from"), dir.Path("to")));
    EXPECT_EQ(dir.Read("to"), "new");
    EXPECT_FALSE(dir.Exists("from"));

    dir.Write("from", "newer");
    dir.SetMode("to", 0444);
    EXPECT_FALSE(files.MoveFileReplace(dir.Path("from"), dir.Path("to")));
    EXPECT_EQ(dir.Read("to"), "new");
    EXPECT_TRUE(dir.Exists("from"));
}

TEST_F(PosixFilesTest, DeleteRefusesReadOnlyFilesAndFolders) {
    dir.Write("a", "");
    dir.Write("ro", "");
    dir.SetMode("ro", 0444);
    std::filesystem::create_directory(dir.Path("sub"));
    EXPECT_TRUE(files.DeleteFile(dir.Path("a")));
    EXPECT_FALSE(dir.Exists("a"));
    EXPECT_FALSE(files.DeleteFile(dir.Path("a")));
    EXPECT_FALSE(files.DeleteFile(dir.Path("ro")));
    EXPECT_FALSE(files.DeleteFile(dir.Path("sub")));
    EXPECT_TRUE(dir.Exists("ro"));
    EXPECT_TRUE(dir.Exists("sub"));
}

TEST_F(PosixFilesTest, ClearReadOnlyGivesTheOwnerTheWriteBit) {
    dir.Write("ro", "");
    dir.SetMode("ro", 0444);
    EXPECT_TRUE(files.ClearReadOnly(dir.Path("ro")));
    EXPECT_EQ(dir.Mode("ro"), 0644u);
    EXPECT_TRUE(files.DeleteFile(dir.Path("ro")));
    EXPECT_FALSE(files.ClearReadOnly(dir.Path("ro")));
}

TEST_F(PosixFilesTest, ReadTellsAMissingFileFromAMissingFolder) {
    dir.Write("a.ini", std::string("A\0B\r\n", 5));
    std::filesystem::create_directory(dir.Path("sub"));
    const FileRead ok = files.ReadWholeFile(dir.Path("a.ini"));
    EXPECT_EQ(ok.Error, FileError::None);
    EXPECT_EQ(ok.Bytes, std::string("A\0B\r\n", 5));
    EXPECT_EQ(files.ReadWholeFile(dir.Path("b.ini")).Error, FileError::NotFound);
    EXPECT_EQ(files.ReadWholeFile(dir.Path("none/b.ini")).Error, FileError::PathNotFound);
    EXPECT_EQ(files.ReadWholeFile(dir.Path("sub")).Error, FileError::AccessDenied);
}

TEST_F(PosixFilesTest, WriteCreatesAndReplacesLeavingNothingElseBehind) {
    ASSERT_EQ(files.WriteWholeFile(dir.Path("a.ini"), "first"), FileError::None);
    EXPECT_EQ(dir.Read("a.ini"), "first");
    ASSERT_EQ(files.WriteWholeFile(dir.Path("a.ini"), "2nd"), FileError::None);
    EXPECT_EQ(dir.Read("a.ini"), "2nd");
    EXPECT_THAT(dir.Names(), ElementsAre("a.ini"));
}

TEST_F(PosixFilesTest, WriteKeepsTheModeOfTheFileItReplaces) {
    dir.Write("a.ini", "old");
    dir.SetMode("a.ini", 0640);
    ASSERT_EQ(files.WriteWholeFile(dir.Path("a.ini"), "new"), FileError::None);
    EXPECT_EQ(dir.Mode("a.ini"), 0640u);
}

TEST_F(PosixFilesTest, WriteRefusesReadOnlyFilesFoldersAndMissingFolders) {
    dir.Write("ro.ini", "old");
    dir.SetMode("ro.ini", 0444);
    std::filesystem::create_directory(dir.Path("sub"));
    EXPECT_EQ(files.WriteWholeFile(dir.Path("ro.ini"), "new"), FileError::AccessDenied);
    EXPECT_EQ(dir.Read("ro.ini"), "old");
    EXPECT_EQ(files.WriteWholeFile(dir.Path("sub"), "new"), FileError::AccessDenied);
    EXPECT_EQ(files.WriteWholeFile(dir.Path("none/a.ini"), "new"), FileError::PathNotFound);
    EXPECT_THAT(dir.Names(), UnorderedElementsAre("ro.ini", "sub"));
}

TEST(PosixPathTest, BackslashesBecomeSlashesButNotInsideDoubleByteCharacters) {
    struct Case {
        std::string In, Out;
    };
    // 表 is 95 5C and ソ is 83 5C in code page 932.
    const Case cases[] = {
        {"a\\b\\c.ini", "a/b/c.ini"},
        {"/tmp/x/a.ini", "/tmp/x/a.ini"},
        {"C:\\表\\ソ.ini", "C:/表/ソ.ini"},
        {"表\\", "表/"},
        {"\x95", "\x95"}, // a lone lead byte at the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PosixPath(c.In), c.Out) << c.In;
    }
}

TEST_F(PosixFilesTest, BackslashPathsWithA5CTrailByteReachTheRightFile) {
    const std::string folder = dir.Path() + "\\表";
    ASSERT_TRUE(std::filesystem::create_directory(dir.Path("表")));
    ASSERT_EQ(files.WriteWholeFile(folder + "\\ソ.ini", "x"), FileError::None);
    EXPECT_EQ(dir.Read("表/ソ.ini"), "x");
    EXPECT_TRUE(files.FileExists(folder + "\\ソ.ini"));
    const auto temp = files.CreateTempFile(folder, "KSR");
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->substr(0, folder.size() + 1), folder + "\\");
    EXPECT_TRUE(files.FileExists(*temp));
}

TEST_F(PosixFilesTest, FindFilesListsEveryKindOfEntryThatMatchesWithoutRegardToCase) {
    for (const char* name : {"A.CLR", "b.clr", "notes.txt", "c.CLRX"}) {
        dir.Write(name, "");
    }
    std::filesystem::create_directory(dir.Path("X.CLR"));
    EXPECT_THAT(files.FindFiles(dir.Path("*.CLR")),
                UnorderedElementsAre("A.CLR", "b.clr", "X.CLR"));
    EXPECT_THAT(files.FindFiles(dir.Path() + "\\*.clr"),
                UnorderedElementsAre("A.CLR", "b.clr", "X.CLR"));
    EXPECT_THAT(files.FindFiles(dir.Path("none/*.CLR")), ElementsAre());
    EXPECT_THAT(files.FindFiles(dir.Path("*.ini")), ElementsAre());
}

TEST_F(PosixFilesTest, FindFilesKeepsTheFileSystemsOrder) {
    for (int i = 0; i < 40; ++i) {
        dir.Write("s" + std::to_string(i * 7919 % 97) + ".CLR", "");
    }
    std::vector<std::string> systemOrder;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        systemOrder.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files.FindFiles(dir.Path("*.CLR")), systemOrder);
}

TEST(WildcardTest, MatchesAsTheWindowsDirectorySearchDoes) {
    struct Case {
        const char* Name;
        const char* Pattern;
        bool Match;
    };
    const Case cases[] = {
        {"Default.CLR", "*.CLR", true},
        {"default.clr", "*.CLR", true},
        {"Default.CLRX", "*.CLR", false},
        {"a.b.CLR", "*.CLR", true},
        {"CLR", "*.CLR", false},
        {"x", "*.*", true},
        {"x", "x.*", true},
        {"x.ini", "x.*", true},
        {"ab.ini", "a?.ini", true},
        {"a.ini", "a?.ini", true}, // '?' may stand for nothing before a '.'
        {"abc.ini", "a?.ini", false},
        {"表.CLR", "?.CLR", true}, // a double-byte character is one character
        {"ｱ.CLR", "?.CLR", true},
        {"表.CLR", "\x95?.CLR", false},
        {"Ａ.CLR", "ａ.CLR", false}, // only ASCII letters fold
        {"CLRINFO.NetStockHighSpeed", "CLRINFO.*", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesFilePattern(c.Name, c.Pattern), c.Match) << c.Name << " ~ " << c.Pattern;
    }
}

TEST(PosixClockTest, NowIsTheLocalCalendarDateWithOneBasedMonths) {
    const std::time_t before = std::time(nullptr);
    const LocalDateTime now = PosixFiles().Now();
    std::tm local{};
    ::localtime_r(&before, &local);
    EXPECT_EQ(now.Year, local.tm_year + 1900);
    EXPECT_EQ(now.Month, local.tm_mon + 1);
    EXPECT_EQ(now.Day, local.tm_mday);
    EXPECT_GE(now.Millisecond, 0);
    EXPECT_LE(now.Millisecond, 999);
}

} // namespace
} // namespace ksr
