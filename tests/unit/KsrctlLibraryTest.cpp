// ksrctl's scheme library on a real installation in a temporary folder:
// copy, rename and delete (a backup, never destroyed), import (a damaged
// file makes nothing), export, diff and its patch, and apply.
#include "FilePortTempFolder.h"
#include "posix/KsrctlPosix.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace ksr {
namespace {

using test::TempFolder;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs library commands through ctl::RunUtf8 on real files and checks both the result and what is
// left in the folders. The fixture creates a tool folder whose active scheme is Default.CLR; its
// Run adds the journal option to the commands that need it and collects exit code and output.
// Within a test the steps build on each other, so a later command works on the files an earlier
// one left, and ASSERT stops the test where going on would make no sense.
struct Result {
    int Code;
    std::string Out;
    std::string Err;
};

// COLOR002 holds -1, which is no colour. It must come through copy, export and apply byte for
// byte, as must the CRLF line ends.
const std::string kDefault = "[COLORS]\r\nCOLOR000=0,0,0\r\nCOLOR001=10,10,10\r\nCOLOR002=-1\r\n";

class KsrctlLibraryTest : public ::testing::Test {
protected:
    KsrctlLibraryTest() {
        std::filesystem::create_directories(dir.Path("Tool/System"));
        std::filesystem::create_directories(dir.Path("Tool/Color"));
        dir.Write("Tool/System/Sys.ini", "[INFO]\r\nTitle=T\r\n");
        dir.Write("Tool/System/Appcfg.ini", "[GLOBAL]\r\nCOLOR=Color\\Default.CLR\r\n");
        dir.Write("Tool/Color/Default.CLR", kDefault);
        tool = dir.Path("Tool");
    }
    // Commands that change the tool's files keep their journal in the
    // test's folder.
    Result Run(std::vector<std::string> args) const {
        // Keep this in step with the commands that accept --journal: it is refused as a usage
        // error by commands that do not use it, such as backups list. diff, export and list run
        // without it here.
        const std::set<std::string> writing = {"copy", "rename", "delete", "import", "apply"};
        // The size is tested first, since args[1] does not exist for a command of one word.
        if (args.size() > 1 && args[0] == "scheme" && writing.count(args[1]) != 0) {
            args.push_back("--journal");
            args.push_back(dir.Path());
        }
        std::ostringstream out;
        std::ostringstream err;
        const int code = ctl::RunUtf8(args, out, err);
        return {code, out.str(), err.str()};
    }
    // Every name in the scheme folder, not just the .CLR files, so a leftover temporary file shows
    // up in a comparison too.
    std::set<std::string> Schemes() const { return dir.Names("Tool/Color"); }

