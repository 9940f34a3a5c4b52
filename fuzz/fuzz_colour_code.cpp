// Colour codes pasted from anywhere: any text must give no colour or one in
// 0..0xFFFFFF; a text taken holds only ASCII and reads the same with blanks
// around it; every form a colour is copied in must read back as that colour.
#include "colors/ColourCode.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<ksr::TColor> colour = ksr::ParseColourCode(text);
    if (!colour) {
        return 0;
    }
    if (*colour < 0 || *colour > 0xFFFFFF) {
        std::abort();
    }
    for (const unsigned char c : text) {
        if (c >= 0x80) {
            std::abort();
        }
    }
    if (ksr::ParseColourCode(" \t" + std::string(text) + "\r\n") != colour) {
        std::abort();
    }
    for (const int setting : {0, 1, 2}) {
        const std::string code = ksr::FormatColourCode(*colour, ksr::CodeFormatOf(setting));
        if (ksr::ParseColourCode(code) != colour) {
            std::abort();
        }
    }
    return 0;
}
