// The fair floor of the start-up benchmark: the least any program pays to
// show KSR.exe's main window under the same conditions. It carries KSR.exe's
// resources (manifest, icon, pictures), initialises the same common control
// classes, makes the same number and kinds of child windows as the main
// window (with a tooltip and the same hinted controls), scans the running
// processes once by image name, reads three keys of an INI file and sets its
// status text before showing, as KSR.exe's load does. What it leaves out is
// KSR.exe's own work: the widget layer, the trading tool's files and the
// scheme's rows. It stays until it is closed.
// commctrl.h needs the types that windows.h declares.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>
// clang-format on

#include "resources/ResourceIds.h"

#include <string>
#include <vector>

namespace {

constexpr wchar_t kBoxClass[] = L"KsrFairBox";
constexpr DWORD kTabStop = WS_TABSTOP | WS_GROUP;

// Kinds as KSR.exe's widget layer makes them: its group boxes, radio group,
// panels, tab sheet and images are boxes of its own class; here the group
// frames are the platform's.
enum Parent { kMain, kSheet, kGroupStyle, kGroupBar, kGroupFont, kGroupColor, kPanel };

struct Child {
    Parent Owner;
    const wchar_t* ClassName;
    DWORD Style;
    DWORD ExStyle;
    int Left, Top, Width, Height;
    const wchar_t* Text;
    bool Hinted;
};

// The main window's controls in its design's places (96 dpi), parents first.
const Child kChildren[] = {
    {kMain, WC_TABCONTROLW, kTabStop | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, 0, 0, 327, 242, L"",
     false},
    {kMain, kBoxClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, 4, 24, 319, 214, L"", false},
    {kSheet, L"BUTTON", BS_GROUPBOX, 0, 3, 0, 146, 36, L"ウィンドウ", false},
    {kSheet, L"BUTTON", BS_GROUPBOX, 0, 3, 37, 146, 70, L"各種バー", false},
    {kSheet, L"BUTTON", BS_GROUPBOX, 0, 3, 107, 146, 103, L"フォント", false},
    {kSheet, L"BUTTON", BS_GROUPBOX, 0, 153, 1, 161, 210, L"CLRファイル", false},
    {kMain, kBoxClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, -1, 242, 328, 55, L"", false},
    {kGroupStyle, L"BUTTON", BS_RADIOBUTTON | kTabStop, 0, 8, 14, 64, 17, L"SDI表示", false},
    {kGroupStyle, L"BUTTON", BS_RADIOBUTTON, 0, 76, 14, 64, 17, L"MDI表示", false},
    {kGroupBar, L"BUTTON", BS_CHECKBOX | kTabStop, 0, 11, 16, 120, 17, L"ツールバー", false},
    {kGroupBar, L"BUTTON", BS_CHECKBOX | kTabStop, 0, 11, 32, 120, 17, L"タブバー", false},
    {kGroupBar, L"BUTTON", BS_CHECKBOX | kTabStop, 0, 11, 48, 120, 17, L"ティッカーバー", false},
    {kGroupFont, L"COMBOBOX", CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL | kTabStop, 0, 11, 20,
     124, 200, L"", true},
    {kGroupFont, L"COMBOBOX", CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL | kTabStop, 0, 11, 47,
     62, 200, L"", true},
    {kGroupFont, L"EDIT", ES_READONLY | ES_AUTOHSCROLL | kTabStop, WS_EX_CLIENTEDGE, 79, 47, 41, 21,
     L"9", true},
    {kGroupFont, UPDOWN_CLASSW, UDS_ARROWKEYS | UDS_NOTHOUSANDS | UDS_HOTTRACK, 0, 120, 47, 13, 21,
     L"", false},
    {kGroupFont, L"STATIC", SS_NOPREFIX | SS_CENTER, 0, 2, 88, 142, 13, L"文字 123", true},
    {kGroupColor, L"COMBOBOX", CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL | kTabStop, 0, 8, 18,
     145, 200, L"", true},
    {kGroupColor, kBoxClass, 0, 0, 9, 41, 20, 20, L"", true},
    {kGroupColor, L"BUTTON", BS_PUSHBUTTON | kTabStop, 0, 29, 41, 20, 20, L"", true},
    {kGroupColor, L"BUTTON", BS_PUSHBUTTON | kTabStop, 0, 50, 41, 20, 20, L"", true},
    {kGroupColor, L"BUTTON", BS_PUSHBUTTON | kTabStop, 0, 71, 41, 20, 20, L"", true},
    {kGroupColor, L"BUTTON", BS_PUSHBUTTON | kTabStop, 0, 91, 41, 20, 20, L"", true},
    {kGroupColor, L"BUTTON", BS_PUSHBUTTON | kTabStop, 0, 112, 41, 20, 20, L"", true},
    {kGroupColor, kBoxClass, 0, 0, 133, 41, 20, 20, L"", true},
    {kGroupColor, L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | kTabStop,
     WS_EX_CLIENTEDGE, 8, 62, 146, 117, L"", true},
    {kGroupColor, L"COMBOBOX", CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL | kTabStop, 0, 8, 183,
     146, 200, L"", true},
    {kPanel, L"BUTTON", BS_CHECKBOX | kTabStop, 0, 19, 16, 110, 17, L"KSRを最前面表示", false},
    {kPanel, L"BUTTON", BS_PUSHBUTTON | kTabStop, 0, 219, 11, 62, 25, L"終了", false},
    {kPanel, L"BUTTON", BS_PUSHBUTTON | kTabStop, 0, 287, 11, 25, 25, L"", false},
};

// Group frames are siblings of their contents here, so a group's children
// are placed on the sheet at the group's offset.
POINT OffsetOf(Parent parent) {
    switch (parent) {
    case kGroupStyle:
        return {3, 0};
    case kGroupBar:
        return {3, 37};
    case kGroupFont:
        return {3, 107};
    case kGroupColor:
        return {153, 1};
    default:
        return {0, 0};
    }
}

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The running programs' image names, as KSR.exe's search for the trading
// tool asks for them.
std::size_t ScanProcesses() {
    std::vector<DWORD> ids(1024);
    DWORD bytes = 0;
    if (!EnumProcesses(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), &bytes)) {
        return 0;
    }
    std::size_t named = 0;
    for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ids[i]);
        if (!process) {
            continue;
        }
        wchar_t path[MAX_PATH];
        DWORD length = MAX_PATH;
        named += QueryFullProcessImageNameW(process, 0, path, &length) != 0;
        CloseHandle(process);
    }
    return named;
}

