// The update lock on Windows: a named mutex whose name is a hash of the
// settings file's resolved, upper-cased path, so that every process of the
// program (KSR.exe, ksrctl.exe) that changes the file meets the same one, also
// under Wine. A mutex dies with its holder: a crashed writer leaves it
// abandoned, which the next writer simply takes.
#include "os/win32/WideText.h"
#include "os/win32/Win32Files.h"

#include <cstdint>
#include <cwchar>
#include <map>
#include <mutex>
#include <windows.h>

namespace ksr {
namespace {

// The mutex of each full path locked, opened at its first lock and kept
// open for the life of the process, so that a write does not resolve the path
// and open the mutex again, calls into the system that every write would
// otherwise make. An open handle holds nothing; only a wait does.
class MutexTable {
public:
    HANDLE Of(const std::wstring& given) {
        // Relative to the current folder as it is now, which may change later.
        const std::wstring path = FullPath(given);
        const std::lock_guard<std::mutex> guard(lock_);
        const auto found = mutexes_.find(path);
        if (found != mutexes_.end()) {
            return found->second;
        }
        HANDLE mutex = CreateMutexW(nullptr, FALSE, SessionObjectName(L"", path).c_str());
        if (mutex != nullptr) {
            mutexes_.emplace(path, mutex);
        }
        return mutex;
    }

private:
    std::mutex lock_;
    std::map<std::wstring, HANDLE> mutexes_;
};

class MutexHolder : public FileLock {
public:
    explicit MutexHolder(HANDLE mutex) : mutex_(mutex) {}
    ~MutexHolder() override { ReleaseMutex(mutex_); }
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

std::wstring SessionObjectName(const std::wstring& kind, const std::wstring& path) {
    // File names do not tell case apart; neither may the name.
    std::wstring key = ResolvedPath(path);
    CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
    wchar_t hash[24];
    std::swprintf(hash, sizeof hash / sizeof hash[0], L"%016llx",
                  static_cast<unsigned long long>(Fnv1a(key)));
    return L"Local\\Kestrune." + kind + hash;
}

std::unique_ptr<FileLock> LockFileForUpdate(const std::string& path, int waitMs) {
    static MutexTable table;
    HANDLE mutex = table.Of(Wide(path));
    if (mutex == nullptr) {
        return nullptr;
    }
    const DWORD waited = WaitForSingleObject(mutex, static_cast<DWORD>(waitMs < 0 ? 0 : waitMs));
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
        return std::make_unique<MutexHolder>(mutex);
    }
    return nullptr;
}

} // namespace ksr
