#include "os/posix/PosixProcessLife.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace ksr {
namespace {

struct ProcessStat {
    bool Found = false;
    char State = '?';
    std::uint64_t StartTime = 0;
};

// /proc/<id>/stat: the name in brackets may hold blanks and brackets itself,
// so the fields are counted from the last ')'. The state is field 3 and the
// start time field 22.
ProcessStat ReadStat(std::uint32_t id) {
    std::ifstream in("/proc/" + std::to_string(id) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    ProcessStat stat;
    if (close == std::string::npos) {
        return stat;
    }
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    for (int number = 3; fields >> field; ++number) {
        if (number == 3) {
            stat.State = field.empty() ? '?' : field[0];
        } else if (number == 22) {
            stat.StartTime = std::stoull(field);
            stat.Found = true;
            break;
        }
    }
    return stat;
}

std::string FirstLineOf(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The namespace of process ids this process sees, as the link's target.
std::string PidNamespace() {
    char target[64] = {};
    const ssize_t n = ::readlink("/proc/self/ns/pid", target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

} // namespace

RunPlace PosixProcessLife::Here() {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    // A process id and its start time (counted from the boot) mean something
    // only within one boot and one namespace of process ids.
    return {host, "linux:" + FirstLineOf("/proc/sys/kernel/random/boot_id") + ":" + PidNamespace()};
}

RunOwner PosixProcessLife::Self() {
    const auto id = static_cast<std::uint32_t>(::getpid());
    return {id, ReadStat(id).StartTime};
}

bool PosixProcessLife::IsAlive(const RunOwner& owner) {
    const ProcessStat stat = ReadStat(owner.ProcessId);
    // A killed process that its parent has not yet waited for is a zombie:
    // it does nothing more.
    return stat.Found && stat.StartTime == owner.StartTime && stat.State != 'Z' &&
           stat.State != 'X';
}

} // namespace ksr
