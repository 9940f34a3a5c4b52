/*
 * Turns a COLOR value into the full path of its scheme file and a scheme file name back into a
 * COLOR value, with the edition deciding the form both ways.
 */
#include "colors/SchemeNames.h"

#include "base/Sjis.h"

namespace ksr {

std::string SchemeFileOf(const ToolIdentity& tool, const std::string& colorValue) {
    std::string name = colorValue;
    if (name.empty()) {
        // Zavaz-Ozi would otherwise get "Default.CLR.CLR", a file no edition has.
        name = kDefaultScheme;
    } else if (tool.IsTradePro()) {
        name += kSchemeExtension;
    }
    // A stored Color\Blue.CLR is cut to Blue.CLR first, so the Color folder is not added twice.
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

} // namespace ksr
