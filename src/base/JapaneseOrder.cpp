#include "base/JapaneseOrder.h"

#include "base/Codepage.h"
#include "base/Sjis.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ksr {
namespace {

// Groups in the order Windows sorts them.
enum Group : std::uint8_t { kSymbol, kDigit, kLatin, kAlphabet, kKana, kIdeograph };

// Kinds of kana, in the order they sort among themselves.
enum KanaKind : std::uint8_t { kSmall, kHalfWidth, kKatakana, kHiragana };

struct Weight {
    Group Letter = kSymbol;
    std::uint32_t Primary = 0;
    std::uint8_t Voicing = 0; // 1 dakuten, 2 handakuten
    std::uint8_t Form = 0;    // width, or KanaKind
};

// The syllabary's order; the index is a kana's primary weight.
constexpr char16_t kGojuon[] = u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむ"
                               u"めもやゆよらりるれろわゐゑをん";
// For each hiragana from U+3041 to U+3096: the kana it is a form of, and
// how: 's' small, 'v' voiced, 'p' half-voiced.
constexpr char16_t kHiraganaBase[] =
    u"ああいいううええおおかかききくくけけここささししすすせせそそたたちちつつつててととなにぬねの"
    u"はははひひひふふふへへへほほほまみむめもややゆゆよよらりるれろわわゐゑをんうかけ";
constexpr char kHiraganaMark[] =
    "s.s.s.s.s..v.v.v.v.v.v.v.v.v.v.v.vs.v.v.v......vp.vp.vp.vp.vp.....s.s.s......s.....vss";
// Half-width katakana from U+FF66 to U+FF9D as full-width ones.
constexpr char16_t kHalfWidthKana[] = u"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツ"
                                      u"テトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン";

constexpr char16_t kProlonged = u'ー';
constexpr char16_t kHalfProlonged = 0xFF70;
constexpr char16_t kHalfVoiced = 0xFF9E;
constexpr char16_t kHalfHalfVoiced = 0xFF9F;

std::uint32_t GojuonIndex(char16_t kana) {
    for (std::uint32_t i = 0; kGojuon[i] != 0; ++i) {
        if (kGojuon[i] == kana) {
            return i;
        }
    }
    return 0;
}

// The vowel (あいうえお) a kana ends in, as its index in the syllabary; the
// prolonged sound mark after it sorts as that vowel.
std::uint32_t VowelOf(std::uint32_t index) {
    if (index < 35) {
        return index % 5;
    }
    if (index < 38) { // や ゆ よ
        return GojuonIndex(u"あうお"[index - 35]);
    }
    if (index < 43) { // ら り る れ ろ
        return (index - 38) % 5;
    }
    if (index < 47) { // わ ゐ ゑ を
        return GojuonIndex(u"あいえお"[index - 43]);
    }
    return index; // ん
}

bool KanaWeight(char16_t c, Weight& w) {
    KanaKind kind = kHiragana;
    if (c >= 0x30A1 && c <= 0x30F6) {
        c = static_cast<char16_t>(c - 0x60);
        kind = kKatakana;
    } else if (c >= 0x30F7 && c <= 0x30FA) { // ヷ ヸ ヹ ヺ
        w = {kKana, GojuonIndex(u"わゐゑを"[c - 0x30F7]), 1, kKatakana};
        return true;
    }
    if (c < 0x3041 || c > 0x3096) {
        return false;
    }
    const std::size_t at = c - 0x3041;
    const char mark = kHiraganaMark[at];
    w.Letter = kKana;
    w.Primary = GojuonIndex(kHiraganaBase[at]);
    w.Voicing = mark == 'v' ? 1 : mark == 'p' ? 2 : 0;
    w.Form = mark == 's' ? kSmall : kind;
    return true;
}

bool IsIdeograph(char16_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x3005 && c <= 0x3007);
}

struct Weighed {
    std::vector<Weight> Letters;
    // Hyphens and apostrophes, passed over by the word sort: where they
    // stand (in letters) and which.
    std::vector<std::pair<std::size_t, char16_t>> Passed;
};

