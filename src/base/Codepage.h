#pragma once
// Conversions between code page 932 and Unicode. Only the edges of the program
// convert: the Win32 wide-character calls, the console of the command-line tool
// and INI files stored as UTF-16. The code page 932 half is implemented per
// platform (iconv on POSIX, MultiByteToWideChar with 932 on Windows), so the
// result never depends on the user's locale.
#include <string>
#include <string_view>

namespace ksr {

// Bytes that are not valid code page 932 become U+FFFD.
std::u16string Cp932ToUtf16(std::string_view text);
// Characters that code page 932 cannot hold become '?'.
std::string Utf16ToCp932(std::u16string_view text);

// Portable UTF-8 <-> UTF-16 (invalid sequences become U+FFFD).
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// UTF-16 as the bytes of a little-endian file (and of iconv's UTF-16LE).
std::string Utf16LeBytes(std::u16string_view text);

// Well-formed UTF-8 that holds at least one character beyond ASCII: text that
// reads as mojibake in code page 932 (real Shift-JIS text almost never is).
bool LooksLikeUtf8(std::string_view text);
// The bytes of a text file of our own that users edit in their editors, as
// code page 932: UTF-8 with or without its mark, UTF-16 with its mark (either
// byte order) or little-endian without it, anything else taken as code page
// 932 already. Characters code page 932 cannot hold become '?'.
std::string TextFileAsCp932(std::string_view bytes);

inline std::string Cp932ToUtf8(std::string_view text) {
    return Utf16ToUtf8(Cp932ToUtf16(text));
}
inline std::string Utf8ToCp932(std::string_view text) {
    return Utf16ToCp932(Utf8ToUtf16(text));
}

} // namespace ksr
