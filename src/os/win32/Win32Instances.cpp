#include "os/win32/Win32Instances.h"

#include "os/win32/WideText.h"
#include "os/win32/Win32Files.h"

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace ksr {
namespace {

// What the holder publishes: its main window and its process, by which a
// reader tells the window from another that has since got the same handle.
struct Published {
    std::uint64_t Window;
    std::uint32_t ProcessId;
};

std::wstring ClaimName(const std::string& toolFolder) {
    // A folder is opened by its name without the final delimiter.
    std::wstring folder = Wide(toolFolder);
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) {
        folder.pop_back();
    }
    return SessionObjectName(L"Tool.", folder);
}

std::wstring WindowName(const std::wstring& claimName) {
    return claimName + L".Window";
}

bool Taken(DWORD waited) {
    return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

// Every modal box of the program disables the main window; a notice shown
// before the main window is (at start) has no owner, so the system's boxes
// of the window's thread are looked for too.
bool AwaitsAnswer(HWND main) {
    if (!IsWindowEnabled(main)) {
        return true;
    }
    bool found = false;
    EnumThreadWindows(
        GetWindowThreadProcessId(main, nullptr),
        [](HWND window, LPARAM out) -> BOOL {
            wchar_t className[8] = {};
            if (IsWindowVisible(window) && GetClassNameW(window, className, 8) == 6 &&
                std::wcscmp(className, L"#32770") == 0) {
                *reinterpret_cast<bool*>(out) = true;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

Win32Instances::~Win32Instances() {
    Release();
}

bool Win32Instances::Claim(const std::string& toolFolder, WindowHandle mainWindow) {
    const std::wstring name = ClaimName(toolFolder);
    if (claim_ && name == name_) {
        return true;
    }
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) {
        // Nothing to hold or to meet: the run goes on as if it were alone,
        // as every run did before there were claims.
        return true;
    }
    if (!Taken(WaitForSingleObject(mutex, 0))) {
        CloseHandle(mutex);
        return false;
    }
    Release();
    claim_ = mutex;
    name_ = name;
    published_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                    sizeof(Published), WindowName(name).c_str());
    if (published_ != nullptr) {
        if (void* view = MapViewOfFile(published_, FILE_MAP_WRITE, 0, 0, sizeof(Published))) {
            const Published record{mainWindow, GetCurrentProcessId()};
            std::memcpy(view, &record, sizeof record);
            UnmapViewOfFile(view);
        }
    }
    return true;
}

void Win32Instances::Release() {
    if (published_) {
        CloseHandle(published_);
        published_ = nullptr;
    }
    if (claim_) {
        ReleaseMutex(claim_);
        CloseHandle(claim_);
        claim_ = nullptr;
    }
    name_.clear();
}

bool Win32Instances::ClaimedElsewhere(const std::string& toolFolder) {
    const std::wstring name = ClaimName(toolFolder);
    if (claim_ && name == name_) {
        return false;
    }
    // Only a mutex that someone has open can be held.
    HANDLE mutex = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name.c_str());
    if (mutex == nullptr) {
        return false;
    }
    const bool taken = Taken(WaitForSingleObject(mutex, 0));
    if (taken) {
        ReleaseMutex(mutex);
    }
    CloseHandle(mutex);
    return !taken;
}

InstanceHolder Win32Instances::HolderOf(const std::string& toolFolder) {
    HANDLE mapping =
        OpenFileMappingW(FILE_MAP_READ, FALSE, WindowName(ClaimName(toolFolder)).c_str());
    if (mapping == nullptr) {
        return {};
    }
    Published record{};
    if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof record)) {
        std::memcpy(&record, view, sizeof record);
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(record.Window));
    DWORD owner = 0;
    if (window == nullptr || !IsWindow(window) || GetWindowThreadProcessId(window, &owner) == 0 ||
        owner != record.ProcessId) {
        return {};
    }
    return {reinterpret_cast<WindowHandle>(window), AwaitsAnswer(window)};
}

} // namespace ksr
