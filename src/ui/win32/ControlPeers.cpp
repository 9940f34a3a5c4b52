#include "ui/Widgets.h"
#include "ui/win32/Painting.h"
#include "ui/win32/Peers.h"

#include <algorithm>
#include <commctrl.h>
#include <uxtheme.h>
#include <vector>
#include <vssym32.h>

namespace ksr::ui::win32 {
namespace {

// Colours drawn by the peers themselves.
const COLORREF kLinkColour = RGB(0, 0, 255);
const COLORREF kSwatchFrame = RGB(0, 0, 0);

// One row of the colour list or colour drop-down: a framed swatch, then
// the text.
void DrawSwatchRow(const DRAWITEMSTRUCT& item, HFONT font, const std::wstring& text, TColor colour,
                   COLORREF background, int gap) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool inField = (item.itemState & ODS_COMBOBOXEDIT) != 0;
    const COLORREF back = (selected && !disabled) ? GetSysColor(COLOR_HIGHLIGHT) : background;
    HBRUSH backBrush = CreateSolidBrush(back);
    FillRect(dc, &r, backBrush);
    DeleteObject(backBrush);
    if (item.itemID == static_cast<UINT>(-1)) {
        return;
    }
    const int height = r.bottom - r.top;
    RECT swatch{r.left + 1, r.top + 1, r.left + height - 1, r.bottom - 1};
    HBRUSH fill = CreateSolidBrush(ToColorRef(colour));
    FillRect(dc, &swatch, fill);
    DeleteObject(fill);
    HBRUSH frame = CreateSolidBrush(disabled ? GetSysColor(COLOR_GRAYTEXT) : kSwatchFrame);
    FrameRect(dc, &swatch, frame);
    DeleteObject(frame);
    RECT textRect{swatch.right + gap, r.top, r.right, r.bottom};
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT)
                              : GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
    if ((item.itemState & ODS_FOCUS) && !inField) {
        DrawFocusRect(dc, &r);
    }
}

// ------------------------------------------------------------- containers

// A box of our own class: group box, radio group, panel, tab sheet.
class BoxPeer : public WinPeer {
public:
    using WinPeer::WinPeer;

    bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message == WM_ERASEBKGND) {
            FillWith(hwnd_, reinterpret_cast<HDC>(wParam), ToColorRef(control_.Color()));
            result = 1;
            return true;
        }
        if (message == WM_PAINT) {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(hwnd_, &paint);
            Paint(dc);
            EndPaint(hwnd_, &paint);
            result = 0;
            return true;
        }
        if (message == WM_PRINTCLIENT) {
            FillWith(hwnd_, reinterpret_cast<HDC>(wParam), ToColorRef(control_.Color()));
            Paint(reinterpret_cast<HDC>(wParam));
            result = 0;
            return true;
        }
        return false;
    }

protected:
    void CreateBox(const std::wstring& text = {}) {
        CreateChild(BoxClass(), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, text);
    }
    virtual void Paint(HDC) {}
    void OnChanged(Change what, int) override {
        if (what == Change::Caption || what == Change::Color || what == Change::Style ||
            what == Change::Enabled || what == Change::Font) {
            InvalidateRect(hwnd_, nullptr, TRUE);
        }
    }
};

class GroupBoxPeer : public BoxPeer {
public:
    GroupBoxPeer(GroupBox& box, FormWinPeer* form) : BoxPeer(box, form), box_(box) { CreateBox(); }

protected:
    void Paint(HDC dc) override {
        PaintGroupFrame(hwnd_, dc, CurrentFont(), Wide(box_.Caption()),
                        ToColorRef(control_.Color()), control_.Enabled(), Scale(8));
    }

private:
    GroupBox& box_;
};

class RadioGroupPeer : public BoxPeer {
public:
    RadioGroupPeer(RadioGroup& group, FormWinPeer* form) : BoxPeer(group, form), group_(group) {
        CreateBox();
        MakeButtons();
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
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

    std::vector<HWND> HintWindows() const override {
        std::vector<HWND> windows{hwnd_};
        windows.insert(windows.end(), buttons_.begin(), buttons_.end());
        return windows;
    }

    void DpiChanged() override {
        BoxPeer::DpiChanged();
        for (HWND button : buttons_) {
            SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), TRUE);
        }
        ArrangeButtons();
    }

