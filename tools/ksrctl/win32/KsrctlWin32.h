#pragma once
// ksrctl on a Windows command line: the wide arguments, the Win32 file port.
#include "Terminal.h"

#include <string>
#include <vector>

namespace ksr::ctl {

// `args` is the command line after the program's name, as wmain receives it.
int RunWide(const std::vector<std::wstring>& args, Terminal& terminal);

} // namespace ksr::ctl
