#pragma once
// The program's text is code page 932; the W functions take UTF-16. These
// convert at that boundary, naming code page 932, whatever the system's code
// page is. (wchar_t is 16 bits on Windows.)
#include "base/Codepage.h"

#include <string>

namespace ksr {

inline std::wstring Wide(const std::string& text) {
    const std::u16string utf16 = Cp932ToUtf16(text);
    return std::wstring(utf16.begin(), utf16.end());
}

inline std::string Narrow(const wchar_t* text, std::size_t length) {
    return Utf16ToCp932(std::u16string(text, text + length));
}

inline std::string Narrow(const std::wstring& text) {
    return Narrow(text.c_str(), text.size());
}

} // namespace ksr
