#pragma once
// A read-only view of an INI file that answers lookups as the Windows profile
// functions do: first section and first key of a name win, names compare
// without regard to ASCII case, blanks around keys and values and one pair of
// enclosing quotes are dropped, ';' lines are comments. The file is read once,
// with full sharing, so a writer working on it at the same time is never
// blocked by the stand-in.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

class Profile {
public:
    // A missing or unreadable file gives an empty profile: every lookup answers its default.
    static Profile Load(const std::wstring& path);
    static Profile Parse(std::wstring_view text);

    std::optional<std::wstring> Find(std::wstring_view section, std::wstring_view key) const;
    std::wstring String(std::wstring_view section, std::wstring_view key,
                        std::wstring_view fallback) const;
    // As GetPrivateProfileInt: a missing or empty value gives the fallback; otherwise
    // the leading number (decimal, or 0x/0o/0b prefixed), 0 when there is none.
    int Int(std::wstring_view section, std::wstring_view key, int fallback) const;
    // The keys of a section in file order, each with the value a lookup of it gives.
    std::vector<std::pair<std::wstring, std::wstring>> Entries(std::wstring_view section) const;

private:
    struct Entry {
        std::wstring Key;
        std::wstring Value;
    };
    struct Section {
        std::wstring Name;
        std::vector<Entry> Entries;
    };
    const Section* FindSection(std::wstring_view name) const;

    std::vector<Section> Sections;
};

// Reads a whole file with read, write and delete sharing; false when it cannot be read.
bool ReadWholeFile(const std::wstring& path, std::string& bytes);

} // namespace standin
