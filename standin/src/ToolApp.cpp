/*
 * Runs one trading tool window from its creation to the end of its message loop. Start reads the
 * installation's settings into the look and the bar flags, builds menu and windows from them, and
 * logs the result; Run then hands messages to the static window procedures. Menu commands and
 * reload messages change a flag, the display style or the look, and then Layout, RepaintAll and
 * the log bring windows and record into line. Painting goes through Paint, which also notes where
 * each coloured area can be seen, and the main window answers area queries from those notes.
 */
#include "ToolApp.h"

#include "AreaQuery.h"
#include "base/Dpi.h"
#include "live/ToolCommands.h"
#include "live/ToolLayout.h"
#include "live/ToolWindowNames.h"
#include "Painting.h"
#include "Profile.h"
#include "Text.h"

#include <cwchar>
#include <vector>

namespace standin {

namespace {

constexpr int kExitCommand = 40001;
// The MDI area numbers its children upwards from here, so the four boards start at 50000 to 50003,
// clear of kExitCommand and of the bar ids.
constexpr UINT kFirstMdiChild = 50000;

// Child window ids tell the bar window procedure what to draw.
enum BarId {
    kHostId = 100,
    kToolBarId,
    kTabBarId,
    kToolFrameId,
    kTickerFrameId,
    kTickerId,
    kStatusId
};
constexpr int kMdiAreaId = 110;
constexpr int kViewId = 111;

const wchar_t kMainClass[] = L"TradeToolMainWnd";
const wchar_t kChildClass[] = L"TradeToolBoard";
const wchar_t kViewClass[] = L"TradeToolView";
const wchar_t kBarClass[] = L"TradeToolBarWnd";

// The static window procedures reach the object through this pointer, so Start sets it before the
// first window is created: messages already arrive during creation.
ToolApp* TheApp = nullptr; // one tool per process
// The system's own procedure for the MDI area, which MdiAreaProc calls for whatever it does not
// handle itself.
WNDPROC StandardMdiAreaProc = nullptr;
// Zero until Start registers the name. MainProc tests for zero so that WM_NULL, whose number is 0,
// is not taken for a query.
UINT AreaQueryMessage = 0;

// "0x", at most 16 digits and the terminator need 19 of the 32 characters.
std::wstring Hex(const void* handle) {
    wchar_t buffer[32];
    swprintf(buffer, 32, L"0x%llX",
             static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(handle)));
    return buffer;
}

} // namespace

ToolApp::ToolApp(HINSTANCE instance, Installation install, Options options)
    : Instance(instance), Install(std::move(install)), Opts(std::move(options)) {}

// Stops at the first class that fails to register; Start then returns false and the process ends
// with code 1.
bool ToolApp::RegisterClasses() {
    HICON large = static_cast<HICON>(LoadImageW(Instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXICON),
                                                GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    HICON small = static_cast<HICON>(LoadImageW(Instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON),
                                                GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    auto registerClass = [&](const wchar_t* name, WNDPROC proc, bool withIcon, HBRUSH background) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = proc;
        wc.hInstance = Instance;
        wc.hIcon = withIcon ? large : nullptr;
        wc.hIconSm = withIcon ? small : nullptr;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = background;
        wc.lpszClassName = name;
        return RegisterClassExW(&wc) != 0;
    };
    // The + 1 is the Win32 rule for a system colour used as a class brush, as colour number 0
    // would otherwise look like no brush. The other classes have none, because their procedures
    // paint the whole area.
    return registerClass(kMainClass, MainProc, true,
                         reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1)) &&
           registerClass(kChildClass, ChildProc, true, nullptr) &&
           registerClass(kViewClass, ViewProc, false, nullptr) &&
           registerClass(kBarClass, BarProc, false, nullptr);
}

