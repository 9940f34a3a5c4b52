#pragma once
// The pairs of colour entries that are read against each other, named in the
// description file's section "PAIRS":
//   P001=COLOR001,COLOR000,text    the first is read on the second
//   P002=COLOR005,COLOR006,apart   the two must be told apart
#include "base/IniText.h"

#include <string>
#include <vector>

namespace ksr {

inline constexpr const char* kPairsSection = "PAIRS";

enum class PairKind { Text, Apart };

struct ColourPair {
    std::string Name;  // P and digits, as spelt in the file
    std::string First; // the entries' keys as spelt in the file
    std::string Second;
    PairKind Kind = PairKind::Text;
};

struct ColourPairs {
    std::vector<ColourPair> Pairs; // in file order
    // "key=value" of every line that names no pair, for one notice.
    std::vector<std::string> BadLines;
};

// The pairs of a description file; a file without the section has none. A
// line names a pair when its key is P and decimal digits and its value is
// two different COLOR keys and text or apart (any case, blanks around each
// part allowed); any other key line of the section is skipped and listed as
// bad. A key given again is the first one only, as in every INI file; lines
// without '=' are no lines to the INI engine and so are never seen.
ColourPairs ReadColourPairs(const IniText& descriptions);

} // namespace ksr