protected:
    void Paint(HDC dc) override {
        PaintGroupFrame(hwnd_, dc, CurrentFont(), Wide(group_.Caption()),
                        ToColorRef(control_.Color()), control_.Enabled(), Scale(8));
    }

    void OnChanged(Change what, int index) override {
        BoxPeer::OnChanged(what, index);
        switch (what) {
        case Change::ItemsReset:
            MakeButtons();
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
        form_->RemoveTools(*this);
        for (HWND button : buttons_) {
            DestroyWindow(button);
        }
        buttons_.clear();
        const auto& items = group_.Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const DWORD style =
                WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON | (i == 0 ? (WS_GROUP | WS_TABSTOP) : 0);
            HWND button = CreateWindowExW(0, L"BUTTON", Wide(items[i]).c_str(), style, 0, 0, 0, 0,
                                          hwnd_, nullptr, Module(), nullptr);
            SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
            EnableWindow(button, control_.Enabled());
            buttons_.push_back(button);
        }
        ArrangeButtons();
        ShowChecks();
    }

    void ShowChecks() {
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            const bool on = static_cast<int>(i) == group_.ItemIndex();
            SendMessageW(buttons_[i], BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }

    // The class library's arrangement: columns of equal width under the
    // caption line, rows sharing the height left.
    void ArrangeButtons() {
        if (buttons_.empty()) {
            return;
        }
        RECT client{};
        GetClientRect(hwnd_, &client);
        HDC dc = GetDC(hwnd_);
        HGDIOBJ old = SelectObject(dc, CurrentFont());
        const int lineHeight = TextHeight(dc);
        SelectObject(dc, old);
        ReleaseDC(hwnd_, dc);
        const int count = static_cast<int>(buttons_.size());
        const int columns = std::max(1, group_.Columns());
        const int perColumn = (count + columns - 1) / columns;
        const int width = (client.right - Scale(10)) / columns;
        const int room = client.bottom - lineHeight - Scale(5);
        const int height = std::max(1, room / perColumn);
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
            HGDIOBJ old = SelectObject(dc, CurrentFont());
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r,
                      DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
            SelectObject(dc, old);
        }
    }

private:
    static void DrawBevel(HDC dc, RECT r, Bevel bevel, int width) {
        if (bevel == Bevel::None) {
            return;
        }
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
        const COLORREF topLeft = bevel == Bevel::Raised ? light : dark;
        const COLORREF bottomRight = bevel == Bevel::Raised ? dark : light;
        for (int i = 0; i < width; ++i) {
            HBRUSH tl = CreateSolidBrush(topLeft);
            HBRUSH br = CreateSolidBrush(bottomRight);
            RECT top{r.left, r.top, r.right - 1, r.top + 1};
            RECT left{r.left, r.top, r.left + 1, r.bottom - 1};
            RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
            RECT right{r.right - 1, r.top, r.right, r.bottom};
            FillRect(dc, &top, tl);
            FillRect(dc, &left, tl);
            FillRect(dc, &bottom, br);
            FillRect(dc, &right, br);
            DeleteObject(tl);
            DeleteObject(br);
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

    RECT DisplayArea() const {
        RECT r{};
        GetClientRect(hwnd_, &r);
        TabCtrl_AdjustRect(hwnd_, FALSE, &r);
        return r;
    }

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
            if (auto* peer = dynamic_cast<WinPeer*>(child->Peer())) {
                peer->Layout();
                peer->Changed(Change::Visible, -1);
            }
        }
    }

    void Layout() override {
        WinPeer::Layout();
        PlaceSheets();
    }

protected:
    void OnChanged(Change what, int) override {
        if (what == Change::ItemIndex) {
            TabCtrl_SetCurSel(hwnd_, pages_.ActivePageIndex());
            PlaceSheets();
        } else if (what == Change::Font) {
            PlaceSheets();
        }
    }

private:
    PageControl& pages_;
};