// The order matters: title, fonts and colours are read before any window exists, since the caption
// and the bar heights come from them. Returns false if the classes or the main window cannot be
// made.
bool ToolApp::Start(int showCommand) {
    TheApp = this;
    if (!Opts.LogPath.empty())
        Log.Open(Opts.LogPath);
    if (!RegisterClasses())
        return false;
    // Windows gives the same number to every program that registers this name in the session, so
    // another process can send the query.
    AreaQueryMessage = RegisterWindowMessageW(kAreaQueryName);

    Install.Title = ReadTitle(Install.Folder);
    AppcfgPath = Install.Folder + FromAscii(ksr::kAppcfgIni);
    Profile appcfg = Profile::Load(AppcfgPath);
    WindowSettings settings = ReadWindowSettings(appcfg);
    LoadFonts(appcfg);
    LoadColours(appcfg);

    HMENU menuBar = CreateMenu();
    HMENU fileMenu = CreatePopupMenu();
    AppendMenuW(fileMenu, MF_STRING, kExitCommand, L"終了(&X)");
    AppendMenuW(menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(fileMenu), L"ファイル(&F)");
    // Kept in a member because OnInitMenu recognises this popup by its handle and sets the ticks
    // in it.
    ViewMenu = CreatePopupMenu();
    AppendMenuW(ViewMenu, MF_STRING, ksr::kCmdToolBar, L"ツールバー(&T)");
    if (Install.TradePro) {
        // The same command id stands for the ticker bar here and for the tab bar in the other
        // branch; OnCommand and OnInitMenu make the same distinction.
        AppendMenuW(ViewMenu, MF_STRING, ksr::kCmdTabBarOrTradeProTicker, L"ティッカーバー(&K)");
    } else {
        AppendMenuW(ViewMenu, MF_STRING, ksr::kCmdTabBarOrTradeProTicker, L"タブバー(&B)");
        AppendMenuW(ViewMenu, MF_STRING, ksr::kCmdTickerBar, L"ティッカーバー(&K)");
        AppendMenuW(ViewMenu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(ViewMenu, MF_STRING, ksr::kCmdWindowStyle, L"MDI表示(&M)");
    }
    AppendMenuW(menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(ViewMenu), L"表示(&V)");

    // Created without WS_VISIBLE: a tool started hidden is never shown at all.
    // The size is laid out at 96 dpi and grows with the screen's.
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // These values only serve if the system call below fails to supply the work area.
    RECT work{0, 0, MulDiv(980, dpi, ksr::kDesignDpi), MulDiv(680, dpi, ksr::kDesignDpi)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int left = work.left + MulDiv(40, dpi, ksr::kDesignDpi);
    int top = work.top + MulDiv(30, dpi, ksr::kDesignDpi);
    // At 120 dpi this gives 1125 with left at 50 for a work area starting at 0; if that area ends
    // at 1024, the width is then cut to 974.
    int width = MulDiv(900, dpi, ksr::kDesignDpi);
    int height = MulDiv(620, dpi, ksr::kDesignDpi);
    // Never larger than the screen's work area.
    width = width < work.right - left ? width : work.right - left;
    height = height < work.bottom - top ? height : work.bottom - top;
    // The returned handle is not needed: MainProc stores it in Main at WM_NCCREATE, so later
    // messages of the same creation already find it there.
    CreateWindowExW(0, kMainClass, Install.Title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                    left, top, width, height, nullptr, menuBar, Instance, nullptr);
    if (!Main)
        return false;

    // The flags must be set before CreateBars, which makes each bar visible or hidden by them.
    // With TradePro there is no tab bar, so its flag stays false whatever the settings say.
    ToolBarShown = settings.ToolBar;
    TabBarShown = settings.TabBar && !Install.TradePro;
    TickerShown = settings.Ticker;
    // The bars come before the centre, because CreateMdiArea measures the room they leave when it
    // places the boards.
    CreateBars();
    // Zavaz-Ozi has no style switch: its display is always MDI.
    SetMdi(settings.Mdi || Install.TradePro);

    Log.Line(L"START pid=" + std::to_wstring(GetCurrentProcessId()) + L" hwnd=" + Hex(Main) +
             L" edition=" + Install.Edition + L" folder=" + Install.Folder);
    if (!Opts.Unknown.empty())
        Log.Line(L"UNKNOWN-OPTION " + Opts.Unknown);
    Log.Line(L"TITLE " + Install.Title);
    LogFonts();
    LogColours();
    LogState();

    if (!Opts.Hidden) {
        ShowWindow(Main, showCommand);
        UpdateWindow(Main);
    }
    // Comes last, so that the windows exist and the start lines are logged before the tool locks
    // up. Hang ends the process, so nothing after it runs.
    if (Opts.HangAtStart)
        Hang();
    return true;
}

// The loop ends on WM_QUIT (0) and also on an error (-1). The exit code is the value given to
// PostQuitMessage.
int ToolApp::Run() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Lets the MDI keys such as Ctrl+F6 work. A message used up here must not be dispatched
        // again, and without an MDI area there is nothing to ask.
        if (MdiArea && TranslateMDISysAccel(MdiArea, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

// The bar starts with no size; Layout places it. For a child window the menu argument carries the
// id, by which BarProc chooses what to draw.
HWND ToolApp::CreateBar(HWND parent, const wchar_t* text, int id, bool visible) {
    return CreateWindowExW(
        0, kBarClass, text,
        WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0), 0, 0, 0, 0,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance, nullptr);
}

// Leaves either BarHost and TabBar or ToolFrame null, depending on the edition. Layout and
// OnCommand tell the two arrangements apart by these null handles, not by the edition alone.
void ToolApp::CreateBars() {
    using namespace ksr::toolwindow;
    // The status line has no text, so no search for the agreed names finds it.
    StatusLine = CreateBar(Main, L"", kStatusId, true);
    if (Install.TradePro) {
        // Each bar in a frame window of the same text; the inner window is the bar.
        std::wstring tool = FromAscii(kTradeProToolBarText);
        ToolFrame = CreateBar(Main, tool.c_str(), kToolFrameId, ToolBarShown);
        ToolBar = CreateBar(ToolFrame, tool.c_str(), kToolBarId, ToolBarShown);
        std::wstring ticker = FromAscii(kTradeProTickerBarText);
        TickerFrame = CreateBar(Main, ticker.c_str(), kTickerFrameId, TickerShown);
        Ticker = CreateBar(TickerFrame, ticker.c_str(), kTickerId, TickerShown);
        return;
    }
    // The tab bar carries the host's own text.
    std::wstring host = FromAscii(kBarHostText);
    BarHost = CreateBar(Main, host.c_str(), kHostId, true);
    ToolBar = CreateBar(BarHost, FromAscii(kToolBarText).c_str(), kToolBarId, ToolBarShown);
    TabBar = CreateBar(BarHost, host.c_str(), kTabBarId, TabBarShown);
    std::wstring ticker = FromAscii(kTickerBarText);
    TickerFrame = CreateBar(Main, ticker.c_str(), kTickerFrameId, TickerShown);
    Ticker = CreateBar(TickerFrame, ticker.c_str(), kTickerId, TickerShown);
}

void ToolApp::CreateMdiArea() {
    // The null handle means that no menu receives a list of the open boards.
    CLIENTCREATESTRUCT client{nullptr, kFirstMdiChild};
    // MDIS_ALLCHILDSTYLES lets the boards go without a maximize box: a maximized
    // child would change the main window's caption, by which the tool is found.
    MdiArea = CreateWindowExW(
        WS_EX_CLIENTEDGE, FromAscii(ksr::toolwindow::kMdiAreaClass).c_str(), nullptr,
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL |
            MDIS_ALLCHILDSTYLES,
        0, 0, 0, 0, Main, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMdiAreaId)), Instance,
        &client);
    if (!MdiArea)
        return;
    // Replaces the procedure of this one window, so that the background takes the scheme's colour
    // and its visible spot is noted.
    WNDPROC previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(MdiArea, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MdiAreaProc)));
    // Switching the display style creates a new area each time; the procedure saved from the first
    // one serves them all.
    if (!StandardMdiAreaProc)
        StandardMdiAreaProc = previous;
    // The area was created with no size. It must get its real one here, or the board widths below
    // would be worked out from 0.
    Layout();

    RECT area;
    GetClientRect(MdiArea, &area);
    // The boards are as tall as their rows need, so that each shows all it
    // holds at the start; the MDI area's background shows between and around them.
    constexpr DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION |
                            WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
    // Adds the caption and frame to a client height. The width of 100 has no effect on the result.
    auto outerHeight = [&](int clientHeight) {
        RECT r{0, 0, 100, clientHeight};
        AdjustWindowRectEx(&r, style, FALSE, WS_EX_MDICHILD);
        return r.bottom - r.top;
    };
    int row = Look.RowHeight();
    // In an area 1000 wide the split is 540: the left boards span 4 to 536 and the right ones 540
    // to 992. The strip left at the right and bottom is where MdiAreaProc first looks for visible
    // background.
    int split = area.right * 54 / 100;
    int quotesHeight = outerHeight(row * BoardRows(BoardKind::Quotes) + 4);
    int bookHeight = outerHeight(row * BoardRows(BoardKind::Book) + 6);
    // With quotes 250 high, holdings start at 258; in an area 600 high they get 334 and end at
    // 592, 8 above the edge.
    int holdingsTop = 4 + quotesHeight + 4;
    int chartTop = 4 + bookHeight + 4;
    struct Board {
        const wchar_t* Title;
        BoardKind Kind;
        int X, Y, Width, Height;
    } boards[] = {
        {L"株価ボード", BoardKind::Quotes, 4, 4, split - 8, quotesHeight},
        {L"保有銘柄", BoardKind::Holdings, 4, holdingsTop, split - 8,
         area.bottom - 8 - holdingsTop},
        {L"板情報", BoardKind::Book, split, 4, area.right - split - 8, bookHeight},
        {L"チャート", BoardKind::Chart, split, chartTop, area.right - split - 8,
         area.bottom - 8 - chartTop},
    };
    for (const Board& board : boards) {
        MDICREATESTRUCTW create{};
        create.szClass = kChildClass;
        create.szTitle = board.Title;
        create.hOwner = Instance;
        create.x = board.X;
        create.y = board.Y;
        create.cx = board.Width;
        create.cy = board.Height;
        create.style = style;
        // ChildProc picks this up at WM_CREATE and keeps it as the board's kind. The structure may
        // live on the stack, as SendMessage returns only after the board is made.
        create.lParam = static_cast<LPARAM>(board.Kind);
        SendMessageW(MdiArea, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create));
    }
}

