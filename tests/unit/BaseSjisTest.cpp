// Code page 932 text helpers. The literals are compiled to code page 932:
// 表 is 95 5C, ソ 83 5C, 能 94 5C (second byte '\'), ゾ 83 5D (second byte ']'),
// ア 83 41 and ヂ 83 61 (second bytes 'A' and 'a').
#include "base/Sjis.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ksr {
namespace {

TEST(BaseSjis, CharLengthTakesALeadAndTrailByteAsOneCharacter) {
    struct Case {
        std::string text;
        std::size_t at;
        std::size_t length;
    } cases[] = {
        {"表", 0, 2},       {"a表", 1, 2},
        {"\x81", 0, 1},     // lead byte at the end
        {"\x81\r\n", 0, 1}, // lead byte before a line end: the line end survives
        {"\x81=", 0, 1},    {"\x81,", 0, 1},
        {"\xA0\x5C", 0, 1},                     // half-width katakana range is single-byte
        {"\xFD\x40", 0, 1},                     // not a lead byte
        {"\xFC\xFC", 0, 2}, {"\x81\x7F", 0, 1}, // 0x7F is not a trail byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharLength(c.text, c.at), c.length) << testing::PrintToString(c.text);
    }
}

TEST(BaseSjis, PathPartsNeverSplitADoubleByteCharacter) {
    struct Case {
        std::string path, name, folder, dir, ext;
    } cases[] = {
        {"C:\\表\\a.ini", "a.ini", "C:\\表\\", "C:\\表", ".ini"},
        {"C:\\x\\表", "表", "C:\\x\\", "C:\\x", ""},
        {"C:\\x\\ソ.CLR", "ソ.CLR", "C:\\x\\", "C:\\x", ".CLR"},
        {"D:\\能\\", "", "D:\\能\\", "D:\\能", ""},
        {"表", "表", "", "", ""},
        {"C:\\a.ini", "a.ini", "C:\\", "C:\\", ".ini"},
        {"C:a.ini", "a.ini", "C:", "C:", ".ini"},
        {"\\a.ini", "a.ini", "\\", "\\", ".ini"},
        {"\\\\srv\\share\\a", "a", "\\\\srv\\share\\", "\\\\srv\\share", ""},
        {"/tmp/x/a.ini", "a.ini", "/tmp/x/", "/tmp/x", ".ini"},
        {"/a", "a", "/", "/", ""},
        {"C:\\dir.d\\name", "name", "C:\\dir.d\\", "C:\\dir.d", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ExtractFileName(c.path), c.name);
        EXPECT_EQ(ExtractFilePath(c.path), c.folder);
        EXPECT_EQ(ExtractFileDir(c.path), c.dir);
        EXPECT_EQ(ExtractFileExt(c.path), c.ext);
    }
}

TEST(BaseSjis, LastDelimiterSkipsSecondBytes) {
    EXPECT_EQ(LastDelimiter("表", "\\"), std::string::npos);
    EXPECT_EQ(LastDelimiter("a\\表", "\\"), 1u);
    EXPECT_EQ(LastDelimiter("ゾ]", "]"), 2u);
    EXPECT_EQ(LastDelimiter("abc", ""), std::string::npos);
}

TEST(BaseSjis, FolderWithDelimiterAndEndsWithDelimiter) {
    EXPECT_EQ(FolderWithDelimiter("C:\\Tool\\app.exe"), "C:\\Tool\\");
    EXPECT_EQ(FolderWithDelimiter("C:\\表"), "C:\\");
    EXPECT_EQ(FolderWithDelimiter("app.exe"), "\\");
    EXPECT_TRUE(EndsWithPathDelimiter("C:\\x\\"));
    EXPECT_TRUE(EndsWithPathDelimiter("/x/"));
    EXPECT_FALSE(EndsWithPathDelimiter("C:\\表"));
    EXPECT_FALSE(EndsWithPathDelimiter(""));
}

TEST(BaseSjis, CaseIsFoldedForAsciiLettersOnly) {
    EXPECT_EQ(AnsiUpperCase("colorａｂ表ヂ"), "COLORａｂ表ヂ");
    struct Case {
        std::string a, b;
        bool same;
    } cases[] = {
        {"Color000", "COLOR000", true},
        {"表示", "表示", true},
        {"ア", "ヂ", false}, // second bytes 'A' and 'a'
        {"xア", "Xア", true},
        {"ａ", "Ａ", false}, // full-width letters match only themselves
        {"ab", "abc", false},
        {"", "", true},
        {"\x81", "\x81", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameText(c.a, c.b), c.same) << c.a << " / " << c.b;
    }
}

TEST(BaseSjis, FindTextMatchesWholeCharactersOnly) {
    EXPECT_EQ(FindText("abc", "bc"), 1u);
    EXPECT_EQ(FindText("abc", ""), 0u);
    EXPECT_EQ(FindText("表", "\\"), std::string::npos); // second byte of 表
    EXPECT_EQ(FindText("ア", "A"), std::string::npos);  // second byte of ア
    EXPECT_EQ(FindText("表\\", "\\"), 2u);
    EXPECT_EQ(FindText("\x95\x95\x5C", "\x95\x5C"), std::string::npos); // starts mid-character
    EXPECT_EQ(FindText("ab", "abc"), std::string::npos);
}

TEST(BaseSjis, SplitAtKeepsDoubleByteCharactersWhole) {
    EXPECT_EQ(SplitAt("a\\b\\", "\\"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(SplitAt("表\\ソ", "\\"), (std::vector<std::string>{"表", "ソ"}));
    EXPECT_EQ(SplitAt("", ","), (std::vector<std::string>{""}));
}

// A box cannot be wider than the screen: a path longer than the box holds
// is broken after a folder's delimiter (within a name only when one name is
// too long), counting a double-byte character as two.
TEST(BaseSjis, LongPathsAreBrokenAfterTheirDelimiters) {
    const std::string x20(20, 'x');
    struct Case {
        std::string Text;
        std::string Broken;
    } cases[] = {
        {"C:\\aaaa\\b.CLR", "C:\\aaaa\\b.CLR"},
        {"C:\\aaaa\\bbbb\\cccc\\dddd\\eeee.CLR", "C:\\aaaa\\bbbb\\cccc\\\ndddd\\eeee.CLR"},
        {"[C:\\aaaa\\bbbb\\cccc\\dddd\\eeee.CLR]\nが存在しません。",
         "[C:\\aaaa\\bbbb\\cccc\\\ndddd\\eeee.CLR]\nが存在しません。"},
        {"C:\\" + x20 + "xxxxxxxxxx", "C:\\\n" + x20 + "\nxxxxxxxxxx"},
        // 表 ends in the byte of '\'; a double-byte character counts two.
        {"C:\\表表表表表表\\表表表表表表表表", "C:\\表表表表表表\\\n表表表表表表表表"},
        {"D:/aaaa/bbbb/cccc/dddd/eeee", "D:/aaaa/bbbb/cccc/\ndddd/eeee"},
        // Words are measured alone, and text without a path is the box's to wrap.
        {"at C:\\aaaa\\bbbb\\cccc\\dd was", "at C:\\aaaa\\bbbb\\cccc\\dd was"},
        {std::string(30, 'y'), std::string(30, 'y')},
        {"作業の記録が壊れていたため確かめられません",
         "作業の記録が壊れていたため確かめられません"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Broken, BreakLongPaths(c.Text, 20)) << c.Text;
    }
}

} // namespace
} // namespace ksr
