#pragma once
// The INI engine: reads a file's bytes exactly as the Windows private-profile
// functions read them, and edits them so that only the line of the key written
// changes. It knows nothing of files; ProfileFile reads and writes the bytes.
//
// Reading (code page 932 text unless the file starts with the UTF-16LE mark,
// then it is read as UTF-16 and answers in code page 932, '?' standing for a
// character that code page 932 cannot hold):
//  - lines end at CR, LF or CRLF and are trimmed of space, tab, VT and FF;
//  - a header is a line starting with '['; its name runs to the first ']' (or
//    the end of the line) and is trimmed; "[]" is a section named "";
//  - lines before the first header belong to no section;
//  - names match without regard to ASCII case; the first section of a name and
//    the first key of a name win; names passed in are trimmed of spaces;
//  - a key line is key=value split at the first '='; a line starting with ';'
//    is a comment; a line without '=' is neither listed nor found;
//  - a value of two or more characters enclosed in the same quote (' or ")
//    loses that pair;
//  - a double-byte character is one unit: its second byte is never syntax;
//  - a name or value is seen up to its first NUL, as a caller of the profile
//    functions receives it; a key line with an empty name is neither listed
//    nor found.
//
// Writing: a key that exists gets its value bytes replaced and nothing else on
// the line changes (a missing final line end becomes CRLF); a new key goes
// right after the last key line of the first section of that name (right
// after the header when it has none; lines without '=', comments and blank
// lines are no key lines); a new section goes at the end as
// "[name]" CRLF "key=value" CRLF. Every other byte stays. A UTF-16LE file is
// written in UTF-16LE.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ksr {

// A name or value that would create or break lines (CR, LF, NUL; '=' in a key;
// ']' or a final lone lead byte in a section name; a key that is empty or
// starts with ';' or '['): refused before anything changes.
class IniSyntaxError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class IniText {
public:
    IniText() = default;
    explicit IniText(std::string bytes);

    // The file's bytes, edits included.
    const std::string& Bytes() const { return bytes_; }
    // The same, taken out of a text that is done with.
    std::string TakeBytes() && { return std::move(bytes_); }

    // The value of the key, or nullopt when the section or key is absent.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Key names of the first section of that name, every occurrence, in file order.
    std::vector<std::string> Keys(std::string_view section) const;
    // Each listed key of the first section of that name with the value a
    // lookup of it gives (a key listed again repeats its first value), in file
    // order, in one pass.
    std::vector<std::pair<std::string, std::string>> SectionValues(std::string_view section) const;
    // Every header's name in file order, duplicates included ("[]" gives "").
    std::vector<std::string> Sections() const;
    bool HasSection(std::string_view section) const;

    // Sets one value (see above). Throws IniSyntaxError for a bad name or value.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // Sets several values of one section in one pass; all are checked before
    // anything changes. The bytes are those of setting them one at a time in
    // order: a key given again (in any ASCII case) ends up on the line its
    // first write found or added, with its last value.
    void Set(std::string_view section,
             const std::vector<std::pair<std::string, std::string>>& keyValues);
    // The same for names and values the caller holds: no copy is made of
    // them (a scheme's save gives a thousand).
    void SetViews(std::string_view section,
                  const std::vector<std::pair<std::string_view, std::string_view>>& keyValues);

private:
    std::string bytes_;
    bool utf16_ = false; // the file starts with the UTF-16LE mark
};

} // namespace ksr
