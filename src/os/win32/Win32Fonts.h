#pragma once
// The font port on the platform's font-family enumeration.
#include "os/FontPort.h"

namespace ksr {

class Win32Fonts final : public FontPort {
public:
    std::vector<std::string> ScreenFaceNames() override;
    std::vector<LogicalFont> FamilyFonts(const std::string& face) override;
    int CompareFaceNames(const std::string& a, const std::string& b) override;
};

} // namespace ksr
