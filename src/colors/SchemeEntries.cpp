/*
 * Turns the lines of an open scheme into the entries the editor lists, and the colours of its rows
 * back into what a save writes. ReadDescriptions supplies the text that LoadSchemeEntries joins to
 * the scheme's lines by key; RowText then words each entry for the list. Position ties the two
 * directions together: the colours handed to ColoursToSave must be in the order of the entries,
 * since it pairs them by index. Nothing is kept between calls.
 */
#include "colors/SchemeEntries.h"

#include "base/Codepage.h"
#include "base/Fields.h"
#include "base/Sjis.h"
#include "colors/ColorFile.h"
#include "colors/ParseCLRColor.h"
#include "resources/Strings.h"

#include <unordered_map>

namespace ksr {
namespace {

constexpr const char* kDescriptionPrefix = "CLRINFO.";
constexpr const char* kEntryPrefix = "COLOR";
// One blank for an editable row; the string table's mark for one that is not.
constexpr const char* kEditableMarker = " ";

bool IsColourKey(const std::string& key) {
    const std::size_t prefix = std::char_traits<char>::length(kEntryPrefix);
    return key.size() >= prefix && SameText(key.substr(0, prefix), kEntryPrefix);
}

} // namespace

std::string DescriptionFileOf(const std::string& folder, const std::string& edition) {
    return folder + kDescriptionPrefix + edition;
}

IniText ReadDescriptions(FilePort& files, const std::string& folder, const std::string& edition) {
    const FileRead read = files.ReadWholeFile(DescriptionFileOf(folder, edition));
    return IniText(read.Ok() ? TextFileAsCp932(read.Bytes) : std::string());
}

std::vector<SchemeEntry> LoadSchemeEntries(const std::vector<std::string>& lines,
                                           const IniText& descriptions) {
    // The description file is read once into a table, names compared without
    // regard to case; the first of a name wins, as a lookup's does.
    std::unordered_map<std::string, std::string> described;
    for (auto& [key, value] : descriptions.SectionValues(kColorsSection)) {
        described.emplace(AnsiUpperCase(key), std::move(value));
    }
    std::vector<SchemeEntry> entries;
    entries.reserve(lines.size());
    for (const std::string& line : lines) {
        const std::size_t eq = line.find('=');
        SchemeEntry entry;
        // Without a '=' find gives npos, so the whole line becomes the key and the value below is
        // empty.
        entry.Key = line.substr(0, eq);
        if (!IsColourKey(entry.Key)) {
            continue;
        }
        entry.Value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        const auto found = described.find(AnsiUpperCase(entry.Key));
        // An empty description counts as none. A key that got this far has at least five
        // characters, so Description is never empty when front() looks at it.
        entry.Description =
            found == described.end() || found->second.empty() ? entry.Key : found->second;
        entry.Colour =
            entry.Description.front() == '-' ? kNoColour : ParseCLRColor(SplitFields(entry.Value));
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<std::pair<std::string, TColor>> ColoursToSave(const std::vector<SchemeEntry>& entries,
                                                          const std::vector<TColor>& shown) {
    std::vector<std::pair<std::string, TColor>> colours;
    // A key's place among the colours, names compared as the file compares them.
    std::unordered_map<std::string, std::size_t> placed;
    for (std::size_t i = 0; i < entries.size() && i < shown.size(); ++i) {
        const SchemeEntry& entry = entries[i];
        if (!entry.Editable()) {
            continue;
        }
        // emplace tells whether the key is new and gives its place in colours. Say COLOR1 stands
        // twice, loaded as red: rows red and blue give blue, and rows blue and red keep blue, as
        // the second row still equals its loaded colour and overwrites nothing.
        const auto [it, first] = placed.emplace(AnsiUpperCase(entry.Key), colours.size());
        if (first) {
            colours.emplace_back(entry.Key, shown[i]);
        } else if (shown[i] != entry.Colour) {
            colours[it->second].second = shown[i];
        }
    }
    return colours;
}

std::string RowText(const SchemeEntry& entry) {
    return (entry.Editable() ? kEditableMarker : LoadStr(kStrLockedEntryMark)) + entry.Description;
}

} // namespace ksr
