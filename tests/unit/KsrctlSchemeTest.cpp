// ksrctl's scheme commands on a real installation in a temporary folder:
// the catalogue with the active scheme marked, the entries as the colour
// group shows them, and choosing the active scheme in each edition's form.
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
using ::testing::UnorderedElementsAre;

// What one run of the tool gives back. Checks that expect success stream Err into their failure
// text, so a run that fails says why.
struct Result {
    int Code;
    std::string Out;
    std::string Err;
};

class KsrctlSchemeTest : public ::testing::Test {
protected:
    // An installation of `edition` under the folder; returns its folder.
    std::string Install(const std::string& edition, const std::string& color) {
        // Zavaz-Ozi holds System and Color in its own folder; any other name gets a Module folder
        // in between. "VadazAdazeDovuvo" thus gives VadazAdazeDovuvo/Module/System/Sys.ini, and
        // the folder returned is the one that directly holds System.
        const bool tradePro = edition == "Zavaz-Ozi";
        const std::string tool = edition + (tradePro ? "" : "/Module");
        std::filesystem::create_directories(dir.Path(tool + "/System"));
        std::filesystem::create_directories(dir.Path(tool + "/Color"));
        dir.Write(tool + "/System/Sys.ini", "[INFO]\r\nTitle=T\r\n");
        // `color` is stored as given, so a test can start from either form, "Color\B.CLR" or the
        // bare "B".
        dir.Write(tool + "/System/Appcfg.ini", "[GLOBAL]\r\nCOLOR=" + color + "\r\n");
        // One good colour, one key that is no COLOR entry and one COLOR entry whose value is no
        // colour. The show test depends on all three.
        dir.Write(tool + "/Color/A.CLR",
                  "[COLORS]\r\nCOLOR000=255,0,0\r\nNAME=x\r\nCOLOR001=junk\r\n");
        dir.Write(tool + "/Color/B.CLR", "[COLORS]\r\nCOLOR000=1,2,3\r\n");
        // A file in Color that is no scheme: listing must skip it and "use" must refuse it.
        dir.Write(tool + "/Color/notes.txt", "x");
        return dir.Path(tool);
    }
    Result Run(std::vector<std::string> args) const {
        std::ostringstream out;
        std::ostringstream err;
        const int code = ctl::RunUtf8(args, out, err);
        return {code, out.str(), err.str()};
    }
    // getline drops each "\n" and yields no empty line after the last one, so "a\nb\n" gives two
    // lines and an empty text gives none.
    std::vector<std::string> Lines(const std::string& text) const {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    TempFolder dir;
};

TEST_F(KsrctlSchemeTest, ListMarksTheActiveScheme) {
    const std::string tool = Install("VadazAdazeDovuvo", "Color\\B.CLR");
    const Result r = Run({"scheme", "list", tool});
    EXPECT_EQ(r.Code, 0) << r.Err;
    // The matcher wants exactly these two lines in either order, so a line for notes.txt would
    // fail it.
    EXPECT_THAT(Lines(r.Out), UnorderedElementsAre("  A.CLR", "* B.CLR"));
    EXPECT_EQ(Run({"scheme", "list", dir.Path("nothing")}).Code, 1);
}

TEST_F(KsrctlSchemeTest, ShowGivesEveryEntryAsTheColourGroupDoes) {
    const std::string tool = Install("NetStockHighSpeed", "Color\\A.CLR");
    const Result r = Run({"scheme", "show", tool});
    EXPECT_EQ(r.Code, 0) << r.Err;
    // Here the order counts. NAME=x has no line of its own, 255,0,0 gains its hexadecimal form,
    // and "junk" is shown as stored, without one, and marked as not changeable.
    EXPECT_THAT(Lines(r.Out),
                ::testing::ElementsAre(u8"COLOR000\tCOLOR000\t255,0,0 (#FF0000)\t変更可",
                                       u8"COLOR001\tCOLOR001\tjunk\t変更不可"));
    EXPECT_EQ(Run({"scheme", "show", tool, "C.CLR"}).Code, 1);
}

TEST_F(KsrctlSchemeTest, UseWritesColorInTheEditionsFormWithABackup) {
    struct Case {
        const char* Edition;
        const char* Written;
    } cases[] = {{"VadazAdazeDovuvo", "Color\\B.CLR"}, {"Zavaz-Ozi", "B"}};
    for (const Case& c : cases) {
        // Both editions start from the "Color\" form, so the bare "B" expected of Zavaz-Ozi cannot
        // come from copying the shape of the old value.
        const std::string tool = Install(c.Edition, "Color\\A.CLR");
        // The name is typed in lower case, while the value expected afterwards has the spelling of
        // the file on disk, B.CLR.
        const Result r = Run({"scheme", "use", tool, "b.clr"});
        EXPECT_EQ(r.Code, 0) << r.Err;
        EXPECT_EQ(dir.Read(std::string(c.Edition) +
                           (std::string(c.Edition) == "Zavaz-Ozi" ? "" : "/Module") +
                           "/System/Appcfg.ini"),
                  std::string("[GLOBAL]\r\nCOLOR=") + c.Written + "\r\n");
        // notes.txt does exist in Color; it is still reported as a missing scheme file, with exit
        // code 1 and not the 2 of a usage error.
        const Result missing = Run({"scheme", "use", tool, "notes.txt"});
        EXPECT_EQ(missing.Code, 1);
        EXPECT_THAT(missing.Err, HasSubstr(u8"配色ファイルがありません"));
    }
}

// TOOLFOLDER is the folder KSR asks for (the product folder, whose Module
// folder holds the installation; Zavaz-Ozi's own folder), or the
// installation folder itself.
TEST_F(KsrctlSchemeTest, TheToolFolderIsTheOneKsrAsksForOrTheInstallationItself) {
    Install("VadazAdazeDovuvo", "Color\\B.CLR");
    Install("Zavaz-Ozi", "B");
    // This folder exists but has no Sys.ini in either place, so the error has to name both places
    // that were tried.
    std::filesystem::create_directories(dir.Path("Empty"));
    struct Case {
        const char* Folder;
        int Code;
    } cases[] = {
        {"VadazAdazeDovuvo", 0},
        {"VadazAdazeDovuvo/", 0},
        {"VadazAdazeDovuvo/Module", 0},
        {"Zavaz-Ozi", 0},
        {"Empty", 1},
    };
    for (const Case& c : cases) {
        const Result r = Run({"scheme", "list", dir.Path(c.Folder)});
        EXPECT_EQ(r.Code, c.Code) << c.Folder << r.Err;
        if (c.Code == 0) {
            // For Zavaz-Ozi the stored value is the bare "B", which must still mark B.CLR as
            // active.
            EXPECT_THAT(Lines(r.Out), UnorderedElementsAre("  A.CLR", "* B.CLR")) << c.Folder;
        } else {
            EXPECT_THAT(r.Err,
                        HasSubstr(u8"System\\Sys.ini も Module\\System\\Sys.ini もありません"));
        }
    }
    // The edition comes from the installation found, whichever folder was named.
    ASSERT_EQ(Run({"scheme", "use", dir.Path("VadazAdazeDovuvo"), "A.CLR"}).Code, 0);
    EXPECT_EQ(dir.Read("VadazAdazeDovuvo/Module/System/Appcfg.ini"),
              "[GLOBAL]\r\nCOLOR=Color\\A.CLR\r\n");
}

} // namespace
} // namespace ksr
