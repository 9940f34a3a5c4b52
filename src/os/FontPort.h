#pragma once
// The platform's installed fonts, as the font-family enumeration on the
// screen's device context reports them. Names are code page 932.
#include "base/JapaneseOrder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ksr {

// One font as the enumeration reports it: the members of the platform's
// logical font description, in their declared order.
struct LogicalFont {
    std::int32_t Height = 0;
    std::int32_t Width = 0;
    std::int32_t Escapement = 0;
    std::int32_t Orientation = 0;
    std::int32_t Weight = 0;
    std::uint8_t Italic = 0;
    std::uint8_t Underline = 0;
    std::uint8_t StrikeOut = 0;
    std::uint8_t CharSet = 0;
    std::uint8_t OutPrecision = 0;
    std::uint8_t ClipPrecision = 0;
    std::uint8_t Quality = 0;
    std::uint8_t PitchAndFamily = 0;
    std::string FaceName;
};

class FontPort {
public:
    virtual ~FontPort() = default;
    // EnumFontFamiliesEx with DEFAULT_CHARSET and no face name: the face name
    // of every font reported, in the order reported (a face comes once for
    // each of its character sets).
    virtual std::vector<std::string> ScreenFaceNames() = 0;
    // EnumFontFamiliesEx with DEFAULT_CHARSET and this face: every font of
    // the family, in the order reported. Empty for an empty name (which
    // would ask for every font) and for a name too long to be a face.
    virtual std::vector<LogicalFont> FamilyFonts(const std::string& face) = 0;
    // How the font list sorts two names: CompareString in the Japanese
    // locale with NORM_IGNORECASE; negative, 0 or positive. Without the
    // platform's own, its portable equivalent.
    virtual int CompareFaceNames(const std::string& a, const std::string& b) {
        return CompareJapaneseNames(a, b);
    }
};

} // namespace ksr
