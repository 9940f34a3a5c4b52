#pragma once
// Every port the forms use, handed to them once by the entry point (the Win32
// implementations) or by a test (fakes).
#include "os/FilePort.h"
#include "os/FontPort.h"
#include "os/InstancePort.h"
#include "os/Ports.h"
#include "os/ProcessLife.h"
#include "os/SystemColourPort.h"

#include <string>

namespace ksr {

struct AppPorts {
    FilePort& Files;
    KeyboardPort& Keyboard;
    ProcessPort& Processes;
    WindowPort& Windows;
    HotKeyPort& HotKeys;
    DialogPort& Dialogs;
    ShellPort& Shell;
    VersionPort& Versions;
    ScreenPort& Screen;
    SystemColourPort& SystemColours;
    FontPort& Fonts;
    ScreenPixelPort& Pixels;
    // The other running copies of the program, by the installations they hold.
    InstancePort& Instances;
    // Full path of the running executable (code page 932).
    std::string ExePath;
    // Whether processes live; without it no run journal is kept, since
    // nobody could tell a run that ended from one still working.
    ProcessLifePort* Lives = nullptr;
};

} // namespace ksr
