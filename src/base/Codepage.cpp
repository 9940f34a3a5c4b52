// The portable half of the conversions: UTF-8 <-> UTF-16. The code page 932
// half lives in os/posix and os/win32.
#include "base/Codepage.h"

#include <cstdint>

namespace ksr {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Expects a code point up to U+10FFFF that is no surrogate; Utf8ToUtf16 makes sure of it. Above
// U+FFFF the 20 bits left after the subtraction are split in two halves: U+1F600 gives 0xF600, and
// so D83D DE00.
void AppendUtf16(std::u16string& out, std::uint32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// The first byte tells the length and each further byte carries six bits: U+20AC becomes E2 82 AC.
// Surrogates must be replaced by the caller, since they would be encoded here like any other
// value.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

// Shifting and masking put the low byte first whatever the byte order of the machine. No byte
// order mark is added.
std::string Utf16LeBytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, as no sequence yields more units than it has bytes: four bytes give
    // two units, a broken byte gives one.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char b0 = byte(i);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        std::size_t need;
        std::uint32_t cp;
        // Bounds of the second byte exclude overlong forms, surrogates and
        // values above U+10FFFF, so a valid prefix is a prefix of a valid character.
        unsigned char lo = 0x80, hi = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            need = 1;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            need = 2;
            cp = b0 & 0x0F;
            if (b0 == 0xE0) {
                lo = 0xA0;
            } else if (b0 == 0xED) {
                hi = 0x9F;
            }
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            need = 3;
            cp = b0 & 0x07;
            if (b0 == 0xF0) {
                lo = 0x90;
            } else if (b0 == 0xF4) {
                hi = 0x8F;
            }
        } else {
            // Stray continuation bytes, C0, C1 and F5 to FF cannot start a character; each is
            // replaced on its own.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // One replacement for the longest valid prefix of a broken sequence.
        std::size_t k = 1;
        for (; k <= need && i + k < text.size(); ++k) {
            unsigned char b = byte(i + k);
            if (b < lo || b > hi) {
                break;
            }
            // The narrowed bounds hold for the second byte only; later bytes may be anything from
            // 80 to BF.
            lo = 0x80;
            hi = 0xBF;
            cp = (cp << 6) | (b & 0x3F);
        }
        // k counts the bytes accepted, the first included. For E2 82 41 it stops at 2 where 3 are
        // needed: one replacement is written, and 41 is then read again as "A". As k is at least
        // 1, the loop always moves on.
        if (k == need + 1) {
            AppendUtf16(out, cp);
        } else {
            out.push_back(kReplacement);
        }
        i += k;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t u = text[i];
        // A high surrogate counts only with a low one right after it; the length test comes first
        // so that a high surrogate at the end is not read past.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // Any surrogate left here has no partner. It is replaced alone, and the unit after it
            // is still converted normally.
            u = kReplacement;
        }
        AppendUtf8(out, u);
    }
    return out;
}

bool LooksLikeUtf8(std::string_view text) {
    bool beyondAscii = false;
    for (char c : text) {
        beyondAscii = beyondAscii || static_cast<unsigned char>(c) >= 0x80;
    }
    if (!beyondAscii) {
        return false;
    }
    // Well-formed exactly when the decoding needs no replacement that the
    // text did not already hold.
    std::size_t held = 0;
    for (std::size_t at = text.find("\xEF\xBF\xBD"); at != std::string_view::npos;
         at = text.find("\xEF\xBF\xBD", at + 3)) {
        ++held;
    }
    std::size_t replaced = 0;
    for (char16_t c : Utf8ToUtf16(text)) {
        replaced += c == kReplacement;
    }
    return replaced == held;
}

std::string TextFileAsCp932(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto utf16 = [&](std::size_t from, bool littleEndian) {
        std::u16string text;
        text.reserve(bytes.size() / 2);
        for (std::size_t i = from; i + 1 < bytes.size(); i += 2) {
            text.push_back(static_cast<char16_t>(littleEndian ? at(i) | (at(i + 1) << 8)
                                                              : (at(i) << 8) | at(i + 1)));
        }
        return Utf16ToCp932(text);
    };
    if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        return Utf8ToCp932(bytes.substr(3));
    }
    if (bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
        return utf16(2, true);
    }
    if (bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) {
        return utf16(2, false);
    }
    // No code page 932 text holds a NUL: an ASCII character followed by one
    // is little-endian UTF-16 without its mark.
    if (bytes.size() >= 2 && at(0) != 0 && at(0) < 0x80 && at(1) == 0) {
        return utf16(0, true);
    }
    if (LooksLikeUtf8(bytes)) {
        return Utf8ToCp932(bytes);
    }
    return std::string(bytes);
}

} // namespace ksr
