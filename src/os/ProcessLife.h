#pragma once
// Whether the process of a run still lives. A run is known by its process id
// and the moment its process started, so that an id the system has handed to
// a new process since is not taken for the old run.
#include <cstdint>
#include <string>

namespace ksr {

struct RunOwner {
    std::uint32_t ProcessId = 0;
    // The platform's own reading of the process's start (Win32: the creation
    // time of GetProcessTimes; Linux: the start time of /proc/<id>/stat).
    std::uint64_t StartTime = 0;
};

inline bool operator==(const RunOwner& a, const RunOwner& b) {
    return a.ProcessId == b.ProcessId && a.StartTime == b.StartTime;
}
inline bool operator!=(const RunOwner& a, const RunOwner& b) {
    return !(a == b);
}

// Where a run lives: the computer, and the space in which its process id and
// start time mean something (Windows: the installation, which under Wine is
// the prefix; Linux: the boot and the process namespace). A process can be
// looked for only from the same place: from anywhere else nothing can be
// told about it.
struct RunPlace {
    std::string Computer;
    std::string Space;
};

inline bool operator==(const RunPlace& a, const RunPlace& b) {
    return a.Computer == b.Computer && a.Space == b.Space;
}
inline bool operator!=(const RunPlace& a, const RunPlace& b) {
    return !(a == b);
}

class ProcessLifePort {
public:
    virtual ~ProcessLifePort() = default;
    // This process.
    virtual RunOwner Self() = 0;
    // Where this process lives.
    virtual RunPlace Here() = 0;
    // True while that process runs, for a process of this place. A process
    // that exists but cannot be asked (another user's) counts as alive: its
    // run is never taken over.
    virtual bool IsAlive(const RunOwner& owner) = 0;
};

} // namespace ksr
