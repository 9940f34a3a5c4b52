// The wide entry point: the command line as the user typed it, whatever the
// ANSI code page, so that every character can be checked against code page 932.
#include "win32/ConsoleTerminal.h"
#include "win32/KsrctlWin32.h"

int wmain(int argc, wchar_t** argv) {
    const std::vector<std::wstring> args(argv + 1, argv + argc);
    ksr::ctl::ConsoleTerminal terminal;
    return ksr::ctl::RunWide(args, terminal);
}
