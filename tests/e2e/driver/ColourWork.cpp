/*
 * Carries out the driver's colour actions in the driver's own process and on the session's
 * clipboard. RunColourWork matches the action's word, draws its arguments one by one through
 * `take`, and ends in a printed result line or a thrown Failure. The pattern is painted from
 * PatternColour, which depends on nothing but the pixel's place, so the expected colour of a pixel
 * can be worked out without asking the window.
 */
#include "ColourWork.h"

#include "Target.h"

#include <algorithm>
#include <cwchar>

namespace e2e {
namespace {

LRESULT CALLBACK PatternProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        // BeginPaint also validates the window. Left invalid, it would be given WM_PAINT again and
        // again, and the inner loop of ShowPattern would never run dry.
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        RECT client{};
        GetClientRect(window, &client);
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                SetPixelV(dc, x, y, PatternColour(x, y));
            }
        }
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_MOUSEACTIVATE) {
        return MA_NOACTIVATE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Paints the pattern in a window of its own, above the others and never
// active, for a while.
void ShowPattern(int left, int top, int width, int height, DWORD forMs) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = PatternProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KsrDriverPattern";
    RegisterClassW(&windowClass);
    // A bare popup has no frame, so its client area is the whole window and pattern pixel (0, 0)
    // lies at screen point (left, top).
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                  windowClass.lpszClassName, L"pattern", WS_POPUP, left, top, width,
                                  height, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) {
        throw Failure(L"FAILED to create the pattern window");
    }
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    Print(L"PATTERN shown");
    const ULONGLONG end = GetTickCount64() + forMs;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        // Waits only for what is left: with 500 ms asked and 480 gone, at most 20. The loop's test
        // keeps `end` above `now`, so the unsigned difference cannot wrap.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }
    DestroyWindow(window);
}

std::wstring Rect(const RECT& r) {
    return std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
           std::to_wstring(r.right) + L" " + std::to_wstring(r.bottom);
}

int Number(const std::function<std::wstring()>& take) {
    return _wtoi(take().c_str());
}

// The clipboard is the session's, shared with the program: opened for a
// moment, as another program would.
bool OpenClipboardSoon() {
    // Fifty tries 20 ms apart, about a second in all, since OpenClipboard fails while another
    // window holds the clipboard open.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (OpenClipboard(nullptr)) {
            return true;
        }
        Sleep(20);
    }
    return false;
}

void PrintClipboard() {
    if (!OpenClipboardSoon()) {
        throw Failure(L"FAILED to open the clipboard");
    }
    std::wstring text = L"(none)";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    Print(L"CLIPBOARD " + text);
}

void SetClipboard(const std::wstring& text) {
    // The extra character is the terminator: "abc" takes 4 characters, 8 bytes. The block is the
    // driver's to free until SetClipboardData accepts it; from then on the system owns it.
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (data == nullptr) {
        throw Failure(L"FAILED to hold the clipboard's text");
    }
    std::copy(text.c_str(), text.c_str() + text.size() + 1,
              static_cast<wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    if (!OpenClipboardSoon()) {
        GlobalFree(data);
        throw Failure(L"FAILED to open the clipboard");
    }
    EmptyClipboard();
    if (SetClipboardData(CF_UNICODETEXT, data) == nullptr) {
        GlobalFree(data);
    }
    CloseClipboard();
    Print(L"CLIPBOARD set");
}

} // namespace

COLORREF PatternColour(int x, int y) {
    // The mask wraps each channel at 256: pixel (10, 10) gives 381, 537 and 1040, kept as 125, 25
    // and 16.
    return RGB((x * 37 + 11) & 0xFF, (y * 53 + 7) & 0xFF, ((x * 5 + y * 3) * 13) & 0xFF);
}

bool RunColourWork(const std::wstring& action, const std::function<std::wstring()>& take,
                   const Target& program) {
    if (action == L"pattern") {
        // Taken into locals because C++ does not fix the order in which a call's arguments are
        // evaluated.
        const int left = Number(take);
        const int top = Number(take);
        const int width = Number(take);
        const int height = Number(take);
        ShowPattern(left, top, width, height, static_cast<DWORD>(Number(take)));
        return true;
    }
    if (action == L"clipboard") {
        PrintClipboard();
        return true;
    }
    if (action == L"clipboard-set") {
        SetClipboard(take());
        return true;
    }
    if (action == L"loupe") {
        for (HWND window : program.TopLevelWindows()) {
            if (DesignName(window) == L"PickLoupe") {
                RECT r{};
                GetWindowRect(window, &r);
                Print(std::wstring(L"LOUPE shown=") + (IsVisible(window) ? L"1 " : L"0 ") +
                      Rect(r));
                return true;
            }
        }
        throw Failure(L"NO loupe window");
    }
    // No argument has been taken on this path, so the caller can offer the same action to another
    // handler.
    return false;
}

} // namespace e2e
