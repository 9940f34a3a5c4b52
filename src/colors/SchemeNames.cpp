/*
 * Converts between the COLOR setting and scheme files, and screens names for devices and
 * unencodable characters. SchemeFileOf and ColorValueOf are inverses, so their handling of
 * extension and folder must change together.
 */
#include "colors/SchemeNames.h"

#include "base/Codepage.h"
#include "base/Sjis.h"

#include <cstdio>

namespace ksr {

std::string SchemeFileOf(const ToolIdentity& tool, const std::string& colorValue) {
    std::string name = colorValue;
    if (name.empty()) {
        // Zavaz-Ozi would otherwise get "Default.CLR.CLR", a file no edition has.
        name = kDefaultScheme;
    } else if (tool.IsTradePro()) {
        name += kSchemeExtension;
    }
    // Dropping any stored folder first keeps "Color\Blue.CLR" from becoming Color\Color\Blue.CLR.
    return tool.ToolFolder + kColorFolder + ExtractFileName(name);
}

std::string ActiveSchemeFile(const ToolIdentity& tool, const ProfileFile& appcfg) {
    return SchemeFileOf(tool, appcfg.ReadString(kGlobalSection, kColorKey, ""));
}

std::string ColorValueOf(const ToolIdentity& tool, const std::string& shortName) {
    if (tool.IsTradePro()) {
        const std::string ext = ExtractFileExt(shortName);
        return shortName.substr(0, shortName.size() - ext.size());
    }
    return kColorFolder + shortName;
}

bool NamesDevice(const std::string& fileName) {
    // Cuts at the first dot, not the last, so "nul .tar.clr" is reduced to "NUL"; without a dot
    // the whole name is kept.
    std::string base = fileName.substr(0, fileName.find('.'));
    while (!base.empty() && base.back() == ' ') {
        base.pop_back();
    }
    base = AnsiUpperCase(base);
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" ||
        base == "CONOUT$") {
        return true;
    }
    // The length test makes base[3] valid and lets COM10 through.
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '0' && base[3] <= '9';
}

std::string CharactersOutsideCp932(const std::u16string& name) {
    std::string listed;
    for (std::size_t i = 0; i < name.size(); ++i) {
        std::size_t length = 1;
        std::uint32_t code = name[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 &&
            name[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 10000 + F400 + 200 = U+1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (name[i + 1] - 0xDC00);
            length = 2;
        }
        const std::u16string character = name.substr(i, length);
        // A character counts as held only if it survives the round trip unchanged; a substitute
        // comes back different.
        if (Cp932ToUtf16(Utf16ToCp932(character)) != character) {
            char text[16];
            std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
            listed += (listed.empty() ? "" : " ") + std::string(text);
        }
        // Skips the low surrogate, as the loop itself advances by one.
        i += length - 1;
    }
    return listed;
}

} // namespace ksr
