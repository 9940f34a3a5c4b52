#include "os/win32/Win32ProcessLife.h"

#include <windows.h>

namespace ksr {
namespace {

std::uint64_t CreationTime(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        return 0;
    }
    return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

} // namespace

RunOwner Win32ProcessLife::Self() {
    return {GetCurrentProcessId(), CreationTime(GetCurrentProcess())};
}

bool Win32ProcessLife::IsAlive(const RunOwner& owner) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, owner.ProcessId);
    if (process == nullptr) {
        // No such process; one that exists but is not ours to ask is left
        // alone.
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    // The id may have been given to a process started since.
    const bool same = CreationTime(process) == owner.StartTime;
    CloseHandle(process);
    return running && same;
}

} // namespace ksr
