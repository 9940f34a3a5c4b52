// The update lock on Windows: a named mutex whose name is a hash of the
// settings file's resolved, upper-cased path, so that every process of the
// program (KSR.exe, ksrctl.exe) that changes the file meets the same one, also
// under Wine. A mutex dies with its holder: a crashed writer leaves it
// abandoned, which the next writer simply takes.
#include "os/win32/WideText.h"
#include "os/win32/Win32Files.h"

#include <cstdint>
#include <cwchar>
#include <windows.h>

namespace ksr {
namespace {

class MutexHolder : public FileLock {
public:
    explicit MutexHolder(HANDLE mutex) : mutex_(mutex) {}
    ~MutexHolder() override {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
    MutexHolder(const MutexHolder&) = delete;
    MutexHolder& operator=(const MutexHolder&) = delete;

private:
    HANDLE mutex_;
};

std::uint64_t Fnv1a(const std::wstring& text) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const wchar_t c : text) {
        for (const unsigned byte :
             {static_cast<unsigned>(c) & 0xFFu, static_cast<unsigned>(c) >> 8}) {
            hash ^= byte;
            hash *= 0x100000001b3u;
        }
    }
    return hash;
}

} // namespace

std::unique_ptr<FileLock> LockFileForUpdate(const std::string& path, int waitMs) {
    // File names do not tell case apart; neither may the lock.
    std::wstring key = ResolvedPath(Wide(path));
    CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
    wchar_t name[64];
    std::swprintf(name, sizeof name / sizeof name[0], L"Local\\Kestrune.%016llx",
                  static_cast<unsigned long long>(Fnv1a(key)));
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name);
    if (mutex == nullptr) {
        return nullptr;
    }
    const DWORD waited = WaitForSingleObject(mutex, static_cast<DWORD>(waitMs < 0 ? 0 : waitMs));
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
        return std::make_unique<MutexHolder>(mutex);
    }
    CloseHandle(mutex);
    return nullptr;
}

} // namespace ksr
