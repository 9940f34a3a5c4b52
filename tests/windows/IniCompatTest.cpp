// Our INI engine against the platform's own profile reader: on the corpus in
// tests/fixtures/ini, every query of ini/queries.txt must get the answer that
// GetPrivateProfileStringA gives (code page 932 under the project's Wine).
// Where Wine 8 is known to read otherwise than Windows, the engine follows
// Windows and the query says so; those comparisons are skipped by name.
#include "base/Codepage.h"
#include "base/IniText.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include <windows.h>

namespace ksr {
namespace {

// The test runs with tests/fixtures as its working directory.
std::string CorpusDir() {
    char full[MAX_PATH];
    // The path is made absolute because the profile functions look for a bare or relative name in
    // the Windows folder, not in the working directory. A result of MAX_PATH or more means the
    // buffer was too small and holds no usable path.
    DWORD n = GetFullPathNameA("ini\\", MAX_PATH, full, nullptr);
    return n > 0 && n < MAX_PATH ? std::string(full, n) : std::string("ini\\");
}

// One line of queries.txt. Faults in the line travel in error instead of being reported at once,
// because the queries are loaded before any test runs; SetUp turns them into a failure of that
// line's own test.
struct Query {
    int line = 0;
    std::string file;
    std::optional<std::string> section; // nullopt: the section list
    std::optional<std::string> key;     // nullopt: the key list
    bool all = false;                   // section list, every key list, every value
    std::string wineDiffers;            // why the comparison is skipped
    std::string error;                  // a line that could not be read
};

// googletest finds this by its name and prints a parameter with it; otherwise it would dump the
// bytes of the struct.
void PrintTo(const Query& q, std::ostream* os) {
    *os << "queries.txt line " << q.line;
}

// Turns UTF-8 text into code page 932, where \xHH puts in one raw byte. Plain text gathers in utf8
// and is converted before each raw byte, so the conversion sees whole characters and never the raw
// bytes: a\x81b gives the bytes 61 81 62. A backslash at the very end stays as it is.
std::string Unescape(const std::string& text, std::string& error) {
    std::string utf8;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            utf8 += text[i];
            continue;
        }
        char c = text[++i];
        // Here i is at the x, so two more characters must follow; \x8 at the end of the text is
        // reported as an unknown escape.
        if (c == 'x' && i + 2 < text.size()) {
            out += Utf8ToCp932(utf8);
            utf8.clear();
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else if (c == '"' || c == '\\') {
            utf8 += c;
        } else {
            error = "unknown escape \\" + std::string(1, c);
        }
    }
    return out + Utf8ToCp932(utf8);
}

// Splits a query line into words; a quoted word keeps its blanks.
std::vector<std::string> Words(const std::string& text, std::vector<bool>& quoted,
                               std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        if (text[i] == '"') {
            std::string raw;
            ++i;
            while (i < text.size() && text[i] != '"') {
                // An escaped pair is copied whole, so \" does not close the word. The backslash
                // stays in raw for Unescape to resolve.
                if (text[i] == '\\' && i + 1 < text.size()) {
                    raw += text[i++];
                }
                raw += text[i++];
            }
            if (i == text.size()) {
                error = "unclosed quote";
            }
            ++i;
            words.push_back(Unescape(raw, error));
            quoted.push_back(true);
        } else {
            std::size_t end = text.find_first_of(" \t", i);
            end = end == std::string::npos ? text.size() : end;
            // An unquoted word is taken byte for byte, with neither escapes nor conversion; names
            // outside ASCII therefore need quotes.
            words.push_back(text.substr(i, end - i));
            quoted.push_back(false);
            i = end;
        }
    }
    return words;
}

