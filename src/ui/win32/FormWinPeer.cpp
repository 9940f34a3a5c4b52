#include "base/Integers.h"
#include "ui/Buttons.h"
#include "ui/win32/Painting.h"
#include "ui/win32/Peers.h"

#include <algorithm>
#include <commctrl.h>

namespace ksr::ui::win32 {
namespace {

// Null when there is no main form or when the form is itself the main one, so that a window is
// never made its own owner or centred on itself.
HWND MainWindowOtherThan(const ui::Form& form) {
    Form* main = Application::MainForm();
    if (!main || main == &form) {
        return nullptr;
    }
    return reinterpret_cast<HWND>(main->Handle());
}

// Keeps just the windows that are visible and enabled now. One that was disabled before is left
// out, so EndModal does not enable it by mistake.
BOOL CALLBACK CollectEnabled(HWND window, LPARAM data) {
    auto* found = reinterpret_cast<std::vector<HWND>*>(data);
    if (IsWindowVisible(window) && IsWindowEnabled(window)) {
        found->push_back(window);
    }
    return TRUE;
}

// Falls back to the primary monitor for a null window. cbSize has to be filled in before the call,
// or GetMonitorInfoW fails and the rectangle stays all zero.
RECT WorkAreaOf(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR monitor = window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                              : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    GetMonitorInfoW(monitor, &info);
    return info.rcWork;
}

} // namespace

FormWinPeer::FormWinPeer(ui::Form& form) : WinPeer(form, this) {
    HWND owner = MainWindowOtherThan(form);
    // Made at its size for the system's DPI; sizing it again costs a start
    // under Wine a round of messages, so only a window that lands on a
    // monitor of another DPI is sized again.
    dpi_ = SystemDpi();
    const SIZE guess = OuterSize();
    HWND window = CreateWindowExW(ExStyle(), FormClass(), Wide(form.Caption()).c_str(), Style(),
                                  form.Bounds().Left, form.Bounds().Top, guess.cx, guess.cy, owner,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    Adopt(window);
    dpi_ = DpiOfWindow(window);
    if (const SIZE size = OuterSize(); size.cx != guess.cx || size.cy != guess.cy) {
        SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    placedShift_ = ContentShift();
    // The hints have no owner. Under Wine a window put into the topmost band
    // (SetWindowPos with HWND_TOPMOST) first lifts the windows it owns and
    // then lands below the last of them, taking the topmost style only when
    // the window below it has it too. An owned hint window, itself topmost,
    // left the main window out of the band; an unowned one stays in the
    // band after the lifted windows, so the main window gets the style, with
    // dialogs of its own or without. Being topmost, the hints show above the
    // form all the same; as a tool window, an unowned one gets no button on
    // the taskbar.
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    SendMessageW(tooltip_, TTM_ACTIVATE, form.ShowHint(), 0);
    // A new window has no icon to take off; under Wine each icon set makes
    // both of the window's pictures anew.
    if (!form.Icon().Empty()) {
        ApplyIcon();
    }
}

FormWinPeer::~FormWinPeer() {
    if (tooltip_) {
        DestroyWindow(tooltip_);
    }
    if (HWND window = hwnd_) {
        // Destroy the window now, while the fonts it uses still exist.
        hwnd_ = nullptr;
        Forget(window);
        DestroyWindow(window);
    }
}

ui::Form& FormWinPeer::FormModel() const {
    return static_cast<ui::Form&>(control_);
}

// Neither variant has a sizing border or a maximise box. OuterSize uses the same styles to work
// out the frame, so a style set anywhere else would make the client area come out wrong.
DWORD FormWinPeer::Style() const {
    const DWORD common = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    return FormModel().Border() == BorderStyle::Dialog ? (WS_POPUP | common)
                                                       : (WS_OVERLAPPED | WS_MINIMIZEBOX | common);
}

DWORD FormWinPeer::ExStyle() const {
    // WS_EX_CONTROLPARENT lets the Tab navigation go into child windows that hold controls of
    // their own.
    return WS_EX_CONTROLPARENT |
           (FormModel().Border() == BorderStyle::Dialog ? WS_EX_DLGMODALFRAME : 0);
}

SIZE FormWinPeer::OuterSize() const {
    const ui::Form& form = FormModel();
    int width = form.ClientWidth();
    int height = form.ClientHeight();
    // The limit is the outer size of the class library's classic frame; a
    // larger frame (newer Windows, other DPI) must not cut the client area,
    // so the limit is applied to the client part.
    if (form.MaxWidth() > 0) {
        width = std::min(width, form.MaxWidth() - kHeadlessFrameWidth);
    }
    if (form.MaxHeight() > 0) {
        height = std::min(height, form.MaxHeight() - kHeadlessFrameHeight);
    }
    RECT r{0, 0, Scale(width), Scale(height)};
    AdjustRectForDpi(&r, Style(), ExStyle(), dpi_);
    // A design narrower than its own caption (the exit dialog's is 150
    // pixels for twelve characters and a close box) is widened as far as
    // the caption needs; its controls keep their sizes and move to the
    // middle.
    return SIZE{std::max(static_cast<int>(r.right - r.left), CaptionWidth()), r.bottom - r.top};
}

int FormWinPeer::CaptionWidth() const {
    const std::wstring caption = Wide(FormModel().Caption());
    if (caption.empty()) {
        return 0;
    }
    const LOGFONTW captionFont = CaptionFontForDpi(dpi_);
    GdiObject<HFONT> font(CreateFontIndirectW(&captionFont));
    RECT text{};
    {
        WindowDc screen(nullptr);
        SelectedObject selected(screen, font.get());
        DrawTextW(screen, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    }
    RECT frame{};
    AdjustRectForDpi(&frame, Style(), ExStyle(), dpi_);
    // The caption's buttons: where the system tells where they are (Windows
    // draws them wider than its metrics say), else from the metrics, the
    // wider of the two that systems draw them by.
    int buttons = 0;
    TITLEBARINFOEX bar{};
    bar.cbSize = sizeof bar;
    RECT window{};
    if (hwnd_ && GetWindowRect(hwnd_, &window) &&
        SendMessageW(hwnd_, WM_GETTITLEBARINFOEX, 0, reinterpret_cast<LPARAM>(&bar))) {
        for (int i = 2; i <= 5; ++i) {
            if (!IsRectEmpty(&bar.rgrect[i])) {
                buttons = std::max(buttons, static_cast<int>(window.right - bar.rgrect[i].left));
            }
        }
        buttons -= frame.right; // the frame right of them is counted below
    }
    if (buttons <= 0) {
        const int one = std::max(MetricForDpi(SM_CXSIZE, dpi_), MetricForDpi(SM_CYCAPTION, dpi_));
        const bool boxes = (Style() & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
        buttons = one * (boxes ? 3 : 1);
    }
    // A window's icon, and the room the system leaves around the text.
    const int icon = (ExStyle() & WS_EX_DLGMODALFRAME) ? 0 : MetricForDpi(SM_CXSMICON, dpi_);
    return (frame.right - frame.left) + icon + Scale(12) + (text.right - text.left) + buttons;
}

int FormWinPeer::ContentShift() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    return std::max(0, static_cast<int>(client.right - Scale(FormModel().ClientWidth())) / 2);
}

RECT FormWinPeer::PlacedRect() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r;
}

void FormWinPeer::Layout() {
    if (!hwnd_) {
        return;
    }
    const SIZE size = OuterSize();
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceForShift();
}

void FormWinPeer::PlaceForShift() {
    if (const int shift = ContentShift(); shift != placedShift_) {
        placedShift_ = shift;
        for (Control* child : control_.Children()) {
            if (auto* peer = dynamic_cast<WinPeer*>(child->Peer())) {
                peer->Layout();
            }
        }
    }
}

void FormWinPeer::DpiChanged() {
    // The controls hold the old fonts until they have the new ones.
    auto oldFonts = std::move(fonts_);
    fonts_.clear();
    for (WinPeer* peer : AllPeers()) {
        if (peer != this) {
            peer->DpiChanged();
        }
    }
    oldFonts.clear();
    ApplyIcon();
    // The controls were placed before the window took its new size.
    placedShift_ = -1;
}

// Walks the control tree without recursion, parents before their children. A control that has no
// peer is skipped, but its children are still visited.
std::vector<WinPeer*> FormWinPeer::AllPeers() const {
    std::vector<WinPeer*> peers;
    std::vector<Control*> pending{&control_};
    while (!pending.empty()) {
        Control* control = pending.back();
        pending.pop_back();
        if (auto* peer = dynamic_cast<WinPeer*>(control->Peer())) {
            peers.push_back(peer);
        }
        const auto& children = control->Children();
        // Pushed in reverse so that the first child is popped first. For a form with children A
        // and B, where A holds C, the order is form, A, C, B.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return peers;
}

Bounds FormWinPeer::WindowBounds() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    // A minimised window sits at -32000: its place is the one it goes back
    // to, which the placement keeps in work-area coordinates.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if ((IsIconic(hwnd_) || IsZoomed(hwnd_)) && GetWindowPlacement(hwnd_, &placement)) {
        r = placement.rcNormalPosition;
        // Work-area coordinates are relative to the work area, except for tool windows, which use
        // screen coordinates. With a 40 pixel taskbar at the top of the monitor, a stored top of
        // 100 is 140 on the screen.
        if ((GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0) {
            MONITORINFO monitor{};
            monitor.cbSize = sizeof monitor;
            GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &monitor);
            OffsetRect(&r, monitor.rcWork.left - monitor.rcMonitor.left,
                       monitor.rcWork.top - monitor.rcMonitor.top);
        }
    }
    return Bounds{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Moves without resizing unless the DPI differs at the new place.
void FormWinPeer::MoveTo(int left, int top) {
    SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A hidden window moved to a monitor of another DPI is told nothing.
    const UINT dpi = DpiOfWindow(hwnd_);
    // A visible window gets WM_DPICHANGED during the move, and its handler has then already
    // updated dpi_, so the work is not done twice.
    if (dpi != dpi_) {
        dpi_ = dpi;
        DpiChanged();
        Layout();
    }
}

// Centres the form on the visible main window or else on the work area, then keeps it inside the
// work area. That area belongs to the main window's monitor if there is a main window, even when
// the main window is hidden.
void FormWinPeer::ApplyPosition() {
    const FormPosition position = FormModel().Position();
    if (position == FormPosition::Designed) {
        return;
    }
    HWND main = MainWindowOtherThan(FormModel());
    const bool overMain = position == FormPosition::MainFormCenter && main && IsWindowVisible(main);
    const RECT work = WorkAreaOf(main ? main : hwnd_);
    RECT around = work;
    if (overMain) {
        GetWindowRect(main, &around);
    }
    const Bounds now = WindowBounds();
    int left = around.left + (around.right - around.left - now.Width) / 2;
    int top = around.top + (around.bottom - around.top - now.Height) / 2;
    // With a work area from 0 to 1920, a form 600 wide centred on a main window from 1700 to 2100
    // would start at 1600; the limit brings it to 1320. The outer max wins for a form wider than
    // the area, so its left edge stays in view.
    left = std::max(static_cast<int>(work.left),
                    std::min(left, static_cast<int>(work.right) - now.Width));
    top = std::max(static_cast<int>(work.top),
                   std::min(top, static_cast<int>(work.bottom) - now.Height));
    MoveTo(left, top);
}

// A form already on screen is only brought to the front; its focus is left as it is.
void FormWinPeer::Show() {
    if (IsWindowVisible(hwnd_)) {
        SetForegroundWindow(hwnd_);
        return;
    }
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    HWND focus = GetFocus();
    // Activation may already have put the focus on a control of this form, and that choice is
    // kept. Only a focus that is missing or lies outside the form is moved.
    if (!focus || (focus != hwnd_ && !IsChild(hwnd_, focus))) {
        FocusFirst();
    }
}

void FormWinPeer::Hide() {
    ShowWindow(hwnd_, SW_HIDE);
}

void FormWinPeer::FocusFirst() {
    HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    if (first) {
        SetFocus(first);
    }
}

// Disables the other usable windows of this thread and records them for EndModal. Each call needs
// its EndModal, since the list is started afresh here and the windows recorded earlier would stay
// disabled.
void FormWinPeer::BeginModal() {
    // Forgets the focus of an earlier showing, so that the next activation starts at the first
    // control.
    savedFocus_ = nullptr;
    disabledForModal_.clear();
    // Asked before any window is disabled, since disabling can change which one is active.
    HWND active = GetActiveWindow();
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled,
                      reinterpret_cast<LPARAM>(&disabledForModal_));
    disabledForModal_.erase(std::remove(disabledForModal_.begin(), disabledForModal_.end(), hwnd_),
                            disabledForModal_.end());
    for (HWND window : disabledForModal_) {
        EnableWindow(window, FALSE);
    }
    // A dialog whose owner is not on screen (at start) needs its own
    // taskbar button, or the user cannot find it again.
    HWND owner = GetWindow(hwnd_, GW_OWNER);
    LONG_PTR ex = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
    ex = (owner && IsWindowVisible(owner)) ? (ex & ~WS_EX_APPWINDOW) : (ex | WS_EX_APPWINDOW);
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, ex);
    // The entry is added even when it is null, so the list is never empty during a modal run. With
    // windows A and B and A active it holds A, B, A.
    disabledForModal_.push_back(active); // remembered last, activated again at the end
}

// Waits for one message and handles it; false tells the caller's loop to stop.
bool FormWinPeer::ProcessNextMessage() {
    MSG msg{};
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
        // Leave the quit request for the outer loop.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    if (got == -1) {
        return false;
    }
    DispatchOne(msg);
    return true;
}

// An empty list means no modal run is open, so a second call does nothing.
void FormWinPeer::EndModal() {
    if (disabledForModal_.empty()) {
        return;
    }
    HWND active = disabledForModal_.back();
    disabledForModal_.pop_back();
    for (auto it = disabledForModal_.rbegin(); it != disabledForModal_.rend(); ++it) {
        // Windows may have been destroyed during the modal run, so each handle is checked before
        // use.
        if (IsWindow(*it)) {
            EnableWindow(*it, TRUE);
        }
    }
    disabledForModal_.clear();
    // Comes after the enabling, so that the window activated can take input again.
    if (active && active != hwnd_ && IsWindow(active) && IsWindowVisible(active)) {
        SetActiveWindow(active);
    }
}

namespace {

// The form's own message for work it runs later, private to the program.
UINT LaterMessage() {
    static const UINT message = RegisterWindowMessageW(L"Kestrune.RunLater");
    return message;
}

} // namespace

bool FormWinPeer::PostLater() {
    return PostMessageW(hwnd_, LaterMessage(), 0, 0) != 0;
}

bool FormWinPeer::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    ui::Form& form = FormModel();
    if (message == LaterMessage()) {
        form.RunLaterWork();
        result = 0;
        return true;
    }
    if (form.OnMessage && form.HandleMessage(message, static_cast<std::uintptr_t>(wParam),
                                             static_cast<std::intptr_t>(lParam))) {
        result = 0;
        return true;
    }
    switch (message) {
    case WM_CLOSE:
        form.UserClose();
        result = 0;
        return true;
    case WM_HOTKEY:
        form.UserHotKey(static_cast<int>(wParam));
        result = 0;
        return true;
    case WM_DISPLAYCHANGE:
        form.DisplayChanged();
        return false;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // Enter and Esc from the dialog navigation. Enter presses the
            // focused push button, else the default button.
            Button* button = LOWORD(wParam) == IDOK ? form.DefaultButton() : form.CancelButton();
            if (LOWORD(wParam) == IDOK) {
                WinPeer* focused = Of(GetFocus());
                Control* model = focused ? &focused->Model() : nullptr;
                if (auto* picture = dynamic_cast<BitmapButton*>(model)) {
                    picture->UserClick();
                    result = 0;
                    return true;
                }
                if (auto* pushed = dynamic_cast<Button*>(model)) {
                    button = pushed;
                }
            }
            if (button) {
                button->UserClick();
            }
            result = 0;
            return true;
        }
        return false;
    case DM_GETDEFID: {
        Button* button = form.DefaultButton();
        auto* peer = button ? dynamic_cast<WinPeer*>(button->Peer()) : nullptr;
        result = peer ? MAKELRESULT(peer->Id(), DC_HASDEFID) : 0;
        return true;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            savedFocus_ = (focus && IsChild(hwnd_, focus)) ? focus : nullptr;
        } else if (!HIWORD(wParam)) {
            if (savedFocus_ && IsWindow(savedFocus_) && IsWindowEnabled(savedFocus_)) {
                SetFocus(savedFocus_);
            } else {
                FocusFirst();
            }
        }
        result = 0;
        return true;
    case WM_DPICHANGED: {
        dpi_ = HIWORD(wParam);
        DpiChanged();
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        const SIZE size = OuterSize();
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        PlaceForShift();
        result = 0;
        return true;
    }
    case WM_GETMINMAXINFO: {
        if (form.MaxWidth() > 0 || form.MaxHeight() > 0) {
            const SIZE size = OuterSize();
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMaxTrackSize = POINT{size.cx, size.cy};
            info->ptMaxSize = info->ptMaxTrackSize;
        }
        return false;
    }
    default:
        return false;
    }
}

