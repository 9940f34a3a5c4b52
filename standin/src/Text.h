#pragma once
// Conversions between the trading tool's files (code page 932) and the wide
// text of the Win32 calls. The code page is named explicitly, so the stand-in
// reads its files alike on every system locale.
#include <string>
#include <string_view>

namespace standin {

std::wstring FromCp932(std::string_view bytes);
std::string ToCp932(std::wstring_view text);
// The agreed window names are ASCII, so they widen byte by byte.
std::wstring FromAscii(const char* text);

// Case-insensitive comparison as the Windows file system and window search do it.
bool SameTextNoCase(std::wstring_view a, std::wstring_view b);

std::wstring_view TrimBlanks(std::wstring_view text);

} // namespace standin