// The single view of the SDI display, which shows the quotes board only. It has no size until
// SetMdi calls Layout.
void ToolApp::CreateSdiView() {
    SdiView = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0,
                              0, Main, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kViewId)),
                              Instance, nullptr);
}

// Replaces one centre window by the other, and does nothing if the wanted one exists. At the start
// both handles are null, so either value creates a window.
void ToolApp::SetMdi(bool mdi) {
    if (mdi) {
        if (MdiArea)
            return;
        if (SdiView)
            DestroyWindow(SdiView);
        SdiView = nullptr;
        CreateMdiArea();
    } else {
        if (SdiView)
            return;
        // SDI display: the MDI area and its boards no longer exist at all.
        if (MdiArea)
            DestroyWindow(MdiArea);
        // Must be null before the view takes over, since Layout and DefaultProc go by MdiArea
        // whenever it is set.
        MdiArea = nullptr;
        CreateSdiView();
    }
    Layout();
}

// Both windows change together, so a program that finds either one by their shared text sees the
// same visibility. SW_SHOWNA shows them without activating them.
void ToolApp::ShowTwoLevel(HWND frame, HWND bar, bool shown) {
    ShowWindow(bar, shown ? SW_SHOWNA : SW_HIDE);
    ShowWindow(frame, shown ? SW_SHOWNA : SW_HIDE);
}