void FormWinPeer::OnChanged(Change what, int) {
    switch (what) {
    case Change::Caption:
        SetWindowTextW(hwnd_, Wide(FormModel().Caption()).c_str());
        Layout(); // another caption may need another width
        break;
    case Change::Bounds:
    case Change::Style:
        SetWindowLongPtrW(hwnd_, GWL_STYLE,
                          Style() | (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE));
        SetWindowLongPtrW(hwnd_, GWL_EXSTYLE,
                          ExStyle() | (GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) & WS_EX_APPWINDOW));
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        Layout();
        break;
    case Change::ShowHint:
        SendMessageW(tooltip_, TTM_ACTIVATE, FormModel().ShowHint(), 0);
        break;
    case Change::Picture:
        ApplyIcon();
        break;
    default:
        break;
    }
}

void FormWinPeer::ApplyIcon() {
    const ui::Picture& icon = FormModel().Icon();
    HICON big = nullptr;
    HICON small = nullptr;
    if (icon.Type == ui::Picture::Kind::Icon) {
        HINSTANCE module = GetModuleHandleW(nullptr);
        big = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(icon.ResourceId), IMAGE_ICON,
                                            MetricForDpi(SM_CXICON, dpi_),
                                            MetricForDpi(SM_CYICON, dpi_), LR_DEFAULTCOLOR));
        small = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(icon.ResourceId), IMAGE_ICON,
                                              MetricForDpi(SM_CXSMICON, dpi_),
                                              MetricForDpi(SM_CYSMICON, dpi_), LR_DEFAULTCOLOR));
        SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    } else {
        HICON shared = reinterpret_cast<HICON>(icon.Handle);
        SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(shared));
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(shared));
    }
    // The icons the window showed until now go only once it has the new ones.
    bigIcon_.reset(big);
    smallIcon_.reset(small);
}

