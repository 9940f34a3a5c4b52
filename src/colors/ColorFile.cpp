#include "colors/ColorFile.h"

#include "base/Sjis.h"

#include <cstdio>

namespace ksr {

// The system colour port is kept by reference, so it must outlive this object.
ColorFile::ColorFile(FilePort& files, SystemColourPort& system, const std::string& fileName,
                     int backupMode, const SnapshotCare& care)
    : IniFile(files, fileName, backupMode, care), system_(system),
      shortName_(ExtractFileName(fileName)) {}

std::vector<std::string> ColorFile::ReadEntries() const {
    return ReadSectionValues(kColorsSection);
}

void ColorFile::WriteEntry(const std::string& key, const std::string& text) {
    WriteString(kColorsSection, key, text);
}

TColor ColorFile::Resolved(TColor colour) const {
    // Any value with the top bit set names a system colour by its low byte,
    // as the class library's ColorToRGB reads it.
    return colour < 0 ? system_.SysColor(SystemColourIndex(colour)) : colour;
}

void ColorFile::WriteColor(const std::string& key, TColor colour) {
    WriteEntry(key, ColourText(Resolved(colour)));
}

IniValue ColorFile::ColourValue(const std::string& key, TColor colour) const {
    return {kColorsSection, key, ColourText(Resolved(colour))};
}

void ColorFile::WriteColors(const std::vector<std::pair<std::string, TColor>>& colours) {
    std::vector<std::pair<std::string, std::string>> texts;
    texts.reserve(colours.size());
    for (const auto& [key, colour] : colours) {
        texts.emplace_back(key, ColourText(Resolved(colour)));
    }
    WriteStrings(kColorsSection, texts);
}

std::string ColourText(TColor colour) {
    // By hand: a save writes a thousand of these, and under Wine the C
    // runtime's formatting costs more than the rest of the save's work on
    // them.
    char text[12];
    char* end = text;
    const auto put = [&end](int part) {
        if (part >= 100) {
            *end++ = static_cast<char>('0' + part / 100);
        }
        if (part >= 10) {
            *end++ = static_cast<char>('0' + part / 10 % 10);
        }
        *end++ = static_cast<char>('0' + part % 10);
    };
    put(RedOf(colour));
    *end++ = ',';
    put(GreenOf(colour));
    *end++ = ',';
    put(BlueOf(colour));
    return std::string(text, end);
}

std::string FormatColourText(TColor colour, SystemColourPort& system) {
    const TColor rgb = colour < 0 ? system.SysColor(SystemColourIndex(colour)) : colour;
    char hex[16];
    std::snprintf(hex, sizeof hex, " (#%02X%02X%02X)", RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
    // Takes rgb, not colour, so the decimal and hex parts agree.
    return ColourText(rgb) + hex;
}

} // namespace ksr
