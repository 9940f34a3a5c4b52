#include "base/Integers.h"
#include "ui/Containers.h"
#include "ui/Dispatch.h"
#include "ui/win32/Accessible.h"
#include "ui/win32/FindableNames.h"
#include "ui/win32/Peers.h"

#include <commctrl.h>
#include <exception>
#include <unordered_map>

namespace ksr::ui::win32 {
namespace {

// Each window this layer took over: its peer (none once the peer has let
// it go) and the window procedure it had before. Kept in the process, not on
// the window: under Wine every window property, and so every message through
// the common controls' subclassing, costs a call to the window server, and a
// form's painting alone sends hundreds of messages.
struct Adopted {
    WinPeer* Peer;
    WNDPROC Previous;
};

std::unordered_map<HWND, Adopted>& Adoptions() {
    static std::unordered_map<HWND, Adopted> adopted;
    return adopted;
}

void ForgetName(HWND window) {
    const auto atom =
        static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(window, kNameProperty)));
    if (atom) {
        GlobalDeleteAtom(atom);
    }
}

// Child window identifiers; 1 and 2 are IDOK and IDCANCEL of the dialog
// navigation, so ours start well above.
int nextId = 1000;

// The peer whose window is being created: owner-drawn lists ask their
// parent for row heights before CreateWindowEx returns.
WinPeer* creating = nullptr;

HWND ReflectionSource(UINT message, WPARAM wParam, LPARAM lParam, HWND self) {
    switch (message) {
    case WM_COMMAND: {
        // Only a control's own notification names it; the dialog navigation
        // sends IDOK and IDCANCEL with whatever window has the focus.
        HWND source = reinterpret_cast<HWND>(lParam);
        return source && GetDlgCtrlID(source) == LOWORD(wParam) ? source : nullptr;
    }
    case WM_NOTIFY:
        return reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM:
        return reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
    case WM_MEASUREITEM:
        return GetDlgItem(self,
                          static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_VSCROLL:
    case WM_HSCROLL:
        return reinterpret_cast<HWND>(lParam);
    default:
        return nullptr;
    }
}

} // namespace

WinPeer::WinPeer(Control& control, FormWinPeer* form) : control_(control), form_(form) {}

WinPeer::~WinPeer() {
    CloseButtonTheme();
    if (!hwnd_) {
        return;
    }
    if (form_ && form_ != this) {
        form_->RemoveTools(*this);
    }
    HWND window = hwnd_;
    hwnd_ = nullptr;
    // Stop listening first: the model behind this peer is being destroyed.
    Forget(window);
    ForgetName(window);
    if (IsWindow(window)) {
        DestroyWindow(window);
    }
}

WinPeer* WinPeer::Of(HWND window) {
    const auto found = Adoptions().find(window);
    return found == Adoptions().end() ? nullptr : found->second.Peer;
}

void WinPeer::Forget(HWND window) {
    // The procedure stays in the chain until the window goes, passing on
    // whatever comes.
    const auto found = Adoptions().find(window);
    if (found != Adoptions().end()) {
        found->second.Peer = nullptr;
    }
}

LRESULT WinPeer::CallPrevious(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallPreviousOf(hwnd_, message, wParam, lParam);
}

LRESULT WinPeer::CallPreviousOf(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = Adoptions().find(window);
    if (found == Adoptions().end()) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return CallWindowProcW(found->second.Previous, window, message, wParam, lParam);
}

void WinPeer::CreateChild(const wchar_t* className, DWORD style, DWORD exStyle,
                          const std::wstring& text) {
    WinPeer* parentPeer = nullptr;
    if (control_.Parent()) {
        parentPeer = dynamic_cast<WinPeer*>(control_.Parent()->Peer());
    }
    HWND parent = parentPeer ? parentPeer->ContainerWindow() : nullptr;
    id_ = nextId++;
    const RECT r = PlacedRect();
    WinPeer* outer = creating;
    creating = this;
    // Made in its state, shown or not, enabled or not: each change after
    // the making would be one more call to the window server.
    const DWORD state = (ShouldShow() ? WS_VISIBLE : 0) | (control_.Enabled() ? 0 : WS_DISABLED);
    HWND window = CreateWindowExW(
        exStyle, className, text.c_str(), style | state | WS_CHILD | WS_CLIPSIBLINGS, r.left, r.top,
        r.right - r.left, r.bottom - r.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), GetModuleHandleW(nullptr), nullptr);
    creating = outer;
    Adopt(window);
    // Its first paint comes from the message loop, after this: nothing drawn
    // with the old font needs drawing again.
    ApplyFont(false);
}

