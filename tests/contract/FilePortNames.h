#pragma once
// Checks of the names the file layer makes, shared by the native and the
// Windows tests.
#include <cctype>
#include <string_view>

namespace ksr::test {

inline bool AllOf(std::string_view text, int (*pred)(int)) {
    for (const char c : text) {
        if (!pred(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

inline int IsUpperHexDigit(int c) {
    return std::isdigit(c) || (c >= 'A' && c <= 'F');
}

// "<prefix><1 to 4 hexadecimal digits>.tmp", as GetTempFileName makes them.
// Windows writes the digits in upper case, Wine in lower case.
inline bool IsTempName(std::string_view name, std::string_view prefix, bool anyCase = false) {
    if (name.substr(0, prefix.size()) != prefix || name.size() < prefix.size() + 5 ||
        name.substr(name.size() - 4) != ".tmp") {
        return false;
    }
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    return digits.size() <= 4 && AllOf(digits, anyCase ? ::isxdigit : IsUpperHexDigit);
}

// "<base>.yyyymmdd_hhnnss_zzz".
inline bool IsTimestampedBackup(std::string_view name, std::string_view base) {
    if (name.substr(0, base.size()) != base) {
        return false;
    }
    const std::string_view suffix = name.substr(base.size());
    return suffix.size() == 20 && suffix[0] == '.' && suffix[9] == '_' && suffix[16] == '_' &&
           AllOf(suffix.substr(1, 8), ::isdigit) && AllOf(suffix.substr(10, 6), ::isdigit) &&
           AllOf(suffix.substr(17, 3), ::isdigit);
}

} // namespace ksr::test
