// standin-probe: finds a running trading tool (the stand-in or any other) by
// its title and the agreed window names, reports what it shows, and sends it
// the menu commands and reload messages, the way Kestrune does. Output is one
// line per action, UTF-8, for test scripts. See standin/README.md.
#include "AreaQuery.h"
#include "live/ToolCommands.h"
#include "live/ToolLayout.h"
#include "live/ToolWindowNames.h"
#include "Profile.h"
#include "Text.h"

// shellapi.h needs the types that windows.h declares.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cwchar>
#include <string>
#include <vector>

namespace {

using namespace standin;

// The first conversion only measures, the second fills the buffer. The length is passed outright,
// so no closing NUL is counted: "あ" and the line feed are 2 wide characters and become 4 bytes.
void Print(const std::wstring& line) {
    std::wstring text = line + L"\n";
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), n,
                        nullptr, nullptr);
    DWORD written = 0;
    // Goes to the handle directly, past the C runtime, so the UTF-8 bytes are not converted again
    // and a line ends in a bare line feed.
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
              &written, nullptr);
}

// A null parent must stop here: FindWindowExW takes null to mean the desktop and would look among
// top-level windows instead. With the check, a missing window makes whatever is looked up below it
// missing too.
HWND Child(HWND parent, const char* text) {
    return parent ? FindWindowExW(parent, nullptr, nullptr, FromAscii(text).c_str()) : nullptr;
}

// A child of the given text, then that child's own child of the same text.
HWND TwoLevel(HWND parent, const char* text) {
    return Child(Child(parent, text), text);
}

struct Windows {
    HWND Main = nullptr;
    HWND MdiArea = nullptr;
    HWND BarHost = nullptr;
    HWND ToolBar = nullptr;
    HWND TabBar = nullptr;
    HWND Ticker = nullptr;
    HWND TradeProToolBar = nullptr;
    HWND TradeProTicker = nullptr;
};

// BarHost has to come before ToolBar and TabBar, which are looked up inside it. TabBar carries the
// same text as its parent and is told apart only by its level. Without a main window the struct
// comes back all null.
Windows FindAll(const std::wstring& title) {
    using namespace ksr::toolwindow;
    Windows w;
    w.Main = FindWindowW(nullptr, title.c_str());
    if (!w.Main)
        return w;
    w.MdiArea = FindWindowExW(w.Main, nullptr, FromAscii(kMdiAreaClass).c_str(), nullptr);
    w.BarHost = Child(w.Main, kBarHostText);
    w.ToolBar = Child(w.BarHost, kToolBarText);
    w.TabBar = Child(w.BarHost, kBarHostText);
    w.Ticker = TwoLevel(w.Main, kTickerBarText);
    w.TradeProToolBar = TwoLevel(w.Main, kTradeProToolBarText);
    w.TradeProTicker = TwoLevel(w.Main, kTradeProTickerBarText);
    return w;
}

// Reads the window's own style bit. IsWindowVisible would also need the parents to be shown, so a
// tool bar switched on inside a hidden host would count as hidden.
bool IsShown(HWND window) {
    return window && (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE);
}

// 1 or 0 from the window's own visible bit; '-' when the window does not exist.
std::wstring Shown(HWND window) {
    return window ? (IsShown(window) ? L"1" : L"0") : L"-";
}

HWND Named(const Windows& w, const std::wstring& name) {
    if (name == L"main")
        return w.Main;
    if (name == L"mdiarea")
        return w.MdiArea;
    if (name == L"barhost")
        return w.BarHost;
    if (name == L"toolbar")
        return w.ToolBar;
    if (name == L"tabbar")
        return w.TabBar;
    if (name == L"ticker")
        return w.Ticker;
    if (name == L"protoolbar")
        return w.TradeProToolBar;
    if (name == L"proticker")
        return w.TradeProTicker;
    return nullptr;
}

std::wstring ImagePath(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return {};
    std::wstring path(32768, L'\0');
    // Goes in as the room in characters and comes back as the path's length without the NUL, which
    // is what the resize below cuts to.
    DWORD size = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(process, 0, path.data(), &size))
        size = 0;
    CloseHandle(process);
    path.resize(size);
    return path;
}

// Takes the pixel from the screen, not from a window's own DC, so the result is what the user
// would see there, including another window lying on top. Needs screen coordinates.
COLORREF ScreenPixel(POINT at) {
    HDC screen = GetDC(nullptr);
    COLORREF c = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return c;
}

// COLORREF keeps red in the lowest byte: 0x000080FF gives "255,128,0".
std::wstring RgbText(COLORREF c) {
    return std::to_wstring(GetRValue(c)) + L"," + std::to_wstring(GetGValue(c)) + L"," +
           std::to_wstring(GetBValue(c));
}

