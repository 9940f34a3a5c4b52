#pragma once
// ksrctl: a command-line tool over the program's own settings-file code, for
// people who script their settings and for checking the INI engine from
// outside. Reads go through ProfileFile, writes through IniFile and ColorFile,
// so a file changed here leaves the snapshot-turned-backup the program leaves.
#include "base/Dpi.h"
#include "os/FilePort.h"
#include "os/FontPort.h"
#include "os/ProcessLife.h"
#include "Terminal.h"

#include <string>
#include <vector>

namespace ksr::ctl {

enum ExitCode : int {
    kExitOk = 0,
    kExitFailure = 1, // a missing file or key, a refused write
    kExitUsage = 2,   // the command line itself is wrong
};

// The platform's fonts for the font commands: no enumeration where there is
// no Windows (the native build), and the screen's pixels per inch there.
struct FontPlatform {
    FontPort* Fonts = nullptr;
    int Ppi = kDesignDpi;
};

// Runs one command. `args` is the command line after the program's name, in
// the terminal's characters (UTF-16); every argument must be expressible in
// code page 932, the files' text. `programFolder` is the folder of ksrctl's
// executable (code page 932, ending with '\'), where the description files
// of the colour entries lie; empty when unknown. With `lives`, the write
// commands record their files in the run journal (KSR.journal in that folder,
// or in the one --journal names) and the recover commands can tell which runs
// ended. Never throws.
int Run(const std::vector<std::u16string>& args, FilePort& files, Terminal& terminal,
        const std::string& programFolder = {}, const FontPlatform& fonts = {},
        ProcessLifePort* lives = nullptr);

} // namespace ksr::ctl
