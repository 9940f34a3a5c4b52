// The entry point of KSR.exe: the real ports, the real windows, the forms.
#include "app/Application.h"
#include "base/Trace.h"
#include "os/win32/LateBound.h"
#include "os/win32/Win32Files.h"
#include "os/win32/Win32Fonts.h"
#include "os/win32/Win32Instances.h"
#include "os/win32/Win32Ports.h"
#include "os/win32/Win32ProcessLife.h"
#include "os/win32/Win32SystemColours.h"
#include "resources/Strings.h"
#include "ui/Dispatch.h"
#include "ui/win32/Win32Ui.h"

#include <windows.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    KSR_TRACE_MARK("start");
    try {
        ksr::ui::win32::Install(ksr::LoadStr(ksr::kStrMessageCaption));
        ksr::Win32Files files;
        ksr::Win32Keyboard keyboard;
        ksr::Win32Processes processes;
        ksr::Win32Windows windows;
        ksr::Win32HotKeys hotKeys;
        ksr::Win32Dialogs dialogs;
        ksr::Win32Shell shell;
        ksr::Win32Versions versions;
        ksr::Win32Screen screen;
        ksr::Win32SystemColours systemColours;
        ksr::Win32Fonts fonts;
        ksr::Win32ScreenPixels pixels;
        ksr::Win32ProcessLife lives;
        ksr::Win32Instances instances;
        ksr::AppPorts ports{
            files,    keyboard, processes,     windows, hotKeys, dialogs,   shell,
            versions, screen,   systemColours, fonts,   pixels,  instances, ksr::ExecutablePath(),
            &lives};
        ksr::KsrApplication application(ports);
        application.Run();
    } catch (const std::exception& e) {
        ksr::ui::ShowError(ksr::ui::ErrorText(&e));
    } catch (...) {
        ksr::ui::ShowError(ksr::ui::ErrorText(nullptr));
    }
    // OLE was begun only if the folder browser or the About link was used.
    ksr::EndOle();
    return 0;
}