// Takes the status line and then the ticker from the bottom, the tool and tab bars from the top,
// and gives the rest to the centre. With both fonts 12 high and all bars shown, the heights are
// 21, 20, 28 and 22; a client area 600 high leaves the centre 50 to 559, or 509. It may run before
// all windows exist, so each block tests its handle.
void ToolApp::Layout() {
    if (!Main)
        return;
    RECT client;
    GetClientRect(Main, &client);
    int width = client.right;
    int top = 0;
    int bottom = client.bottom;
    int toolHeight = Look.TextHeight() + 16;
    int tabHeight = Look.TextHeight() + 10;
    int tickerHeight = Look.TickerHeight() + 8;
    int statusHeight = Look.TextHeight() + 9;

    if (StatusLine) {
        MoveWindow(StatusLine, 0, bottom - statusHeight, width, statusHeight, TRUE);
        bottom -= statusHeight;
    }

    if (BarHost) {
        int toolShown = ToolBarShown ? toolHeight : 0;
        int tabShown = TabBarShown ? tabHeight : 0;
        // The host shrinks to the bars that are shown. With the tool bar hidden, the tab bar moves
        // up to 0.
        MoveWindow(BarHost, 0, 0, width, toolShown + tabShown, TRUE);
        MoveWindow(ToolBar, 0, 0, width, toolHeight, TRUE);
        MoveWindow(TabBar, 0, toolShown, width, tabHeight, TRUE);
        top = toolShown + tabShown;
    } else if (ToolFrame) {
        // The frame keeps its full height even when hidden; only the top of the centre depends on
        // the flag.
        MoveWindow(ToolFrame, 0, 0, width, toolHeight, TRUE);
        MoveWindow(ToolBar, 0, 0, width, toolHeight, TRUE);
        top = ToolBarShown ? toolHeight : 0;
    }
    if (TickerFrame) {
        int shown = TickerShown ? tickerHeight : 0;
        MoveWindow(TickerFrame, 0, bottom - shown, width, tickerHeight, TRUE);
        // Starts one pixel down, so a line of the frame stays visible above the ticker.
        MoveWindow(Ticker, 0, 1, width, tickerHeight - 1, TRUE);
        bottom -= shown;
    }
    HWND centre = MdiArea ? MdiArea : SdiView;
    if (centre)
        MoveWindow(centre, 0, top, width, bottom > top ? bottom - top : 0, TRUE);
}

