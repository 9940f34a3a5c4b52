// The stand-in trading tool: a small Win32 program that behaves, through its
// files, windows and messages, as the trading tool does for each edition, so
// that Kestrune can be shown and tested against it. See standin/README.md.
#include "Installation.h"
#include "ToolApp.h"

// shellapi.h needs the types that windows.h declares.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cwchar>
#include <string>

namespace {

standin::Options ParseOptions() {
    standin::Options options;
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args)
        return options;
    for (int i = 1; i < count; ++i) {
        std::wstring arg = args[i];
        if (arg == L"--log" && i + 1 < count) {
            options.LogPath = args[++i];
        } else if (arg == L"--hidden") {
            options.Hidden = true;
        } else if (arg == L"--hang") {
            options.HangOnCommand = true;
        } else if (arg == L"--hang-at-start") {
            options.HangAtStart = true;
        } else if (arg == L"--hang-seconds" && i + 1 < count) {
            int seconds = _wtoi(args[++i]);
            options.HangSeconds = seconds > 0 ? seconds : options.HangSeconds;
        } else {
            options.Unknown += (options.Unknown.empty() ? L"" : L" ") + arg;
        }
    }
    LocalFree(args);
    return options;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    standin::ToolApp app(instance, standin::InstallationFromPath(standin::OwnExecutablePath()),
                         ParseOptions());
    if (!app.Start(showCommand))
        return 1;
    return app.Run();
}
