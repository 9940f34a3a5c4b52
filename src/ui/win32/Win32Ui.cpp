#include "ui/win32/Win32Ui.h"

#include "base/Codepage.h"
#include "ui/Dispatch.h"
#include "ui/win32/FindableNames.h"
#include "ui/win32/Painting.h"
#include "ui/win32/Peers.h"

#include <commctrl.h>

namespace ksr::ui::win32 {

COLORREF ToColorRef(TColor color) {
    if (IsSystemColour(color)) {
        return GetSysColor(SystemColourIndex(color));
    }
    // A COLORREF holds its colour in the low three bytes, so the top byte is dropped: 0x02FF0000
    // becomes 0x00FF0000.
    return static_cast<COLORREF>(color) & 0x00FFFFFF;
}

namespace {

// Windows 10 (1607) functions, looked up once: the program also runs on
// systems without them, at the system DPI.
template <typename F> F User32Function(const char* name) {
    // A name that user32.dll lacks gives null, so callers test the pointer before using it.
    return reinterpret_cast<F>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using SetProcessDpiAwarenessContextFn = BOOL(WINAPI*)(HANDLE);
using SetProcessDPIAwareFn = BOOL(WINAPI*)();
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

const auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
const auto adjustWindowRectExForDpi =
    User32Function<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
const auto getSystemMetricsForDpi =
    User32Function<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
const auto systemParametersInfoForDpi =
    User32Function<SystemParametersInfoForDpiFn>("SystemParametersInfoForDpi");

} // namespace

UINT SystemDpi() {
    WindowDc screen(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96u;
}

UINT DpiOfWindow(HWND window) {
    if (getDpiForWindow && window) {
        const UINT dpi = getDpiForWindow(window);
        // Zero means that the window was not valid; the system DPI stands in for it.
        if (dpi) {
            return dpi;
        }
    }
    return SystemDpi();
}

bool AdjustRectForDpi(RECT* rect, DWORD style, DWORD exStyle, UINT dpi) {
    if (adjustWindowRectExForDpi) {
        // FALSE says that the window has no menu bar, whose height would otherwise be added. The
        // fallback below takes no DPI, so there the result is for the system's.
        return adjustWindowRectExForDpi(rect, style, FALSE, exStyle, dpi) != FALSE;
    }
    return AdjustWindowRectEx(rect, style, FALSE, exStyle) != FALSE;
}

int MetricForDpi(int index, UINT dpi) {
    if (getSystemMetricsForDpi) {
        return getSystemMetricsForDpi(index, dpi);
    }
    return GetSystemMetrics(index);
}

LOGFONTW CaptionFontForDpi(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (systemParametersInfoForDpi &&
        systemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        return metrics.lfCaptionFont;
    }
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    metrics.lfCaptionFont.lfHeight = MulDiv(metrics.lfCaptionFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(SystemDpi()));
    return metrics.lfCaptionFont;
}

namespace {

void RegisterClasses() {
    WNDCLASSEXW box{};
    box.cbSize = sizeof box;
    box.style = CS_DBLCLKS;
    box.lpfnWndProc = DefWindowProcW;
    box.hInstance = GetModuleHandleW(nullptr);
    box.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    box.lpszClassName = BoxClass();
    RegisterClassExW(&box);

    // An image keeps a DC of its own: the picker's magnifier is drawn at
    // every mouse move of a drag, and a DC from the shared cache costs each
    // draw its visible region again (under Wine a call to the window
    // server), several times the draw itself.
    WNDCLASSEXW image = box;
    image.style = CS_DBLCLKS | CS_OWNDC;
    image.lpszClassName = ImageClass();
    RegisterClassExW(&image);

    WNDCLASSEXW form = box;
    form.style = CS_DBLCLKS;
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.lpszClassName = FormClass();
    RegisterClassExW(&form);
}

class Win32Platform : public Platform {
public:
    std::unique_ptr<ControlPeer> CreatePeer(Control& control) override {
        return CreatePeerFor(control);
    }
    void ApplyCursor(Cursor cursor) override {
        ::SetCursor(LoadCursorW(nullptr, cursor == Cursor::Cross ? IDC_CROSS : IDC_ARROW));
    }
};

void ErrorMessageBox(const std::wstring& caption, const std::string& message) {
    HWND owner = GetActiveWindow();
    // Without an active window there is no owner to disable, so MB_TASKMODAL blocks the thread's
    // top-level windows instead.
    MessageBoxW(owner, Wide(message).c_str(), caption.c_str(),
                MB_ICONERROR | MB_OK | (owner ? 0u : static_cast<UINT>(MB_TASKMODAL)));
}

} // namespace

const wchar_t* BoxClass() {
    return kBoxClass;
}

const wchar_t* ImageClass() {
    return L"KsrImage";
}

const wchar_t* FormClass() {
    return kFormClass;
}

// The message may be for a control deep inside a form, so the form is looked up from the root
// window. Windows whose root is not one of our forms get plain translation and dispatch.
void DispatchOne(MSG& msg) {
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    auto* form = root ? dynamic_cast<FormWinPeer*>(WinPeer::Of(root)) : nullptr;
    // The range covers moves and the left, right and middle buttons, but not the wheel. It comes
    // before IsDialogMessageW, which dispatches the messages it handles itself; hence also the
    // return after it, without which they would be delivered twice.
    if (form && msg.message >= WM_MOUSEFIRST && msg.message <= WM_MBUTTONUP) {
        form->RelayToHints(msg);
    }
    if (form && IsDialogMessageW(root, &msg)) {
        return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void Install(const std::string& errorCaption) {
    // The manifest asks for per-monitor (v2) awareness; this covers a build
    // without it. A second setting fails harmlessly.
    if (auto setContext =
            User32Function<SetProcessDpiAwarenessContextFn>("SetProcessDpiAwarenessContext")) {
        setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))); // PER_MONITOR_AWARE_V2
    } else if (auto setAware = User32Function<SetProcessDPIAwareFn>("SetProcessDPIAware")) {
        setAware();
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES |
                                                       ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
                                                       ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterClasses();
    // Static, because Application is given a pointer that has to stay valid after Install returns.
    static Win32Platform platform;
    Application::SetPlatform(&platform);
    SetErrorBox([caption = Wide(errorCaption)](const std::string& message) {
        ErrorMessageBox(caption, message);
    });
}

void AttachPeers(Form& form) {
    Platform* platform = Application::GetPlatform();
    if (!platform) {
        return;
    }
    // Taken from the front and extended at the back, the list goes level by level, so a parent has
    // its peer before its children are reached; CreatePeerFor returns null for a child whose
    // parent has none. Controls that already have a peer keep it, so a later call only fills the
    // gaps.
    std::vector<Control*> pending{&form};
    while (!pending.empty()) {
        Control* control = pending.front();
        pending.erase(pending.begin());
        if (!control->Peer()) {
            control->SetPeer(platform->CreatePeer(*control));
        }
        pending.insert(pending.end(), control->Children().begin(), control->Children().end());
    }
}

} // namespace ksr::ui::win32
