/*
 * Gives system colours by index through a port, without state.
 */
#pragma once
#include "os/SystemColourPort.h"

namespace ksr {

class Win32SystemColours : public SystemColourPort {
public:
    TColor SysColor(int index) override;
};

} // namespace ksr
