/*
 * Reads the colour pairs of a description file into a result that keeps good and bad lines apart.
 * ReadColourPairs walks the section in order and hands each line with a new key to PairOf, which
 * checks the name, the three fields, the kind and the two entry keys. One failed check makes the
 * whole line bad, so a listed pair is complete.
 */
#include "colors/ColourPairs.h"

#include "base/Fields.h"
#include "base/Sjis.h"

#include <optional>
#include <set>

namespace ksr {
namespace {

std::string TrimBlanks(const std::string& text) {
    // For " \tCOLOR001 " begin is 2 and the last non-blank 9, so 8 characters are kept.
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

bool IsPairName(const std::string& key) {
    if (key.size() < 2 || (key[0] != 'P' && key[0] != 'p')) {
        return false;
    }
    return key.find_first_not_of("0123456789", 1) == std::string::npos;
}

// A key of the colour entries, as the scheme loader takes them.
bool IsEntryKey(const std::string& key) {
    return key.size() >= 5 && SameText(key.substr(0, 5), "COLOR");
}

std::optional<ColourPair> PairOf(const std::string& key, const std::string& value) {
    if (!IsPairName(key)) {
        return std::nullopt;
    }
    const std::vector<std::string> fields = SplitFields(value);
    if (fields.size() != 3) {
        return std::nullopt;
    }
    ColourPair pair{key, TrimBlanks(fields[0]), TrimBlanks(fields[1])};
    const std::string kind = TrimBlanks(fields[2]);
    if (SameText(kind, "text")) {
        pair.Kind = PairKind::Text;
    } else if (SameText(kind, "apart")) {
        pair.Kind = PairKind::Apart;
    } else {
        return std::nullopt;
    }
    if (!IsEntryKey(pair.First) || !IsEntryKey(pair.Second) || SameText(pair.First, pair.Second)) {
        return std::nullopt;
    }
    return pair;
}

} // namespace

ColourPairs ReadColourPairs(const IniText& descriptions) {
    ColourPairs result;
    std::set<std::string> seen;
    for (const auto& [key, value] : descriptions.SectionValues(kPairsSection)) {
        // The key counts as seen before its value is checked: after a bad P001 line a good p001
        // line is still dropped, and goes unlisted.
        if (!seen.insert(AnsiUpperCase(key)).second) {
            continue;
        }
        if (std::optional<ColourPair> pair = PairOf(key, value)) {
            result.Pairs.push_back(std::move(*pair));
        } else {
            result.BadLines.push_back(key + "=" + value);
        }
    }
    return result;
}

} // namespace ksr