std::vector<Query> LoadQueries() {
    std::vector<Query> queries;
    std::ifstream in(CorpusDir() + "queries.txt", std::ios::binary);
    if (!in) {
        Query missing;
        missing.error = "cannot open " + CorpusDir() + "queries.txt";
        return {missing};
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // The file is opened in binary mode, so a CRLF line still carries its CR here.
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        Query q;
        q.line = number;
        // The first " | " starts the note even when it stands inside quotes; a name containing it
        // has to write the bar as \x7c.
        std::size_t bar = text.find(" | ");
        if (bar != std::string::npos) {
            std::string note = text.substr(bar + 3);
            const std::string tag = "wine-differs: ";
            // The tag must be followed by a reason; without one the line counts as an error.
            if (note.compare(0, tag.size(), tag) == 0 && note.size() > tag.size()) {
                q.wineDiffers = note.substr(tag.size());
            } else {
                q.error = "unknown note: " + note;
            }
            text.erase(bar);
        }
        std::vector<bool> quoted;
        std::vector<std::string> words = Words(text, quoted, q.error);
        // Blank and comment lines make no query but have been counted, so q.line stays the line
        // number in the file. For a quoted empty first word, [0] reads the terminating NUL, which
        // is no comment sign.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        q.file = words[0];
        if (words.size() == 2 && !quoted[1] && words[1] == "all") {
            q.all = true;
        } else if (words.size() == 3) {
            // Only a bare * asks for a list; a quoted "*" is a section or key of that name.
            if (quoted[1] || words[1] != "*") {
                q.section = words[1];
            }
            if (quoted[2] || words[2] != "*") {
                q.key = words[2];
            }
            // Refused because the test looks at the section first and would compare the section
            // list, ignoring the key.
            if (!q.section && q.key) {
                q.error = "a key without a section";
            }
        } else {
            q.error = "expected: <file> all | <file> <section> <key>";
        }
        queries.push_back(q);
    }
    return queries;
}

// Given to both readers, so a key that neither finds compares equal, and one that only one side
// finds does not.
const char kDefault[] = "?default?";
const char kMissingFile[] = "missing.ini";

// GetPrivateProfileStringA's answer; a list comes back NUL-separated.
std::string PlatformRead(const std::string& path, const std::optional<std::string>& section,
                         const std::optional<std::string>& key) {
    std::vector<char> buffer(1 << 16);
    DWORD n = GetPrivateProfileStringA(section ? section->c_str() : nullptr,
                                       key ? key->c_str() : nullptr, kDefault, buffer.data(),
                                       static_cast<DWORD>(buffer.size()), path.c_str());
    // With 65536 bytes, a list that was cut returns 65534 and a value that was cut 65535; this
    // bound catches both.
    EXPECT_LT(n, buffer.size() - 2) << "answer too long for the buffer";
    // Built with its length, since the NULs between the names would otherwise end the string at
    // the first one.
    return std::string(buffer.data(), n);
}

std::vector<std::string> PlatformList(const std::string& path,
                                      const std::optional<std::string>& section) {
    std::string raw = PlatformRead(path, section, std::nullopt);
    std::vector<std::string> names;
    // The list ends at the first empty name, as every caller reads it.
    for (std::size_t i = 0; i < raw.size();) {
        std::size_t end = raw.find('\0', i);
        end = end == std::string::npos ? raw.size() : end;
        if (end == i) {
            break;
        }
        // For A NUL B NUL, i goes 0, 2, 4 and the names are A and B; a last name without its NUL
        // ends at the end of raw.
        names.push_back(raw.substr(i, end - i));
        i = end + 1;
    }
    return names;
}

std::string Shown(const std::vector<std::string>& names) {
    // The brackets keep the borders between names visible to the comparison: a and b give [a][b],
    // while ab gives [ab]. Order and repeated names count too.
    std::string text;
    for (const std::string& n : names) {
        text += "[" + Cp932ToUtf8(n) + "]";
    }
    return text;
}

class IniCompat : public testing::TestWithParam<Query> {
protected:
    void SetUp() override {
        const Query& q = GetParam();
        // Checked before the skip, so a line that cannot be read fails even when it carries a Wine
        // note. Either outcome here keeps the test body from running.
        ASSERT_TRUE(q.error.empty()) << "queries.txt line " << q.line << ": " << q.error;
        if (!q.wineDiffers.empty()) {
            GTEST_SKIP() << "Wine differs (" << q.wineDiffers << ")";
        }
        path_ = CorpusDir() + q.file;
        std::ifstream in(path_, std::ios::binary);
        // Only the one file meant to be missing may be; a typo must not pass.
        ASSERT_TRUE(in || q.file == kMissingFile) << path_;
        // For the missing file the stream yields nothing, so the engine answers from an empty text
        // while the platform is given a path that does not exist.
        text_ = IniText(std::string(std::istreambuf_iterator<char>(in), {}));
    }

