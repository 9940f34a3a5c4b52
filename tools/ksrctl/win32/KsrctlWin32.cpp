/*
 * Builds the Win32 ports on the stack and runs the tool's shared Run on them; they outlive the
 * call, so Run can take them by reference and pointer.
 */
#include "win32/KsrctlWin32.h"

#include "base/Sjis.h"
#include "Ksrctl.h"
#include "os/win32/Win32Files.h"
#include "os/win32/Win32Fonts.h"
#include "os/win32/Win32Ports.h"
#include "os/win32/Win32ProcessLife.h"

namespace ksr::ctl {

int RunWide(const std::vector<std::wstring>& args, Terminal& terminal) {
    std::vector<std::u16string> wide;
    wide.reserve(args.size());
    for (const std::wstring& arg : args) {
        // wchar_t is 16 bits on Windows, so units copy one to one and surrogate pairs stay intact.
        wide.emplace_back(arg.begin(), arg.end());
    }
    Win32Files files;
    Win32Fonts fonts;
    Win32Screen screen;
    Win32ProcessLife lives;
    // Beside KSR.exe, as its description files are.
    return Run(wide, files, terminal, ExtractFilePath(ExecutablePath()),
               FontPlatform{&fonts, screen.PixelsPerInch()}, &lives);
}

} // namespace ksr::ctl
