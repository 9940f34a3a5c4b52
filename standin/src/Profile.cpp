/*
 * Turns INI text into a list of sections and entries in memory and answers lookups from it. Load
 * reads the bytes, decodes them and hands the text to Parse, which keeps repeated sections and
 * keys in file order. Find then picks the first match and strips the quotes, and String, Int and
 * Entries all go through it, so they agree on the value of a key.
 */
#include "Profile.h"

#include "Text.h"

#include <windows.h>

namespace standin {

namespace {

// Folds a to z only, whatever the locale: full-width or accented letters must match exactly.
wchar_t AsciiUpper(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c;
}

bool SameAsciiNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    }
    return true;
}

// Applied to the names asked for, not to file text. It takes off spaces alone, so a requested name
// with a tab at either end matches nothing, as Parse has trimmed tabs from the stored names.
std::wstring_view TrimSpaces(std::wstring_view text) {
    size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// Drops one pair of matching quotes: "'a'" in double quotes becomes 'a' with its single quotes
// kept. A lone quote or a mixed pair stays.
std::wstring Unquote(std::wstring value) {
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == L'"' || value.front() == L'\''))
        return value.substr(1, value.size() - 2);
    return value;
}

// The number reading of RtlUnicodeStringToInteger with base 0, which
// GetPrivateProfileInt uses: blanks, a sign, an optional base prefix, digits.
int LeadingInteger(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] <= L' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
        negative = text[i] == L'-';
        ++i;
    }
    unsigned base = 10;
    // The prefix counts only when a character follows the 0. "0x1F" gives 31, and "0x" alone gives
    // 0 because no digit follows.
    if (i + 1 < text.size() && text[i] == L'0') {
        wchar_t p = AsciiUpper(text[i + 1]);
        if (p == L'X' || p == L'O' || p == L'B') {
            base = p == L'X' ? 16 : p == L'O' ? 8 : 2;
            i += 2;
        }
    }
    unsigned value = 0;
    for (; i < text.size(); ++i) {
        wchar_t c = AsciiUpper(text[i]);
        unsigned digit;
        if (c >= L'0' && c <= L'9')
            digit = static_cast<unsigned>(c - L'0');
        else if (c >= L'A' && c <= L'F')
            digit = static_cast<unsigned>(c - L'A' + 10);
        else
            break;
        // A digit too large for the base ends the number, so "12abc" gives 12 in base 10.
        if (digit >= base)
            break;
        // Unsigned arithmetic wraps on overflow instead of being undefined: "4294967295" comes out
        // as -1.
        value = value * base + digit;
    }
    return static_cast<int>(negative ? 0u - value : value);
}

} // namespace

// Makes up to ten attempts with 20 ms after each, so a file that stays locked costs the caller
// about 200 ms. Other errors, such as a missing file, fail at once. If a read fails midway, bytes
// holds a partial content, so use it only on true.
bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
    // A writer replacing the file can hold it for a moment; retry briefly before
    // falling back to defaults.
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 10; ++attempt) {
        file = CreateFileW(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            break;
        DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION &&
            error != ERROR_ACCESS_DENIED)
            return false;
        Sleep(20);
    }
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bytes.clear();
    char buffer[16384];
    DWORD got = 0;
    bool ok = true;
    // A successful read of zero bytes is the end of the file; a failed read leaves ok false.
    while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != FALSE) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return ok;
}

Profile Profile::Load(const std::wstring& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return {};
    // A UTF-16LE mark makes a Unicode file; anything else is code page 932,
    // a UTF-8 mark included (its bytes then spoil the first line, as on Windows).
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        // The two mark bytes are skipped and an odd last byte is dropped: 7 bytes give 2
        // characters.
        std::wstring text((bytes.size() - 2) / 2, L'\0');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                           (static_cast<unsigned char>(bytes[3 + 2 * i]) << 8));
        return Parse(text);
    }
    return Parse(FromCp932(bytes));
}

Profile Profile::Parse(std::wstring_view text) {
    Profile profile;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of(L"\r\n", pos);
        if (end == std::wstring_view::npos)
            end = text.size();
        std::wstring_view line = TrimBlanks(text.substr(pos, end - pos));
        pos = end;
        // CR LF is taken as one line end, and a lone CR or LF ends a line too.
        if (pos < text.size() && text[pos] == L'\r')
            ++pos;
        if (pos < text.size() && text[pos] == L'\n')
            ++pos;

        if (line.empty())
            continue;
        if (line.front() == L'[') {
            std::wstring_view name = line.substr(1);
            // Without a closing bracket the whole rest of the line is the name.
            name = TrimBlanks(name.substr(0, name.find(L']')));
            profile.Sections.push_back({std::wstring(name), {}});
            continue;
        }
        // Entries ahead of the first section header belong nowhere and are dropped.
        if (profile.Sections.empty() || line.front() == L';')
            continue;
        // The first '=' splits the line, so "A=b=c" has the key A and the value "b=c".
        size_t eq = line.find(L'=');
        if (eq == std::wstring_view::npos)
            continue;
        profile.Sections.back().Entries.push_back({std::wstring(TrimBlanks(line.substr(0, eq))),
                                                   std::wstring(TrimBlanks(line.substr(eq + 1)))});
    }
    return profile;
}

// The result points into Sections, so it must not outlive this profile.
const Profile::Section* Profile::FindSection(std::wstring_view name) const {
    name = TrimSpaces(name);
    for (const Section& section : Sections) {
        if (SameAsciiNoCase(section.Name, name))
            return &section;
    }
    return nullptr;
}

std::optional<std::wstring> Profile::Find(std::wstring_view section, std::wstring_view key) const {
    const Section* found = FindSection(section);
    if (!found)
        return std::nullopt;
    key = TrimSpaces(key);
    for (const Entry& entry : found->Entries) {
        if (SameAsciiNoCase(entry.Key, key))
            return Unquote(entry.Value);
    }
    return std::nullopt;
}

std::wstring Profile::String(std::wstring_view section, std::wstring_view key,
                             std::wstring_view fallback) const {
    std::optional<std::wstring> value = Find(section, key);
    return value ? *value : std::wstring(fallback);
}

int Profile::Int(std::wstring_view section, std::wstring_view key, int fallback) const {
    std::optional<std::wstring> value = Find(section, key);
    // Text without a number, such as "abc", is not empty and therefore gives 0, not the fallback.
    if (!value || value->empty())
        return fallback;
    return LeadingInteger(*value);
}

std::vector<std::pair<std::wstring, std::wstring>>
Profile::Entries(std::wstring_view section) const {
    std::vector<std::pair<std::wstring, std::wstring>> out;
    const Section* found = FindSection(section);
    if (!found)
        return out;
    // A repeated key is listed each time with its first value: A=1 and A=2 give A=1 twice. Find
    // cannot come back empty here, since the key was taken from the same section.
    for (const Entry& entry : found->Entries)
        out.emplace_back(entry.Key, *Find(section, entry.Key));
    return out;
}

} // namespace standin