class TabSheetPeer : public BoxPeer {
public:
    TabSheetPeer(TabSheet& sheet, FormWinPeer* form) : BoxPeer(sheet, form), sheet_(sheet) {
        auto* pages = dynamic_cast<PageControl*>(sheet.Parent());
        const int index = pages ? std::max(0, IndexIn(*pages)) : 0;
        if (auto* tabs = TabsPeer()) {
            std::wstring caption = Wide(sheet.Caption());
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = caption.data();
            SendMessageW(tabs->Window(), TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
            TabCtrl_SetCurSel(tabs->Window(), pages->ActivePageIndex());
        }
        CreateBox();
    }

    RECT PlacedRect() const override {
        if (auto* tabs = TabsPeer()) {
            return tabs->DisplayArea();
        }
        return WinPeer::PlacedRect();
    }

protected:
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
            tabs->PlaceSheets();
        }
    }

private:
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
            SendMessageW(hwnd_, SB_SIMPLE, TRUE, 0);
            return;
        }
        SendMessageW(hwnd_, SB_SIMPLE, FALSE, 0);
        std::vector<int> edges;
        int right = 0;
        for (int i = 0; i < count; ++i) {
            right += bar_.PanelWidth(i);
            edges.push_back(Scale(right));
        }
        SendMessageW(hwnd_, SB_SETPARTS, static_cast<WPARAM>(count),
                     reinterpret_cast<LPARAM>(edges.data()));
        for (int i = 0; i < count; ++i) {
            SendMessageW(hwnd_, SB_SETTEXTW, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(Wide(bar_.PanelText(i)).c_str()));
        }
    }

    StatusBar& bar_;
};

// ----------------------------------------------------------------- texts

class LabelPeer : public WinPeer {
public:
    LabelPeer(Label& label, FormWinPeer* form, DWORD extraStyle = 0)
        : WinPeer(label, form), label_(label) {
        CreateChild(L"STATIC", SS_NOPREFIX | AlignStyle() | extraStyle, 0, Wide(label.Caption()));
        Layout();
    }

    RECT PlacedRect() const override {
        RECT r = WinPeer::PlacedRect();
        if (!label_.AutoSize() || !hwnd_) {
            return r;
        }
        // The window takes the size of its text; a right-aligned label keeps
        // its right edge.
        const std::wstring text = Wide(label_.Caption());
        HDC dc = GetDC(hwnd_);
        HGDIOBJ old = SelectObject(dc, MeasureFont());
        RECT need{0, 0, r.right - r.left, 0};
        UINT flags = DT_CALCRECT | DT_NOPREFIX | (label_.WordWrap() ? DT_WORDBREAK : DT_SINGLELINE);
        DrawTextW(dc, text.empty() ? L" " : text.c_str(),
                  text.empty() ? 1 : static_cast<int>(text.size()), &need, flags);
        SelectObject(dc, old);
        ReleaseDC(hwnd_, dc);
        const int width = text.empty() && !label_.WordWrap() ? 0 : need.right - need.left;
        if (!label_.WordWrap()) {
            if (label_.Alignment() == TextAlign::Right) {
                r.left = r.right - width;
            } else {
                r.right = r.left + width;
            }
        }
        r.bottom = r.top + (need.bottom - need.top);
        return r;
    }

protected:
    virtual HFONT MeasureFont() const { return CurrentFont(); }

    void OnChanged(Change what, int) override {
        if (what == Change::Caption) {
            SetWindowTextW(hwnd_, Wide(label_.Caption()).c_str());
            Layout();
        } else if (what == Change::Style) {
            LONG_PTR style =
                GetWindowLongPtrW(hwnd_, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
            SetWindowLongPtrW(hwnd_, GWL_STYLE, style | AlignStyle());
            Layout();
            InvalidateRect(hwnd_, nullptr, TRUE);
        } else if (what == Change::Font) {
            Layout();
        }
    }

private:
    DWORD AlignStyle() const {
        switch (label_.Alignment()) {
        case TextAlign::Center:
            return SS_CENTER;
        case TextAlign::Right:
            return SS_RIGHT;
        default:
            return label_.WordWrap() ? SS_LEFT : SS_LEFTNOWORDWRAP;
        }
    }

    Label& label_;
};

class LinkLabelPeer : public LabelPeer {
public:
    LinkLabelPeer(LinkLabel& link, FormWinPeer* form)
        : LabelPeer(link, form, SS_NOTIFY), link_(link) {
        ApplyFont();
        Layout();
    }

