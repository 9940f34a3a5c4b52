// Peers of the containers: group box, radio group, panel, page control with
// its tab sheets, status bar. All but the page control and the status bar
// are boxes of our own class that we paint.
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/win32/Painting.h"
#include "ui/win32/Peers.h"

#include <algorithm>
#include <commctrl.h>
#include <vector>

namespace ksr::ui::win32 {
namespace {

// A box of our own class: group box, radio group, panel, tab sheet.
class BoxPeer : public WinPeer {
public:
    using WinPeer::WinPeer;

    // An erase fills the box with its colour and Paint draws on top, so a Paint in a derived class
    // need not fill the background. WM_PRINTCLIENT has no erase before it and does both steps
    // itself.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message == WM_ERASEBKGND) {
            FillWith(hwnd_, reinterpret_cast<HDC>(wParam), ToColorRef(control_.Color()));
            result = 1;
            return true;
        }
        if (message == WM_PAINT) {
            PaintDc dc(hwnd_);
            Paint(dc);
            result = 0;
            return true;
        }
        if (message == WM_PRINTCLIENT) {
            // A themed child asks for what lies behind it, once for each of
            // its paints: where the box has nothing but its colour, the
            // colour is enough.
            const HDC dc = reinterpret_cast<HDC>(wParam);
            FillWith(hwnd_, dc, ToColorRef(control_.Color()));
            RECT asked{};
            RECT plain = PlainArea();
            RECT both{};
            // Paint is skipped only when the asked area lies wholly inside the plain one, that is,
            // when their intersection equals the asked area. With a plain area of (3,16)-(197,97),
            // a request for (10,20)-(90,40) needs the colour alone, while (0,20)-(90,40) touches
            // the frame and is painted in full. Any doubt, such as an unknown plain area, leads to
            // Paint.
            if (GetClipBox(dc, &asked) == ERROR || IsRectEmpty(&plain) ||
                !IntersectRect(&both, &plain, &asked) || !EqualRect(&both, &asked)) {
                Paint(dc);
            }
            result = 0;
            return true;
        }
        return false;
    }

protected:
    // Where the box paints nothing but its colour; empty when not known.
    virtual RECT PlainArea() const { return RECT{}; }
    void CreateBox() {
        // WS_CLIPCHILDREN keeps the box's fill off its child windows; WS_EX_CONTROLPARENT lets Tab
        // navigation go into them.
        CreateChild(BoxClass(), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
                    Wide(control_.AccessibleName()));
    }
    // A tab sheet keeps this empty version and shows nothing but its colour.
    virtual void Paint(HDC) {}
    void OnChanged(Change what, int) override {
        if (what == Change::Caption || what == Change::Color || what == Change::Style ||
            what == Change::Enabled || what == Change::Font) {
            // TRUE asks for an erase too, which removes the old caption before the new one is
            // drawn.
            InvalidateRect(hwnd_, nullptr, TRUE);
        }
        if (what == Change::Caption || what == Change::Hint || what == Change::Name) {
            ApplyName();
        }
    }

    // The box's caption is painted from the model; its window text names it
    // for screen readers, test drivers and whatever reads window texts (a
    // panel without a caption, such as the clip panel, by its hint).
    void ApplyName() { SetWindowTextW(hwnd_, Wide(control_.AccessibleName()).c_str()); }
};

// What the two kinds with a group frame share: the frame and caption, and
// the plain area inside them, known from the last paint.
class FramedBoxPeer : public BoxPeer {
public:
    using BoxPeer::BoxPeer;

protected:
    void PaintFrame(HDC dc, const std::string& caption) {
        captionHeight_ =
            PaintGroupFrame(hwnd_, dc, ButtonTheme(), CurrentFont(), Wide(caption),
                            ToColorRef(control_.Color()), control_.Enabled(), Scale(8));
    }

