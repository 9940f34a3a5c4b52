#pragma once
// The order in which Windows sorts names in the Japanese locale without regard
// to case (CompareString with NORM_IGNORECASE), as far as names of fonts and
// files need it, for platforms and tests that do not have the system's own.
// Compared first by letter: symbols, then digits, then Latin letters, other
// alphabets, kana in the order of the syllabary and ideographs in the order
// of code page 932; the case of a letter never counts. Only where names
// agree on that do the marks of voicing count, then the width of a letter and
// the kind of kana (small, half-width, katakana, hiragana), and last the
// hyphens and apostrophes, which the word sort passes over.
#include <string_view>

namespace ksr {

// Negative, 0 or positive as `a` sorts before, with or after `b`. The names
// are code page 932.
int CompareJapaneseNames(std::string_view a, std::string_view b);

} // namespace ksr
