#include "base/IniText.h"

#include "base/Codepage.h"
#include "base/Sjis.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ksr {

namespace {

constexpr bool IsBlank(unsigned u) {
    return u == ' ' || u == '\t' || u == '\v' || u == '\f';
}
constexpr bool IsLineEnd(unsigned u) {
    return u == '\r' || u == '\n';
}
constexpr unsigned AsciiUpper(unsigned u) {
    return u >= 'a' && u <= 'z' ? u - 'a' + 'A' : u;
}

// The first byte in [p, end) that is `a` or `b`, or `end`. Every lookup
// runs this over most of the file, so it goes 16 bytes at a time: the C
// runtime's memchr under Wine walks byte by byte, which made a lookup in a
// 3,000-line file cost several times the read of the file.
std::size_t FindEither(const char* s, std::size_t p, std::size_t end, char a, char b) {
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi8(a);
    const __m128i wantB = _mm_set1_epi8(b);
    auto matches = [&](std::size_t at) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
        return _mm_or_si128(_mm_cmpeq_epi8(block, wantA), _mm_cmpeq_epi8(block, wantB));
    };
    // Long stretches without a hit (the sections before the one looked
    // for) go 64 bytes a step.
    while (p + 64 <= end) {
        const __m128i any = _mm_or_si128(_mm_or_si128(matches(p), matches(p + 16)),
                                         _mm_or_si128(matches(p + 32), matches(p + 48)));
        if (_mm_movemask_epi8(any) != 0) {
            break;
        }
        p += 64;
    }
    while (p + 16 <= end) {
        const int hits = _mm_movemask_epi8(matches(p));
        if (hits != 0) {
            return p + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
        }
        p += 16;
    }
#else
    // Eight bytes at a time: a word holds a wanted byte exactly when the
    // word XORed with that byte repeated holds a zero byte.
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    auto hasZero = [](std::uint64_t w) { return ((w - kOnes) & ~w & kHighs) != 0; };
    const std::uint64_t repeatA = kOnes * static_cast<unsigned char>(a);
    const std::uint64_t repeatB = kOnes * static_cast<unsigned char>(b);
    while (p + 8 <= end) {
        std::uint64_t word;
        std::memcpy(&word, s + p, 8);
        if (hasZero(word ^ repeatA) || hasZero(word ^ repeatB)) {
            break; // the byte loop below finds it within these eight
        }
        p += 8;
    }
#endif
    while (p < end && s[p] != a && s[p] != b) {
        ++p;
    }
    return p;
}

std::string_view TrimSpaces(std::string_view name) {
    std::size_t b = name.find_first_not_of(' ');
    if (b == std::string_view::npos) {
        return {};
    }
    return name.substr(b, name.find_last_not_of(' ') - b + 1);
}

// A name as a caller of the profile functions hands it over: a C string.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// A file in code page 932: one byte per unit, a lead byte and its trail byte
// taking one character. CR, LF, '=', ';' and blanks are never trail bytes, so
// they can be found byte by byte; only ']' needs a character-wise scan.
struct Cp932File {
    static constexpr std::size_t kUnit = 1;
    using Name = std::string_view;

    static unsigned At(std::string_view b, std::size_t p) {
        return static_cast<unsigned char>(b[p]);
    }
    static std::size_t CharBytes(std::string_view b, std::size_t p) { return CharLength(b, p); }
    // The first CR or LF at or after p, or `end`.
    static std::size_t LineEnd(std::string_view b, std::size_t p, std::size_t end) {
        return FindEither(b.data(), p, end, '\r', '\n');
    }
    // The start of the first line at or after the line start p whose first
    // non-blank character is '[', or `end`. Only the '[' bytes are looked at:
    // one is a header's when nothing but blanks stands between it and a line
    // end (a trail byte '[' always follows its lead byte, never a blank).
    static std::size_t NextHeaderLine(std::string_view b, std::size_t p, std::size_t end) {
        const char* s = b.data();
        for (std::size_t bracket = FindEither(s, p, end, '[', '['); bracket < end;
             bracket = FindEither(s, bracket + 1, end, '[', '[')) {
            std::size_t start = bracket;
            while (start > p && IsBlank(static_cast<unsigned char>(s[start - 1]))) {
                --start;
            }
            if (start == p || IsLineEnd(static_cast<unsigned char>(s[start - 1]))) {
                return start;
            }
        }
        return end;
    }
    static Name MakeName(std::string_view cp932) { return cp932; }
    static bool Matches(std::string_view b, std::size_t begin, std::size_t end, Name name) {
        return SameText(b.substr(begin, end - begin), name);
    }
    // Names that match fold to the same text.
    static std::string Fold(Name name) { return AnsiUpperCase(name); }
    static std::string Fold(std::string_view b, std::size_t begin, std::size_t end) {
        return AnsiUpperCase(b.substr(begin, end - begin));
    }
    static std::string Extract(std::string_view b, std::size_t begin, std::size_t end) {
        return std::string(b.substr(begin, end - begin));
    }
    static std::string Encode(std::string_view cp932) { return std::string(cp932); }
};

