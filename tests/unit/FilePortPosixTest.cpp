// The POSIX file port: the contract every port shares (tests/contract), and
// what only POSIX has: '\\' paths read as Windows reads them, double-byte
// aware, and refusals that come from the system (another user's file, a
// device behind a link) even though the tests run as root.
#include "FilePortContract.h"
#include "FilePortTempFolder.h"
#include "os/posix/PosixFiles.h"
#include "os/Wildcard.h"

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

class PosixHarness : public test::FilePortHarness {
public:
    FilePort& Files() override { return files_; }
    std::unique_ptr<FilePort> OtherFiles() override { return std::make_unique<PosixFiles>(); }

    std::string Dir() const override { return dir_.Path(); }
    std::string Path(const std::string& name) const override { return dir_.Path(name); }

    void Write(const std::string& name, const std::string& bytes) override {
        dir_.Write(name, bytes);
    }
    std::string Read(const std::string& name) const override { return dir_.Read(name); }
    bool Exists(const std::string& name) const override { return dir_.Exists(name); }
    void MakeFolder(const std::string& name) override {
        EXPECT_TRUE(std::filesystem::create_directory(Path(name))) << name;
    }
    void MakeSized(const std::string& name, std::uint64_t size) override {
        dir_.Write(name, "");
        EXPECT_EQ(::truncate(Path(name).c_str(), static_cast<off_t>(size)), 0) << name;
    }
    void SetReadOnly(const std::string& name) override {
        dir_.SetMode(name, dir_.Mode(name) & ~0222u);
    }
    bool IsReadOnly(const std::string& name) const override {
        return (dir_.Mode(name) & S_IWUSR) == 0;
    }
    // A mode no umask gives: read for others but not for the group.
    void Mark(const std::string& name) override { dir_.SetMode(name, 0604); }
    bool IsMarked(const std::string& name) const override { return dir_.Mode(name) == 0604; }
    bool MakeLink(const std::string& name, const std::string& target, bool absolute) override {
        const std::string held = absolute ? Path(target) : target;
        return ::symlink(held.c_str(), Path(name).c_str()) == 0;
    }
    bool IsLink(const std::string& name) const override {
        struct stat st {};
        return ::lstat(Path(name).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }
    bool MakePipe(const std::string& name) override {
        return ::mkfifo(Path(name).c_str(), 0644) == 0;
    }
    std::vector<std::string> Listing(const std::string& folder = "") const override {
        std::vector<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(folder.empty() ? Dir() : Path(folder))) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
    std::vector<std::string> SameFilePaths(const std::string&) const override { return {}; }
    bool FollowsDanglingLinks() const override { return true; }
    bool TempDigitsInAnyCase() const override { return false; }

private:
    TempFolder dir_;
    PosixFiles files_;
};

std::unique_ptr<test::FilePortHarness> MakePosixHarness() {
    return std::make_unique<PosixHarness>();
}

} // namespace

namespace test {
INSTANTIATE_TEST_SUITE_P(Posix, FilePortContract, ::testing::Values(&MakePosixHarness));
} // namespace test

namespace {

class PosixFilesTest : public ::testing::Test {
protected:
    TempFolder dir;
    PosixFiles files;
};

// Kept out of the contract: under Wine the link could only point at the
// machine's own /dev/null, which a Win32 port that got this wrong would replace.
TEST_F(PosixFilesTest, WritesNeverReplaceASpecialFileThroughALink) {
    ASSERT_EQ(::symlink("/dev/null", dir.Path("Appcfg.ini").c_str()), 0);
    EXPECT_EQ(files.WriteWholeFile(dir.Path("Appcfg.ini"), "x"), FileError::AccessDenied);
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    struct stat link {};
    ASSERT_EQ(::lstat(dir.Path("Appcfg.ini").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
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

// Windows also matches a pattern against 8.3 short names, so "*.CLR" finds
// "c.CLRX" (short name C~1.CLR) there; this port matches the names as they are.
TEST_F(PosixFilesTest, FindFilesMatchesTheNamesThemselves) {
    for (const char* name : {"A.CLR", "c.CLRX", "d.CL"}) {
        dir.Write(name, "");
    }
    EXPECT_THAT(files.FindFiles(dir.Path("*.CLR")), ElementsAre("A.CLR"));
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

} // namespace
} // namespace ksr