void WinPeer::Adopt(HWND window) {
    hwnd_ = window;
    if (!window) {
        return;
    }
    if (!control_.Name().empty()) {
        if (const ATOM atom = GlobalAddAtomW(Wide(control_.Name()).c_str())) {
            SetPropW(window, kNameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
        }
    }
    const auto found = Adoptions().find(window);
    if (found != Adoptions().end()) {
        found->second.Peer = this; // already in the chain
        return;
    }
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
    Adoptions()[window] = Adopted{this, previous};
}

LRESULT CALLBACK WinPeer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = Adoptions().find(window);
    if (found == Adoptions().end()) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    WinPeer* peer = found->second.Peer;
    if (message == WM_NCDESTROY) {
        // The window went (with its parent, or its peer let it go): the last
        // message passes on, then nothing of it is kept.
        const WNDPROC previous = found->second.Previous;
        Adoptions().erase(found);
        ForgetName(window);
        if (peer != nullptr && peer->hwnd_ == window) {
            peer->hwnd_ = nullptr;
        }
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    if (peer == nullptr) {
        return CallWindowProcW(found->second.Previous, window, message, wParam, lParam);
    }
    bool handled = false;
    LRESULT result = 0;
    {
        EventBoundary boundary;
        try {
            result = peer->Handle(message, wParam, lParam, handled);
        } catch (const std::exception& e) {
            ShowError(ErrorText(&e));
            handled = false;
        } catch (...) {
            ShowError(ErrorText(nullptr));
            handled = false;
        }
    }
    return handled ? result : CallPreviousOf(window, message, wParam, lParam);
}

HTHEME WinPeer::ButtonTheme() {
    if (!buttonThemeOpened_ && hwnd_) {
        buttonTheme_ = OpenThemeData(hwnd_, L"BUTTON");
        buttonThemeOpened_ = true;
    }
    return buttonTheme_;
}

void WinPeer::CloseButtonTheme() {
    if (buttonTheme_) {
        CloseThemeData(buttonTheme_);
        buttonTheme_ = nullptr;
    }
    buttonThemeOpened_ = false;
}

LRESULT WinPeer::Handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    LRESULT result = 0;
    if (message == WM_THEMECHANGED) {
        CloseButtonTheme(); // opened again, of the new theme, at the next paint
    }
    if (HWND source = ReflectionSource(message, wParam, lParam, hwnd_)) {
        WinPeer* child = Of(source);
        if (!child && message == WM_MEASUREITEM) {
            child = creating;
        }
        if (child && child != this && child->OnReflect(message, wParam, lParam, result)) {
            handled = true;
            return result;
        }
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC &&
            message != WM_CTLCOLOREDIT && message != WM_CTLCOLORLISTBOX) {
            handled = true;
            return reinterpret_cast<LRESULT>(ChildBackground(reinterpret_cast<HDC>(wParam)));
        }
    } else if (message == WM_MEASUREITEM && creating && creating != this) {
        if (creating->OnReflect(message, wParam, lParam, result)) {
            handled = true;
            return result;
        }
    }
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        if (const LRESULT answer = AnswerClientObject(hwnd_, control_, wParam)) {
            handled = true;
            return answer;
        }
    }
    if (message == WM_SETCURSOR && Application::CurrentCursor() == Cursor::Cross) {
        ::SetCursor(LoadCursorW(nullptr, IDC_CROSS));
        handled = true;
        return TRUE;
    }
    handled = OnMessage(message, wParam, lParam, result);
    return result;
}

bool WinPeer::OnReflect(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

bool WinPeer::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

HBRUSH WinPeer::ChildBackground(HDC dc) {
    const COLORREF colour = ToColorRef(control_.Color());
    SetBkColor(dc, colour);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    return form_->BrushFor(control_.Color());
}

int WinPeer::Scale(int value) const {
    return MulDiv(value, static_cast<int>(form_->Dpi()), kDesignDpi);
}

RECT WinPeer::PlacedRect() const {
    const Bounds& b = control_.Bounds();
    const int left = Scale(b.Left);
    const int top = Scale(b.Top);
    // Scale the far edges too, so neighbours keep touching at any DPI.
    RECT r{left, top, Scale(b.Left + b.Width), Scale(b.Top + b.Height)};
    if (form_ && form_ != this && control_.Parent() == &form_->Model()) {
        OffsetRect(&r, form_->ContentShift(), 0);
    }
    return r;
}

void WinPeer::Layout() {
    if (!hwnd_) {
        return;
    }
    const RECT r = PlacedRect();
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

HFONT WinPeer::CurrentFont() const {
    return form_->FontFor(control_.Font());
}

void WinPeer::ApplyFont(bool redraw) {
    if (hwnd_ && TakesFont()) {
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), redraw);
    }
}

void WinPeer::DpiChanged() {
    ApplyFont();
    Layout();
    form_->UpdateTools(*this);
}

bool WinPeer::ShouldShow() const {
    return control_.Visible();
}

void WinPeer::UpdateVisibility() {
    if (hwnd_) {
        ShowWindow(hwnd_, ShouldShow() ? SW_SHOWNA : SW_HIDE);
    }
}

void WinPeer::Changed(Change what, int index) {
    if (!hwnd_) {
        return;
    }
    switch (what) {
    case Change::Bounds:
        Layout();
        form_->UpdateTools(*this);
        break;
    case Change::Enabled:
        EnableWindow(hwnd_, control_.Enabled());
        InvalidateRect(hwnd_, nullptr, TRUE);
        form_->UpdateTools(*this);
        break;
    case Change::Visible:
        UpdateVisibility();
        form_->UpdateTools(*this);
        break;
    case Change::Hint:
        form_->UpdateTools(*this);
        break;
    case Change::Font:
        ApplyFont();
        break;
    case Change::TabOrder: {
        // The z-order of siblings is their tab order: put each after the
        // one before it.
        HWND previous = HWND_TOP;
        for (Control* sibling : control_.Parent()->Children()) {
            if (dynamic_cast<StatusBar*>(sibling)) {
                continue; // stays on top of what it overlaps
            }
            if (auto* peer = dynamic_cast<WinPeer*>(sibling->Peer()); peer && peer->hwnd_) {
                SetWindowPos(peer->hwnd_, previous, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                previous = peer->hwnd_;
            }
        }
        break;
    }
    case Change::Repaint:
        InvalidateRect(hwnd_, nullptr, TRUE);
        break;
    default:
        break;
    }
    OnChanged(what, index);
}

void WinPeer::OnChanged(Change, int) {}

} // namespace ksr::ui::win32
