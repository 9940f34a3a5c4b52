#pragma once
// File-name patterns as the Windows directory search reads them, for the
// platforms that have no such search of their own.
#include <string_view>

namespace ksr {

// True when `name` (code page 932, no folder) matches `pattern`: '*' stands for
// any run of characters, '?' for one character (or none at the end of the name
// or before a '.'), "*.*" for every name, and a '.' in the pattern also matches
// the end of a name without extension ("x.*" matches "x"). Letters compare
// without regard to ASCII case; a double-byte character matches only itself.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

} // namespace ksr
