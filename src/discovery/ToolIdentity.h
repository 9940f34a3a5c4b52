#pragma once
// Which installation of the trading tool the program works on: its folder,
// the title of its main window and its edition, with the edition tests that
// choose between Zavaz-Ozi's layout and everyone else's.
#include <string>

namespace ksr {

// The edition whose folder layout, windows and commands differ from the others.
inline constexpr const char* kTradeProEdition = "Zavaz-Ozi";
inline constexpr const char* kNetStockHighSpeedEdition = "NetStockHighSpeed";

struct ToolIdentity {
    // The installation folder, ending with '\' once set.
    std::string ToolFolder;
    // The caption of the trading tool's main window ([INFO] Title of Sys.ini).
    std::string ToolTitle;
    // The edition, named by the product folder.
    std::string ToolModule;

    bool IsTradePro() const;
    bool IsNetStockHighSpeed() const;
};

} // namespace ksr