HFONT FormWinPeer::FontFor(const FontSpec& font, bool underline) {
    const auto key = std::make_tuple(font.Name, Scale(font.Height), font.Bold,
                                     underline || font.Underline, font.Charset);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second.get();
    }
    HFONT created = CreateFontW(std::get<1>(key), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                                std::get<3>(key), FALSE, static_cast<BYTE>(font.Charset),
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, Wide(font.Name).c_str());
    fonts_.emplace(key, GdiObject<HFONT>(created));
    return created;
}

HBRUSH FormWinPeer::BrushFor(TColor color) {
    if (IsSystemColour(color)) {
        return GetSysColorBrush(SystemColourIndex(color));
    }
    auto found = brushes_.find(color);
    if (found != brushes_.end()) {
        return found->second.get();
    }
    HBRUSH brush = CreateSolidBrush(ToColorRef(color));
    brushes_.emplace(color, GdiObject<HBRUSH>(brush));
    return brush;
}

// Tools are found by window and id together, so both must be built exactly as in AddTools. Both
// kinds are removed whatever the present state, as the control may have been disabled or enabled
// since; removing a tool that is not there does nothing.
void FormWinPeer::RemoveTools(WinPeer& peer) {
    if (!tooltip_ || !peer.Window()) {
        return;
    }
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    for (HWND window : peer.HintWindows()) {
        tool.hwnd = GetParent(window);
        tool.uId = reinterpret_cast<UINT_PTR>(window);
        SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    tool.hwnd = GetParent(peer.Window());
    tool.uId = static_cast<UINT_PTR>(peer.Id());
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void FormWinPeer::RelayToHints(MSG& msg) {
    if (tooltip_) {
        // The tools are added without TTF_SUBCLASS, so the tooltip sees the mouse only through
        // messages relayed here.
        SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    }
}

// Removing first avoids duplicates, and it also clears the old hint when the new one is empty,
// since AddTools then adds nothing.
void FormWinPeer::UpdateTools(WinPeer& peer) {
    if (!tooltip_ || &peer == this || !peer.Window()) {
        return;
    }
    RemoveTools(peer);
    AddTools(peer);
}

void FormWinPeer::AddTools(WinPeer& peer) {
    if (!tooltip_ || &peer == this || !peer.Window()) {
        return;
    }
    const Control& model = peer.Model();
    if (model.Hint().empty()) {
        return;
    }
    std::wstring text = Wide(model.Hint());
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.lpszText = text.data();
    for (HWND window : peer.HintWindows()) {
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = GetParent(window);
        tool.uId = reinterpret_cast<UINT_PTR>(window);
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // A disabled window gets no mouse messages; its parent does. The hint of
    // a disabled control is shown through a tool on that area of the parent.
    if (!model.Enabled() && model.Visible()) {
        // Without TTF_IDISHWND the id is a plain number and rect counts, in client coordinates of
        // the parent.
        tool.uFlags = 0;
        tool.hwnd = GetParent(peer.Window());
        tool.uId = static_cast<UINT_PTR>(peer.Id());
        RECT r{};
        GetWindowRect(peer.Window(), &r);
        // Both corners are converted in one call, treating the rectangle as two points.
        MapWindowPoints(nullptr, tool.hwnd, reinterpret_cast<POINT*>(&r), 2);
        tool.rect = r;
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

} // namespace ksr::ui::win32
