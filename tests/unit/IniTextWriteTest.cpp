// Writing: only the value bytes of the key written change, new keys and
// sections go where the profile functions put them, every other byte stays.
#include "base/IniText.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ksr {
namespace {

std::string FixtureBytes(const std::string& name) {
    std::ifstream in(std::string(KSR_FIXTURES_DIR) + "/ini/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// `text` with its only occurrence of `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// ASCII text as UTF-16LE, one unit a byte.
std::string Widened(const std::string& ascii) {
    std::string bytes;
    for (char c : ascii) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

std::string Utf16Bytes(std::u16string_view text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

struct WriteCase {
    const char* what;
    std::string before;
    std::string section, key, value;
    std::string after;
    const char* readBack = nullptr; // when it differs from the value written
};

const WriteCase kWriteCases[] = {
    // Replacing: the key's spelling, blanks, '=' and line end stay.
    {"value bytes only", "[s]\r\n  Key = old  \r\nx=1\r\n", "S", "KEY", "new",
     "[s]\r\n  Key = new  \r\nx=1\r\n"},
    {"quotes are part of the value", "[s]\r\nk=\"old\"\r\n", "s", "k", "new", "[s]\r\nk=new\r\n"},
    {"written as given", "[s]\r\nk=1\r\n", "s", "k", " 'q' ", "[s]\r\nk= 'q' \r\n", "q"},
    {"empty value", "[s]\r\nk=\r\n", "s", "k", "v", "[s]\r\nk=v\r\n"},
    {"blank value", "[s]\nk=   \n", "s", "k", "v", "[s]\nk=v   \n"},
    {"LF kept", "[s]\nk=1\nj=2\n", "s", "k", "3", "[s]\nk=3\nj=2\n"},
    {"CR kept", "[s]\rk=1\rj=2\r", "s", "k", "3", "[s]\rk=3\rj=2\r"},
    {"last line gets CRLF", "[s]\r\nk=old", "s", "k", "new", "[s]\r\nk=new\r\n"},
    {"last line keeps its blanks", "[s]\nk=old \t", "s", "k", "new", "[s]\nk=new \t\r\n"},
    {"first of duplicate keys", "[s]\nk=1\nk=2\n", "s", "k", "3", "[s]\nk=3\nk=2\n"},
    {"names passed in lose spaces", "[s]\nk=1\n", "  s ", " k  ", "2", "[s]\nk=2\n"},
    // A new key: after the last key line of the first section of that name.
    {"before trailing comments and blanks", "[s]\r\na=1\r\n; c\r\n\r\n[t]\r\n", "s", "b", "2",
     "[s]\r\na=1\r\nb=2\r\n; c\r\n\r\n[t]\r\n"},
    {"section without keys", "[s]\r\n; only a comment\r\n[t]\r\n", "s", "b", "2",
     "[s]\r\nb=2\r\n; only a comment\r\n[t]\r\n"},
    {"line without '=' is not a key line", "[s]\na=1\nnoeq\n; c\n", "s", "b", "2",
     "[s]\na=1\nb=2\r\nnoeq\n; c\n"},
    {"new key named as a line without '='", "[S]\r\na=1\r\nfoo\r\n", "S", "foo", "2",
     "[S]\r\na=1\r\nfoo=2\r\nfoo\r\n"},
    {"last key line at the end", "[s]\r\na=1", "s", "b", "2", "[s]\r\na=1\r\nb=2\r\n"},
    {"header at the end", "[s]", "s", "b", "2", "[s]\r\nb=2\r\n"},
    {"new line ends CRLF in an LF file", "[s]\na=1\n", "s", "b", "2", "[s]\na=1\nb=2\r\n"},
    {"after a CR-only line", "[s]\ra=1\r[t]\r", "s", "b", "2", "[s]\ra=1\rb=2\r\n[t]\r"},
    {"first of duplicate sections", "[s]\na=1\n[S]\nb=1\n", "S", "b", "2",
     "[s]\na=1\nb=2\r\n[S]\nb=1\n"},
    {"comment with the key's name", "[s]\n;k=1\n", "s", "k", "2", "[s]\nk=2\r\n;k=1\n"},
    {"key without '=' is not replaced", "[s]\nk\n", "s", "k", "2", "[s]\nk=2\r\nk\n"},
    // A new section: at the end, no blank line before it.
    {"new section", "[s]\r\na=1\r\n", "t", "k", "v", "[s]\r\na=1\r\n[t]\r\nk=v\r\n"},
    {"new section after a missing line end", "[s]\r\na=1", "t", "k", "v",
     "[s]\r\na=1\r\n[t]\r\nk=v\r\n"},
    {"new section after blank lines", "[s]\n\n", "t", "k", "v", "[s]\n\n[t]\r\nk=v\r\n"},
    {"new section after a CR", "[s]\r", "t", "k", "v", "[s]\r[t]\r\nk=v\r\n"},
    {"empty file", "", "t", "k", "v", "[t]\r\nk=v\r\n"},
    {"section named \"\"", "k=1\n", "", "k", "v", "k=1\n[]\r\nk=v\r\n"},
    {"header hidden by a UTF-8 mark", "\xEF\xBB\xBF[s]\r\nk=1\r\n", "s", "k", "2",
     "\xEF\xBB\xBF[s]\r\nk=1\r\n[s]\r\nk=2\r\n"},
};

TEST(IniTextWrite, PlacesEachWriteAsTheProfileFunctionsDo) {
    for (const WriteCase& c : kWriteCases) {
        IniText text(c.before);
        text.Set(c.section, c.key, c.value);
        EXPECT_EQ(text.Bytes(), c.after) << c.what;
        EXPECT_EQ(text.Value(c.section, c.key), c.readBack ? c.readBack : c.value) << c.what;
    }
}

TEST(IniTextWrite, ShiftJisNamesAndBrokenBytesSurvive) {
    struct Case {
        const char* file;
        std::string section, key, value;
        std::string from, to; // the one change expected in the file's bytes
    } cases[] = {
        {"sjis-trail.ini", "ゾ", "キー", "新しい値", "キー=値", "キー=新しい値"},
        {"sjis-trail.ini", "表示", "能", "C:\\表\\", "能=末尾が表", "能=C:\\表\\"},
        {"sjis-trail.ini", "ゾーン", "ソ", "1", "ゼロ=ゾ\r\n", "ゼロ=ゾ\r\nソ=1\r\n"},
        {"invalid-sjis.ini", "x", "after", "new", "after=ok", "after=new"},
        {"invalid-sjis.ini", "x", "lone", "z", "lone=abc\x81\r\n", "lone=z\r\n"},
        {"invalid-sjis.ini", "x", "key\x81", "w", "key\x81=v", "key\x81=w"},
        {"mixed-eol.ini", "s", "b", "9", "b=2\r", "b=9\r"},
        {"comments.ini", "c", "new", "1", "tab\t=\ttabbed\t\r\n", "tab\t=\ttabbed\t\r\nnew=1\r\n"},
        {"blanks.ini", "b", "k4", "x", "k4=　全角　", "k4=x"},
    };
    for (const auto& c : cases) {
        std::string before = FixtureBytes(c.file);
        IniText text(before);
        text.Set(c.section, c.key, c.value);
        EXPECT_EQ(text.Bytes(), Replaced(before, c.from, c.to)) << c.file << " " << c.key;
        EXPECT_EQ(text.Value(c.section, c.key), c.value) << c.file << " " << c.key;
    }
}

TEST(IniTextWrite, Utf16FileIsWrittenInUtf16WithTheSameRules) {
    const std::string before = FixtureBytes("utf16le.ini");
    IniText text(before);
    text.Set("表示", "ソース", "新");
    text.Set("表示", "追加", "値");
    text.Set("新しい", "k", "v");
    std::string expected =
        Replaced(before, Utf16Bytes(u"ソース=能力\r\n"), Utf16Bytes(u"ソース=新\r\n"));
    expected = Replaced(expected, Utf16Bytes(u"Key=\"Value\"\r\n"),
                        Utf16Bytes(u"Key=\"Value\"\r\n追加=値\r\n"));
    expected += Utf16Bytes(u"[新しい]\r\nk=v\r\n");
    EXPECT_EQ(text.Bytes(), expected);
    EXPECT_EQ(text.Value("表示", "ソース"), "新");
    EXPECT_EQ(text.Value("新しい", "K"), "v");
}

TEST(IniTextWrite, Utf16OddTrailingByteStaysLast) {
    const std::string odd("\xFF\xFE[\0s\0]\0\x41", 9);
    IniText text(odd);
    text.Set("s", "k", "v");
    EXPECT_EQ(text.Bytes(), std::string("\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0\x41", 23));
}

TEST(IniTextWrite, SeveralKeysOfOneSectionInOrder) {
    IniText text("[s]\r\na=1\r\n[t]\r\n");
    text.Set("s", {{"b", "2"}, {"c", "3"}, {"A", "9"}});
    EXPECT_EQ(text.Bytes(), "[s]\r\na=9\r\nb=2\r\nc=3\r\n[t]\r\n");
    // The last line without a line end is replaced and the new keys follow it.
    IniText open("[s]\r\n; c\r\nx=1  ");
    open.Set("s", {{"y", "2"}, {"x", "3"}});
    EXPECT_EQ(open.Bytes(), "[s]\r\n; c\r\nx=3  \r\ny=2\r\n");
    IniText notLast("[s]\r\nx=1\r\n\r\n[t]\r\ny=1");
    notLast.Set("t", {{"z", "2"}});
    EXPECT_EQ(notLast.Bytes(), "[s]\r\nx=1\r\n\r\n[t]\r\ny=1\r\nz=2\r\n");
    // A replaced last line with an empty value and no line end: the new keys
    // go after its new line end, not into it.
    IniText emptyLast("[CONFIG]\r\nTopMost=0\r\nTradingTool=");
    emptyLast.Set("CONFIG", {{"TradingTool", "C:\\T\\"}, {"PosTop", "217"}, {"TopMost", "1"}});
    EXPECT_EQ(emptyLast.Bytes(), "[CONFIG]\r\nTopMost=1\r\nTradingTool=C:\\T\\\r\nPosTop=217\r\n");
    IniText fresh;
    fresh.Set("FONT", {{"FF0", "x"}, {"FF1", "y"}});
    EXPECT_EQ(fresh.Bytes(), "[FONT]\r\nFF0=x\r\nFF1=y\r\n");
    // A name given again: its first line (or the line its first write adds)
    // ends with its last value; the second line of a key is never a lookup's.
    IniText twice("[s]\r\nk=1\r\nK=2\r\n");
    twice.Set("s", {{"k", "3"}, {"n", "4"}, {"K", "5"}, {"N", "6"}});
    EXPECT_EQ(twice.Bytes(), "[s]\r\nk=5\r\nK=2\r\nn=6\r\n");
}

// A write of many keys (a scheme's save) is made in one pass over the bytes;
// it must give exactly what writing the keys one by one gives: also where
// the section ends the file without a line end, is missing, or the file is
// UTF-16, and where a name comes again (in any ASCII case; a scheme can hold
// COLOR001 and color001), each later write then finding the line that the
// first one found or added, blanks left around its value included.
TEST(IniTextWrite, ManyKeysInOneWriteGiveTheBytesOfWritingThemOneByOne) {
    std::string section = "[s]\r\n; colours\r\n";
    for (int i = 0; i < 100; ++i) {
        section += "k" + std::to_string(i) + "=" + std::to_string(i * 7) + "\r\n";
    }
    const std::string tail = "last=";
    const std::string shapes[] = {"[a]\r\nx=1\r\n" + section + "[t]\r\ny=2\r\n",
                                  "[a]\r\nx=1\r\n" + section + tail,
                                  section + "\r\n[t]\r\nk1=x\r\n", "[a]\r\nx=1",
                                  "\xFF\xFE" + Widened("[a]\r\nx=1\r\n" + section + tail)};
    using Keys = std::vector<std::pair<std::string, std::string>>;
    Keys many;
    for (int i = 0; i < 150; ++i) {
        // Existing keys from the back, then new ones, and the open last line.
        const int n = i < 100 ? 99 - i : i;
        many.emplace_back("K" + std::to_string(n), "v" + std::to_string(i));
    }
    many.emplace_back("LAST", "end");
    Keys again = many;
    again.insert(again.begin() + 10, {"k99", " spaced "});
    again.insert(again.begin() + 120, {"k120", "\t"});
    for (const auto& key : Keys{{"K120", "again"},
                                {"last", ""},
                                {"k5", "  five "},
                                {"K5", "5"},
                                {"k7", "x"},
                                {"K7", "  "}}) {
        again.push_back(key);
    }
    const Keys lists[] = {
        many,
        again,
        {{"k1", "a"}, {"K1", "b"}},
        {{"n", "1"}, {"k2", "2"}, {"N", " 3 "}, {"n", "4"}},
        {{"k3", "   "}, {"K3", "w"}, {"k4", ""}, {"k4", "q"}, {"last", "\t "}, {"LAST", "z"}},
        {{"k6", "6"}, {"k6", "6"}},
        // Only ASCII letters fold: the full-width Ａ and ａ are two keys.
        {{"Ａ", "1"}, {"ａ", "2"}, {"Ａ", "3"}},
    };
    for (const std::string& shape : shapes) {
        for (const Keys& keys : lists) {
            IniText batch(shape);
            batch.Set("s", keys);
            IniText single(shape);
            for (const auto& [key, value] : keys) {
                single.Set("s", key, value);
            }
            EXPECT_EQ(batch.Bytes(), single.Bytes())
                << testing::PrintToString(shape.substr(0, 12)) << " " << keys.size() << " keys";
        }
    }
}

// Values are taken as views and not copied until the bytes are made: a view
// of the text's own bytes is still written as it was when given, whether the
// edits are made in place (a few keys) or in one pass (many).
TEST(IniTextWrite, ValuesThatAreViewsOfTheTextItselfAreWrittenAsGiven) {
    for (const int keys : {3, 100}) {
        std::string file = "[s]\r\n";
        for (int i = 0; i < keys; ++i) {
            file += "k" + std::to_string(i) + "=v" + std::to_string(1000 + i) + "\r\n";
        }
        // Each key gets the next one's value, as a view of the text's bytes.
        IniText text(file);
        const std::string_view bytes = text.Bytes();
        std::vector<std::pair<std::string, std::string>> copies;
        std::vector<std::pair<std::string_view, std::string_view>> views;
        for (int i = 0; i < keys; ++i) {
            const std::string next = "v" + std::to_string(1000 + (i + 1) % keys);
            copies.emplace_back("k" + std::to_string(i), next);
        }
        for (const auto& [key, value] : copies) {
            views.emplace_back(key, bytes.substr(bytes.find(value), value.size()));
        }
        IniText expected(file);
        expected.Set("s", copies);
        text.SetViews("s", views);
        EXPECT_EQ(text.Bytes(), expected.Bytes()) << keys << " keys";
    }
}

TEST(IniTextWrite, NamesAndValuesThatWouldBreakLinesAreRefusedBeforeAnyChange) {
    struct Case {
        std::string section, key, value;
    } refused[] = {
        {"s", "k", "a\rb"},
        {"s", "k", "a\nb"},
        {"s", "k", std::string("a\0b", 3)},
        {"s", "a=b", "v"},
        {"s", "a\rb", "v"},
        {"s", "a\nb", "v"},
        {"s", std::string("a\0b", 3), "v"},
        {"s", "", "v"},
        {"s", "   ", "v"},
        {"s", ";k", "v"},
        {"s", "  ;k", "v"},
        {"s", "\t;k", "v"},
        {"s", "[k", "v"},
        // Read back trimmed, these could never be found under the name written.
        {"s", "\tk", "v"},
        {"s", "k\v", "v"},
        {"s\f", "k", "v"},
        {"\ts", "k", "v"},
        {"a]b", "k", "v"},
        {"a\nb", "k", "v"},
        {"a\rb", "k", "v"},
        {"a\x81", "k", "v"}, // its lead byte would swallow the closing ']'
        {"  s\x81 ", "k", "v"},
        {std::string("a\0b", 3), "k", "v"},
    };
    const std::string before = "[s]\r\nk=1\r\n";
    for (const Case& c : refused) {
        IniText text(before);
        EXPECT_THROW(text.Set(c.section, c.key, c.value), IniSyntaxError)
            << testing::PrintToString(c.section) << " " << testing::PrintToString(c.key) << " "
            << testing::PrintToString(c.value);
        EXPECT_EQ(text.Bytes(), before);
    }
    IniText text(before);
    EXPECT_THROW(text.Set("s", {{"k", "2"}, {"j", "a\nb"}}), IniSyntaxError);
    EXPECT_EQ(text.Bytes(), before);
    EXPECT_THROW(text.Set("s", {{"k", "2"}, {"K", "a\nb"}}), IniSyntaxError);
    EXPECT_EQ(text.Bytes(), before);
}

TEST(IniTextWrite, SecondBytesThatLookLikeSyntaxAreAllowed) {
    IniText text;
    text.Set("ゾ", "ゼ", "ソ"); // second bytes ']', '[' and '\'
    EXPECT_EQ(text.Bytes(), "[ゾ]\r\nゼ=ソ\r\n");
    EXPECT_EQ(text.Value("ゾ", "ゼ"), "ソ");
}

} // namespace
} // namespace ksr
