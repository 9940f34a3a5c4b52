/*
 * Path and text helpers for strings that mix single-byte and double-byte characters. CharLength
 * decides where each character ends, and the scans step by it from the start of the text, so a
 * second byte that happens to equal '\' or a letter is not taken for one. The path functions cut
 * at the position LastOf finds; comparison, search, splitting and line breaking do their own
 * walks. Nothing is kept between calls, and results are returned as new strings.
 */
#include "base/Sjis.h"

#include <algorithm>

namespace ksr {

namespace {

bool IsAsciiLower(unsigned char c) {
    return c >= 'a' && c <= 'z';
}

unsigned char AsciiUpper(unsigned char c) {
    return IsAsciiLower(c) ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// Index of the last single-byte character of `text` that is in `set`.
std::size_t LastOf(std::string_view text, std::string_view set) {
    std::size_t found = std::string_view::npos;
    // The scan runs forward although the last match is wanted: looking back from the end, a byte
    // alone does not show whether it is the second half of a character.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = CharLength(text, i);
        if (len == 1 && set.find(text[i]) != std::string_view::npos) {
            found = i;
        }
        i += len;
    }
    return found;
}

} // namespace

std::size_t CharLength(std::string_view text, std::size_t i) {
    // A lead byte at the very end, or before a byte that cannot be a trail byte, counts as one
    // character of length 1, so a walk never steps past the text. The index must be at the start
    // of a character for the answer to mean anything.
    if (i + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[i])) &&
        IsTrailByte(static_cast<unsigned char>(text[i + 1]))) {
        return 2;
    }
    return 1;
}

std::size_t LastDelimiter(std::string_view text, std::string_view delimiters) {
    return LastOf(text, delimiters);
}

std::string ExtractFileName(std::string_view path) {
    std::size_t i = LastOf(path, kPathAndDriveDelimiters);
    // Without a delimiter the whole path is the name; a path ending in one gives an empty name.
    return std::string(i == std::string_view::npos ? path : path.substr(i + 1));
}

std::string ExtractFilePath(std::string_view path) {
    std::size_t i = LastOf(path, kPathAndDriveDelimiters);
    return i == std::string_view::npos ? std::string() : std::string(path.substr(0, i + 1));
}

std::string ExtractFileDir(std::string_view path) {
    std::size_t i = LastOf(path, kPathAndDriveDelimiters);
    if (i == std::string_view::npos) {
        return std::string();
    }
    // The delimiter goes unless it is a root's: the first character, or one
    // right after a drive's ':' or another delimiter ("C:\", "\\server").
    bool keep = true;
    // For "C:\a\b" the last delimiter is at 4 and the one before it at 2, not 3, so it is dropped
    // and "C:\a" remains. For "C:\a" the ':' before it keeps it, giving "C:\". The neighbour is
    // looked up with LastOf because the byte before could be the second half of a character.
    if (i > 0 && path[i] != ':') {
        std::string_view before = path.substr(0, i);
        std::size_t prev = LastOf(before, kPathAndDriveDelimiters);
        keep = prev != std::string_view::npos && prev == i - 1;
    }
    return std::string(path.substr(0, keep ? i + 1 : i));
}

std::string ExtractFileExt(std::string_view path) {
    // Path delimiters are searched along with the dot so that a dot in a folder name does not
    // count: "a.b\c" stops at '\' and has no extension. The result includes the dot.
    std::size_t i = LastOf(path, ".\\/:");
    if (i == std::string_view::npos || path[i] != '.') {
        return std::string();
    }
    return std::string(path.substr(i));
}

std::string FolderWithDelimiter(std::string_view path) {
    std::size_t i = LastOf(path, kPathDelimiters);
    // A path without a delimiter gives "\", not an empty string as ExtractFilePath does.
    return i == std::string_view::npos ? std::string("\\") : std::string(path.substr(0, i + 1));
}

bool EndsWithPathDelimiter(std::string_view path) {
    std::size_t i = LastOf(path, kPathDelimiters);
    // The npos test matters for an empty path, where npos + 1 wraps to 0 and would equal its size.
    return i != std::string_view::npos && i + 1 == path.size();
}

std::string WithFinalDelimiter(std::string_view folder) {
    return EndsWithPathDelimiter(folder) ? std::string(folder) : std::string(folder) + '\\';
}

