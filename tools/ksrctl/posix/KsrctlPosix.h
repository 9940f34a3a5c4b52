#pragma once
// ksrctl on a POSIX command line: UTF-8 arguments, UTF-8 text out (or the
// files' bytes with --raw), the platform's files under UTF-8 names.
#include <ostream>
#include <string>
#include <vector>

namespace ksr::ctl {

// `args` is the command line after the program's name.
int RunUtf8(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace ksr::ctl
