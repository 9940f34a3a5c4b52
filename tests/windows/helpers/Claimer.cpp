// Another running copy of the program, as far as the claim of an
// installation goes: claims the folder given, with a main window of its own,
// and keeps it until its window is closed (or it is ended, or a minute has
// passed). With "disabled" its main window is disabled, as a modal box of
// the program leaves it. Where no window can be shown (Wine without a
// display, as the Windows tests run), the main window is a message-only one,
// which answers the same questions.
//
//   ksr_claimer FOLDER [free|disabled]      exit code 3: the claim was refused
#include "os/win32/WideText.h"
#include "os/win32/Win32Instances.h"

#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        return 2;
    }
    const std::wstring mode = argc > 2 ? argv[2] : L"free";
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM w, LPARAM l) -> LRESULT {
        if (message == WM_DESTROY) {
            PostQuitMessage(0);
        }
        return DefWindowProcW(window, message, w, l);
    };
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KsrClaimerMain";
    RegisterClassW(&windowClass);
    HWND main = CreateWindowExW(0, windowClass.lpszClassName, L"claimer", WS_OVERLAPPEDWINDOW, 0, 0,
                                200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (main == nullptr) {
        main = CreateWindowExW(0, windowClass.lpszClassName, L"claimer", 0, 0, 0, 0, 0,
                               HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    }
    if (main == nullptr) {
        return 1;
    }
    ksr::Win32Instances instances;
    if (!instances.Claim(ksr::Narrow(argv[1]), reinterpret_cast<ksr::WindowHandle>(main))) {
        return 3;
    }
    SetTimer(main, 1, 60000, [](HWND window, UINT, UINT_PTR, DWORD) { DestroyWindow(window); });
    if (mode == L"disabled") {
        EnableWindow(main, FALSE);
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        DispatchMessageW(&msg);
    }
    return 0;
}