    TempFolder dir;
    std::string tool;
};

TEST_F(KsrctlLibraryTest, CopyRenameAndDeleteKeepEveryContent) {
    // The source is found whatever its letter case, and the new name is given the extension .CLR.
    Result r = Run({"scheme", "copy", tool, "default.clr", "Night"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(dir.Read("Tool/Color/Night.CLR"), kDefault);
    // "night" clashes with Night.CLR because names are compared without regard to case, even on a
    // file system that would keep both.
    EXPECT_EQ(Run({"scheme", "copy", tool, "Default.CLR", "night"}).Code, 1); // exists
    // CON is a reserved device name on Windows, and a slash would lead out of the scheme folder;
    // both are refused on this platform as well.
    EXPECT_EQ(Run({"scheme", "copy", tool, "Default.CLR", "CON"}).Code, 1);
    EXPECT_EQ(Run({"scheme", "copy", tool, "Default.CLR", "a/b"}).Code, 1);

    r = Run({"scheme", "rename", tool, "Night.CLR", "Day"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_FALSE(dir.Exists("Tool/Color/Night.CLR"));
    EXPECT_EQ(dir.Read("Tool/Color/Day.CLR"), kDefault);
    // The active scheme is the tool's: neither renamed nor deleted.
    r = Run({"scheme", "rename", tool, "Default.CLR", "Other"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_THAT(r.Err, HasSubstr("scheme use"));
    EXPECT_EQ(Run({"scheme", "delete", tool, "Default.CLR"}).Code, 1);

    r = Run({"scheme", "delete", tool, "Day.CLR"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_FALSE(dir.Exists("Tool/Color/Day.CLR"));
    // The backups are found by the path of the deleted scheme, although that file no longer
    // exists.
    const Result backups = Run({"backups", "list", dir.Path("Tool/Color/Day.CLR")});
    EXPECT_THAT(backups.Out, HasSubstr(dir.Path("Tool/Color/Day.CLR.")));
    // Nothing of the runs is left to recover, and no snapshot stays.
    EXPECT_FALSE(dir.Exists("KSR.journal"));
    for (const std::string& name : Schemes()) {
        // rfind with position 0 matches at the start only: KSR1.tmp would give 0 and fail, while
        // Default.CLR gives npos.
        EXPECT_NE(name.rfind("KSR", 0), 0u) << name;
    }
}

TEST_F(KsrctlLibraryTest, ADamagedImportMakesNothingAndAGoodOneComesInUnderAFreeName) {
    dir.Write("broken.CLR", "[COLORS]\r\nCOLOR000=-1\r\n");
    const std::set<std::string> before = Schemes();
    Result r = Run({"scheme", "import", tool, dir.Path("broken.CLR")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(Schemes(), before);

    // Same file name as the active scheme but other content. The import must take the free name
    // "Default (2).CLR" and leave the existing file alone.
    dir.Write("Default.CLR", "[COLORS]\r\nCOLOR000=1,2,3\r\n");
    r = Run({"scheme", "import", tool, dir.Path("Default.CLR")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(dir.Read("Tool/Color/Default (2).CLR"), "[COLORS]\r\nCOLOR000=1,2,3\r\n");
    EXPECT_EQ(dir.Read("Tool/Color/Default.CLR"), kDefault);
}

TEST_F(KsrctlLibraryTest, APatchTakenFromAChangedSchemeGivesItsColoursToAFreshOne) {
    dir.Write("Tool/Color/Mine.CLR",
              "[COLORS]\r\nCOLOR000=0,0,0\r\nCOLOR001=200,100,50\r\nCOLOR002=-1\r\n");
    Result r = Run({"scheme", "diff", tool, "Default.CLR", "Mine.CLR"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    // One line for each key that differs: key, value in the first scheme, value in the second.
    // COLOR000 and COLOR002 are equal and stay out.
    EXPECT_EQ(r.Out, "COLOR001\t10,10,10\t200,100,50\n");
    EXPECT_EQ(Run({"scheme", "diff", tool, "Default.CLR", "Default.CLR"}).Out, "");

    r = Run({"scheme", "diff", tool, "Default.CLR", "Mine.CLR", "--patch"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    // The output is saved just as printed, so what diff --patch writes must be readable by apply.
    dir.Write("mine.patch", r.Out);
    // The tool updated: a fresh Default.CLR, which the patch brings back.
    dir.Write("Tool/Color/Default.CLR", kDefault);
    r = Run({"scheme", "apply", tool, "Default.CLR", dir.Path("mine.patch")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(Run({"scheme", "diff", tool, "Default.CLR", "Mine.CLR"}).Out, "");
    // With a backup of what it replaced.
    EXPECT_THAT(Run({"backups", "list", dir.Path("Tool/Color/Default.CLR")}).Out,
                HasSubstr("Default.CLR."));
}

TEST_F(KsrctlLibraryTest, ApplyStopsAtALineThatIsNoColourAndSkipsKeysTheSchemeLacks) {
    dir.Write("bad.patch", "COLOR001=1,2,3\r\nCOLOR000=black\r\n");
    Result r = Run({"scheme", "apply", tool, "Default.CLR", dir.Path("bad.patch")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_THAT(r.Err, HasSubstr(u8"2 行目"));
    EXPECT_EQ(dir.Read("Tool/Color/Default.CLR"), kDefault);

    // A patch may hold comment lines, use bare line feeds and go without a section header. The
    // scheme keeps its own CRLF, and COLOR099 is reported on standard error instead of being
    // added.
    dir.Write("more.patch", "; 新しい色\nCOLOR001=1,2,3\nCOLOR099=4,5,6\n");
    r = Run({"scheme", "apply", tool, "Default.CLR", dir.Path("more.patch")});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_THAT(r.Err, HasSubstr("COLOR099"));
    EXPECT_EQ(dir.Read("Tool/Color/Default.CLR"),
              "[COLORS]\r\nCOLOR000=0,0,0\r\nCOLOR001=1,2,3\r\nCOLOR002=-1\r\n");
}

TEST_F(KsrctlLibraryTest, ExportWritesTheSchemeAndReplacesOnlyWhenTold) {
    Result r = Run({"scheme", "export", tool, "Default.CLR", dir.Path("out.CLR")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(dir.Read("out.CLR"), kDefault);
    // An existing target is a failure of the command, code 1, while --replace on a command that
    // does not know it, as with list below, is a usage error, code 2.
    EXPECT_EQ(Run({"scheme", "export", tool, "Default.CLR", dir.Path("out.CLR")}).Code, 1);
    EXPECT_EQ(Run({"scheme", "export", tool, "Default.CLR", dir.Path("out.CLR"), "--replace"}).Code,
              0);
    EXPECT_EQ(Run({"scheme", "list", tool, "--replace"}).Code, 2);
}

} // namespace
} // namespace ksr