    // Empty until the first paint has measured the caption, so requests before that get the full
    // Paint. For a client area of 200 by 100, a caption height of 16 and an edge of 3, the result
    // is (3,16)-(197,97).
    RECT PlainArea() const override {
        RECT inside{};
        if (captionHeight_ > 0 && GetClientRect(hwnd_, &inside)) {
            // Clear of the caption line and of the frame's edge.
            const int edge = Scale(3);
            inside = RECT{inside.left + edge, inside.top + captionHeight_, inside.right - edge,
                          inside.bottom - edge};
        }
        return inside;
    }

private:
    // Set by each PaintFrame, in pixels; 0 means not painted yet.
    int captionHeight_ = 0;
};

class GroupBoxPeer : public FramedBoxPeer {
public:
    GroupBoxPeer(GroupBox& box, FormWinPeer* form) : FramedBoxPeer(box, form), box_(box) {
        CreateBox();
    }

protected:
    void Paint(HDC dc) override { PaintFrame(dc, box_.Caption()); }

private:
    GroupBox& box_;
};

// Shows each item as a radio button window of its own. A button's position in buttons_ is its
// item's index, and clicks, checks and arrangement all rely on that. The selection itself lives in
// the model.
class RadioGroupPeer : public FramedBoxPeer {
public:
    RadioGroupPeer(RadioGroup& group, FormWinPeer* form)
        : FramedBoxPeer(group, form), group_(group) {
        CreateBox();
        MakeButtons();
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            // The buttons are made without ids, so the sender is known by its window handle. A
            // command from any other window goes on to BoxPeer.
            const auto found =
                std::find(buttons_.begin(), buttons_.end(), reinterpret_cast<HWND>(lParam));
            if (found != buttons_.end()) {
                group_.UserSelect(static_cast<int>(found - buttons_.begin()));
                result = 0;
                return true;
            }
        }
        return BoxPeer::OnMessage(message, wParam, lParam, result);
    }

    // The buttons lie over the box and get the mouse there, so the hint has to belong to them as
    // well as to the box.
    std::vector<HWND> HintWindows() const override {
        std::vector<HWND> windows{hwnd_};
        windows.insert(windows.end(), buttons_.begin(), buttons_.end());
        return windows;
    }

    void DpiChanged() override {
        BoxPeer::DpiChanged();
        // A button keeps using the font handle it was last sent, so each must be given the current
        // one before the rows are arranged.
        for (HWND button : buttons_) {
            SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), TRUE);
        }
        ArrangeButtons();
    }

protected:
    void Paint(HDC dc) override { PaintFrame(dc, group_.Caption()); }

    void OnChanged(Change what, int index) override {
        BoxPeer::OnChanged(what, index);
        switch (what) {
        case Change::ItemsReset:
            MakeButtons();
            // MakeButtons has taken the tools away and made new windows, so they are registered
            // again after it.
            form_->UpdateTools(*this);
            break;
        case Change::ItemIndex:
            ShowChecks();
            break;
        case Change::Style:
        case Change::Bounds:
            ArrangeButtons();
            break;
        case Change::Font:
            for (HWND button : buttons_) {
                SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), TRUE);
            }
            ArrangeButtons();
            break;
        case Change::Enabled:
            for (HWND button : buttons_) {
                EnableWindow(button, control_.Enabled());
            }
            break;
        default:
            break;
        }
    }

