// ksrctl's font commands on a fake installation and a fake font list: FF0
// shown as the font group shows it, the six records written in one write
// with a backup, and every refusal leaving the file alone. The native entry
// has no font list and says so.
//
// Plain literals are code page 932 in this build (file bytes); u8 literals
// are what a UTF-8 terminal shows; u literals are typed arguments.
#include "AppFakes.h"
#include "FilePortTempFolder.h"
#include "Ksrctl.h"
#include "posix/KsrctlPosix.h"
#include "settings/ProfileFile.h"
#include "Terminal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kAppcfg = "C:\\Tool\\System\\Appcfg.ini";

// Height, weight and face are the first, fifth and last of fourteen fields; the others stay fixed.
std::string Record(int height, int weight, const std::string& face) {
    return std::to_string(height) + ",0,0,0," + std::to_string(weight) + ",0,0,0,128,3,2,1,50," +
           face;
}

struct Result {
    int Code;
    std::string Out;
    std::string Err;
};

// Each test writes an Appcfg.ini into the fake installation, runs a command line in process, and
// checks the exit code, both outputs and the stored bytes.
class FontKsrctlTest : public ::testing::Test {
protected:
    FakeFiles Files{{"C:\\Tool", "C:\\Tool\\System"}};
    FakeFonts Fonts;

    FontKsrctlTest() {
        Files.Put("C:\\Tool\\System\\Sys.ini", "[INFO]\r\nTitle=T\r\n");
        // The backup's name is made from this clock with each part padded: month 5 becomes 05 and
        // millisecond 9 becomes 009.
        Files.Clock = LocalDateTime{2026, 5, 4, 3, 2, 1, 9};
    }
    void Appcfg(std::initializer_list<std::string> fontLines) {
        std::string text = "[GLOBAL]\r\nIsMDI=1\r\n[FONT]\r\n";
        for (const std::string& line : fontLines) {
            text += line + "\r\n";
        }
        // ORDERFONT shares the section with the records but is none of them, so a write of the six
        // has to leave it alone.
        Files.Put(kAppcfg, text + "ORDERFONT=0\r\n");
    }
    // The screen is given as a number, 96 pixels per inch unless a test says otherwise; withFonts
    // decides whether the command gets a font list at all.
    Result Run(std::vector<std::u16string> args, bool withFonts = true, int ppi = 96) {
        std::ostringstream out;
        std::ostringstream err;
        ctl::Utf8Terminal terminal(out, err);
        const int code = ctl::Run(args, Files, terminal, "",
                                  ctl::FontPlatform{withFonts ? &Fonts : nullptr, ppi});
        return {code, out.str(), err.str()};
    }
    // Opens the file anew each time, so it sees what the command left behind, and gives "-" for a
    // missing key.
    std::string Stored(const std::string& key) {
        return ProfileFile(Files, kAppcfg).ReadString("FONT", key, "-");
    }
};

// Face, style and size come from FF0 alone. The other records are printed as stored, even one that
// is no record, and a missing one is marked as such. Height -16 is 12 points at 96 pixels per inch
// but 9.6, shown as 10, at 120.
TEST_F(FontKsrctlTest, ShowGivesFaceStyleSizeAndTheSixRecords) {
    Appcfg({"FF0=" + Record(-16, 700, "ＭＳ ゴシック"), "FF1=x,y", "FF2=" + Record(-17, 400, "A")});
    const Result r = Run({u"font", u"show", u"C:\\Tool"});
    EXPECT_EQ(0, r.Code) << r.Err;
    EXPECT_EQ(std::string(u8"face\tＭＳ ゴシック\nstyle\t太字\nsize\t12\n") +
                  u8"FF0\t-16,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ ゴシック\nFF1\tx,y\n" +
                  u8"FF2\t-17,0,0,0,400,0,0,0,128,3,2,1,50,A\nFF3\t(なし)\nFF4\t(なし)\n" +
                  u8"FF5\t(なし)\n",
              r.Out);
    EXPECT_EQ("", r.Err);
    // At another screen's pixels per inch, the same height is another size.
    EXPECT_THAT(Run({u"font", u"show", u"C:\\Tool"}, true, 120).Out, HasSubstr("size\t10\n"));
}

