// Colour scheme entries: any value, split as the scheme loader splits it, must
// give -1 or a colour in 0..0xFFFFFF, and a colour written back as "r,g,b"
// must read as the same colour.
#include "base/Fields.h"
#include "colors/ParseCLRColor.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    const ksr::TColor colour = ksr::ParseCLRColor(ksr::SplitFields(value));
    if (colour == ksr::kNoColour) {
        return 0;
    }
    if (colour < 0 || colour > 0xFFFFFF) {
        std::abort();
    }
    char written[16];
    std::snprintf(written, sizeof written, "%d,%d,%d", ksr::RedOf(colour), ksr::GreenOf(colour),
                  ksr::BlueOf(colour));
    if (ksr::ParseCLRColor(ksr::SplitFields(written)) != colour) {
        std::abort();
    }
    return 0;
}