bool SamePath(std::string_view a, std::string_view b) {
    std::string left(a);
    std::string right(b);
    // Replacing byte by byte cannot damage a double-byte character, as trail bytes in code page
    // 932 start at 0x40, above '/'.
    std::replace(left.begin(), left.end(), '/', '\\');
    std::replace(right.begin(), right.end(), '/', '\\');
    return SameText(left, right);
}

std::string AnsiUpperCase(std::string_view text) {
    std::string result(text);
    for (std::size_t i = 0; i < result.size();) {
        std::size_t len = CharLength(result, i);
        // Only single-byte characters are changed; a trail byte can have the value of a lower-case
        // letter, and raising it would turn the character into another.
        if (len == 1) {
            result[i] = static_cast<char>(AsciiUpper(static_cast<unsigned char>(result[i])));
        }
        i += len;
    }
    return result;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // One index serves both texts, since sizes are equal and each step has matched character
    // lengths. Double-byte characters must agree exactly, so full-width letters differ by case.
    for (std::size_t i = 0; i < a.size();) {
        std::size_t len = CharLength(a, i);
        if (len != CharLength(b, i)) {
            return false;
        }
        if (len == 1) {
            if (AsciiUpper(static_cast<unsigned char>(a[i])) !=
                AsciiUpper(static_cast<unsigned char>(b[i]))) {
                return false;
            }
        } else if (a[i] != b[i] || a[i + 1] != b[i + 1]) {
            return false;
        }
        i += len;
    }
    return true;
}

std::size_t FindText(std::string_view haystack, std::string_view needle) {
    if (needle.size() > haystack.size()) {
        return std::string_view::npos;
    }
    // Candidates start only on character boundaries, and case counts. An empty needle is found at
    // 0, even in an empty haystack.
    for (std::size_t i = 0; i + needle.size() <= haystack.size();) {
        if (haystack.compare(i, needle.size(), needle) == 0) {
            // The match must also end on a character boundary of the haystack.
            std::size_t end = i;
            // A needle ending in a lone lead byte can match the first half of a character; the
            // walk then overshoots the end and the match is passed over.
            while (end < i + needle.size()) {
                end += CharLength(haystack, end);
            }
            if (end == i + needle.size()) {
                return i;
            }
        }
        i += CharLength(haystack, i);
    }
    return std::string_view::npos;
}

std::vector<std::string> SplitAt(std::string_view text, std::string_view delimiters) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = CharLength(text, i);
        if (len == 1 && delimiters.find(text[i]) != std::string_view::npos) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
        i += len;
    }
    // The rest after the last delimiter is always added, so there is one part more than
    // delimiters: "a,,b" split at ',' gives "a", "" and "b", and an empty text gives one empty
    // part.
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string BreakLongPaths(std::string_view text, std::size_t width) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Spaces and line ends are copied as they are; what lies between them is handled as one
        // word.
        if (text[i] == ' ' || text[i] == '\n' || text[i] == '\r') {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        std::size_t wordWidth = 0;
        bool path = false;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '\r') {
            const std::size_t length = CharLength(text, end);
            path =
                path || (length == 1 && kPathDelimiters.find(text[end]) != std::string_view::npos);
            wordWidth += length;
            end += length;
        }
        // Only a word that contains a path delimiter and is wider than the limit gets broken;
        // other long words stay whole. Width is counted in bytes, so a double-byte character takes
        // 2.
        if (!path || wordWidth <= width) {
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        // Greedy: each line takes what fits, up to its last delimiter.
        while (i < end) {
            std::size_t at = i;
            std::size_t lineWidth = 0;
            std::size_t afterDelimiter = 0;
            while (at < end && lineWidth + CharLength(text, at) <= width) {
                const std::size_t length = CharLength(text, at);
                const bool delimiter =
                    length == 1 && kPathDelimiters.find(text[at]) != std::string_view::npos;
                lineWidth += length;
                at += length;
                if (delimiter) {
                    afterDelimiter = at;
                }
            }
            // With width 8, "C:\abc\defg" fits up to "C:\abc\d" and is cut back to "C:\abc\",
            // leaving "defg" for the next line. When the rest of the word fits, it is taken whole;
            // when no delimiter fits on the line, the cut falls at the width, between characters.
            const std::size_t cut = at < end && afterDelimiter > i ? afterDelimiter : at;
            out.append(text.substr(i, cut - i));
            i = cut;
            // No line end is added after the last piece, so the text that follows continues on its
            // line.
            if (i < end) {
                out += '\n';
            }
        }
    }
    return out;
}

} // namespace ksr
