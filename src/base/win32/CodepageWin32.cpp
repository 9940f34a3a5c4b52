// Code page 932 <-> UTF-16 with the system's own tables. Code page 932 is
// named explicitly, so the answers never depend on the user's ANSI code page.
#include "base/Codepage.h"
#include "base/Sjis.h"

#include <climits>
#include <windows.h>

namespace ksr {

namespace {

constexpr UINT kCp932 = 932;

int ToInt(std::size_t size) {
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

// Converts strictly; false when any character is invalid.
bool StrictToUtf16(std::string_view text, std::u16string& out) {
    if (text.empty()) {
        return true;
    }
    int need = MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, text.data(), ToInt(text.size()),
                                   nullptr, 0);
    if (need <= 0) {
        return false;
    }
    std::size_t base = out.size();
    out.resize(base + static_cast<std::size_t>(need));
    MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, text.data(), ToInt(text.size()),
                        reinterpret_cast<wchar_t*>(&out[base]), need);
    return true;
}

} // namespace

std::u16string Cp932ToUtf16(std::string_view text) {
    std::u16string out;
    if (StrictToUtf16(text, out)) {
        return out;
    }
    // Broken text: character by character, each invalid one becoming U+FFFD
    // (without the flag the system would substitute its own default character).
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = CharLength(text, i);
        if (!StrictToUtf16(text.substr(i, len), out)) {
            out.push_back(0xFFFD);
        }
        i += len;
    }
    return out;
}

std::string Utf16ToCp932(std::u16string_view original) {
    if (original.empty()) {
        return std::string();
    }
    // The system gives a '?' for each half of a surrogate pair; the character
    // is one, so the pair becomes U+FFFD (which has no code in 932 either).
    std::u16string text;
    text.reserve(original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        if (original[i] >= 0xD800 && original[i] <= 0xDBFF && i + 1 < original.size() &&
            original[i + 1] >= 0xDC00 && original[i + 1] <= 0xDFFF) {
            text.push_back(0xFFFD);
            ++i;
        } else {
            text.push_back(original[i]);
        }
    }
    // No best fit: U+00A5 must not become 0x5C, a path delimiter.
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    int need = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide, ToInt(text.size()), nullptr,
                                   0, "?", nullptr);
    if (need <= 0) {
        return std::string();
    }
    std::string out(static_cast<std::size_t>(need), '\0');
    WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide, ToInt(text.size()), out.data(), need,
                        "?", nullptr);
    return out;
}

} // namespace ksr
