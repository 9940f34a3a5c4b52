#include "posix/KsrctlPosix.h"

#include "base/Codepage.h"
#include "Ksrctl.h"
#include "os/posix/PosixProcessLife.h"
#include "posix/Utf8PathFiles.h"
#include "Terminal.h"

#include <algorithm>
#include <unistd.h>

namespace ksr::ctl {

int RunUtf8(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Bytes that are not UTF-8 become U+FFFD here, which code page 932
    // cannot hold, so Run refuses them naming the argument.
    std::vector<std::u16string> wide;
    wide.reserve(args.size());
    for (const std::string& arg : args) {
        wide.push_back(Utf8ToUtf16(arg));
    }
    const std::unique_ptr<FilePort> platform = MakePlatformFiles();
    Utf8PathFiles files(*platform);
    Utf8Terminal terminal(out, err);
    // The executable's folder, as code page 932 text that the UTF-8 file
    // port maps back ("\" for "/").
    std::string folder;
    char exe[4096];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length > 0) {
        std::string path(exe, static_cast<std::size_t>(length));
        path = path.substr(0, path.rfind('/') + 1);
        std::replace(path.begin(), path.end(), '/', '\\');
        folder = Utf16ToCp932(Utf8ToUtf16(path));
    }
    PosixProcessLife lives;
    return Run(wide, files, terminal, folder, {}, &lives);
}

} // namespace ksr::ctl