    bool OnReflect(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message == WM_CTLCOLORSTATIC) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            auto* parent = dynamic_cast<WinPeer*>(link_.Parent()->Peer());
            HBRUSH brush = parent ? parent->ChildBackground(dc) : GetSysColorBrush(COLOR_BTNFACE);
            SetTextColor(dc, kLinkColour);
            result = reinterpret_cast<LRESULT>(brush);
            return true;
        }
        if (message == WM_COMMAND && HIWORD(wParam) == STN_CLICKED) {
            link_.UserClick();
            result = 0;
            return true;
        }
        return false;
    }

    bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        if (message == WM_SETCURSOR) {
            ::SetCursor(LoadCursorW(nullptr, IDC_HAND));
            result = TRUE;
            return true;
        }
        return false;
    }

protected:
    HFONT MeasureFont() const override { return form_->FontFor(link_.Font(), true); }
    void OnChanged(Change what, int index) override {
        if (what == Change::Font) {
            ApplyFont();
        }
        LabelPeer::OnChanged(what, index);
    }

public:
    void DpiChanged() override {
        WinPeer::DpiChanged();
        ApplyFont();
        Layout();
    }

private:
    void ApplyFont() {
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(MeasureFont()), TRUE);
    }

    LinkLabel& link_;
};

class EditPeer : public WinPeer {
public:
    EditPeer(Edit& edit, FormWinPeer* form) : WinPeer(edit, form), edit_(edit) {
        CreateChild(L"EDIT", WS_TABSTOP | WS_GROUP | ES_READONLY | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                    Wide(edit.Text()));
        SendMessageW(hwnd_, EM_SETLIMITTEXT, static_cast<WPARAM>(edit.MaxLength()), 0);
    }

protected:
    void OnChanged(Change what, int) override {
        if (what == Change::Caption) {
            SetWindowTextW(hwnd_, Wide(edit_.Text()).c_str());
        } else if (what == Change::Style) {
            SendMessageW(hwnd_, EM_SETLIMITTEXT, static_cast<WPARAM>(edit_.MaxLength()), 0);
        }
    }

private:
    Edit& edit_;
};

class UpDownPeer : public WinPeer {
public:
    UpDownPeer(UpDown& upDown, FormWinPeer* form) : WinPeer(upDown, form), upDown_(upDown) {
        // No UDS_SETBUDDYINT: the model writes the buddy's text itself.
        CreateChild(UPDOWN_CLASSW, UDS_ARROWKEYS | UDS_NOTHOUSANDS | UDS_HOTTRACK, 0, L"");
        ApplyRange();
    }

    bool OnReflect(UINT message, WPARAM, LPARAM lParam, LRESULT& result) override {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == UDN_DELTAPOS) {
            const auto* change = reinterpret_cast<NMUPDOWN*>(lParam);
            if (change->iDelta != 0) {
                upDown_.UserUpDown(change->iDelta > 0);
            }
            result = TRUE; // the model moved the position; the control must not
            return true;
        }
        return false;
    }

protected:
    void OnChanged(Change what, int) override {
        if (what == Change::Style || what == Change::Position) {
            ApplyRange();
        }
    }

private:
    void ApplyRange() {
        SendMessageW(hwnd_, UDM_SETRANGE32, static_cast<WPARAM>(upDown_.Min()),
                     static_cast<LPARAM>(upDown_.Max()));
        SendMessageW(hwnd_, UDM_SETPOS32, 0, static_cast<LPARAM>(upDown_.Position()));
        Edit* buddy = upDown_.Associate();
        HWND buddyWindow = buddy ? reinterpret_cast<HWND>(buddy->Handle()) : nullptr;
        if (reinterpret_cast<HWND>(SendMessageW(hwnd_, UDM_GETBUDDY, 0, 0)) != buddyWindow) {
            SendMessageW(hwnd_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddyWindow), 0);
        }
    }

    UpDown& upDown_;
};

