#pragma once
// What every box of the program shares: the window that owns it, and the
// program's other windows disabled while it is up.
#include <vector>
#include <windows.h>

namespace ksr {

// While a box is up, every other window of the program is disabled, as the
// class library does for its message boxes. The box's owner is left to the
// box, which disables it and enables it again before it closes, so that the
// system hands activation back to it and not to another program.
class TaskWindowsDisabled {
public:
    explicit TaskWindowsDisabled(HWND owner);
    ~TaskWindowsDisabled();
    TaskWindowsDisabled(const TaskWindowsDisabled&) = delete;
    TaskWindowsDisabled& operator=(const TaskWindowsDisabled&) = delete;

private:
    HWND owner_;
    HWND focus_;
    std::vector<HWND> disabled_;
};

// The box's owner: the program's active window, or, when another program
// is active (a notice after the hot key), its topmost visible window.
HWND BoxOwner();

} // namespace ksr