// The erase flag is needed because MdiAreaProc fills the background in WM_ERASEBKGND. The painting
// itself follows later, from the message loop.
void ToolApp::RepaintAll() {
    RedrawWindow(Main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

// A frame window with an MDI area must use DefFrameProcW, which needs the area's handle; in SDI
// display the ordinary default applies.
LRESULT ToolApp::DefaultProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    return MdiArea ? DefFrameProcW(window, MdiArea, message, w, l)
                   : DefWindowProcW(window, message, w, l);
}

// Logs the command before acting, so that one which hangs the tool is still on record. An unknown
// id, or one the edition lacks, changes no flag but still ends in a layout, a repaint and a state
// line.
void ToolApp::OnCommand(int id) {
    Log.Line(L"COMMAND " + std::to_wstring(id));
    if (Opts.HangOnCommand && id >= static_cast<int>(ksr::kCmdToolBar) &&
        id <= static_cast<int>(ksr::kCmdWindowStyle))
        Hang();
    // Each command toggles, and the new state is in place before the sender's
    // SendMessage returns.
    switch (id) {
    case ksr::kCmdToolBar:
        ToolBarShown = !ToolBarShown;
        if (ToolFrame)
            ShowTwoLevel(ToolFrame, ToolBar, ToolBarShown);
        else
            ShowWindow(ToolBar, ToolBarShown ? SW_SHOWNA : SW_HIDE);
        break;
    case ksr::kCmdTabBarOrTradeProTicker:
        if (Install.TradePro) {
            TickerShown = !TickerShown;
            ShowTwoLevel(TickerFrame, Ticker, TickerShown);
        } else {
            TabBarShown = !TabBarShown;
            ShowWindow(TabBar, TabBarShown ? SW_SHOWNA : SW_HIDE);
        }
        break;
    case ksr::kCmdTickerBar:
        if (!Install.TradePro) {
            TickerShown = !TickerShown;
            ShowTwoLevel(TickerFrame, Ticker, TickerShown);
        }
        break;
    case ksr::kCmdWindowStyle:
        // No MDI area means the display is SDI, so the handle itself serves as the state to
        // toggle.
        if (!Install.TradePro)
            SetMdi(MdiArea == nullptr);
        break;
    case kExitCommand:
        DestroyWindow(Main);
        // The windows are gone by now, so the layout and repaint below must be skipped.
        return;
    default:
        break;
    }
    Layout();
    RepaintAll();
    LogState();
}

// Both parameters must match one of the two known pairs; anything else is logged and ignored. The
// settings file is read again each time, so the sender must have written it before sending.
void ToolApp::OnReload(WPARAM w, LPARAM l) {
    Log.Line(L"RELOAD " + std::to_wstring(w) + L" " + std::to_wstring(l));
    if (w == ksr::kReloadFonts && l == ksr::kReloadFontsParam) {
        LoadFonts(Profile::Load(AppcfgPath));
        LogFonts();
        // The bar heights follow the fonts, so they are worked out again before the repaint. A
        // colour change moves nothing and needs no layout.
        Layout();
        RepaintAll();
    } else if (w == ksr::kReloadColours && l == ksr::kReloadColoursParam) {
        LoadColours(Profile::Load(AppcfgPath));
        LogColours();
        RepaintAll();
    } else {
        Log.Line(L"IGNORED");
    }
}

// Runs just before a popup opens, so the ticks are set from the current state then and need no
// upkeep in OnCommand.
void ToolApp::OnInitMenu(HMENU menu) {
    if (menu != ViewMenu)
        return;
    auto check = [&](int id, bool on) {
        CheckMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    };
    check(ksr::kCmdToolBar, ToolBarShown);
    if (Install.TradePro) {
        check(ksr::kCmdTabBarOrTradeProTicker, TickerShown);
    } else {
        check(ksr::kCmdTabBarOrTradeProTicker, TabBarShown);
        check(ksr::kCmdTickerBar, TickerShown);
        check(ksr::kCmdWindowStyle, MdiArea != nullptr);
    }
}

void ToolApp::Hang() {
    // Stops answering any message, as a trading tool that has locked up; the
    // process then ends on its own so that no hung tool outlives a test run.
    Log.Line(L"HANG " + std::to_wstring(Opts.HangSeconds));
    // The cast comes before the multiplication, so the product is unsigned; 300 seconds become
    // 300000 milliseconds.
    Sleep(static_cast<DWORD>(Opts.HangSeconds) * 1000);
    Log.Line(L"EXIT hang");
    // Code 3 tells this end apart from a normal quit (0) and a failed start (1).
    ExitProcess(3);
}

// The painter receives the canvas and the area to fill. Locate has to come after it, as it is
// given the finished pixels, and its result replaces the spots noted for this window before.
template <typename Painter> void ToolApp::Paint(HWND window, Painter painter) {
    BufferedPaint paint(window);
    Canvas canvas(paint.Dc(), Look);
    painter(canvas, paint.Area());
    Spots.Replace(window, canvas.Locate(paint.Pixels(), paint.Area().right, paint.Area().bottom));
}

// A case that returns has dealt with the message fully; one that breaks also lets DefaultProc see
// it.
LRESULT CALLBACK ToolApp::MainProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    ToolApp& app = *TheApp;
    switch (message) {
    case WM_NCCREATE:
        app.Main = window;
        // Must go on to the default handling, whose non-zero answer lets the creation continue.
        break;
    case WM_SIZE:
        // Not passed on: the frame's default would stretch the MDI area over the bars.
        app.Layout();
        return 0;
    case WM_COMMAND:
        // Zero means a menu choice or a command sent by another program; a control would put its
        // handle here.
        if (l == 0) {
            app.OnCommand(LOWORD(w));
            return 0;
        }
        break;
    case ksr::kToolReloadMessage:
        app.OnReload(w, l);
        return 0;
    case WM_INITMENUPOPUP:
        app.OnInitMenu(reinterpret_cast<HMENU>(w));
        break;
    case WM_CLOSE:
        app.Log.Line(L"CLOSE");
        // Leads to WM_DESTROY, which ends the loop. The exit command destroys the window directly,
        // so it leaves a COMMAND line in the log and no CLOSE line.
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        // The number is known only at run time, so it cannot be a case label. The sender passes
        // the area's number in w and gets a packed point or kNoSpot back.
        if (message == AreaQueryMessage && AreaQueryMessage != 0) {
            POINT at{};
            return app.Spots.Find(static_cast<int>(w), at) ? PackSpot(at) : kNoSpot;
        }
        break;
    }
    return app.DefaultProc(window, message, w, l);
}