// ------------------------------------------------------------------ lists

// The messages by which a combo box or a list box takes its rows.
struct RowMessages {
    UINT Reset;
    UINT Add;
    UINT Insert;
    UINT Delete;
    UINT SetSelection;
};
constexpr RowMessages kComboRows{CB_RESETCONTENT, CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING,
                                 CB_SETCURSEL};
constexpr RowMessages kListRows{LB_RESETCONTENT, LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING,
                                LB_SETCURSEL};

// What the drop-down lists and the lists share: their rows and selection
// mirrored from the model, and the row height of the owner-drawn ones.
class RowsPeer : public WinPeer {
protected:
    RowsPeer(ItemsControl& list, FormWinPeer* form, const RowMessages& messages)
        : WinPeer(list, form), rows_(list), messages_(messages) {}

    void Refill() {
        SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
        SendMessageW(hwnd_, messages_.Reset, 0, 0);
        for (int i = 0; i < rows_.Count(); ++i) {
            SendMessageW(hwnd_, messages_.Add, 0,
                         reinterpret_cast<LPARAM>(Wide(rows_.ItemText(i)).c_str()));
        }
        SelectFromModel();
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

    void InsertRow(int index) {
        SendMessageW(hwnd_, messages_.Insert, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(Wide(rows_.ItemText(index)).c_str()));
        SelectFromModel();
    }

    void ReplaceRow(int index) {
        SendMessageW(hwnd_, messages_.Delete, static_cast<WPARAM>(index), 0);
        InsertRow(index);
    }

    void SelectFromModel() {
        SendMessageW(hwnd_, messages_.SetSelection, static_cast<WPARAM>(rows_.ItemIndex()), 0);
    }

    // WM_MEASUREITEM of the owner-drawn kinds: the model's row height.
    bool MeasureItem(LPARAM lParam, LRESULT& result) const {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
            static_cast<UINT>(Scale(rows_.ItemHeight()));
        result = TRUE;
        return true;
    }

    ItemsControl& rows_;

private:
    const RowMessages& messages_;
};

// Drop-down lists: the plain one and the owner-drawn colour drop-down.
class ComboPeer : public RowsPeer {
public:
    static constexpr int kDroppedRows = 8;

    ComboPeer(ItemsControl& list, FormWinPeer* form)
        : RowsPeer(list, form, kComboRows), list_(list), colours_(dynamic_cast<ColorBox*>(&list)) {
        const DWORD draw = colours_ ? CBS_OWNERDRAWFIXED : 0;
        CreateChild(L"COMBOBOX",
                    WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS | draw,
                    0, L"");
        SendMessageW(hwnd_, CB_SETMINVISIBLE, kDroppedRows, 0);
        ApplyHeights();
        Refill();
    }

    RECT PlacedRect() const override {
        // The window's height includes the dropped list.
        RECT r = WinPeer::PlacedRect();
        r.bottom += Scale(list_.ItemHeight()) * kDroppedRows + 2;
        return r;
    }

    bool OnReflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == CBN_SELCHANGE) {
                const int selected = static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0));
                if (selected >= 0 && selected < list_.Count()) {
                    if (colours_) {
                        colours_->UserSelect(selected);
                    } else if (auto* combo = dynamic_cast<ComboBox*>(&list_)) {
                        combo->UserSelect(selected);
                    }
                }
                result = 0;
                return true;
            }
            return false;
        case WM_MEASUREITEM:
            return MeasureItem(lParam, result);
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            const int row = static_cast<int>(item.itemID);
            if (colours_ && row >= 0 && row < list_.Count()) {
                DrawSwatchRow(item, CurrentFont(), Wide(list_.ItemText(row)),
                              colours_->ItemColor(row), ToColorRef(control_.Color()), Scale(4));
            } else if (colours_) {
                DrawSwatchRow(item, CurrentFont(), L"", 0, ToColorRef(control_.Color()), 0);
            }
            result = TRUE;
            return true;
        }
        default:
            return false;
        }
    }

    void DpiChanged() override {
        WinPeer::DpiChanged();
        ApplyHeights();
        Layout();
    }