// A file that starts with the UTF-16LE mark: two bytes per unit. Every unit
// that matters to the syntax is ASCII, so surrogates need no care.
struct Utf16File {
    static constexpr std::size_t kUnit = 2;
    using Name = std::u16string;

    static unsigned At(std::string_view b, std::size_t p) {
        return static_cast<unsigned char>(b[p]) | (static_cast<unsigned char>(b[p + 1]) << 8);
    }
    static std::size_t CharBytes(std::string_view, std::size_t) { return 2; }
    static std::size_t LineEnd(std::string_view b, std::size_t p, std::size_t end) {
        while (p < end && !IsLineEnd(At(b, p))) {
            p += 2;
        }
        return p;
    }
    // No skipping ahead: every line is looked at.
    static std::size_t NextHeaderLine(std::string_view, std::size_t p, std::size_t) { return p; }
    static Name MakeName(std::string_view cp932) { return Cp932ToUtf16(cp932); }
    // Names that match fold to the same text: units with ASCII letters upper-cased.
    static std::string Fold(const Name& name) {
        std::string folded;
        folded.reserve(name.size() * 2);
        for (char16_t unit : name) {
            const unsigned u = unit > 0x7F ? unit : AsciiUpper(unit);
            folded.push_back(static_cast<char>(u & 0xFF));
            folded.push_back(static_cast<char>(u >> 8));
        }
        return folded;
    }
    static std::string Fold(std::string_view b, std::size_t begin, std::size_t end) {
        std::string folded;
        folded.reserve(end - begin);
        for (std::size_t p = begin; p < end; p += 2) {
            const unsigned unit = At(b, p);
            const unsigned u = unit > 0x7F ? unit : AsciiUpper(unit);
            folded.push_back(static_cast<char>(u & 0xFF));
            folded.push_back(static_cast<char>(u >> 8));
        }
        return folded;
    }
    static bool Matches(std::string_view b, std::size_t begin, std::size_t end, const Name& name) {
        if ((end - begin) / 2 != name.size()) {
            return false;
        }
        for (std::size_t i = 0; i < name.size(); ++i) {
            unsigned u = At(b, begin + 2 * i);
            unsigned v = name[i];
            // Only ASCII letters fold.
            if (u != v && (u > 0x7F || v > 0x7F || AsciiUpper(u) != AsciiUpper(v))) {
                return false;
            }
        }
        return true;
    }
    static std::string Extract(std::string_view b, std::size_t begin, std::size_t end) {
        std::u16string text;
        text.reserve((end - begin) / 2);
        for (std::size_t p = begin; p < end; p += 2) {
            text.push_back(static_cast<char16_t>(At(b, p)));
        }
        return Utf16ToCp932(text);
    }
    static std::string Encode(std::string_view cp932) {
        std::u16string text = Cp932ToUtf16(cp932);
        std::string bytes;
        bytes.reserve(text.size() * 2);
        for (char16_t c : text) {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
        return bytes;
    }
};

enum class LineKind { Blank, Comment, Header, Key, Other };

// One line, as byte offsets into the file.
struct Line {
    std::size_t begin = 0; // first byte
    std::size_t end = 0;   // end of the text, before the line end
    std::size_t next = 0;  // first byte of the next line
    LineKind kind = LineKind::Blank;
    std::size_t nameBegin = 0; // header or key name, trimmed
    std::size_t nameEnd = 0;
    std::size_t valueBegin = 0; // value, trimmed
    std::size_t valueEnd = 0;

