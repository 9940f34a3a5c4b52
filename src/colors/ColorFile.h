#pragma once
// One colour scheme file (section "COLORS" of a .CLR file): an IniFile whose
// entries are "COLORnnn=r,g,b".
#include "base/Colour.h"
#include "colors/ParseCLRColor.h"
#include "live/ToolLayout.h"
#include "os/SystemColourPort.h"
#include "settings/IniFile.h"

#include <string>
#include <utility>
#include <vector>

namespace ksr {

class ColorFile : public IniFile {
public:
    ColorFile(FilePort& files, SystemColourPort& system, const std::string& fileName,
              int backupMode, const SnapshotCare& care = {});

    // The file-name part of the path (double-byte aware), extension included.
    const std::string& ShortName() const { return shortName_; }

    // One "key=value" line for every key of "COLORS", in file order.
    std::vector<std::string> ReadEntries() const;
    void WriteEntry(const std::string& key, const std::string& text);
    // Writes "r,g,b" in decimal; a symbolic system colour is resolved first.
    void WriteColor(const std::string& key, TColor colour);
    // Several entries in one read and one write of the file: all or nothing.
    void WriteColors(const std::vector<std::pair<std::string, TColor>>& colours);
    // The value a write of the colour puts in the file ("r,g,b", a system
    // colour resolved).
    IniValue ColourValue(const std::string& key, TColor colour) const;

private:
    TColor Resolved(TColor colour) const;

    SystemColourPort& system_;
    std::string shortName_;
};

// "r,g,b" for a colour 0x00BBGGRR; bits above the blue byte are ignored.
std::string ColourText(TColor colour);
// "r,g,b (#RRGGBB)" for a colour, a symbolic system colour first turned into
// the colour it shows now: 0x0080FF gives "255,128,0 (#FF8000)".
std::string FormatColourText(TColor colour, SystemColourPort& system);

} // namespace ksr