TEST_F(FontKsrctlTest, ShowSaysWhenTheFaceIsNotInstalledOrTheRecordCannotBeRead) {
    Appcfg({"FF0=" + Record(-12, 400, "ｍｓ ｐゴシック")});
    Result r = Run({u"font", u"show", u"C:\\Tool"});
    // A face that is not installed is only a remark, and the command succeeds. An unreadable FF0
    // makes it fail, yet its raw text is still printed for the user to see.
    EXPECT_EQ(0, r.Code);
    EXPECT_EQ(std::string(u8"ksrctl: フォント [ｍｓ ｐゴシック] が存在しません。\n"), r.Err);

    Appcfg({"FF0=-12,0,0,0,400"});
    r = Run({u"font", u"show", u"C:\\Tool"});
    EXPECT_EQ(1, r.Code);
    EXPECT_THAT(r.Out, HasSubstr("face\t-\nstyle\t-\nsize\t-\nFF0\t-12,0,0,0,400\n"));
    EXPECT_THAT(r.Err, HasSubstr(u8"FF0 を読み込めません"));
}

TEST_F(FontKsrctlTest, SetWritesTheSixRecordsInOneWriteWithABackup) {
    Appcfg({"FF0=" + Record(-12, 400, "ＭＳ Ｐゴシック"), "FF1=old"});
    const std::string before = Files.BytesOf(kAppcfg);
    const int writes = Files.Writes;
    // Both ways of giving a value are used: as the next argument and after an equals sign.
    const Result r = Run({u"font", u"set", u"C:\\Tool", u"--style", u"太字", u"--size=10"});
    EXPECT_EQ(0, r.Code) << r.Err;
    // The backup made along the way does not add to this count.
    EXPECT_EQ(writes + 1, Files.Writes);
    EXPECT_EQ(Record(-13, 700, "ＭＳ Ｐゴシック"), Stored("FF0"));
    EXPECT_EQ(Record(-13, 700, "ＭＳ Ｐゴシック"), Stored("FF1"));
    // One point above the 10 asked for: 11 * 96 / 72 = 14.67, so -15. FF4 is one point below, 9
    // points, so -12.
    EXPECT_EQ(Record(-15, 700, "ＭＳ Ｐゴシック"), Stored("FF3"));
    EXPECT_EQ(Record(-12, 700, "ＭＳ Ｐゴシック"), Stored("FF4"));
    EXPECT_EQ("0", ProfileFile(Files, kAppcfg).ReadString("FONT", "ORDERFONT", "-"));
    EXPECT_EQ(before, Files.BytesOf(std::string(kAppcfg) + ".20260504_030201_009"));

    // What is not given stays as FF0 shows it.
    EXPECT_EQ(0, Run({u"font", u"set", u"C:\\Tool", u"--face", u"Tahoma"}).Code);
    // Size and style come from the FF0 that the first command wrote, not from the record the test
    // began with.
    EXPECT_EQ(Record(-13, 700, "Tahoma"), Stored("FF0"));
}

// A face has to match a listed name exactly. When only the case differs, the message offers the
// listed spelling. "Default", which the font group lists, is refused here like any unknown name.
TEST_F(FontKsrctlTest, SetRefusesAFaceNotListedAsItIsSpelt) {
    Appcfg({"FF0=" + Record(-12, 400, "ＭＳ Ｐゴシック")});
    const std::string before = Files.BytesOf(kAppcfg);
    struct Case {
        const char16_t* Face;
        const char* Said;
    } cases[] = {
        {u"tahoma", u8"ksrctl: フォント [tahoma] が存在しません。 (Tahoma のことですか)\n"},
        {u"ｍｓ ｐゴシック",
         u8"ksrctl: フォント [ｍｓ ｐゴシック] が存在しません。 (ＭＳ Ｐゴシック のことですか)\n"},
        {u"Default", u8"ksrctl: フォント [Default] が存在しません。\n"},
        {u"", u8"ksrctl: フォント [] が存在しません。\n"},
        {u"No Such", u8"ksrctl: フォント [No Such] が存在しません。\n"},
    };
    for (const Case& c : cases) {
        const Result r = Run({u"font", u"set", u"C:\\Tool", u"--face", c.Face});
        EXPECT_EQ(1, r.Code);
        EXPECT_EQ(c.Said, r.Err);
    }
    // Listed, but the family gives no font now.
    Fonts.Families.erase("Tahoma");
    EXPECT_EQ(1, Run({u"font", u"set", u"C:\\Tool", u"--face", u"Tahoma"}).Code);
    EXPECT_EQ(before, Files.BytesOf(kAppcfg));
}

