// ksrctl's colour commands on a fake installation: codes in every form, the
// simulated visions, the near-match find with its options, and the pairs of
// the description file judged on a scheme, with every refusal's exit code.
//
// Plain literals are code page 932 in this build (file bytes); u8 literals
// are what a UTF-8 terminal shows; u literals are typed arguments.
#include "colors/ColourDifference.h"
#include "colors/Readability.h"
#include "FilePortFake.h"
#include "Ksrctl.h"
#include "Terminal.h"

#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Builds an installation in memory, passes typed arguments through ctl::Run and compares the exit
// code, standard output and standard error with expected text. The fixture puts a tool folder, two
// schemes and a description file into its fake file port, and each test calls the fixture's Run,
// which returns the three results as one value. A test that needs another state changes the fake
// before its next Run. Where a colour distance is not written out, it comes from the colour
// library itself, so those checks cover selection, order and formatting rather than the formula.
constexpr const char* kTool = "C:\\Trade\\NetStockHighSpeed\\Module";
// The description file is looked for directly under this folder, so a change here must be made in
// kDescriptions too, or the contrast tests lose their pairs.
constexpr const char* kProgram = "C:\\KSR\\";
constexpr const char* kDescriptions = "C:\\KSR\\CLRINFO.NetStockHighSpeed";
// The same folder as kTool, in UTF-16 because typed arguments are UTF-16 while the fake's paths
// are narrow. If the two differ, the commands look in a folder the fixture did not fill.
constexpr const char16_t* kTool16 = u"C:\\Trade\\NetStockHighSpeed\\Module";

struct Result {
    // 0 when the command did its work, even if it found nothing or skipped some pairs; 1 when a
    // folder or file is missing or unsuitable; 2 when the arguments themselves are wrong.
    int Code;
    std::string Out;
    std::string Err;
};

// Splits at line feeds. The final line feed adds no empty entry, so "a\nb\n" gives two lines and
// an empty text gives none; a carriage return would stay in its line and fail the comparison.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Rounds to the nearest value, as printf does: 99.96 with one decimal gives "100.0". This suits
// colour differences; contrast ratios are shown differently near an edge, so their expected texts
// are written out.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Google Test makes a new fixture for each test, so a file put or erased by one test is not seen
// by the next.
class KsrctlColourTest : public ::testing::Test {
protected:
    FakeFiles Files{{"C:\\Trade\\NetStockHighSpeed\\Module", "C:\\KSR",
                     "C:\\Trade\\NetStockHighSpeed\\Module\\System",
                     "C:\\Trade\\NetStockHighSpeed\\Module\\Color"}};

    KsrctlColourTest() {
        const std::string tool = kTool;
        Files.Put(tool + "\\System\\Sys.ini", "[INFO]\r\nTitle=T\r\n");
        // Names the active scheme relative to the tool folder. Commands given no FILE therefore
        // work on Board.CLR.
        Files.Put(tool + "\\System\\Appcfg.ini", "[GLOBAL]\r\nCOLOR=Color\\Board.CLR\r\n");
        // The values are chosen for the tests. COLOR004, 005 and 007 are equal and 006 differs by
        // one step of red, which gives near a tie and a small distance; 000 with 001, 002 with 003
        // and 000 with 008 are the pairs contrast can judge.
        Files.Put(tool + "\\Color\\Board.CLR", "[COLORS]\r\n"
                                               "COLOR000=0,0,0\r\n"
                                               "COLOR001=119,119,119\r\n"
                                               "COLOR002=255,0,0\r\n"
                                               "COLOR003=0,160,0\r\n"
                                               "COLOR004=30,144,255\r\n"
                                               "COLOR005=30,144,255\r\n"
                                               "COLOR006=31,144,255\r\n"
                                               "COLOR007=30,144,255\r\n"
                                               "COLOR008=255,255,255\r\n");
        Files.Put(tool + "\\Color\\Other.CLR", "[COLORS]\r\nCOLOR000=30,150,255\r\n");
        // A plain literal, since these are file bytes. The leading "-" of COLOR005 marks an entry
        // that cannot be edited, which keeps it out of near and makes P003 impossible to judge.
        // P004 lacks its use and P007 has an unknown one, so both are unreadable lines; P006 reads
        // well but names a colour the scheme lacks.
        Files.Put(kDescriptions, "[COLORS]\r\n"
                                 "COLOR000=株価ボード背景\r\n"
                                 "COLOR005=-予約\r\n"
                                 "[PAIRS]\r\n"
                                 "P001=COLOR001,COLOR000,text\r\n"
                                 "P002=COLOR002,COLOR003,apart\r\n"
                                 "P003=COLOR005,COLOR000,text\r\n"
                                 "P004=COLOR001,COLOR000\r\n"
                                 "P005=COLOR000,COLOR008,apart\r\n"
                                 "P006=COLOR099,COLOR000,text\r\n"
                                 "P007=COLOR001,COLOR000,both\r\n");
    }
    // Each call has its own streams, so a result holds the text of one command alone, while Files
    // is shared by all the calls of a test.
    Result Run(std::vector<std::u16string> args) {
        std::ostringstream out;
        std::ostringstream err;
        ctl::Utf8Terminal terminal(out, err);
        const int code = ctl::Run(args, Files, terminal, kProgram);
        return {code, out.str(), err.str()};
    }
};

