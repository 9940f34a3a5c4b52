#pragma once
// Helpers for code page 932 (Shift-JIS) text. Lengths and indexes are in bytes;
// a double-byte character is always taken as one unit, so its second byte is
// never mistaken for '\', ':', '[', ']' or any other ASCII character.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ksr {

// Lead bytes of code page 932: 0x81-0x9F and 0xE0-0xFC.
constexpr bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Second bytes of a double-byte character: 0x40-0x7E and 0x80-0xFC.
constexpr bool IsTrailByte(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// Byte length of the character that starts at text[i]: 2 for a lead byte
// followed by a trail byte, else 1. A lead byte before anything else (a line
// end, '=', a comma, the end of the text) stands alone, so broken text can
// never swallow the syntax that follows it.
std::size_t CharLength(std::string_view text, std::size_t i);

// Byte index of the last character of `text` that is one of `delimiters`
// (ASCII only), or npos.
std::size_t LastDelimiter(std::string_view text, std::string_view delimiters);

// Path delimiters: '\' (and '/', which Windows accepts as well and which the
// native tools use); the drive delimiter ':' also ends a folder part.
inline constexpr std::string_view kPathDelimiters = "\\/";
inline constexpr std::string_view kPathAndDriveDelimiters = "\\/:";

// Everything after the last '\', '/' or ':' (the extension included).
std::string ExtractFileName(std::string_view path);
// Everything up to and including the last '\', '/' or ':'.
std::string ExtractFilePath(std::string_view path);
// The folder part without its trailing delimiter ("C:\x\a.ini" -> "C:\x"),
// keeping a root's delimiter ("C:\a.ini" -> "C:\", "/a" -> "/"); "" when none.
std::string ExtractFileDir(std::string_view path);
// The part of the file name from its last '.' on ("" when none).
std::string ExtractFileExt(std::string_view path);
// The path up to and including its last '\' or '/'; a path without one gives
// "\". (How an executable's path or a chosen folder becomes ToolFolder.)
std::string FolderWithDelimiter(std::string_view path);
// True when the text ends with '\' or '/' as a character of its own.
bool EndsWithPathDelimiter(std::string_view path);
// The folder with a delimiter at its end: '\' added unless it ends with one.
std::string WithFinalDelimiter(std::string_view folder);
// True when two paths name the same as the file system compares them: ASCII
// case aside, and '/' taken for '\' (0x2F is never the second byte of a
// double-byte character, so the swap is safe).
bool SamePath(std::string_view a, std::string_view b);

// Upper case for the ASCII letters only; double-byte characters unchanged.
std::string AnsiUpperCase(std::string_view text);
// Equality without regard to ASCII case; a double-byte character equals only itself.
bool SameText(std::string_view a, std::string_view b);
// Position of `needle` in `haystack` at a character boundary, or npos.
std::size_t FindText(std::string_view haystack, std::string_view needle);

// How wide a word of a message box may be, in half-width characters (a
// double-byte one counts two): about 560 pixels in the box's font, within
// an 800-pixel screen, and a whole path of the usual depth.
inline constexpr std::size_t kMessageLineWidth = 80;
// The text with every word (a run without blanks or line ends) that holds a
// path delimiter and is wider than `width` broken into lines no wider: after
// its last delimiter that fits, or within a name when one name alone is
// wider. Words without a delimiter are left to the box, which wraps them.
std::string BreakLongPaths(std::string_view text, std::size_t width = kMessageLineWidth);

// Splits at every single-byte character that is one of `delimiters`,
// character-aware. SplitAt("a\\b\\", "\\") gives {"a", "b", ""}.
std::vector<std::string> SplitAt(std::string_view text, std::string_view delimiters);

} // namespace ksr
