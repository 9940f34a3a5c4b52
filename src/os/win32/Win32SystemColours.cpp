#include "os/win32/Win32SystemColours.h"

#include <windows.h>

namespace ksr {

// An index the system does not know gives 0 (black), as GetSysColor answers.
TColor Win32SystemColours::SysColor(int index) {
    return static_cast<TColor>(GetSysColor(index) & 0x00FFFFFF);
}

} // namespace ksr
