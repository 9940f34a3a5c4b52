// What the driver does without a program under test: ending a scenario's
// processes, standing in for another program that holds the hot key or
// keeps a window open, checking that the session can show windows.
#include "Standalone.h"

#include "Target.h"

namespace e2e {

std::wstring FullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH * 4] = {};
    const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 4, full, nullptr);
    return length ? std::wstring(full, length) : path;
}

// Ends every process whose executable lies in the folder: what one
// scenario started, and nothing else.
void KillUnder(const std::wstring& folderArgument) {
    std::wstring folder = FullPath(folderArgument);
    if (folder.empty() || folder.back() != L'\\') {
        folder += L'\\';
    }
    int killed = 0;
    for (DWORD id : AllProcesses()) {
        if (id == GetCurrentProcessId() || !IsUnder(ImagePath(id), folder)) {
            continue;
        }
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
            if (TerminateProcess(process, 1)) {
                WaitForSingleObject(process, 5000);
                ++killed;
            }
            CloseHandle(process);
        }
    }
    Print(L"KILLED " + std::to_wstring(killed));
}

// Takes the picker's hot key (Ctrl+Shift+C) for a while, as another
// program would.
void HoldHotKey(DWORD forMs) {
    if (!RegisterHotKey(nullptr, 0, MOD_CONTROL | MOD_SHIFT, 'C')) {
        throw Failure(L"HOTKEY taken error=" + std::to_wstring(GetLastError()));
    }
    Print(L"HOTKEY registered");
    const ULONGLONG end = GetTickCount64() + forMs;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_HOTKEY) {
                Print(L"HOTKEY pressed");
            }
        }
    }
    UnregisterHotKey(nullptr, 0);
    Print(L"HOTKEY released");
}

// Keeps a window of Wine's open for a while, out of sight: the Wine
// desktop, which key events need to reach Wine, lives only as long as
// some program has a window.
void Anchor(DWORD forMs) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KsrDriverAnchor";
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, windowClass.lpszClassName, L"anchor",
                        WS_POPUP, -20, -20, 1, 1, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) {
        throw Failure(L"FAILED to create the anchor window");
    }
    ShowWindow(window, SW_SHOWNOACTIVATE);
    Print(L"ANCHOR shown");
    const ULONGLONG end = GetTickCount64() + forMs;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }
    DestroyWindow(window);
}

// Whether this session can show a window at all (a cold start of the
// Wine session sometimes cannot).
bool CanShowWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KsrDriverCheck";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"check", WS_OVERLAPPEDWINDOW, 0, 0,
                                  200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) {
        return false;
    }
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    const bool shown = IsWindowVisible(window) != FALSE;
    DestroyWindow(window);
    return shown;
}

} // namespace e2e
