#pragma once
// What a file holds, for telling contents apart: a 64-bit hash of its bytes.
// Not for secrets: a file changed by someone else, or a copy damaged on the
// disk, shows as a different hash.
#include <cstdint>
#include <string_view>

namespace ksr {

using ContentHash = std::uint64_t;

// Eight bytes at a time: a save of a large scheme hashes every content it
// writes.
ContentHash HashOf(std::string_view bytes);

} // namespace ksr