private:
    void MakeButtons() {
        // Comes before the loop below, while the old button handles still name live windows.
        form_->RemoveTools(*this);
        for (HWND button : buttons_) {
            DestroyWindow(button);
        }
        buttons_.clear();
        const auto& items = group_.Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Only the first button starts a group and takes Tab; the arrow keys then move among
            // the rest. BS_RADIOBUTTON does not check itself on a click, so the marks follow the
            // model through ShowChecks.
            const DWORD style =
                WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON | (i == 0 ? (WS_GROUP | WS_TABSTOP) : 0);
            HWND button = CreateWindowExW(0, L"BUTTON", Wide(items[i]).c_str(), style, 0, 0, 0, 0,
                                          hwnd_, nullptr, Module(), nullptr);
            SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
            // A new window starts enabled, so buttons made while the group is disabled must be
            // told.
            EnableWindow(button, control_.Enabled());
            buttons_.push_back(button);
        }
        ArrangeButtons();
        ShowChecks();
    }

    // Sets every button, not only the changed one, so the old mark goes as the new one comes. An
    // ItemIndex that matches no button, such as -1, clears them all.
    void ShowChecks() {
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            const bool on = static_cast<int>(i) == group_.ItemIndex();
            SendMessageW(buttons_[i], BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }

    // The class library's arrangement: columns of equal width under the
    // caption line, rows sharing the height left.
    void ArrangeButtons() {
        // With no buttons perColumn would be 0, and the divisions below would fail.
        if (buttons_.empty()) {
            return;
        }
        RECT client{};
        GetClientRect(hwnd_, &client);
        const int lineHeight = LineHeight(hwnd_, CurrentFont());
        const int count = static_cast<int>(buttons_.size());
        const int columns = std::max(1, group_.Columns());
        // Rounded up, and filled column by column: 5 items in 2 columns give 3 rows, with items 0
        // to 2 in the first column and 3 and 4 in the second.
        const int perColumn = (count + columns - 1) / columns;
        const int width = (client.right - Scale(10)) / columns;
        const int room = client.bottom - lineHeight - Scale(5);
        const int height = std::max(1, room / perColumn);
        // Half of the height that does not divide evenly goes above the first row. For a client
        // height of 122, a line of 16, 3 rows and unscaled margins, room is 101, each row gets 33,
        // and 2 are left over: the rows start at 16 + 1 + 1 = 18, then 51 and 84.
        const int topMargin = lineHeight + Scale(1) + (room % perColumn) / 2;
        for (int i = 0; i < count; ++i) {
            SetWindowPos(buttons_[static_cast<std::size_t>(i)], nullptr,
                         (i / perColumn) * width + Scale(8), (i % perColumn) * height + topMargin,
                         width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    RadioGroup& group_;
    std::vector<HWND> buttons_;
};

class PanelPeer : public BoxPeer {
public:
    PanelPeer(Panel& panel, FormWinPeer* form) : BoxPeer(panel, form), panel_(panel) {
        CreateBox();
    }

protected:
    // The outer bevel is drawn first, and the inner one just inside it, or at the edge when there
    // is no outer one. The caption is centred in the rectangle that the outer bevel leaves.
    void Paint(HDC dc) override {
        RECT r{};
        GetClientRect(hwnd_, &r);
        const int width = Scale(panel_.BevelWidth());
        DrawBevel(dc, r, panel_.BevelOuter(), width);
        if (panel_.BevelOuter() != Bevel::None) {
            InflateRect(&r, -width, -width);
        }
        DrawBevel(dc, r, panel_.BevelInner(), width);
        const std::wstring caption = Wide(panel_.Caption());
        if (!caption.empty()) {
            SelectedObject font(dc, CurrentFont());
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r,
                      DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        }
    }

private:
    // Light on the top and left with dark opposite looks raised; the reverse looks sunken, and is
    // used for any bevel other than Raised and None. The rectangle is a copy that shrinks by a
    // pixel a pass, so the caller's stays as it was.
    static void DrawBevel(HDC dc, RECT r, Bevel bevel, int width) {
        if (bevel == Bevel::None) {
            return;
        }
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
        const COLORREF topLeft = bevel == Bevel::Raised ? light : dark;
        const COLORREF bottomRight = bevel == Bevel::Raised ? dark : light;
        for (int i = 0; i < width; ++i) {
            GdiObject<HBRUSH> tl(CreateSolidBrush(topLeft));
            GdiObject<HBRUSH> br(CreateSolidBrush(bottomRight));
            // Top and left stop one pixel short, which leaves the top right and bottom left
            // corners to the other colour.
            RECT top{r.left, r.top, r.right - 1, r.top + 1};
            RECT left{r.left, r.top, r.left + 1, r.bottom - 1};
            RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
            RECT right{r.right - 1, r.top, r.right, r.bottom};
            FillRect(dc, &top, tl.get());
            FillRect(dc, &left, tl.get());
            FillRect(dc, &bottom, br.get());
            FillRect(dc, &right, br.get());
            InflateRect(&r, -1, -1);
        }
    }

    Panel& panel_;
};

class PageControlPeer : public WinPeer {
public:
    PageControlPeer(PageControl& pages, FormWinPeer* form) : WinPeer(pages, form), pages_(pages) {
        CreateChild(WC_TABCONTROLW, WS_TABSTOP | WS_GROUP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
                    L"");
    }

    // TabCtrl_AdjustRect with FALSE turns the control's whole area into what the tabs leave free,
    // where the sheets go.
    RECT DisplayArea() const {
        RECT r{};
        GetClientRect(hwnd_, &r);
        TabCtrl_AdjustRect(hwnd_, FALSE, &r);
        return r;
    }

    // The control has already switched its tab when this arrives, so the model is only told the
    // new index. The sheets change over when the model reports ItemIndex. TabCtrl_SetCurSel there
    // sends no TCN_SELCHANGE, so the two do not call each other in a loop.
    bool OnReflect(UINT message, WPARAM, LPARAM lParam, LRESULT& result) override {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE) {
            const int selected = TabCtrl_GetCurSel(hwnd_);
            if (selected >= 0 && selected < pages_.PageCount()) {
                pages_.SetActivePageIndex(selected);
            }
            result = 0;
            return true;
        }
        return false;
    }

    void PlaceSheets() {
        for (Control* child : pages_.Children()) {
            // A child without a peer, or with one of another kind, gives null and is passed over.
            if (auto* peer = dynamic_cast<WinPeer*>(child->Peer())) {
                peer->Layout();
                // Sent although the sheet's own Visible has not changed: whether it shows depends
                // on the active page too.
                peer->Changed(Change::Visible, -1);
            }
        }
    }

    void Layout() override {
        // The control gets its own size first, since the sheets' area is measured from it.
        WinPeer::Layout();
        PlaceSheets();
    }

protected:
    void OnChanged(Change what, int) override {
        if (what == Change::ItemIndex) {
            TabCtrl_SetCurSel(hwnd_, pages_.ActivePageIndex());
            PlaceSheets();
        } else if (what == Change::Font) {
            // The font sets the height of the tabs, and so where the sheets begin.
            PlaceSheets();
        }
    }

private:
    PageControl& pages_;
};

// Stands for a sheet in two places: a tab in the page control's window, and a box that holds the
// sheet's controls. The tab is inserted before the box is created, and both the box's place and
// whether it shows are worked out from the parent page control.
class TabSheetPeer : public BoxPeer {
public:
    TabSheetPeer(TabSheet& sheet, FormWinPeer* form) : BoxPeer(sheet, form), sheet_(sheet) {
        auto* pages = dynamic_cast<PageControl*>(sheet.Parent());
        const int index = pages ? std::max(0, IndexIn(*pages)) : 0;
        if (auto* tabs = TabsPeer()) {
            std::wstring caption = Wide(sheet.Caption());
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            // The item points into this string's buffer, so the string is a named local that
            // outlives the message.
            item.pszText = caption.data();
            SendMessageW(tabs->Window(), TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
            // Set again after each insertion, so that the selected tab is the model's active page
            // whatever the insertion did to it.
            TabCtrl_SetCurSel(tabs->Window(), pages->ActivePageIndex());
        }
        CreateBox();
    }

    // Inside a page control the sheet fills the display area and its own design place is not used.
    RECT PlacedRect() const override {
        if (auto* tabs = TabsPeer()) {
            return tabs->DisplayArea();
        }
        return WinPeer::PlacedRect();
    }

protected:
    // A sheet in a page control shows only while it is the active page; one with another parent
    // goes by its Visible alone.
    bool ShouldShow() const override {
        auto* pages = dynamic_cast<PageControl*>(sheet_.Parent());
        return sheet_.Visible() && (!pages || IndexIn(*pages) == pages->ActivePageIndex());
    }

    void OnChanged(Change what, int index) override {
        BoxPeer::OnChanged(what, index);
        auto* tabs = TabsPeer();
        auto* pages = dynamic_cast<PageControl*>(sheet_.Parent());
        if (what == Change::Caption && tabs && pages) {
            std::wstring caption = Wide(sheet_.Caption());
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = caption.data();
            SendMessageW(tabs->Window(), TCM_SETITEMW, IndexIn(*pages),
                         reinterpret_cast<LPARAM>(&item));
            // A new caption can change the room the tabs need, so the sheets are placed again.
            tabs->PlaceSheets();
        }
    }

private:
    // Looked up at each use, not stored, so it follows the sheet's present parent. Null when there
    // is no parent, or its peer is not a page control's; callers test for that.
    PageControlPeer* TabsPeer() const {
        return sheet_.Parent() ? dynamic_cast<PageControlPeer*>(sheet_.Parent()->Peer()) : nullptr;
    }
    int IndexIn(const PageControl& pages) const {
        for (int i = 0; i < pages.PageCount(); ++i) {
            if (pages.Page(i) == &sheet_) {
                return i;
            }
        }
        return -1;
    }

    TabSheet& sheet_;
};

class StatusBarPeer : public WinPeer {
public:
    StatusBarPeer(StatusBar& bar, FormWinPeer* form) : WinPeer(bar, form), bar_(bar) {
        // Left to itself, a status bar moves to the bottom of its parent and picks its own size;
        // the first two styles leave both to the peer's layout.
        CreateChild(STATUSCLASSNAMEW,
                    CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | WS_CLIPCHILDREN, 0, L"");
        // A status bar lies over whatever its place overlaps (the main
        // window's bottom panel reaches under it), as the class library's
        // bottom-aligned bar does; it takes no focus, so the tab order of
        // the others is untouched.
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ApplyPanels();
    }

    void DpiChanged() override {
        WinPeer::DpiChanged();
        // The part edges are in pixels, so they must be worked out again for the new scale.
        ApplyPanels();
    }

protected:
    void OnChanged(Change what, int) override {
        if (what == Change::Panels || what == Change::Bounds) {
            ApplyPanels();
        }
    }

private:
    void ApplyPanels() {
        const int count = bar_.PanelCount();
        if (count == 0) {
            // With no panels the bar turns to simple mode, a single part without divisions. The
            // call below leaves that mode once there are panels again.
            SendMessageW(hwnd_, SB_SIMPLE, TRUE, 0);
            return;
        }
        SendMessageW(hwnd_, SB_SIMPLE, FALSE, 0);
        std::vector<int> edges;
        int right = 0;
        for (int i = 0; i < count; ++i) {
            // SB_SETPARTS takes right edges, not widths: panels of 100 and 50 give 100 and 150
            // before scaling. Scaling the running sum, not each width, keeps rounding errors from
            // adding up along the bar.
            right += bar_.PanelWidth(i);
            edges.push_back(Scale(right));
        }
        SendMessageW(hwnd_, SB_SETPARTS, static_cast<WPARAM>(count),
                     reinterpret_cast<LPARAM>(edges.data()));
        for (int i = 0; i < count; ++i) {
            // The temporary string lives until SendMessageW returns, which is long enough because
            // the bar keeps its own copy of the text.
            SendMessageW(hwnd_, SB_SETTEXTW, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(Wide(bar_.PanelText(i)).c_str()));
        }
    }

    StatusBar& bar_;
};

} // namespace

// The overload is chosen by the control's declared type. Each peer made here holds a reference to
// its control, so the control must outlive the peer.
std::unique_ptr<WinPeer> MakePeer(GroupBox& box, FormWinPeer* form) {
    return std::make_unique<GroupBoxPeer>(box, form);
}

std::unique_ptr<WinPeer> MakePeer(RadioGroup& group, FormWinPeer* form) {
    return std::make_unique<RadioGroupPeer>(group, form);
}

std::unique_ptr<WinPeer> MakePeer(Panel& panel, FormWinPeer* form) {
    return std::make_unique<PanelPeer>(panel, form);
}

std::unique_ptr<WinPeer> MakePeer(PageControl& pages, FormWinPeer* form) {
    return std::make_unique<PageControlPeer>(pages, form);
}

std::unique_ptr<WinPeer> MakePeer(TabSheet& sheet, FormWinPeer* form) {
    return std::make_unique<TabSheetPeer>(sheet, form);
}

std::unique_ptr<WinPeer> MakePeer(StatusBar& bar, FormWinPeer* form) {
    return std::make_unique<StatusBarPeer>(bar, form);
}

} // namespace ksr::ui::win32
