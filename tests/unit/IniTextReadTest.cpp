// Reading as the Windows profile functions read, on the files of
// tests/fixtures/ini (see its README for what each one holds).
#include "base/IniText.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace ksr {
namespace {

IniText Fixture(const std::string& name) {
    std::ifstream in(std::string(KSR_FIXTURES_DIR) + "/ini/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return IniText(std::string(std::istreambuf_iterator<char>(in), {}));
}

using Names = std::vector<std::string>;

struct ValueCase {
    const char* file;
    std::string section;
    std::string key;
    std::optional<std::string> value;
};

const ValueCase kValueCases[] = {
    // Second bytes 0x5C, 0x5B and 0x5D are never syntax.
    {"sjis-trail.ini", "表示", "ソース", "能力"},
    {"sjis-trail.ini", "表示", "表", "ソ"},
    {"sjis-trail.ini", "表示", "Path", "C:\\表\\ソ\\"},
    {"sjis-trail.ini", "表示", "能", "末尾が表"},
    {"sjis-trail.ini", "ゾーン", "ゼロ", "ゾ"},
    {"sjis-trail.ini", "ゾ", "キー", "値"}, // header "[ゾ]": its ']' byte inside ゾ is not the end
    // Case folds for ASCII only: ア (83 41) and ヂ (83 61) differ.
    {"sjis-trail.ini", "ア", "ア", "katakana a"},
    {"sjis-trail.ini", "ヂ", "ア", std::nullopt},
    {"sjis-trail.ini", "ア", "ヂ", std::nullopt},
    {"sjis-trail.ini", "ア", "ｂ", std::nullopt},
    {"sjis-trail.ini", "ア", "MIXED", "ascii"},
    // Names passed in lose spaces only.
    {"sjis-trail.ini", "  表示 ", " ソース  ", "能力"},
    {"sjis-trail.ini", "\t表示", "ソース", std::nullopt},
    // Quotes: one matching pair around two or more characters goes.
    {"quotes.ini", "q", "dq", "a b"},
    {"quotes.ini", "q", "sq", "x"},
    {"quotes.ini", "q", "empty", ""},
    {"quotes.ini", "q", "one", "\""},
    {"quotes.ini", "q", "single", "'"},
    {"quotes.ini", "q", "mismatch", "'abc\""},
    {"quotes.ini", "q", "padded", "p q"},
    {"quotes.ini", "q", "inner", "a\"b"},
    {"quotes.ini", "q", "emptysq", ""},
    {"quotes.ini", "q", "dbcs", "表"},
    {"quotes.ini", "q", "open", "\"abc"},
    // The first section and the first key of a name win.
    {"duplicates.ini", "dup", "k", "first"},
    {"duplicates.ini", "DUP", "K", "first"},
    {"duplicates.ini", "dup", "only", std::nullopt},
    {"duplicates.ini", "other", "x", "1"},
    // Line ends: CRLF, LF, CR, mixed, and none at the end.
    {"no-final-eol.ini", "s", "b", "2"},
    {"lf-only.ini", "s", "a", "1"},
    {"lf-only.ini", "t", "b", "2"},
    {"cr-only.ini", "s", "a", "1"},
    {"cr-only.ini", "t", "b", "2"},
    {"mixed-eol.ini", "s", "a", "1"},
    {"mixed-eol.ini", "s", "b", "2"},
    {"mixed-eol.ini", "s", "c", "3"},
    {"mixed-eol.ini", "t", "d", "4"},
    // Comments, lines without '=', blanks, lines before the first header.
    {"comments.ini", "c", "; comment", std::nullopt},
    {"comments.ini", "c", ";indented", std::nullopt},
    {"comments.ini", "c", "#hash", "3"},
    {"comments.ini", "c", "//slash", "4"},
    {"comments.ini", "c", "'tick", "5"},
    {"comments.ini", "c", "noequals", std::nullopt},
    {"comments.ini", "c", "spaced key", "spaced value"},
    {"comments.ini", "c", "a", "b = c"},
    {"comments.ini", "c", "tab", "tabbed"},
    {"comments.ini", "", "orphan", std::nullopt},
    {"blanks.ini", "b", "k1", "v1"},
    {"blanks.ini", "b", "k2", "v2"},
    {"blanks.ini", "b", "k3", "v3"},
    {"blanks.ini", "b", "k4", "　全角　"}, // the full-width space is no blank
    {"blanks.ini", "b", "　k5", "v5"},
    {"blanks.ini", "b", "k5", std::nullopt},
    {"ctrl-z.ini", "z", "k", "v\x1A"}, // nor is ^Z
    {"empty-key.ini", "s", "", std::nullopt},
    {"empty-key.ini", "s", "k", "v"},
    // Headers: "[]" is a section named ""; the name ends at the first ']'.
    {"empty-section.ini", "", "k", "empty name"},
    {"empty-section.ini", " ", "k", "empty name"},
    {"empty-section.ini", "s", "k", "s"},
    {"header-brackets.ini", "a", "k", "1"},
    {"header-brackets.ini", "a]b", "k", std::nullopt},
    {"header-brackets.ini", "open", "k", "2"},
    {"comments.ini", "spaced", "k", "3"},
    {"header-brackets.ini", "[nested", "k", "4"},
    // A UTF-8 mark is text of line 1, which hides the header there.
    {"utf8-bom.ini", "s", "k", std::nullopt},
    {"utf8-bom.ini", "t", "k", "2"},
    // A UTF-16LE file answers in code page 932.
    {"utf16le.ini", "表示", "ソース", "能力"},
    {"utf16le.ini", "表示", "KEY", "Value"},
    {"utf16le.ini", "S", "k", "v"},
    {"utf16le.ini", "表示", "ｓ", std::nullopt},
    // Bytes that are not Shift-JIS stay as they are and never eat a line end.
    {"invalid-sjis.ini", "x", "lone", "abc\x81"},
    {"invalid-sjis.ini", "x", "high", "\x80\xA0\xFD\xFE\xFF"},
    {"invalid-sjis.ini", "x", "key\x81", "v"},
    {"invalid-sjis.ini", "x", "after", "ok"},
    // A NUL ends what a caller receives.
    {"nul.ini", "n", "k", "ab"},
    {"nul.ini", "n", "q", "\"x"},
    {"nul.ini", "n", "after", "ok"},
    {"empty.ini", "s", "k", std::nullopt},
};

TEST(IniTextRead, ValuesAsTheProfileFunctionsGiveThem) {
    for (const ValueCase& c : kValueCases) {
        EXPECT_EQ(Fixture(c.file).Value(c.section, c.key), c.value)
            << c.file << " [" << c.section << "] " << c.key;
    }
}

TEST(IniTextRead, KeyListsRepeatEveryKeyLineOfTheFirstSection) {
    struct Case {
        const char* file;
        std::string section;
        Names keys;
    } cases[] = {
        {"sjis-trail.ini", "表示", {"ソース", "表", "Path", "能"}},
        {"duplicates.ini", "DUP", {"k", "K", "other", "k"}},
        {"comments.ini", "c", {"#hash", "//slash", "'tick", "spaced key", "a", "tab"}},
        {"empty-key.ini", "s", {"k"}},
        {"utf16le.ini", "表示", {"ソース", "Key"}},
        {"mixed-eol.ini", "s", {"a", "b", "c"}},
        {"duplicates.ini", "missing", {}},
        {"empty.ini", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fixture(c.file).Keys(c.section), c.keys) << c.file << " [" << c.section << "]";
    }
}

TEST(IniTextRead, SectionListShowsEveryHeaderInFileOrder) {
    struct Case {
        const char* file;
        Names sections;
    } cases[] = {
        {"duplicates.ini", {"dup", "Dup", "other", "DUP"}},
        {"sjis-trail.ini", {"表示", "ゾーン", "ゾ", "ア"}},
        {"empty-section.ini", {"", "", "s"}},
        {"header-brackets.ini", {"a", "open", "[nested"}},
        {"comments.ini", {"c", "d", "spaced"}},
        {"utf8-bom.ini", {"t"}},
        {"utf16le.ini", {"表示", "s"}},
        {"cr-only.ini", {"s", "t"}},
        {"empty.ini", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fixture(c.file).Sections(), c.sections) << c.file;
    }
}

TEST(IniTextRead, HasSectionUsesTheSameMatching) {
    IniText text = Fixture("sjis-trail.ini");
    EXPECT_TRUE(text.HasSection(" ゾ "));
    EXPECT_TRUE(text.HasSection("ア"));
    EXPECT_FALSE(text.HasSection("ヂ"));
    EXPECT_FALSE(IniText().HasSection(""));
    EXPECT_TRUE(Fixture("empty-section.ini").HasSection(""));
}

// The reader skips through long files many bytes at a time: each kind of
// line must be told apart wherever it lies against those steps. "ー" is
// 81 5B, a trail byte '['.
TEST(IniTextRead, LinesAreToldApartAtEveryOffsetOfALongFile) {
    for (std::size_t pad = 0; pad < 150; ++pad) {
        const std::string filler(pad, 'x');
        const IniText text("[first]\r\npad=" + filler +
                           "\r\ntext=a [b] c\r\nー=long mark\r\n\t [ second ] \r\nkey=v\r\n"
                           "[third]\nk=3\rj=4");
        SCOPED_TRACE(pad);
        EXPECT_EQ(text.Sections(), (Names{"first", "second", "third"}));
        EXPECT_EQ(text.Value("first", "pad"), filler);
        EXPECT_EQ(text.Value("first", "text"), "a [b] c");
        EXPECT_EQ(text.Value("first", "ー"), "long mark");
        EXPECT_EQ(text.Value("second", "key"), "v");
        EXPECT_EQ(text.Value("third", "k"), "3");
        EXPECT_EQ(text.Value("third", "j"), "4");
    }
}

TEST(IniTextRead, AnOddByteAtTheEndOfAUtf16FileIsIgnored) {
    IniText text(std::string("\xFF\xFE[\0s\0]\0\n\0k\0=\0v\0\x41", 17));
    EXPECT_EQ(text.Value("s", "k"), "v");
}

} // namespace
} // namespace ksr
