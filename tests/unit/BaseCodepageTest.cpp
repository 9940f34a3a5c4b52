#include "base/Codepage.h"

#include <gtest/gtest.h>
#include <string>

namespace ksr {
namespace {

TEST(BaseCodepage, Cp932RoundTripsJapaneseAndBackslash) {
    // Narrow literals are code page 932 bytes; u"" literals are UTF-16.
    const std::string sjis = "ＭＳ Ｐゴシック 表\\能ｱ~";
    const std::u16string utf16 = u"ＭＳ Ｐゴシック 表\\能ｱ~";
    EXPECT_EQ(Cp932ToUtf16(sjis), utf16);
    EXPECT_EQ(Utf16ToCp932(utf16), sjis);
    EXPECT_EQ(Cp932ToUtf16(""), u"");
    EXPECT_EQ(Utf16ToCp932(u""), "");
}

TEST(BaseCodepage, InvalidCp932BecomesOneReplacementPerCharacter) {
    // A lead byte before a non-trail byte stands alone; the byte after it is kept.
    EXPECT_EQ(Cp932ToUtf16("a\x81!"), u"a\uFFFD!");
    EXPECT_EQ(Cp932ToUtf16("a\x81"
                           "b"),
              u"a\uFF5C"); // 'b' is a trail byte: 81 62 is one character
    EXPECT_EQ(Cp932ToUtf16("a\x81"), u"a\uFFFD");
    EXPECT_EQ(Cp932ToUtf16("\x81\r\n"), u"\uFFFD\r\n");
    // An unassigned double-byte code is one character.
    EXPECT_EQ(Cp932ToUtf16("\x85\x40z"), u"\uFFFDz");
}

TEST(BaseCodepage, UnmappableCharactersBecomeQuestionMarksWithoutBestFit) {
    // U+00A5 must not turn into 0x5C, a path delimiter; U+00E9 not into 'e'.
    EXPECT_EQ(Utf16ToCp932(u"a\u00A5b\u00E9"), "a?b?");
    EXPECT_EQ(Utf16ToCp932(u"\U0001F600"), "?"); // a surrogate pair is one character
    EXPECT_EQ(Utf16ToCp932(u"x\xD800y"), "x?y"); // lone surrogate
}

TEST(BaseCodepage, Utf8ConversionReplacesBrokenSequences) {
    EXPECT_EQ(Utf8ToUtf16("A\xC3\xA9\xE8\xA1\xA8\xF0\x9F\x98\x80"), u"A\u00E9\u8868\U0001F600");
    EXPECT_EQ(Utf16ToUtf8(u"A\u00E9\u8868\U0001F600"), "A\xC3\xA9\xE8\xA1\xA8\xF0\x9F\x98\x80");
    struct Case {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"\xC0\xAF", u"\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // encoded surrogate
        {"\xE8\xA1", u"\uFFFD"},                 // cut short at the end
        {"\xE8\xA1"
         "A",
         u"\uFFFD"
         "A"},                                             // cut short before ASCII
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
    }
    EXPECT_EQ(Utf16ToUtf8(u"\xDC00"), "\xEF\xBF\xBD");
}

TEST(BaseCodepage, Cp932AndUtf8MeetThroughUtf16) {
    EXPECT_EQ(Cp932ToUtf8("表示"), "\xE8\xA1\xA8\xE7\xA4\xBA");
    EXPECT_EQ(Utf8ToCp932("\xE8\xA1\xA8\xE7\xA4\xBA"), "表示");
}

// Shift-JIS text is almost never well-formed UTF-8; real UTF-8 always is.
TEST(BaseCodepage, Utf8IsToldFromShiftJis) {
    struct Case {
        std::string Text;
        bool Utf8;
    } cases[] = {
        {"\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0", true}, // ＭＳ Ｐ in UTF-8
        {"\xEF\xBF\xBD", true},                          // U+FFFD itself
        {"ＭＳ Ｐゴシック", false},                      // code page 932
        {"HGｺﾞｼｯｸE", false},
        {"Tahoma", false}, // ASCII reads the same either way
        {"", false},
        {"\xE8\xA1", false}, // cut short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Utf8, LooksLikeUtf8(c.Text)) << testing::PrintToString(c.Text);
    }
    // Text of our own files comes to code page 932 from what editors save.
    EXPECT_EQ("表示", TextFileAsCp932("\xE8\xA1\xA8\xE7\xA4\xBA"));
    EXPECT_EQ("表示", TextFileAsCp932("表示"));
    EXPECT_EQ("a?", TextFileAsCp932(std::string("\xFF\xFE"
                                                "a\0\x61\x26",
                                                6))); // ♡
    EXPECT_EQ("", TextFileAsCp932("\xEF\xBB\xBF"));
}

} // namespace
} // namespace ksr