Weighed Weigh(std::string_view cp932) {
    const std::u16string text = Cp932ToUtf16(cp932);
    // Code page 932 gives one UTF-16 unit per character; its own code
    // orders the ideographs.
    std::vector<std::uint32_t> codes;
    for (std::size_t i = 0; i < cp932.size(); i += CharLength(cp932, i)) {
        std::uint32_t code = static_cast<unsigned char>(cp932[i]);
        if (CharLength(cp932, i) == 2) {
            code = (code << 8) | static_cast<unsigned char>(cp932[i + 1]);
        }
        codes.push_back(code);
    }
    const bool codesMatch = codes.size() == text.size();

    Weighed out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        std::uint8_t wide = 0;
        if (c >= 0xFF01 && c <= 0xFF5E) {
            c = static_cast<char16_t>(c - 0xFEE0);
            wide = 1;
        } else if (c == 0x3000) {
            c = u' ';
            wide = 1;
        }
        Weight w;
        if (c == u'-' || c == u'\'') {
            out.Passed.emplace_back(out.Letters.size(), c);
            continue;
        }
        if (c < 0x80) {
            const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
            const bool digit = c >= u'0' && c <= u'9';
            w.Letter = letter ? kLatin : digit ? kDigit : kSymbol;
            w.Primary = c >= u'a' && c <= u'z' ? c - 0x20 : c;
            w.Form = wide;
        } else if (c == kProlonged || c == kHalfProlonged) {
            const bool afterKana = !out.Letters.empty() && out.Letters.back().Letter == kKana;
            w = afterKana ? Weight{kKana, VowelOf(out.Letters.back().Primary), 0, kHiragana}
                          : Weight{kIdeograph, 0x20000, 0, 0};
        } else if (c >= 0xFF66 && c <= 0xFF9D) {
            KanaWeight(kHalfWidthKana[c - 0xFF66], w);
            w.Form = w.Form == kSmall ? kSmall : kHalfWidth;
            const char16_t next = i + 1 < text.size() ? text[i + 1] : 0;
            if (next == kHalfVoiced || next == kHalfHalfVoiced) {
                w.Voicing = next == kHalfVoiced ? 1 : 2;
                ++i;
            }
        } else if (KanaWeight(c, w)) {
            // w is the kana's.
        } else if (IsIdeograph(c)) {
            w.Letter = kIdeograph;
            w.Primary = codesMatch && codes[i] > 0xFF ? codes[i] : 0x10000 + c;
        } else if ((c >= 0x00C0 && c <= 0x024F) || (c >= 0x0370 && c <= 0x052F)) {
            w.Letter = kAlphabet;
            // Greek and Cyrillic lower case as upper.
            const bool lower = (c >= 0x03B1 && c <= 0x03C9) || (c >= 0x0430 && c <= 0x044F);
            w.Primary = lower ? c - 0x20 : c;
        } else {
            w.Letter = kSymbol;
            w.Primary = 0x100 + c;
        }
        out.Letters.push_back(w);
    }
    return out;
}

template <typename Key>
int CompareBy(const std::vector<Weight>& a, const std::vector<Weight>& b, Key key) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = key(a[i]);
        const auto y = key(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

int CompareJapaneseNames(std::string_view a, std::string_view b) {
    const Weighed x = Weigh(a);
    const Weighed y = Weigh(b);
    if (int r = CompareBy(x.Letters, y.Letters, [](const Weight& w) {
            return (static_cast<std::uint64_t>(w.Letter) << 32) | w.Primary;
        })) {
        return r;
    }
    if (int r = CompareBy(x.Letters, y.Letters, [](const Weight& w) { return w.Voicing; })) {
        return r;
    }
    if (int r = CompareBy(x.Letters, y.Letters, [](const Weight& w) { return w.Form; })) {
        return r;
    }
    if (x.Passed != y.Passed) {
        if (x.Passed.size() != y.Passed.size()) {
            return x.Passed.size() < y.Passed.size() ? -1 : 1;
        }
        return x.Passed < y.Passed ? -1 : 1;
    }
    return 0;
}

} // namespace ksr
