// The POSIX file port against real files: it must refuse what Windows refuses
// (read-only files, missing folders) even though the tests run as root, and
// read '\' paths as Windows does.
#include "FilePortNames.h"
#include "FilePortTempFolder.h"
#include "os/posix/PosixFiles.h"
#include "os/Wildcard.h"

#include <ctime>
#include <functional>
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ksr {
namespace {

using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class PosixFilesTest : public ::testing::Test {
protected:
    bool IsLink(const std::string& name) const {
        struct stat st {};
        return ::lstat(dir.Path(name).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }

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

TEST_F(PosixFilesTest, WriteThroughALinkChangesTheFileItNamesAndKeepsTheLink) {
    struct Case {
        const char* Name;
        const char* Link;                                       // the path written, a link
        const char* Target;                                     // the file that must change
        std::vector<std::pair<std::string, std::string>> Links; // link, what it holds
    };
    const Case cases[] = {
        {"relative, same folder", "Appcfg.ini", "real.ini", {{"Appcfg.ini", "real.ini"}}},
        {"into another folder", "Appcfg.ini", "other/real.ini", {{"Appcfg.ini", "other/real.ini"}}},
        {"chain of two",
         "Appcfg.ini",
         "other/real.ini",
         {{"Appcfg.ini", "mid.ini"}, {"mid.ini", "other/real.ini"}}},
        {"absolute", "Appcfg.ini", "other/real.ini", {{"Appcfg.ini", "@/other/real.ini"}}},
    };
    for (const Case& c : cases) {
        TempFolder fresh;
        std::filesystem::create_directory(fresh.Path("other"));
        fresh.Write(c.Target, "old");
        fresh.SetMode(c.Target, 0640);
        for (const auto& [link, held] : c.Links) {
            const std::string to = held[0] == '@' ? fresh.Path() + held.substr(1) : held;
            ASSERT_EQ(::symlink(to.c_str(), fresh.Path(link).c_str()), 0) << c.Name;
        }
        ASSERT_EQ(files.WriteWholeFile(fresh.Path(c.Link), "new"), FileError::None) << c.Name;
        EXPECT_EQ(fresh.Read(c.Target), "new") << c.Name;
        EXPECT_EQ(fresh.Mode(c.Target), 0640u) << c.Name;
        struct stat st {};
        ASSERT_EQ(::lstat(fresh.Path(c.Link).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.Name;
        EXPECT_EQ(fresh.Read(c.Link), "new") << c.Name;
        // No temporary file left in either folder.
        std::set<std::string> expected = {"other", "other/real.ini"};
        for (const auto& link : c.Links) {
            expected.insert(link.first);
        }
        expected.insert(c.Target);
        if (expected.count("real.ini") != 0) {
            expected.erase("other/real.ini");
        }
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(fresh.Path())) {
            names.insert(entry.path().lexically_relative(fresh.Path()).string());
        }
        EXPECT_EQ(names, expected) << c.Name;
    }
}

TEST_F(PosixFilesTest, WriteThroughADanglingLinkCreatesItsTarget) {
    ASSERT_EQ(::symlink("real.ini", dir.Path("Appcfg.ini").c_str()), 0);
    ASSERT_EQ(files.WriteWholeFile(dir.Path("Appcfg.ini"), "new"), FileError::None);
    EXPECT_TRUE(IsLink("Appcfg.ini"));
    EXPECT_EQ(dir.Read("real.ini"), "new");
}

TEST_F(PosixFilesTest, LinksThatGoRoundAreAnErrorNotAHang) {
    ASSERT_EQ(::symlink("b", dir.Path("a").c_str()), 0);
    ASSERT_EQ(::symlink("a", dir.Path("b").c_str()), 0);
    EXPECT_EQ(files.WriteWholeFile(dir.Path("a"), "x"), FileError::Other);
    EXPECT_THAT(dir.Names(), UnorderedElementsAre("a", "b"));
}

// What cannot be held in memory is refused before a byte of it is read, by
// reads, probes and copies alike, and a copy makes no target.
TEST_F(PosixFilesTest, ReadsAndCopiesRefuseHugeFilesAndSpecialFiles) {
    struct Case {
        const char* Name;
        std::function<void(const std::string&)> Make;
        ReadRefusal Refusal;
    };
    const Case cases[] = {
        {"over the limit (sparse)",
         [](const std::string& path) {
             std::ofstream(path) << "";
             ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kMaxFileBytes + 1)), 0);
         },
         ReadRefusal::TooLarge},
        {"link to /dev/zero",
         [](const std::string& path) { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); },
         ReadRefusal::NotAFile},
        {"pipe without a writer",
         [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         ReadRefusal::NotAFile},
    };
    for (const Case& c : cases) {
        TempFolder fresh;
        c.Make(fresh.Path("Appcfg.ini"));
        for (const FileRead& read : {files.ReadWholeFile(fresh.Path("Appcfg.ini")),
                                     files.ProbeRead(fresh.Path("Appcfg.ini"))}) {
            EXPECT_EQ(read.Error, FileError::Other) << c.Name;
            EXPECT_EQ(read.Refusal, c.Refusal) << c.Name;
            EXPECT_EQ(read.Bytes, "") << c.Name;
        }
        EXPECT_FALSE(files.CopyFile(fresh.Path("Appcfg.ini"), fresh.Path("copy"))) << c.Name;
        EXPECT_THAT(fresh.Names(), ElementsAre("Appcfg.ini")) << c.Name;
    }
}

TEST_F(PosixFilesTest, AFileAtTheLimitIsStillRead) {
    dir.Write("a.ini", "");
    ASSERT_EQ(::truncate(dir.Path("a.ini").c_str(), static_cast<off_t>(kMaxFileBytes)), 0);
    const FileRead read = files.ReadWholeFile(dir.Path("a.ini"));
    EXPECT_EQ(read.Error, FileError::None);
    EXPECT_EQ(read.Bytes.size(), kMaxFileBytes);
    EXPECT_TRUE(files.ProbeRead(dir.Path("a.ini")).Ok());
    EXPECT_EQ(files.ProbeRead(dir.Path("b.ini")).Error, FileError::NotFound);
}

TEST_F(PosixFilesTest, WritesNeverReplaceASpecialFileThroughALink) {
    ASSERT_EQ(::symlink("/dev/null", dir.Path("Appcfg.ini").c_str()), 0);
    EXPECT_EQ(files.WriteWholeFile(dir.Path("Appcfg.ini"), "x"), FileError::AccessDenied);
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_TRUE(IsLink("Appcfg.ini"));
}

// The system decides who may write: another user is refused a file that is
// not theirs, though its owner's write bit is set and the folder is open to
// all. Runs in a child that has become "nobody".
TEST_F(PosixFilesTest, AnotherUsersFileIsRefusedAsTheSystemRefusesIt) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr) {
        GTEST_SKIP() << "needs root and the user nobody to act as another user";
    }
    ::chmod(dir.Path().c_str(), 0777);
    dir.Write("Appcfg.ini", "old");
    dir.SetMode("Appcfg.ini", 0644);
    dir.Write("backup", "");
    dir.SetMode("backup", 0666);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        if (::setgroups(0, nullptr) != 0 ||
            ::setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) != 0 ||
            ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0) {
            ::_exit(100);
        }
        PosixFiles asNobody;
        failures +=
            asNobody.WriteWholeFile(dir.Path("Appcfg.ini"), "new") != FileError::AccessDenied;
        failures += asNobody.MoveFileReplace(dir.Path("backup"), dir.Path("Appcfg.ini"));
        failures += asNobody.CopyFile(dir.Path("backup"), dir.Path("Appcfg.ini"));
        // A file of their own they may write.
        failures += asNobody.WriteWholeFile(dir.Path("mine.ini"), "mine") != FileError::None;
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.Read("Appcfg.ini"), "old");
    struct stat st {};
    ASSERT_EQ(::stat(dir.Path("Appcfg.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(dir.Read("mine.ini"), "mine");
    EXPECT_THAT(dir.Names(), UnorderedElementsAre("Appcfg.ini", "backup", "mine.ini"));
}

// One holder at a time per file, whatever name reaches it; other files are
// not held up.
TEST_F(PosixFilesTest, TheUpdateLockKeepsOutAnotherHolderOfTheSameFileOnly) {
    dir.Write("real.ini", "");
    ASSERT_EQ(::symlink("real.ini", dir.Path("link.ini").c_str()), 0);
    PosixFiles other;
    auto held = files.LockForUpdate(dir.Path("real.ini"), 0);
    ASSERT_TRUE(held);
    EXPECT_FALSE(other.LockForUpdate(dir.Path("real.ini"), 30));
    EXPECT_FALSE(other.LockForUpdate(dir.Path("link.ini"), 0));
    EXPECT_FALSE(other.LockForUpdate(dir.Path() + "/./real.ini", 0));
    EXPECT_TRUE(other.LockForUpdate(dir.Path("missing.ini"), 0));
    held.reset();
    EXPECT_TRUE(other.LockForUpdate(dir.Path("link.ini"), 0));
    // Nothing is put beside the file.
    EXPECT_THAT(dir.Names(), UnorderedElementsAre("real.ini", "link.ini"));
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