    bool HasLineEnd() const { return next > end; }
};

// Reads a file's lines one at a time, without allocating. `Full` lines are
// classified completely; `Quick` ones only as far as telling a header from
// the rest (enough to skip the sections nobody asked for).
template <class Enc> class Lines {
public:
    Lines(std::string_view bytes, std::size_t begin, std::size_t end)
        : b_(bytes), pos_(begin), end_(end) {}

    bool AtEnd() const { return pos_ >= end_; }

    // The next header line; false at the end of the file.
    bool NextHeader(Line& header) {
        for (;;) {
            pos_ = Enc::NextHeaderLine(b_, pos_, end_);
            if (AtEnd()) {
                return false;
            }
            header = Quick();
            if (header.kind == LineKind::Header) {
                return true;
            }
        }
    }

    Line Quick() {
        Line line = Split();
        std::size_t s = SkipBlanks(line.begin, line.end);
        if (s == line.end) {
            line.kind = LineKind::Blank;
        } else if (Enc::At(b_, s) == '[') {
            ParseHeader(line, s);
        } else {
            line.kind = LineKind::Other; // not looked at further
        }
        return line;
    }

    Line Full() {
        Line line = Split();
        std::size_t s = SkipBlanks(line.begin, line.end);
        if (s == line.end) {
            line.kind = LineKind::Blank;
            return line;
        }
        unsigned first = Enc::At(b_, s);
        if (first == '[') {
            ParseHeader(line, s);
        } else if (first == ';') {
            line.kind = LineKind::Comment;
        } else {
            std::size_t e = TrimEnd(s, line.end);
            std::size_t eq = Find('=', s, e);
            if (eq == e) {
                line.kind = LineKind::Other;
            } else {
                line.kind = LineKind::Key;
                line.nameBegin = s;
                line.nameEnd = UpToNul(s, TrimEnd(s, eq));
                line.valueBegin = SkipBlanks(eq + Enc::kUnit, e);
                line.valueEnd = e;
            }
        }
        return line;
    }

private:
    Line Split() {
        Line line;
        line.begin = pos_;
        std::size_t p = Enc::LineEnd(b_, pos_, end_);
        line.end = p;
        if (p < end_) {
            bool cr = Enc::At(b_, p) == '\r';
            p += Enc::kUnit;
            if (cr && p < end_ && Enc::At(b_, p) == '\n') {
                p += Enc::kUnit;
            }
        }
        line.next = pos_ = p;
        return line;
    }

    std::size_t SkipBlanks(std::size_t p, std::size_t end) const {
        while (p < end && IsBlank(Enc::At(b_, p))) {
            p += Enc::kUnit;
        }
        return p;
    }

    // Blanks are never trail bytes, so trimming can walk backwards.
    std::size_t TrimEnd(std::size_t begin, std::size_t end) const {
        while (end > begin && IsBlank(Enc::At(b_, end - Enc::kUnit))) {
            end -= Enc::kUnit;
        }
        return end;
    }

    std::size_t Find(unsigned unit, std::size_t p, std::size_t end) const {
        while (p < end && Enc::At(b_, p) != unit) {
            p += Enc::kUnit;
        }
        return p;
    }

    std::size_t UpToNul(std::size_t begin, std::size_t end) const { return Find(0, begin, end); }

    void ParseHeader(Line& line, std::size_t bracket) const {
        line.kind = LineKind::Header;
        std::size_t p = bracket + Enc::kUnit;
        // The first ']' that is a character of its own ends the name.
        while (p < line.end && Enc::At(b_, p) != ']') {
            p += Enc::CharBytes(b_, p);
        }
        if (p > line.end) { // a lead byte whose trail byte is beyond the text
            p = line.end;
        }
        line.nameBegin = SkipBlanks(bracket + Enc::kUnit, p);
        line.nameEnd = UpToNul(line.nameBegin, TrimEnd(line.nameBegin, p));
    }

    std::string_view b_;
    std::size_t pos_;
    std::size_t end_;
};

// What the file offers for a key line: quotes removed as the reader removes them.
template <class Enc> std::string ValueOf(std::string_view b, const Line& line) {
    std::size_t begin = line.valueBegin;
    std::size_t end = line.valueBegin;
    while (end < line.valueEnd && Enc::At(b, end) != 0) {
        end += Enc::kUnit;
    }
    if (end - begin >= 2 * Enc::kUnit) {
        unsigned first = Enc::At(b, begin);
        if ((first == '"' || first == '\'') && Enc::At(b, end - Enc::kUnit) == first) {
            begin += Enc::kUnit;
            end -= Enc::kUnit;
        }
    }
    return Enc::Extract(b, begin, end);
}

bool IsListedKey(const Line& line) {
    return line.kind == LineKind::Key && line.nameEnd > line.nameBegin;
}

template <class Enc> struct Engine {
    std::string_view b;
    std::size_t begin;
    std::size_t end;

    // Positions `lines` on the first line after the header of the first
    // section named `section`; false when there is none.
    bool SeekSection(Lines<Enc>& lines, const typename Enc::Name& section, Line* header) const {
        Line line;
        while (lines.NextHeader(line)) {
            if (Enc::Matches(b, line.nameBegin, line.nameEnd, section)) {
                if (header) {
                    *header = line;
                }
                return true;
            }
        }
        return false;
    }

    std::optional<std::string> Value(std::string_view section, std::string_view key) const {
        Lines<Enc> lines(b, begin, end);
        if (!SeekSection(lines, Enc::MakeName(section), nullptr)) {
            return std::nullopt;
        }
        typename Enc::Name keyName = Enc::MakeName(key);
        while (!lines.AtEnd()) {
            Line line = lines.Full();
            if (line.kind == LineKind::Header) {
                break;
            }
            if (IsListedKey(line) && Enc::Matches(b, line.nameBegin, line.nameEnd, keyName)) {
                return ValueOf<Enc>(b, line);
            }
        }
        return std::nullopt;
    }

    std::vector<std::string> Keys(std::string_view section) const {
        std::vector<std::string> keys;
        Lines<Enc> lines(b, begin, end);
        if (!SeekSection(lines, Enc::MakeName(section), nullptr)) {
            return keys;
        }
        while (!lines.AtEnd()) {
            Line line = lines.Full();
            if (line.kind == LineKind::Header) {
                break;
            }
            if (IsListedKey(line)) {
                keys.push_back(Enc::Extract(b, line.nameBegin, line.nameEnd));
            }
        }
        return keys;
    }

    std::vector<std::pair<std::string, std::string>> SectionValues(std::string_view section) const {
        std::vector<std::pair<std::string, std::string>> values;
        Lines<Enc> lines(b, begin, end);
        if (!SeekSection(lines, Enc::MakeName(section), nullptr)) {
            return values;
        }
        // A key listed again reads as its first occurrence, as a lookup does.
        std::unordered_map<std::string, std::size_t> first;
        while (!lines.AtEnd()) {
            Line line = lines.Full();
            if (line.kind == LineKind::Header) {
                break;
            }
            if (!IsListedKey(line)) {
                continue;
            }
            const auto [at, added] =
                first.emplace(Enc::Fold(b, line.nameBegin, line.nameEnd), values.size());
            values.emplace_back(Enc::Extract(b, line.nameBegin, line.nameEnd),
                                added ? ValueOf<Enc>(b, line) : values[at->second].second);
        }
        return values;
    }

    std::vector<std::string> Sections() const {
        std::vector<std::string> sections;
        Lines<Enc> lines(b, begin, end);
        Line line;
        while (lines.NextHeader(line)) {
            sections.push_back(Enc::Extract(b, line.nameBegin, line.nameEnd));
        }
        return sections;
    }

    bool HasSection(std::string_view section) const {
        Lines<Enc> lines(b, begin, end);
        return SeekSection(lines, Enc::MakeName(section), nullptr);
    }

    // Where and what to change for one write; applied by the caller.
    struct Edit {
        std::size_t at = 0;
        std::size_t erase = 0;
        std::string insert;
    };

    // The edits of several writes into one section, planned in one pass over
    // the file: the same bytes as writing the keys one after another.
    std::vector<Edit>
    PlanSetMany(std::string_view section,
                const std::vector<std::pair<std::string_view, std::string_view>>& keys) const {
        // Each name once, as this file compares names: a key given twice has
        // no single meaning.
        std::unordered_map<std::string, std::size_t> index;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (!index.emplace(Enc::Fold(Enc::MakeName(keys[k].first)), k).second) {
                throw IniSyntaxError("INI key given twice in one write");
            }
        }
        const std::string crlf = Enc::Encode("\r\n");
        std::vector<Edit> edits;
        Lines<Enc> lines(b, begin, end);
        Line header;
        if (!SeekSection(lines, Enc::MakeName(section), &header)) {
            Edit edit{end, 0, std::string()};
            if (end > begin && !IsLineEnd(Enc::At(b, end - Enc::kUnit))) {
                edit.insert = crlf;
            }
            edit.insert += Enc::Encode("[");
            edit.insert += Enc::Encode(section);
            edit.insert += Enc::Encode("]");
            edit.insert += crlf;
            for (const auto& [key, value] : keys) {
                edit.insert += Enc::Encode(key);
                edit.insert += Enc::Encode("=");
                edit.insert += Enc::Encode(value);
                edit.insert += crlf;
            }
            edits.push_back(std::move(edit));
            return edits;
        }
        std::vector<bool> found(keys.size(), false);
        std::size_t missing = keys.size();
        Line last = header;
        bool lastReplaced = false;
        while (!lines.AtEnd()) {
            Line line = lines.Full();
            if (line.kind == LineKind::Header) {
                break;
            }
            bool replaced = false;
            if (missing > 0 && IsListedKey(line)) {
                const auto candidate = index.find(Enc::Fold(b, line.nameBegin, line.nameEnd));
                if (candidate != index.end()) {
                    const std::size_t k = candidate->second;
                    if (!found[k]) {
                        Edit edit{line.valueBegin, line.valueEnd - line.valueBegin,
                                  Enc::Encode(keys[k].second)};
                        if (!line.HasLineEnd()) {
                            edit.erase = line.end - line.valueBegin;
                            edit.insert.append(b.substr(line.valueEnd, line.end - line.valueEnd));
                            edit.insert += crlf;
                        }
                        edits.push_back(std::move(edit));
                        found[k] = true;
                        --missing;
                        replaced = true;
                    }
                }
            }
            // A new key goes after the last key line; a line without '='
            // is no key line, whatever its text.
            if (line.kind == LineKind::Key) {
                last = line;
                lastReplaced = replaced;
            }
        }
        if (missing > 0) {
            Edit edit{last.next, 0, std::string()};
            // A replaced last line has already got its line end.
            if (!last.HasLineEnd() && !lastReplaced) {
                edit.insert = crlf;
            }
            for (std::size_t k = 0; k < keys.size(); ++k) {
                if (!found[k]) {
                    edit.insert += Enc::Encode(keys[k].first);
                    edit.insert += Enc::Encode("=");
                    edit.insert += Enc::Encode(keys[k].second);
                    edit.insert += crlf;
                }
            }
            edits.push_back(std::move(edit));
        }
        return edits;
    }
};

