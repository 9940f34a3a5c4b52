#pragma once
// One running program per trading tool installation. A run claims the
// installation it works on, whichever folder the program was started from;
// a second start on the same installation finds the claim taken and hands
// over to the running copy instead of opening anything. Installations are
// told apart by their folder as the system finds it: links followed, any
// case, with or without the final delimiter.
#include "os/Ports.h"

#include <string>

namespace ksr {

// The copy of the program that holds an installation, as a second start
// finds it.
struct InstanceHolder {
    // Its main window; 0 when none was found (gone, or not published yet).
    WindowHandle MainWindow = 0;
    // A modal box of it waits for an answer (its main window is disabled,
    // or a box of the system's is up): it is not to be brought forward.
    bool Busy = false;
};

class InstancePort {
public:
    virtual ~InstancePort() = default;
    // Claims the installation in `toolFolder` for this process and publishes
    // `mainWindow` for a second start to find; held until Release or the end
    // of the process. A claim of another installation gives up the one held
    // before, once the new one is taken; claiming the one held again keeps
    // it. False, with the earlier claim kept, when another running copy
    // holds it.
    virtual bool Claim(const std::string& toolFolder, WindowHandle mainWindow) = 0;
    // Gives up this process's claim, if any.
    virtual void Release() = 0;
    // True while another running copy holds the installation in `toolFolder`
    // (this process's own claim does not count). Leaves no claim behind.
    virtual bool ClaimedElsewhere(const std::string& toolFolder) = 0;
    // The copy that holds the installation in `toolFolder`.
    virtual InstanceHolder HolderOf(const std::string& toolFolder) = 0;
};

} // namespace ksr
