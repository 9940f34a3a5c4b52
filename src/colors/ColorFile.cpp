#include "colors/ColorFile.h"

#include "base/Sjis.h"

#include <cstdio>

namespace ksr {

ColorFile::ColorFile(FilePort& files, SystemColourPort& system, const std::string& fileName,
                     int backupMode)
    : IniFile(files, fileName, backupMode), system_(system), shortName_(ExtractFileName(fileName)) {
}

std::vector<std::string> ColorFile::ReadEntries() const {
    return ReadSectionValues(kColorsSection);
}

void ColorFile::WriteEntry(const std::string& key, const std::string& text) {
    WriteString(kColorsSection, key, text);
}

void ColorFile::WriteColor(const std::string& key, TColor colour) {
    // Any value with the top bit set names a system colour by its low byte,
    // as the class library's ColorToRGB reads it.
    const TColor rgb = colour < 0 ? system_.SysColor(SystemColourIndex(colour)) : colour;
    WriteEntry(key, ColourText(rgb));
}

std::string ColourText(TColor colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%d,%d,%d", RedOf(colour), GreenOf(colour), BlueOf(colour));
    return text;
}

} // namespace ksr