    std::vector<std::string> OursList(const std::optional<std::string>& section) const {
        std::vector<std::string> names = section ? text_.Keys(*section) : text_.Sections();
        // An empty name would end the platform's list there.
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i].empty()) {
                // Names a, empty, b become just a, which is where PlatformList stops as well.
                names.resize(i);
                break;
            }
        }
        return names;
    }

    void CompareList(const std::optional<std::string>& section) const {
        EXPECT_EQ(Shown(OursList(section)), Shown(PlatformList(path_, section)))
            << (section ? "key list of [" + Cp932ToUtf8(*section) + "]" : "section list");
    }

    void CompareValue(const std::string& section, const std::string& key) const {
        std::string ours = text_.Value(section, key).value_or(kDefault);
        EXPECT_EQ(Cp932ToUtf8(ours), Cp932ToUtf8(PlatformRead(path_, section, key)))
            << "[" << Cp932ToUtf8(section) << "] " << Cp932ToUtf8(key);
    }

    std::string path_;
    IniText text_;
};

TEST_P(IniCompat, ReadsAsTheProfileFunctionsRead) {
    const Query& q = GetParam();
    if (q.all) {
        CompareList(std::nullopt);
        // The names walked are the platform's. One that only our engine finds is not visited, but
        // it has already failed the list comparison.
        for (const std::string& section : PlatformList(path_, std::nullopt)) {
            CompareList(section);
            for (const std::string& key : PlatformList(path_, section)) {
                CompareValue(section, key);
            }
        }
    } else if (!q.section) {
        CompareList(std::nullopt);
    } else if (!q.key) {
        CompareList(q.section);
    } else {
        CompareValue(*q.section, *q.key);
    }
}

std::string QueryName(const testing::TestParamInfo<Query>& info) {
    std::ostringstream name;
    // googletest takes only letters, digits and underscores in a test name and wants each name
    // once; the line number gives both, as in line12. A queries.txt that cannot be opened shows up
    // as line0.
    name << "line" << info.param.line;
    return name.str();
}

INSTANTIATE_TEST_SUITE_P(Corpus, IniCompat, testing::ValuesIn(LoadQueries()), QueryName);

// ASCII text as UTF-16LE with its mark.
std::string Utf16File(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// A write of several keys that names one again (a scheme with COLOR001 and
// color001 saved row by row) leaves a file in which the platform's reader
// finds each name's last value and lists each line once. The bytes are
// checked against writing one key at a time in the unit tests; Wine's own
// writer rewrites whole files and is no reference for them.
TEST(IniCompatWrite, AKeyGivenAgainReadsBackWithItsLastValue) {
    struct Case {
        std::string before;
        std::vector<std::pair<std::string, std::string>> keys;
        std::vector<std::pair<std::string, std::string>> reads; // key, value read
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"[COLORS]\r\nCOLOR001=1,2,3\r\ncolor001=4,5,6\r\n",
         {{"COLOR001", "7,8,9"}, {"New", "x"}, {"color001", "10,11,12"}, {"NEW", " y "}},
         {{"COLOR001", "10,11,12"}, {"new", "y"}},
         {"COLOR001", "color001", "New"}},
        {"", {{"k", "1"}, {"K", "2"}}, {{"k", "2"}}, {"k"}},
        {Utf16File("[COLORS]\r\nCOLOR001=1\r\n"),
         {{"color001", "2"}, {"COLOR001", "3"}},
         {{"Color001", "3"}},
         {"COLOR001"}},
    };
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH, temp);
    int n = 0;
    for (const Case& c : cases) {
        // A name of its own for each file: the platform may keep a file it read.
        const std::string path = std::string(temp) + "ksr-inicompat-" +
                                 std::to_string(GetCurrentProcessId()) + "-" + std::to_string(n++) +
                                 ".ini";
        IniText text(c.before);
        text.Set("COLORS", c.keys);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << text.Bytes();
        }
        for (const auto& [key, value] : c.reads) {
            EXPECT_EQ(PlatformRead(path, std::string("COLORS"), key), value) << n << " " << key;
        }
        EXPECT_EQ(Shown(PlatformList(path, std::string("COLORS"))), Shown(c.listed)) << n;
        DeleteFileA(path.c_str());
    }
}

} // namespace
} // namespace ksr