LRESULT CALLBACK ToolApp::ChildProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_CREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(l);
        // For an MDI child the creation parameter is the MDICREATESTRUCTW that CreateMdiArea sent,
        // so the kind lies one step further in.
        auto* mdi = static_cast<MDICREATESTRUCTW*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, mdi->lParam);
        break;
    }
    case WM_ERASEBKGND:
        // Says that the background is done. WM_PAINT draws the whole board off screen, and erasing
        // first would only flicker.
        return 1;
    case WM_PAINT: {
        BoardKind kind = static_cast<BoardKind>(GetWindowLongPtrW(window, GWLP_USERDATA));
        TheApp->Paint(window,
                      [&](Canvas& canvas, const RECT& area) { PaintBoard(canvas, area, kind); });
        return 0;
    }
    case WM_SIZE:
        // A resize alone invalidates just the newly exposed part, but the board is laid out to its
        // full size. The message still goes to DefMDIChildProcW, which needs it for MDI upkeep.
        InvalidateRect(window, nullptr, FALSE);
        break;
    default:
        break;
    }
    return DefMDIChildProcW(window, message, w, l);
}

LRESULT CALLBACK ToolApp::ViewProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        TheApp->Paint(window, [](Canvas& canvas, const RECT& area) {
            PaintBoard(canvas, area, BoardKind::Quotes);
        });
        return 0;
    }
    case WM_SIZE:
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    default:
        return DefWindowProcW(window, message, w, l);
    }
}

