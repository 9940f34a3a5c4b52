#pragma once
// One colour scheme file (section "COLORS" of a .CLR file) and the rule by
// which an entry's text becomes a colour.
#include "base/Colour.h"
#include "settings/IniFile.h"

#include <string>
#include <vector>

namespace ksr {

inline constexpr const char* kColorsSection = "COLORS";

// Turns a symbolic system colour into its current red, green and blue.
class SystemColourPort {
public:
    virtual ~SystemColourPort() = default;
    // GetSysColor: the colour of system colour `index`, as 0x00BBGGRR.
    virtual TColor SysColor(int index) = 0;
};

class ColorFile : public IniFile {
public:
    ColorFile(FilePort& files, SystemColourPort& system, const std::string& fileName,
              int backupMode);

    // The file-name part of the path (double-byte aware), extension included.
    const std::string& ShortName() const { return shortName_; }

    // One "key=value" line for every key of "COLORS", in file order.
    std::vector<std::string> ReadEntries() const;
    void WriteEntry(const std::string& key, const std::string& text);
    // Writes "r,g,b"; a symbolic system colour is resolved first.
    void WriteColor(const std::string& key, TColor colour);

private:
    SystemColourPort& system_;
    std::string shortName_;
};

// The colour of an entry split into fields, or -1 when it is not a colour.
// Never negative otherwise.
TColor ParseCLRColor(const std::vector<std::string>& fields);

} // namespace ksr