// Without a readable FF0 there is no face to carry over, so a style alone is not enough and
// nothing is written. Once a face is given, the missing height is taken from the default record:
// -12, or 9 points.
TEST_F(FontKsrctlTest, AnUnreadableFirstRecordNeedsAFace) {
    Appcfg({"FF0=abc,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック", "FF1=old"});
    Result r = Run({u"font", u"set", u"C:\\Tool", u"--style", u"太字"});
    EXPECT_EQ(1, r.Code);
    EXPECT_THAT(r.Err, HasSubstr(u8"--face が必要です"));
    EXPECT_EQ("old", Stored("FF1"));
    r = Run({u"font", u"set", u"C:\\Tool", u"--face", u"ＭＳ ゴシック"});
    EXPECT_EQ(0, r.Code) << r.Err;
    EXPECT_EQ(Record(-12, 400, "ＭＳ ゴシック"), Stored("FF0"));

    // A record without its face keeps the size and style it holds.
    Appcfg({"FF0=-16,0,0,0,700,0,0,0,128,3,2,1,50", "FF1=old"});
    r = Run({u"font", u"set", u"C:\\Tool", u"--face", u"ＭＳ ゴシック"});
    EXPECT_EQ(0, r.Code) << r.Err;
    // Here only the face was missing, so 12 points and bold are kept and not replaced by the
    // defaults.
    EXPECT_EQ(Record(-16, 700, "ＭＳ ゴシック"), Stored("FF0"));
}

TEST_F(FontKsrctlTest, WrongOptionsAreUsageErrorsAndWriteNothing) {
    Appcfg({"FF0=" + Record(-12, 400, "ＭＳ Ｐゴシック")});
    const std::string before = Files.BytesOf(kAppcfg);
    // In order: no option at all, sizes just outside 1 to 99, sizes that are not plain digits, an
    // unknown style word, an option without its value, and options given to commands that do not
    // take them.
    const std::vector<std::vector<std::u16string>> lines = {
        {u"font", u"set", u"C:\\Tool"},
        {u"font", u"set", u"C:\\Tool", u"--size", u"0"},
        {u"font", u"set", u"C:\\Tool", u"--size", u"100"},
        {u"font", u"set", u"C:\\Tool", u"--size", u"9a"},
        {u"font", u"set", u"C:\\Tool", u"--size", u"$9"},
        {u"font", u"set", u"C:\\Tool", u"--style", u"bold"},
        {u"font", u"set", u"C:\\Tool", u"--face"},
        {u"font", u"show", u"C:\\Tool", u"--face", u"Tahoma"},
        {u"ini", u"get", u"C:\\Tool\\System\\Appcfg.ini", u"FONT", u"FF0", u"--size", u"9"},
    };
    for (const auto& line : lines) {
        const Result r = Run(line);
        // Exit code 2 is for a wrong command line; a correct one that cannot be carried out gives
        // 1.
        EXPECT_EQ(2, r.Code) << r.Err;
    }
    EXPECT_EQ(before, Files.BytesOf(kAppcfg));
}

TEST_F(FontKsrctlTest, ARefusedWriteFailsAndChangesNothing) {
    Appcfg({"FF0=" + Record(-12, 400, "ＭＳ Ｐゴシック")});
    const std::string before = Files.BytesOf(kAppcfg);
    Files.FailWrite = FileError::AccessDenied;
    const Result r = Run({u"font", u"set", u"C:\\Tool", u"--size", u"11"});
    EXPECT_EQ(1, r.Code);
    // The message has to name the file that could not be written.
    EXPECT_THAT(r.Err, HasSubstr("Appcfg.ini"));
    Files.FailWrite = FileError::None;
    EXPECT_EQ(before, Files.BytesOf(kAppcfg));
}

// The native build has no font list: it says where font set runs, and
// font show still reads the records.
TEST(FontKsrctlNativeTest, SetSaysItNeedsWindowsAndShowStillWorks) {
    TempFolder dir;
    std::filesystem::create_directories(dir.Path("System"));
    dir.Write("System/Sys.ini", "[INFO]\r\nTitle=T\r\n");
    dir.Write("System/Appcfg.ini", "[FONT]\r\nFF0=" + Record(-12, 400, "ＭＳ Ｐゴシック") + "\r\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(1, ctl::RunUtf8({"font", "set", dir.Path(), "--size", "10"}, out, err));
    EXPECT_THAT(err.str(), HasSubstr(u8"Windows 用の ksrctl.exe で実行してください"));
    // The whole file is compared, so the refused command changed no byte, line ends included.
    EXPECT_EQ(std::string("[FONT]\r\nFF0=") + Record(-12, 400, "ＭＳ Ｐゴシック") + "\r\n",
              dir.Read("System/Appcfg.ini"));
    // A stream of its own keeps the output of the first command out of this check.
    std::ostringstream shown;
    EXPECT_EQ(0, ctl::RunUtf8({"font", "show", dir.Path()}, shown, err));
    // Height -12 is shown as 9 points, so this entry counts with 96 pixels per inch.
    EXPECT_THAT(shown.str(), HasSubstr(u8"face\tＭＳ Ｐゴシック\nstyle\t標準\nsize\t9\n"));
}

} // namespace
} // namespace ksr::test