std::wstring BesideExe(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + name;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES |
                                                       ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
                                                       ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FloorProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_KSR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"KsrStartupFairFloor";
    RegisterClassW(&windowClass);
    WNDCLASSW boxClass = windowClass;
    boxClass.hIcon = nullptr;
    boxClass.lpfnWndProc = DefWindowProcW;
    boxClass.lpszClassName = kBoxClass;
    RegisterClassW(&boxClass);

    RECT frame{0, 0, 327, 308};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, windowClass.lpszClassName, L"Fair floor",
                                  style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (!window) {
        return 1;
    }
    HFONT font =
        CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    HWND tooltip =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);

    // The sheet and the panel are listed before their contents.
    HWND sheet = window;
    HWND panel = window;
    std::vector<HWND> made;
    for (const Child& child : kChildren) {
        const POINT offset = OffsetOf(child.Owner);
        HWND parent = child.Owner == kMain ? window : child.Owner == kPanel ? panel : sheet;
        HWND control = CreateWindowExW(child.ExStyle, child.ClassName, child.Text,
                                       WS_CHILD | WS_VISIBLE | child.Style, child.Left + offset.x,
                                       child.Top + offset.y, child.Width, child.Height, parent,
                                       nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (child.Hinted) {
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            tool.uFlags = TTF_IDISHWND;
            tool.hwnd = window;
            tool.uId = reinterpret_cast<UINT_PTR>(control);
            tool.lpszText = const_cast<wchar_t*>(L"ヒント");
            SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
        made.push_back(control);
        if (made.size() == 2) {
            sheet = control;
        } else if (made.size() == 7) {
            panel = control;
        }
    }
    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<wchar_t*>(L"全体画面");
    SendMessageW(made[0], TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&tab));
    SendMessageW(made[13], CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"標準"));
    SendMessageW(made[13], CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"太字"));
    HWND updown = made[15];
    SendMessageW(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(made[14]), 0);
    SendMessageW(updown, UDM_SETRANGE32, 1, 99);

    HWND status = CreateWindowExW(0, STATUSCLASSNAMEW, L"",
                                  WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE |
                                      CCS_NODIVIDER | WS_CLIPCHILDREN,
                                  0, 287, 327, 21, window, nullptr, instance, nullptr);
    // KSR.exe shows the tool's icon in a box on its status bar.
    CreateWindowExW(0, kBoxClass, L"", WS_CHILD | WS_VISIBLE, 0, 4, 16, 16, status, nullptr,
                    instance, nullptr);
    int parts[] = {200, -1};
    SendMessageW(status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));

    // The load: one scan for the tool, three keys of a settings file.
    ScanProcesses();
    const std::wstring ini = BesideExe(L"Appcfg.ini");
    wchar_t value[256];
    GetPrivateProfileStringW(L"GLOBAL", L"IsMDI", L"", value, 256, ini.c_str());
    GetPrivateProfileStringW(L"TOOLBAR", L"DOCKING", L"", value, 256, ini.c_str());
    GetPrivateProfileStringW(L"FONT", L"FF0", L"", value, 256, ini.c_str());
    SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"    ツール 起動中 (MDI)"));

    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // The hints learn of the pointer here, as in KSR.exe: subclassing
        // each hinted control costs every message of it more under Wine.
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MBUTTONUP) {
            SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
        }
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    DeleteObject(font);
    return 0;
}
