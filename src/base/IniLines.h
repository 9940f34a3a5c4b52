#pragma once
// The INI engine's reading of a file's bytes: the two encodings a profile
// file may have and the reader that splits it into classified lines without
// allocating. Only IniText uses it; it lives apart to keep each file small.
#include "base/Codepage.h"
#include "base/Sjis.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ksr::ini_lines {

constexpr bool IsBlank(unsigned u) {
    return u == ' ' || u == '\t' || u == '\v' || u == '\f';
}
constexpr bool IsLineEnd(unsigned u) {
    return u == '\r' || u == '\n';
}
constexpr unsigned AsciiUpper(unsigned u) {
    return u >= 'a' && u <= 'z' ? u - 'a' + 'A' : u;
}

// FNV-1a, for the hashes of names.
constexpr std::uint64_t kHashBasis = 0xcbf29ce484222325u;
constexpr std::uint64_t kHashPrime = 0x100000001b3u;

// The first byte in [p, end) that is `a` or `b`, or `end`. Every lookup
// runs this over most of the file, so it goes 16 bytes at a time: the C
// runtime's memchr under Wine walks byte by byte, which would make a lookup
// in a long file cost more than reading the file.
inline std::size_t FindEither(const char* s, std::size_t p, std::size_t end, char a, char b) {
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

inline std::string_view TrimSpaces(std::string_view name) {
    std::size_t b = name.find_first_not_of(' ');
    if (b == std::string_view::npos) {
        return {};
    }
    return name.substr(b, name.find_last_not_of(' ') - b + 1);
}

// A name as a caller of the profile functions hands it over: a C string.
inline std::string_view UpToNul(std::string_view text) {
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
        if (end - begin != name.size()) {
            return false;
        }
        // ASCII names, as nearly all are, without the character-wise walk.
        for (std::size_t i = 0; i < name.size(); ++i) {
            const unsigned x = static_cast<unsigned char>(b[begin + i]);
            const unsigned y = static_cast<unsigned char>(name[i]);
            if (x >= 0x80 || y >= 0x80) {
                return SameText(b.substr(begin, end - begin), name);
            }
            if (AsciiUpper(x) != AsciiUpper(y)) {
                return false;
            }
        }
        return true;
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
    // A hash of the name as Fold gives it, without making the folded copy:
    // equal for names that match.
    static std::uint64_t Hash(Name name) {
        std::uint64_t hash = kHashBasis;
        const auto* s = reinterpret_cast<const unsigned char*>(name.data());
        const std::size_t n = name.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 1 < n && IsLeadByte(s[i]) && IsTrailByte(s[i + 1])) {
                hash = (hash ^ s[i]) * kHashPrime;
                hash = (hash ^ s[++i]) * kHashPrime;
            } else {
                hash = (hash ^ AsciiUpper(s[i])) * kHashPrime;
            }
        }
        return hash;
    }
    static std::uint64_t Hash(std::string_view b, std::size_t begin, std::size_t end) {
        return Hash(b.substr(begin, end - begin));
    }
    static bool Same(Name a, Name b) { return SameText(a, b); }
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
    static std::uint64_t Hash(const Name& name) {
        std::uint64_t hash = kHashBasis;
        for (const char16_t unit : name) {
            hash = (hash ^ (unit > 0x7F ? unit : AsciiUpper(unit))) * kHashPrime;
        }
        return hash;
    }
    static std::uint64_t Hash(std::string_view b, std::size_t begin, std::size_t end) {
        std::uint64_t hash = kHashBasis;
        for (std::size_t p = begin; p < end; p += 2) {
            const unsigned unit = At(b, p);
            hash = (hash ^ (unit > 0x7F ? unit : AsciiUpper(unit))) * kHashPrime;
        }
        return hash;
    }
    static bool Same(const Name& a, const Name& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            const unsigned u = a[i];
            const unsigned v = b[i];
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
    static std::string Encode(std::string_view cp932) { return Utf16LeBytes(Cp932ToUtf16(cp932)); }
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

} // namespace ksr::ini_lines
