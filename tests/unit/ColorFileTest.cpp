// Colour scheme files: the reading of an entry's text as a colour (both
// readings), the "r,g,b" writing with system colours resolved, and writes that
// change nothing but the entry's line.
#include "colors/ColorFile.h"

#include "base/Fields.h"
#include "FilePortFake.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

namespace ksr {
namespace {

using test::FakeFiles;
using ::testing::ElementsAre;

// Binary mode keeps each CR LF as it is on disk, which the byte-for-byte comparisons need. A file
// that can't be opened yields an empty string, not an error.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(KSR_FIXTURES_DIR) + "/clr/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stands in for the system's colour table. Tests change Colours between writes to imitate a
// changed theme; an index that isn't listed reads as 0, black.
class FakeSystemColours : public SystemColourPort {
public:
    std::map<int, TColor> Colours;
    TColor SysColor(int index) override {
        const auto it = Colours.find(index);
        return it == Colours.end() ? 0 : it->second;
    }
};

// Red is the low byte, so "0","0","255" gives 0xFF0000. Each field is read strictly first and
// leniently only if that fails, then cut to 8 bits: 300 is 0x12C, which leaves 0x2C, or 44. A
// strict -1 is a number and gives 255, but a lenient result with all bits set means no colour, so
// "4294967295" is refused.
TEST(ParseCLRColorTest, ReadsFieldsStrictlyThenLenientlyAsTheSchemeFormatSays) {
    struct Case {
        std::vector<std::string> Fields;
        TColor Expected;
    };
    const Case cases[] = {
        {{"0", "0", "255"}, 0xFF0000},
        {{"255", "128", "0"}, 0x0080FF},
        {{"12", " 34", " 56"}, Rgb(12, 34, 56)}, // leading spaces: strict
        {{"12 ", "34x", "56"}, Rgb(12, 34, 56)}, // text after digits: lenient
        {{"\t12", "0", "0"}, Rgb(12, 0, 0)},     // a tab: lenient only
        {{"\n 7\r", "0", "0"}, Rgb(7, 0, 0)},
        {{"300", "0", "0"}, Rgb(44, 0, 0)}, // only 8 bits count
        {{"256", "0", "0"}, Rgb(0, 0, 0)},
        {{"-1", "0", "0"}, Rgb(255, 0, 0)}, // strict -1 is a number
        {{"$FF", "0x10", "16"}, Rgb(255, 16, 16)},
        {{"x1F", "X1f", "0X1F"}, Rgb(31, 31, 31)},
        {{"+5", "0", "0"}, Rgb(5, 0, 0)},
        {{"12", "34", "56", "78"}, Rgb(12, 34, 56)}, // later fields ignored
        {{"2147483648", "0", "0"}, Rgb(0, 0, 0)},    // too big for strict: lenient digits
        {{"4294967296", "0", "0"}, Rgb(0, 0, 0)},    // wraps to 0
        {{"4294967295", "0", "0"}, kNoColour},       // wraps to all bits set
        {{"4294967295x", "0", "0"}, kNoColour},
        {{"- 1", "0", "0"}, kNoColour}, // sign then blank
        {{"red", "0", "0"}, kNoColour},
        {{"", "0", "0"}, kNoColour},
        {{"0", "0", ""}, kNoColour},
        {{"$", "0", "0"}, kNoColour},
        {{"12", "34"}, kNoColour},
        {{}, kNoColour},
        {{"255", "255", "255"}, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        // Brackets show where each field starts and ends, so blanks and empty fields can be seen
        // in a failure message.
        std::string shown;
        for (const std::string& f : c.Fields) {
            shown += "[" + f + "]";
        }
        EXPECT_EQ(ParseCLRColor(c.Fields), c.Expected) << shown;
    }
}

// Splitting and parsing are checked together. "12,34," has an empty third field and so no colour,
// while the empty fourth field of "1,2,3," is ignored. The quoted "1,2" is one field: the strict
// reading refuses it and the lenient one stops at the comma, giving red 1.
TEST(ParseCLRColorTest, EntriesSplitAtCommasReadAsTheirColours) {
    struct Case {
        const char* Value;
        TColor Expected;
    };
    const Case cases[] = {
        {"0,0,255", 0xFF0000},
        {"255,128,0", 0x0080FF},
        {"12, 34, 56", Rgb(12, 34, 56)},
        {"12 ,34x,56", Rgb(12, 34, 56)},
        {"12,34", kNoColour},
        {"", kNoColour},
        {"12,34,", kNoColour},
        {"\"1,2\",3,4", Rgb(1, 3, 4)},
        {"1,2,3,", Rgb(1, 2, 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCLRColor(SplitFields(c.Value)), c.Expected) << c.Value;
    }
}

TEST(ColourTextTest, WritesRedGreenBlueInDecimal) {
    EXPECT_EQ(ColourText(0x0080FF), "255,128,0");
    EXPECT_EQ(ColourText(0xFF0000), "0,0,255");
    EXPECT_EQ(ColourText(0), "0,0,0");
    // The low byte 0x56 is 86, then 0x34 is 52 and 0x12 is 18; the top byte 0x02 is dropped.
    EXPECT_EQ(ColourText(0x02123456), "86,52,18"); // bits above blue are not a colour
}

// Each test gets its own in-memory copy of the sample scheme, so writes in one can't affect
// another.
class ColorFileTest : public ::testing::Test {
protected:
    ColorFileTest() { files.Put(kPath, Fixture("Sample.CLR")); }

    const std::string kPath = "C:\\Tool\\Color\\Sample.CLR";
    FakeFiles files{{"C:\\Tool\\Color"}};
    FakeSystemColours system;
};

// None of these paths names a file in the fake, so the short name must come from the path text
// alone. A path that ends in a delimiter gives an empty name.
TEST_F(ColorFileTest, ShortNameIsTheFileNameAfterTheLastDelimiter) {
    struct Case {
        const char* Path;
        const char* ShortName;
    };
    // 表 (95 5C) and ソ (83 5C) end in the byte of '\'.
    const Case cases[] = {
        {"C:\\Tool\\Color\\Default.CLR", "Default.CLR"},
        {"C:Default.CLR", "Default.CLR"},
        {"Default.CLR", "Default.CLR"},
        {"C:\\Tool\\Color\\表.CLR", "表.CLR"},
        {"C:\\ソフト\\Color\\ソ表示.CLR", "ソ表示.CLR"},
        {"C:\\Tool\\Color\\", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorFile(files, system, c.Path, 0).ShortName(), c.ShortName) << c.Path;
    }
}

// Entries come back as raw "key=value" text: keys keep their case, values aren't parsed or tidied,
// and a key that names no colour, such as Title, is listed too.
TEST_F(ColorFileTest, ReadEntriesListsEveryKeyOfTheColoursSectionInFileOrder) {
    ColorFile scheme(files, system, kPath, 2);
    EXPECT_THAT(scheme.ReadEntries(),
                ElementsAre("COLOR000=255,255,255", "COLOR001=0,0,0", "COLOR002=12, 34, 56",
                            "Title=表示", "color003=$FF,0x10,16", "COLOR004=12,34,56",
                            "COLOR005=12,34", "COLOR006=300,-1,0"));
}

TEST_F(ColorFileTest, WriteColorChangesOnlyThatEntrysValue) {
    const std::string before = Fixture("Sample.CLR");
    ColorFile scheme(files, system, kPath, 2);
    scheme.WriteColor("COLOR002", 0x0080FF);
    // The expected bytes are the fixture with one line swapped, so a change to any other line,
    // blank or line end fails the test.
    std::string expected = before;
    const std::string old = "COLOR002=12, 34, 56";
    expected.replace(expected.find(old), old.size(), "COLOR002=255,128,0");
    EXPECT_EQ(files.BytesOf(kPath), expected);
    EXPECT_TRUE(scheme.Modified());

    // The key keeps its spelling from the file; a fourth field is gone.
    files.Put(kPath, "[COLORS]\r\ncolor000 = 12,34,56,78\r\n");
    // The same scheme object writes after the file was replaced beneath it, so the write must
    // start from the file's present content. The blanks around '=' survive as well.
    scheme.WriteColor("COLOR000", Rgb(1, 2, 3));
    EXPECT_EQ(files.BytesOf(kPath), "[COLORS]\r\ncolor000 = 1,2,3\r\n");
}

// The file stores plain numbers, never the system index. The colour is looked up at each write, so
// the same SystemColour(5) gives different text once the system's answer changes.
TEST_F(ColorFileTest, ASystemColourIsWrittenAsWhatTheSystemShowsForItNow) {
    ColorFile scheme(files, system, kPath, 2);
    system.Colours[5] = 0x00123456; // COLOR_WINDOW at the moment
    scheme.WriteColor("COLOR000", SystemColour(5));
    EXPECT_EQ(scheme.ReadString(kColorsSection, "COLOR000", ""), "86,52,18");
    system.Colours[5] = 0x00FFFFFF;
    scheme.WriteColor("COLOR000", SystemColour(5));
    EXPECT_EQ(scheme.ReadString(kColorsSection, "COLOR000", ""), "255,255,255");
}

TEST_F(ColorFileTest, WriteEntryWritesTheTextAsGivenAndARefusalNamesTheFile) {
    ColorFile scheme(files, system, kPath, 2);
    scheme.WriteEntry("COLOR001", "1,2,3");
    EXPECT_EQ(scheme.ReadString(kColorsSection, "COLOR001", ""), "1,2,3");
    // The flag is set after the first write has succeeded, so the refusal comes from the read-only
    // state and not from the path or key.
    files.Files[kPath].ReadOnly = true;
    try {
        scheme.WriteColor("COLOR001", 0);
        // FAIL returns from the test, so a write that wrongly succeeds is reported here and
        // doesn't pass unnoticed.
        FAIL() << "a read-only scheme was written";
    } catch (const IniWriteError& e) {
        // The message must start with the full path, so that the user can tell which file was
        // refused.
        EXPECT_EQ(std::string(e.what()), kPath + " に書き込めません");
    }
}

} // namespace
} // namespace ksr