template <class Enc> Engine<Enc> MakeEngine(const std::string& bytes) {
    std::size_t begin = Enc::kUnit == 2 ? 2 : 0;
    std::size_t end = begin + ((bytes.size() - begin) / Enc::kUnit) * Enc::kUnit;
    return Engine<Enc>{bytes, begin, end};
}

// A name that starts or ends with a blank other than a space is trimmed when
// read and so could never be found again under the name written.
void CheckEdges(std::string_view name) {
    if (!name.empty() && (IsBlank(static_cast<unsigned char>(name.front())) ||
                          IsBlank(static_cast<unsigned char>(name.back())))) {
        throw IniSyntaxError("INI name starts or ends with a blank");
    }
}

void CheckSection(std::string_view section) {
    CheckEdges(section);
    for (std::size_t i = 0; i < section.size();) {
        std::size_t len = CharLength(section, i);
        char c = section[i];
        if (len == 1 && (c == ']' || c == '\r' || c == '\n' || c == '\0')) {
            throw IniSyntaxError("INI section name holds ']', a line end or NUL");
        }
        // A lone lead byte at the end would take the closing ']' as its second byte.
        if (len == 1 && i + 1 == section.size() && IsLeadByte(static_cast<unsigned char>(c))) {
            throw IniSyntaxError("INI section name ends with half a character");
        }
        i += len;
    }
}