protected:
    void OnChanged(Change what, int index) override {
        switch (what) {
        case Change::ItemsReset:
            Refill();
            break;
        case Change::ItemInserted:
            InsertRow(index);
            break;
        case Change::ItemChanged:
            ReplaceRow(index);
            InvalidateRect(hwnd_, nullptr, TRUE);
            break;
        case Change::ItemIndex:
            SelectFromModel();
            break;
        case Change::Style:
        case Change::Font:
            ApplyHeights();
            Layout();
            break;
        case Change::Color:
        case Change::Enabled:
            InvalidateRect(hwnd_, nullptr, TRUE);
            break;
        default:
            break;
        }
    }

private:
    void ApplyHeights() {
        if (colours_) {
            const LPARAM height = Scale(list_.ItemHeight());
            SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
            SendMessageW(hwnd_, CB_SETITEMHEIGHT, 0, height);
        }
    }

    ItemsControl& list_;
    ColorBox* colours_;
};

// Lists: the plain one with attached texts and the owner-drawn colour list.
class ListPeer : public RowsPeer {
public:
    ListPeer(ClickList& list, FormWinPeer* form)
        : RowsPeer(list, form, kListRows), list_(list),
          colours_(dynamic_cast<ColorListBox*>(&list)) {
        const DWORD draw = colours_ ? (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS) : 0;
        CreateChild(L"LISTBOX",
                    WS_TABSTOP | WS_GROUP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | draw,
                    WS_EX_CLIENTEDGE, L"");
        ApplyHeight();
        Refill();
    }

    bool OnReflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        switch (message) {
        case WM_COMMAND: {
            const int code = HIWORD(wParam);
            if (code != LBN_SELCHANGE && code != LBN_DBLCLK) {
                return false;
            }
            const int selected = static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0));
            if (selected >= 0 && selected < list_.Count()) {
                if (code == LBN_SELCHANGE) {
                    Select(selected);
                } else {
                    DoubleClick(selected);
                }
            }
            result = 0;
            return true;
        }
        case WM_MEASUREITEM:
            return MeasureItem(lParam, result);
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            const int row = static_cast<int>(item.itemID);
            if (colours_ && row >= 0 && row < list_.Count()) {
                DrawSwatchRow(item, CurrentFont(), Wide(list_.ItemText(row)),
                              colours_->ItemColor(row), GetSysColor(COLOR_WINDOW), Scale(4));
            } else if (colours_) {
                DrawSwatchRow(item, CurrentFont(), L"", 0, GetSysColor(COLOR_WINDOW), 0);
            }
            result = TRUE;
            return true;
        }
        default:
            return false;
        }
    }

    void DpiChanged() override {
        WinPeer::DpiChanged();
        ApplyHeight();
    }

protected:
    void OnChanged(Change what, int index) override {
        switch (what) {
        case Change::ItemsReset:
            Refill();
            break;
        case Change::ItemInserted:
            InsertRow(index);
            break;
        case Change::ItemChanged: {
            // The list must not scroll when a row changes.
            SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
            const int top = static_cast<int>(SendMessageW(hwnd_, LB_GETTOPINDEX, 0, 0));
            ReplaceRow(index);
            SendMessageW(hwnd_, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
            SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(hwnd_, nullptr, TRUE);
            break;
        }
        case Change::ItemIndex:
            SelectFromModel();
            break;
        case Change::Style:
            ApplyHeight();
            break;
        default:
            break;
        }
    }

private:
    void Select(int row) { list_.UserSelect(row); }
    void DoubleClick(int row) { list_.UserDoubleClick(row); }

    void ApplyHeight() {
        SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, Scale(list_.ItemHeight()));
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

    ClickList& list_;
    ColorListBox* colours_;
};

// ------------------------------------------------------------------ image

