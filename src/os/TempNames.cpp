// The names of the temporary files of safe writes.
#include "base/Sjis.h"
#include "os/FilePort.h"

#include <cstdio>

namespace ksr {
namespace {

constexpr const char* kTempPrefix = "KSW";
constexpr const char* kTempExtension = ".tmp";
constexpr std::size_t kTempDigits = 8;

} // namespace

std::string SafeWriteTempName(const std::string& target) {
    // Upper-cased first: the file system takes "blue.clr" for "Blue.CLR".
    std::uint32_t hash = 0x811c9dc5u;
    for (const char c : AnsiUpperCase(ExtractFileName(target))) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x01000193u;
    }
    char name[24];
    std::snprintf(name, sizeof name, "%s%08X%s", kTempPrefix, static_cast<unsigned>(hash),
                  kTempExtension);
    return ExtractFilePath(target) + name;
}

bool IsSafeWriteTempName(const std::string& name) {
    const std::string prefix = kTempPrefix;
    const std::string extension = kTempExtension;
    if (name.size() != prefix.size() + kTempDigits + extension.size() ||
        !SameText(name.substr(0, prefix.size()), prefix) ||
        !SameText(name.substr(name.size() - extension.size()), extension)) {
        return false;
    }
    const std::string digits = name.substr(prefix.size(), kTempDigits);
    return digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

} // namespace ksr
