#include "posix/KsrctlPosix.h"

#include "base/Codepage.h"
#include "Ksrctl.h"
#include "posix/Utf8PathFiles.h"
#include "Terminal.h"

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
    return Run(wide, files, terminal);
}

} // namespace ksr::ctl