class ImagePeer : public WinPeer {
public:
    ImagePeer(Image& image, FormWinPeer* form) : WinPeer(image, form), image_(image) {
        CreateChild(BoxClass(), 0, 0, L"");
    }
    ~ImagePeer() override { ReleaseLoaded(); }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        switch (message) {
        case WM_ERASEBKGND:
            result = 1;
            return true;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(hwnd_, &paint);
            Paint(dc);
            EndPaint(hwnd_, &paint);
            result = 0;
            return true;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetCapture(hwnd_);
            pressed_ = true;
            result = 0;
            return true;
        case WM_LBUTTONUP: {
            const bool wasPressed = pressed_;
            pressed_ = false;
            if (GetCapture() == hwnd_) {
                ReleaseCapture();
            }
            RECT client{};
            GetClientRect(hwnd_, &client);
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (wasPressed && PtInRect(&client, at)) {
                image_.UserClick();
            }
            result = 0;
            return true;
        }
        case WM_CAPTURECHANGED:
            pressed_ = false;
            return false;
        default:
            (void)wParam;
            return false;
        }
    }

    void DpiChanged() override {
        WinPeer::DpiChanged();
        ReleaseLoaded();
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

protected:
    void OnChanged(Change what, int) override {
        if (what == Change::Picture) {
            ReleaseLoaded();
        }
        if (what == Change::Picture || what == Change::Surface || what == Change::Style) {
            InvalidateRect(hwnd_, nullptr, FALSE);
        }
    }

private:
    void ReleaseLoaded() {
        if (loadedIcon_) {
            DestroyIcon(loadedIcon_);
            loadedIcon_ = nullptr;
        }
        if (loadedBitmap_) {
            DeleteObject(loadedBitmap_);
            loadedBitmap_ = nullptr;
        }
    }

    void Paint(HDC dc) {
        RECT client{};
        GetClientRect(hwnd_, &client);
        const int width = client.right;
        const int height = client.bottom;
        TColor background = kClBtnFace;
        if (image_.Parent()) {
            background = image_.Parent()->Color();
        }
        FillWith(hwnd_, dc, ToColorRef(background));
        if (image_.HasSurface()) {
            PaintSurface(dc, width, height);
            return;
        }
        const Picture& picture = image_.Picture();
        const bool stretch = image_.Stretch();
        switch (picture.Type) {
        case Picture::Kind::IconHandle:
            DrawIconEx(dc, 0, 0, reinterpret_cast<HICON>(picture.Handle), stretch ? width : 0,
                       stretch ? height : 0, 0, nullptr, DI_NORMAL);
            break;
        case Picture::Kind::Icon:
            if (!loadedIcon_) {
                const int w = stretch ? width : MetricForDpi(SM_CXICON, form_->Dpi());
                const int h = stretch ? height : MetricForDpi(SM_CYICON, form_->Dpi());
                loadedIcon_ = static_cast<HICON>(LoadImageW(
                    Module(), MAKEINTRESOURCEW(picture.ResourceId), IMAGE_ICON, w, h, 0));
            }
            DrawIconEx(dc, 0, 0, loadedIcon_, 0, 0, 0, nullptr, DI_NORMAL);
            break;
        case Picture::Kind::Bitmap: {
            if (!loadedBitmap_) {
                loadedBitmap_ = static_cast<HBITMAP>(LoadImageW(
                    Module(), MAKEINTRESOURCEW(picture.ResourceId), IMAGE_BITMAP, 0, 0, 0));
            }
            BITMAP info{};
            if (!loadedBitmap_ || !GetObjectW(loadedBitmap_, sizeof info, &info)) {
                break;
            }
            HDC memory = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(memory, loadedBitmap_);
            SetStretchBltMode(dc, COLORONCOLOR);
            StretchBlt(dc, 0, 0, stretch ? width : Scale(info.bmWidth),
                       stretch ? height : Scale(info.bmHeight), memory, 0, 0, info.bmWidth,
                       info.bmHeight, SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
            break;
        }
        case Picture::Kind::None:
            break;
        }
    }

    void PaintSurface(HDC dc, int width, int height) {
        const int w = image_.SurfaceWidth();
        const int h = image_.SurfaceHeight();
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
        const auto& surface = image_.Surface();
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const COLORREF c = ToColorRef(surface[i]);
            pixels[i] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
        BITMAPINFO header{};
        header.bmiHeader.biSize = sizeof header.bmiHeader;
        header.bmiHeader.biWidth = w;
        header.bmiHeader.biHeight = -h;
        header.bmiHeader.biPlanes = 1;
        header.bmiHeader.biBitCount = 32;
        header.bmiHeader.biCompression = BI_RGB;
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, 0, 0, width, height, 0, 0, w, h, pixels.data(), &header, DIB_RGB_COLORS,
                      SRCCOPY);
    }

    Image& image_;
    bool pressed_ = false;
    HICON loadedIcon_ = nullptr;
    HBITMAP loadedBitmap_ = nullptr;
};

