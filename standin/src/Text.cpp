/*
 * Converts between code page 932 bytes and wide text, and compares and trims wide text. Both
 * conversions call the Win32 function twice: once for the length, then to fill a string of exactly
 * that size.
 */
#include "Text.h"

#include <cstring>
#include <windows.h>

namespace standin {

namespace {
constexpr UINT kCodePage = 932;
}

std::wstring FromCp932(std::string_view bytes) {
    // The Win32 call treats a zero length as an error, so empty input is answered here.
    if (bytes.empty())
        return {};
    int n =
        MultiByteToWideChar(kCodePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(kCodePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    return out;
}

std::string ToCp932(std::wstring_view text) {
    if (text.empty())
        return {};
    // With an explicit length the count includes no terminating null, so the string gets no stray
    // one at its end.
    int n = WideCharToMultiByte(kCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(kCodePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

std::wstring FromAscii(const char* text) {
    return std::wstring(text, text + strlen(text));
}

bool SameTextNoCase(std::wstring_view a, std::wstring_view b) {
    // Lengths are passed because a view need not end in a null.
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::wstring_view TrimBlanks(std::wstring_view text) {
    // Space, tab, vertical tab and form feed, as the profile reader trims.
    constexpr std::wstring_view blanks = L" \t\v\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring_view::npos)
        return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

} // namespace standin