void CheckKey(std::string_view key) {
    if (key.empty()) {
        throw IniSyntaxError("INI key name is empty");
    }
    if (key.find_first_of(std::string_view("=\r\n\0", 4)) != std::string_view::npos) {
        throw IniSyntaxError("INI key name holds '=', a line end or NUL");
    }
    std::size_t first = 0;
    while (first < key.size() && IsBlank(static_cast<unsigned char>(key[first]))) {
        ++first;
    }
    if (first == key.size() || key[first] == ';' || key[first] == '[') {
        throw IniSyntaxError("INI key name would read as a comment, a header or a blank line");
    }
    CheckEdges(key);
}

void CheckValue(std::string_view value) {
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        throw IniSyntaxError("INI value holds a line end or NUL");
    }
}

} // namespace

IniText::IniText(std::string bytes) : bytes_(std::move(bytes)) {
    utf16_ = bytes_.size() >= 2 && static_cast<unsigned char>(bytes_[0]) == 0xFF &&
             static_cast<unsigned char>(bytes_[1]) == 0xFE;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
    section = UpToNul(TrimSpaces(section));
    key = UpToNul(TrimSpaces(key));
    return utf16_ ? MakeEngine<Utf16File>(bytes_).Value(section, key)
                  : MakeEngine<Cp932File>(bytes_).Value(section, key);
}

