#include "os/win32/Win32ProcessLife.h"

#include "os/win32/WideText.h"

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

// The installation's own identity, which Windows makes at set-up and Wine
// makes for each prefix: two prefixes of one computer are two places.
std::string MachineGuid() {
    wchar_t value[64] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", L"MachineGuid",
                     RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, value,
                     &size) != ERROR_SUCCESS) {
        return {};
    }
    return Narrow(std::wstring(value));
}

std::string ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(name, &size)) {
        return {};
    }
    return Narrow(std::wstring(name, size));
}

} // namespace

RunOwner Win32ProcessLife::Self() {
    return {GetCurrentProcessId(), CreationTime(GetCurrentProcess())};
}

RunPlace Win32ProcessLife::Here() {
    return {ComputerName(), "windows:" + MachineGuid()};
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