TEST_F(KsrctlColourTest, CodeGivesEveryFormOfAnyAcceptedCode) {
    // The third output form holds the bytes as 0x00BBGGRR, so red 1E, green 90, blue FF becomes
    // 0x00FF901E. In the short form each digit is doubled: #FA0 is FF, AA, 00.
    struct Case {
        const char16_t* Code;
        const char* Out;
    } cases[] = {
        {u"#1e90ff", "#1E90FF\n30,144,255\n0x00FF901E\n"},
        {u" rgb( 30, 144, 255 ) ", "#1E90FF\n30,144,255\n0x00FF901E\n"},
        {u"#FA0", "#FFAA00\n255,170,0\n0x0000AAFF\n"},
        {u"0,0,0", "#000000\n0,0,0\n0x00000000\n"},
    };
    for (const Case& c : cases) {
        const Result r = Run({u"colour", u"code", c.Code});
        EXPECT_EQ(r.Code, 0) << r.Err;
        EXPECT_EQ(r.Out, c.Out);
    }
    // The hexadecimal number that the command prints is not accepted back as input. Full-width
    // digits, a component above 255 and text after a complete code are refused as well, with
    // nothing on standard output.
    for (const char16_t* refused : {u"0x1E90FF", u"256,0,0", u"１,２,３", u"#1E90FF junk", u""}) {
        const Result r = Run({u"colour", u"code", refused});
        EXPECT_EQ(r.Code, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_THAT(r.Err, StartsWith(u8"ksrctl: 色として読めません: "));
    }
}

TEST_F(KsrctlColourTest, SimulateGivesTheColourEachVisionSees) {
    // The colours are typed in different forms to show that simulate reads the same codes as the
    // code command. White must come out unchanged.
    struct Case {
        const char16_t* Vision;
        const char16_t* Colour;
        const char* Out;
    } cases[] = {
        {u"protan", u"#FF0000", "109,95,0\n"},
        {u"deutan", u"0,255,0", "239,214,58\n"},
        {u"tritan", u"RGB(255,0,0)", "255,0,15\n"},
        {u"tritan", u"#FFF", "255,255,255\n"},
    };
    for (const Case& c : cases) {
        const Result r = Run({u"colour", u"simulate", c.Vision, c.Colour});
        EXPECT_EQ(r.Code, 0) << r.Err;
        EXPECT_EQ(r.Out, c.Out);
    }
    const Result normal = Run({u"colour", u"simulate", u"normal", u"#FFF"});
    EXPECT_EQ(normal.Code, 2);
    EXPECT_THAT(normal.Err, HasSubstr(u8"protan、deutan、tritan のどれか"));
    // Vision names are case-sensitive, and a hexadecimal code of four digits is no colour.
    EXPECT_EQ(Run({u"colour", u"simulate", u"Protan", u"#FFF"}).Code, 2);
    EXPECT_EQ(Run({u"colour", u"simulate", u"protan", u"#FFFF"}).Code, 2);
}

TEST_F(KsrctlColourTest, NearListsTheEntriesWithinTheDeltaNearestFirst) {
    // One step of red apart. The text is formatted as the command formats it, to two decimals.
    const std::string close = Fixed(ColourDifference(Rgb(30, 144, 255), Rgb(31, 144, 255)), 2);
    // COLOR005 cannot be edited; 004 and 007 tie and keep the file's order.
    Result r = Run({u"scheme", u"near", kTool16, u"#1E90FF"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_THAT(Lines(r.Out),
                ElementsAre("COLOR004\t30,144,255\t0.00", "COLOR007\t30,144,255\t0.00",
                            "COLOR006\t31,144,255\t" + close));
    r = Run({u"scheme", u"near", kTool16, u"30,144,255", u"--max", u"2"});
    EXPECT_THAT(Lines(r.Out),
                ElementsAre("COLOR004\t30,144,255\t0.00", "COLOR007\t30,144,255\t0.00"));
    // Options may stand before the folder as well as after it, with "=" or as a separate word. A
    // delta of 0 still admits exact matches, and --max then cuts the tie to the first in file
    // order.
    r = Run({u"scheme", u"near", u"--delta=0", kTool16, u"#1E90FF", u"--max=1"});
    EXPECT_THAT(Lines(r.Out), ElementsAre("COLOR004\t30,144,255\t0.00"));
    // A FILE between the folder and the colour.
    const std::string other = Fixed(ColourDifference(Rgb(30, 144, 255), Rgb(30, 150, 255)), 2);
    r = Run({u"scheme", u"near", kTool16, u"Other.CLR", u"#1E90FF"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_THAT(Lines(r.Out), ElementsAre("COLOR000\t30,150,255\t" + other));
    // Nothing near: nothing said, and no failure.
    r = Run({u"scheme", u"near", kTool16, u"#FF00FF", u"--delta", u"2.5"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "");
}

TEST_F(KsrctlColourTest, NearRefusesBadColoursAndOptionsAndMissingSchemes) {
    struct Case {
        std::vector<std::u16string> Args; // after "scheme near"
        int Code;
        const char* Said;
    } cases[] = {
        {{kTool16, u"blue"}, 2, u8"色として読めません: blue"},
        {{kTool16, u"#00F", u"--delta", u"-1"}, 2, u8"--delta は 0 以上の数です"},
        {{kTool16, u"#00F", u"--delta=1e3"}, 2, u8"--delta は 0 以上の数です"},
        {{kTool16, u"#00F", u"--delta=.5"}, 2, u8"--delta は 0 以上の数です"},
        {{kTool16, u"#00F", u"--delta=6,0"}, 2, u8"--delta は 0 以上の数です"},
        {{kTool16, u"#00F", u"--max", u"0"}, 2, u8"--max は 1 以上の整数です"},
        {{kTool16, u"#00F", u"--max", u"2.0"}, 2, u8"--max は 1 以上の整数です"},
        {{kTool16, u"#00F", u"--max", u"99999999999"}, 2, u8"--max は 1 以上の整数です"},
        {{kTool16, u"#00F", u"--max"}, 2, u8"--max に値がありません"},
        {{kTool16}, 2, u8"引数が足りません"},
        {{kTool16, u"A.CLR", u"#00F", u"x"}, 2, u8"引数が多すぎます"},
        {{u"C:\\Nowhere", u"#00F"}, 1, u8"トレーディングツールのフォルダーではありません"},
        {{kTool16, u"Missing.CLR", u"#00F"}, 1, "Missing.CLR"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so no argument is carried over from the case before.
        std::vector<std::u16string> args = {u"scheme", u"near"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const Result r = Run(args);
        EXPECT_EQ(r.Code, c.Code) << c.Said;
        EXPECT_EQ(r.Out, "") << c.Said;
        EXPECT_THAT(r.Err, HasSubstr(c.Said));
    }
    // The options belong to scheme near alone.
    const Result other = Run({u"colour", u"code", u"#00F", u"--delta", u"3"});
    EXPECT_EQ(other.Code, 2);
    EXPECT_THAT(other.Err, StartsWith(u8"ksrctl: --delta は scheme near だけに使えます"));
}

TEST_F(KsrctlColourTest, ContrastJudgesEachPairInTheFilesOrderAndNamesWhatItSkips) {
    // One difference for each of four ways of seeing, joined by commas in the order the library
    // returns them. The verdict is written out below, so a changed threshold would still show.
    const std::array<double, 4> redGreen = ApartDifferences(Rgb(255, 0, 0), Rgb(0, 160, 0));
    std::string differences;
    for (const double d : redGreen) {
        differences += (differences.empty() ? "" : ",") + Fixed(d, 1);
    }
    const Result r = Run({u"scheme", u"contrast", kTool16});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_THAT(Lines(r.Out),
                ElementsAre("P001\tCOLOR001\tCOLOR000\ttext\t4.69\tgood",
                            "P002\tCOLOR002\tCOLOR003\tapart\t" + differences + "\tpoor",
                            "P005\tCOLOR000\tCOLOR008\tapart\t100.0,100.0,100.0,100.0\tgood"));
    // The bad lines in one notice; each pair that cannot be judged by name.
    EXPECT_THAT(Lines(r.Err),
                ElementsAre(u8"ksrctl: C:\\KSR\\CLRINFO.NetStockHighSpeed の [PAIRS] の読めない行を"
                            u8"飛ばしました: P004=COLOR001,COLOR000, P007=COLOR001,COLOR000,both",
                            StartsWith(u8"ksrctl: P003 を判定できません"),
                            StartsWith(u8"ksrctl: P006 を判定できません")));
}

TEST_F(KsrctlColourTest, ContrastShowsARatioJustBelowAnEdgeBelowIt) {
    // Teal on white has a ratio of about 4.499. Rounded, it would read 4.50 beside the verdict
    // weak, so the command must show 4.49. The other pairs name colours this scheme lacks and give
    // no output line.
    Files.Put(std::string(kTool) + "\\Color\\Edge.CLR",
              "[COLORS]\r\nCOLOR000=255,255,255\r\nCOLOR001=1,133,128\r\n");
    const Result r = Run({u"scheme", u"contrast", kTool16, u"Edge.CLR"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_THAT(Lines(r.Out), ElementsAre("P001\tCOLOR001\tCOLOR000\ttext\t4.49\tweak"));
}

TEST_F(KsrctlColourTest, ContrastOfAFileWithoutPairsSaysNothingAndOfNoDescriptionsFails) {
    // Replaces the fixture's description file with one that has no [PAIRS] section: having nothing
    // to judge is a success.
    Files.Put(kDescriptions, "[COLORS]\r\nCOLOR000=株価ボード背景\r\n");
    Result r = Run({u"scheme", u"contrast", kTool16, u"Other.CLR"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "");

    // The inner Files is the fake's own table of files. With the entry gone, the next run must
    // report the missing file instead of treating it as one without pairs.
    Files.Files.erase(kDescriptions);
    r = Run({u"scheme", u"contrast", kTool16});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Out, "");
    EXPECT_THAT(r.Err, HasSubstr(u8"説明ファイルを読めません"));
    EXPECT_THAT(r.Err, HasSubstr("CLRINFO.NetStockHighSpeed"));
    EXPECT_EQ(Run({u"scheme", u"contrast", kTool16, u"Missing.CLR"}).Code, 1);
}

// Help is answered with exit code 0 although the required arguments are absent, for a whole group
// as for a single command.
TEST_F(KsrctlColourTest, HelpListsTheColourCommands) {
    const Result group = Run({u"colour", u"--help"});
    EXPECT_EQ(group.Code, 0);
    EXPECT_THAT(group.Out, HasSubstr("ksrctl [--raw] colour code COLOUR\n"));
    EXPECT_THAT(group.Out,
                HasSubstr("ksrctl [--raw] colour simulate protan|deutan|tritan COLOUR\n"));
    EXPECT_THAT(Run({u"scheme", u"--help"}).Out,
                HasSubstr("scheme near TOOLFOLDER [FILE] COLOUR [--delta D] [--max N]\n"));
    EXPECT_THAT(Run({u"scheme", u"contrast", u"-h"}).Out, HasSubstr("CIEDE2000"));
}

} // namespace
} // namespace ksr::test