std::vector<std::string> IniText::Keys(std::string_view section) const {
    section = UpToNul(TrimSpaces(section));
    return utf16_ ? MakeEngine<Utf16File>(bytes_).Keys(section)
                  : MakeEngine<Cp932File>(bytes_).Keys(section);
}

std::vector<std::pair<std::string, std::string>>
IniText::SectionValues(std::string_view section) const {
    section = UpToNul(TrimSpaces(section));
    return utf16_ ? MakeEngine<Utf16File>(bytes_).SectionValues(section)
                  : MakeEngine<Cp932File>(bytes_).SectionValues(section);
}

std::vector<std::string> IniText::Sections() const {
    return utf16_ ? MakeEngine<Utf16File>(bytes_).Sections()
                  : MakeEngine<Cp932File>(bytes_).Sections();
}

bool IniText::HasSection(std::string_view section) const {
    section = UpToNul(TrimSpaces(section));
    return utf16_ ? MakeEngine<Utf16File>(bytes_).HasSection(section)
                  : MakeEngine<Cp932File>(bytes_).HasSection(section);
}

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
    Set(section, {{std::string(key), std::string(value)}});
}

void IniText::Set(std::string_view section,
                  const std::vector<std::pair<std::string, std::string>>& keyValues) {
    section = TrimSpaces(section);
    CheckSection(section);
    for (const auto& [key, value] : keyValues) {
        CheckKey(TrimSpaces(key));
        CheckValue(value);
    }
    std::vector<std::pair<std::string_view, std::string_view>> keys;
    keys.reserve(keyValues.size());
    for (const auto& [key, value] : keyValues) {
        keys.emplace_back(TrimSpaces(key), value);
    }
    auto apply = [&](const auto& engine) {
        auto edits = engine.PlanSetMany(section, keys);
        // Back to front, so each edit's place is still where it was planned.
        // Edits at one offset (a replaced last line without a line end and
        // the new keys after it) go in reverse of planning order, so the
        // earlier one ends up first in the file.
        std::reverse(edits.begin(), edits.end());
        std::stable_sort(edits.begin(), edits.end(),
                         [](const auto& x, const auto& y) { return x.at > y.at; });
        for (const auto& edit : edits) {
            bytes_.replace(edit.at, edit.erase, edit.insert);
        }
    };
    if (utf16_) {
        apply(MakeEngine<Utf16File>(bytes_));
    } else {
        apply(MakeEngine<Cp932File>(bytes_));
    }
}

} // namespace ksr
