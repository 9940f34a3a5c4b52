#pragma once
// Whether the process of a run still lives. A run is known by its process id
// and the moment its process started, so that an id the system has handed to
// a new process since is not taken for the old run.
#include <cstdint>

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

class ProcessLifePort {
public:
    virtual ~ProcessLifePort() = default;
    // This process.
    virtual RunOwner Self() = 0;
    // True while that process runs. A process that exists but cannot be
    // asked (another user's) counts as alive: its run is never taken over.
    virtual bool IsAlive(const RunOwner& owner) = 0;
};

} // namespace ksr