template <typename Model> std::unique_ptr<WinPeer> MakeIf(Control& control, FormWinPeer* form) {
    if (auto* model = dynamic_cast<Model*>(&control)) {
        return MakePeer(*model, form);
    }
    return nullptr;
}

FormWinPeer* FormPeerOf(Control& control) {
    Form* form = control.ParentForm();
    return form ? dynamic_cast<FormWinPeer*>(form->Peer()) : nullptr;
}

} // namespace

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

std::unique_ptr<WinPeer> MakePeer(Label& label, FormWinPeer* form) {
    return std::make_unique<LabelPeer>(label, form);
}

std::unique_ptr<WinPeer> MakePeer(LinkLabel& link, FormWinPeer* form) {
    return std::make_unique<LinkLabelPeer>(link, form);
}

std::unique_ptr<WinPeer> MakePeer(Edit& edit, FormWinPeer* form) {
    return std::make_unique<EditPeer>(edit, form);
}

std::unique_ptr<WinPeer> MakePeer(UpDown& upDown, FormWinPeer* form) {
    return std::make_unique<UpDownPeer>(upDown, form);
}

std::unique_ptr<WinPeer> MakePeer(ComboBox& list, FormWinPeer* form) {
    return std::make_unique<ComboPeer>(list, form);
}

std::unique_ptr<WinPeer> MakePeer(ColorBox& list, FormWinPeer* form) {
    return std::make_unique<ComboPeer>(list, form);
}

std::unique_ptr<WinPeer> MakePeer(ListBox& list, FormWinPeer* form) {
    return std::make_unique<ListPeer>(list, form);
}

std::unique_ptr<WinPeer> MakePeer(ColorListBox& list, FormWinPeer* form) {
    return std::make_unique<ListPeer>(list, form);
}

std::unique_ptr<WinPeer> MakePeer(Image& image, FormWinPeer* form) {
    return std::make_unique<ImagePeer>(image, form);
}

std::unique_ptr<ControlPeer> CreatePeerFor(Control& control) {
    if (auto* form = dynamic_cast<ui::Form*>(&control)) {
        return std::make_unique<FormWinPeer>(*form);
    }
    FormWinPeer* form = FormPeerOf(control);
    if (!form || !control.Parent() || !control.Parent()->Peer()) {
        return nullptr;
    }
    // Derived kinds before their bases (a link label is a label).
    using Maker = std::unique_ptr<WinPeer> (*)(Control&, FormWinPeer*);
    static const Maker makers[] = {
        MakeIf<Button>,      MakeIf<BitmapButton>, MakeIf<CheckBox>, MakeIf<RadioGroup>,
        MakeIf<ComboBox>,    MakeIf<ColorBox>,     MakeIf<ListBox>,  MakeIf<ColorListBox>,
        MakeIf<LinkLabel>,   MakeIf<Label>,        MakeIf<Edit>,     MakeIf<UpDown>,
        MakeIf<PageControl>, MakeIf<TabSheet>,     MakeIf<GroupBox>, MakeIf<Panel>,
        MakeIf<StatusBar>,   MakeIf<Image>,
    };
    std::unique_ptr<WinPeer> peer;
    for (Maker make : makers) {
        if ((peer = make(control, form))) {
            break;
        }
    }
    if (!peer) {
        return nullptr;
    }
    form->UpdateTools(*peer);
    return peer;
}

} // namespace ksr::ui::win32
