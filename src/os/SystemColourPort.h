#pragma once
// The platform's system colours (GetSysColor), for turning a symbolic system
// colour into the red, green and blue it shows at the moment.
#include "base/Colour.h"

#include <memory>

namespace ksr {

class SystemColourPort {
public:
    virtual ~SystemColourPort() = default;
    // The current colour of system colour `index`, as 0x00BBGGRR.
    virtual TColor SysColor(int index) = 0;
};

} // namespace ksr