int Usage() {
    Print(L"usage: standin-probe (--title TEXT | --folder DIR) [--timeout MS] ACTION...\n"
          L"actions: wait, wait-found, state, cmd N, font, color, post W L, icon,\n"
          L"         pixel WINDOW X Y, area N, where N, close, sleep MS");
    return 2;
}

} // namespace

// Options come first, then the actions in the order given, with i running on from one loop into
// the other. The exit code is 1 for no main window, 2 for bad arguments and 3 for a timeout. Such
// a failure ends the run, but what earlier actions did and printed stands.
int main() {
    int count = 0;
    // The wide command line is split again because main's own arguments would come in the ANSI
    // code page and could lose characters of a title. The strings are copied before LocalFree
    // takes the block away.
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> args(argv + 1, argv + count);
    LocalFree(argv);

    std::wstring title;
    bool haveTitle = false;
    DWORD timeout = 5000;
    size_t i = 0;
    for (; i < args.size(); ++i) {
        if (args[i] == L"--title" && i + 1 < args.size()) {
            title = args[++i];
            haveTitle = true;
        } else if (args[i] == L"--folder" && i + 1 < args.size()) {
            std::wstring folder = args[++i];
            if (!folder.empty() && folder.back() != L'\\')
                folder += L'\\';
            title = Profile::Load(folder + FromAscii(ksr::kSysIni))
                        .String(FromAscii(ksr::kInfoSection), FromAscii(ksr::kTitleKey), L"");
            haveTitle = true;
        } else if (args[i] == L"--timeout" && i + 1 < args.size()) {
            timeout = static_cast<DWORD>(_wtoi(args[++i].c_str()));
        } else {
            break;
        }
    }
    if (!haveTitle || i >= args.size())
        return Usage();

    for (; i < args.size(); ++i) {
        const std::wstring& action = args[i];
        // True when n more words follow the action. With 3 words and the action at index 1,
        // need(1) holds as 2 < 3, and need(2) does not as 3 < 3 fails; the action then falls
        // through to the usage text.
        auto need = [&](size_t n) { return i + n < args.size(); };
        // Handled before FindAll, whose empty result would end the run with NOTFOUND while the
        // tool is still starting.
        if (action == L"wait" || action == L"wait-found") {
            // The window can be found while it is still being created; "wait"
            // also waits for it to be shown.
            DWORD start = GetTickCount();
            for (;;) {
                HWND main = FindWindowW(nullptr, title.c_str());
                if (main && (action == L"wait-found" || IsWindowVisible(main)))
                    break;
                // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to
                // 0x10 gives 32 ms. The window is looked for first, so even a timeout of 0 gets
                // one look.
                if (GetTickCount() - start > timeout) {
                    Print(L"TIMEOUT " + action);
                    return 3;
                }
                Sleep(20);
            }
            Print(L"FOUND");
            continue;
        }
        if (action == L"sleep" && need(1)) {
            Sleep(static_cast<DWORD>(_wtoi(args[++i].c_str())));
            continue;
        }
        // Looked up anew for each action, since an earlier command may have closed, made or
        // replaced windows and old handles would then be stale.
        Windows w = FindAll(title);
        if (!w.Main) {
            Print(L"NOTFOUND");
            return 1;
        }
        if (action == L"state") {
            // As Kestrune reads it: a hidden main window means SDI display.
            bool mdi = IsShown(w.Main) && w.MdiArea;
            Print(L"STATE visible=" + Shown(w.Main) + L" mdi=" + (mdi ? L"1" : L"0") +
                  L" mdiarea=" + (w.MdiArea ? L"1" : L"0") + L" barhost=" + Shown(w.BarHost) +
                  L" toolbar=" + Shown(w.ToolBar) + L" tabbar=" + Shown(w.TabBar) + L" ticker=" +
                  Shown(w.Ticker) + L" protoolbar=" + Shown(w.TradeProToolBar) + L" proticker=" +
                  Shown(w.TradeProTicker));
        } else if (action == L"cmd" && need(1)) {
            int id = _wtoi(args[++i].c_str());
            DWORD_PTR result = 0;
            // Sending waits until the tool has dealt with the command, so the next action sees its
            // effect. The timeout keeps a tool that hangs from holding the script up for good.
            bool answered = SendMessageTimeoutW(w.Main, WM_COMMAND, static_cast<WPARAM>(id), 0,
                                                SMTO_NORMAL, timeout, &result) != 0;
            Print((answered ? L"SENT " : L"TIMEOUT cmd ") + std::to_wstring(id));
            if (!answered)
                return 3;
        } else if (action == L"font") {
            // Posted, not sent: the probe goes on at once, and the tool may not have reloaded yet
            // when the next action runs.
            PostMessageW(w.Main, ksr::kToolReloadMessage, ksr::kReloadFonts,
                         ksr::kReloadFontsParam);
            Print(L"POSTED 102 0");
        } else if (action == L"color") {
            PostMessageW(w.Main, ksr::kToolReloadMessage, ksr::kReloadColours,
                         ksr::kReloadColoursParam);
            Print(L"POSTED 101 1234312");
        } else if (action == L"post" && need(2)) {
            WPARAM wp = static_cast<WPARAM>(_wtoi64(args[i + 1].c_str()));
            LPARAM lp = static_cast<LPARAM>(_wtoi64(args[i + 2].c_str()));
            i += 2;
            PostMessageW(w.Main, ksr::kToolReloadMessage, wp, lp);
            Print(L"POSTED " + std::to_wstring(wp) + L" " + std::to_wstring(lp));
        } else if (action == L"icon") {
            // Class icon and WM_GETICON answer nothing across processes under
            // Wine; the executable's own icon is what can be read there.
            bool classSmall = GetClassLongPtrW(w.Main, GCLP_HICONSM) != 0;
            bool classLarge = GetClassLongPtrW(w.Main, GCLP_HICON) != 0;
            DWORD_PTR answer = 0;
            SendMessageTimeoutW(w.Main, WM_GETICON, ICON_SMALL, 0, SMTO_NORMAL, timeout, &answer);
            HICON large = nullptr;
            HICON small = nullptr;
            std::wstring image = ImagePath(w.Main);
            // Icon handles from here belong to the probe and must be destroyed, unlike the class
            // and WM_GETICON ones, which stay the tool's and are only compared with null.
            UINT extracted =
                image.empty() ? 0 : ExtractIconExW(image.c_str(), 0, &large, &small, 1);
            Print(L"ICON class-small=" + std::to_wstring(classSmall) + L" class-large=" +
                  std::to_wstring(classLarge) + L" geticon-small=" + std::to_wstring(answer != 0) +
                  L" extracted=" + std::to_wstring(extracted) + L" large=" +
                  std::to_wstring(large != nullptr) + L" small=" +
                  std::to_wstring(small != nullptr));
            if (large)
                DestroyIcon(large);
            if (small)
                DestroyIcon(small);
        } else if (action == L"pixel" && need(3)) {
            HWND window = Named(w, args[i + 1]);
            POINT at{_wtoi(args[i + 2].c_str()), _wtoi(args[i + 3].c_str())};
            // Moved on before the check for the window, or the "continue" would leave the window
            // name to be read as the next action.
            i += 3;
            if (!window) {
                Print(L"PIXEL -");
                continue;
            }
            // Negative coordinates count from the right and bottom edges.
            RECT client;
            GetClientRect(window, &client);
            // The client area starts at 0,0, so right and bottom are its width and height: in a
            // window 200 wide, -1 becomes 199, the last column. This must come before
            // ClientToScreen, as screen coordinates may rightly be negative.
            if (at.x < 0)
                at.x += client.right;
            if (at.y < 0)
                at.y += client.bottom;
            ClientToScreen(window, &at);
            Print(L"PIXEL " + RgbText(ScreenPixel(at)));
        } else if ((action == L"area" || action == L"where") && need(1)) {
            // The stand-in says where the area of entry COLORnnn shows; "-" when
            // it paints no such area or it cannot be seen now.
            int entry = _wtoi(args[++i].c_str());
            DWORD_PTR answer = 0;
            UINT query = RegisterWindowMessageW(kAreaQueryName);
            bool answered = SendMessageTimeoutW(w.Main, query, static_cast<WPARAM>(entry), 0,
                                                SMTO_NORMAL, timeout, &answer) != 0;
            if (!answered) {
                Print(L"TIMEOUT " + action + L" " + std::to_wstring(entry));
                return 3;
            }
            bool shown = static_cast<LRESULT>(answer) != kNoSpot;
            POINT at = UnpackSpot(static_cast<LRESULT>(answer));
            if (action == L"area")
                Print(L"PIXEL " + (shown ? RgbText(ScreenPixel(at)) : std::wstring(L"-")));
            else
                Print(L"AT " + (shown ? std::to_wstring(at.x) + L"," + std::to_wstring(at.y)
                                      : std::wstring(L"-")));
        } else if (action == L"close") {
            DWORD pid = 0;
            GetWindowThreadProcessId(w.Main, &pid);
            // Opened before the window is asked to close: once the process has ended, its id can
            // no longer be relied on to name it. CLOSED thus means that the process is gone, not
            // just its window.
            HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
            PostMessageW(w.Main, WM_CLOSE, 0, 0);
            bool ended = process && WaitForSingleObject(process, timeout) == WAIT_OBJECT_0;
            if (process)
                CloseHandle(process);
            Print(ended ? L"CLOSED" : L"TIMEOUT close");
            if (!ended)
                return 3;
        } else {
            return Usage();
        }
    }
    return 0;
}