LRESULT CALLBACK ToolApp::BarProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        // The host's id has no case below, so it keeps this value.
        BarKind kind = BarKind::Host;
        switch (GetDlgCtrlID(window)) {
        case kToolBarId:
            kind = BarKind::Tool;
            break;
        case kTabBarId:
            kind = BarKind::Tabs;
            break;
        case kTickerId:
            kind = BarKind::Ticker;
            break;
        case kToolFrameId:
            kind = BarKind::ToolFrame;
            break;
        case kTickerFrameId:
            kind = BarKind::TickerFrame;
            break;
        case kStatusId:
            kind = BarKind::Status;
            break;
        default:
            break;
        }
        bool tradePro = TheApp->Install.TradePro;
        TheApp->Paint(window, [&](Canvas& canvas, const RECT& area) {
            PaintBar(canvas, area, kind, tradePro);
        });
        return 0;
    }
    case WM_SIZE:
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    default:
        return DefWindowProcW(window, message, w, l);
    }
}

LRESULT CALLBACK ToolApp::MdiAreaProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_ERASEBKGND) {
        RECT area;
        GetClientRect(window, &area);
        // Made afresh at each erase, so that a reloaded scheme shows at the next repaint.
        HBRUSH brush = CreateSolidBrush(TheApp->Look.Colour(MdiBack));
        FillRect(reinterpret_cast<HDC>(w), &area, brush);
        DeleteObject(brush);
        // The background's spot: a corner no board covers.
        POINT corners[] = {
            {area.right - 3, area.bottom - 3}, {3, area.bottom - 3}, {area.right - 3, 3}, {3, 3}};
        std::vector<AreaSpot> spots;
        // Takes the first corner where no visible board lies, 3 pixels in from the edges. In an
        // area of 800 by 600 the first try is (797, 597), which the starting layout leaves free.
        for (POINT corner : corners) {
            if (ChildWindowFromPointEx(window, corner, CWP_SKIPINVISIBLE) == window) {
                spots.push_back(AreaSpot{MdiBack, corner});
                break;
            }
        }
        // With every corner covered the list is empty, which removes the spot noted earlier
        // instead of leaving one that a board now hides.
        TheApp->Spots.Replace(window, spots);
        return 1;
    }
    return CallWindowProcW(StandardMdiAreaProc, window, message, w, l);
}

} // namespace standin
