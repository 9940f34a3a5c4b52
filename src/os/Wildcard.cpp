#include "os/Wildcard.h"

#include "base/Sjis.h"

#include <cstddef>
#include <vector>

namespace ksr {
namespace {

// One character of a name or pattern: one byte, or a lead byte and its trail.
struct Unit {
    unsigned char First = 0;
    unsigned char Second = 0; // 0 for a single-byte character
};

std::vector<Unit> Units(std::string_view text) {
    std::vector<Unit> units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i)) {
        Unit u;
        u.First = static_cast<unsigned char>(text[i]);
        if (CharLength(text, i) == 2) {
            u.Second = static_cast<unsigned char>(text[i + 1]);
        }
        units.push_back(u);
    }
    return units;
}

unsigned char FoldAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool SameUnit(const Unit& a, const Unit& b) {
    if (a.Second != 0 || b.Second != 0) {
        return a.First == b.First && a.Second == b.Second;
    }
    return FoldAscii(a.First) == FoldAscii(b.First);
}

bool IsDot(const Unit& u) {
    return u.Second == 0 && u.First == '.';
}

// Whether what is left of the pattern can match the empty end of a name:
// only '*', '?' and '.' remain.
bool MatchesEmpty(const std::vector<Unit>& p, std::size_t pi) {
    for (; pi < p.size(); ++pi) {
        if (p[pi].Second != 0 || (p[pi].First != '*' && p[pi].First != '?' && p[pi].First != '.')) {
            return false;
        }
    }
    return true;
}

bool Match(const std::vector<Unit>& n, std::size_t ni, const std::vector<Unit>& p, std::size_t pi) {
    while (pi < p.size()) {
        const Unit& pu = p[pi];
        if (ni == n.size()) {
            return MatchesEmpty(p, pi);
        }
        if (pu.Second == 0 && pu.First == '*') {
            // Collapse runs of '*'; then try every split point.
            while (pi < p.size() && p[pi].Second == 0 && p[pi].First == '*') {
                ++pi;
            }
            if (pi == p.size()) {
                return true;
            }
            for (std::size_t k = ni; k <= n.size(); ++k) {
                if (Match(n, k, p, pi)) {
                    return true;
                }
            }
            return false;
        }
        if (pu.Second == 0 && pu.First == '?') {
            // A '?' may also stand for nothing right before a '.' of the name.
            if (IsDot(n[ni]) && Match(n, ni, p, pi + 1)) {
                return true;
            }
            ++ni;
            ++pi;
            continue;
        }
        if (!SameUnit(pu, n[ni])) {
            return false;
        }
        ++ni;
        ++pi;
    }
    return ni == n.size();
}

} // namespace

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*" || pattern == "*") {
        return true;
    }
    return Match(Units(name), 0, Units(pattern), 0);
}

} // namespace ksr
