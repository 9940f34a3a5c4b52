#include "base/ContentHash.h"

#include <cstring>

namespace ksr {
namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;

std::uint64_t Mixed(std::uint64_t hash, std::uint64_t word) {
    hash ^= word * kMultiplier;
    hash = (hash << 27) | (hash >> 37);
    return hash * 0xBF58476D1CE4E5B9u + 0x94D049BB133111EBu;
}

} // namespace

ContentHash HashOf(std::string_view bytes) {
    // The length first: contents that differ only by trailing zeros differ.
    std::uint64_t hash = Mixed(0xcbf29ce484222325u, bytes.size());
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        hash = Mixed(hash, word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, left);
    hash = Mixed(hash, tail);
    // Every input bit reaches every output bit.
    hash ^= hash >> 31;
    hash *= 0x94D049BB133111EBu;
    return hash ^ (hash >> 29);
}

} // namespace ksr
