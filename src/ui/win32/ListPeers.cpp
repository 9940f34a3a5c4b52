// Peers of the lists: the drop-down list and the colour drop-down (combo
// boxes), the list, the colour list and the swatch list (list boxes). Both
// window kinds take their rows and selection from the model, measure their
// rows and draw a colour row in the same way; only the messages and a few
// looks differ.
#include "ui/Lists.h"
#include "ui/win32/Painting.h"
#include "ui/win32/Peers.h"

#include <algorithm>
#include <commctrl.h>
#include <functional>
#include <iterator>
#include <utility>

namespace ksr::ui::win32 {
namespace {

// The frame around a colour row's swatch.
const COLORREF kSwatchFrame = RGB(0, 0, 0);

// Posted to a colour drop-down as its list opens: the list scrolls its
// selected row to the top while it opens (Wine and Windows alike), after
// the notification that it is opening, so the rows are placed once it is
// open. Posted messages come before the list's first paint.
constexpr UINT kPlaceOpenedRows = WM_APP + 0x100;

// Styles of the colour kinds: every row drawn by us, all of one height.
constexpr DWORD kColourComboStyle = CBS_OWNERDRAWFIXED;
constexpr DWORD kColourListStyle = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
// A list whose rows wrap: drawn by us, each row as high as its text. It
// keeps its strings for screen readers and test drivers.
constexpr DWORD kWrappingListStyle = LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS;

// The warning mark at the end of a colour list row: a small triangle that
// reads on the window colour and on the selection alike.
const COLORREF kMarkFill = RGB(255, 160, 0);
const COLORREF kMarkEdge = RGB(128, 64, 0);

// Draws the mark at the right of `r`; returns where the text must end.
LONG DrawRowMark(HDC dc, const RECT& r) {
    const int height = r.bottom - r.top;
    const int side = std::max(6, height - 4);
    const int right = r.right - 2;
    const int left = right - side;
    const int top = r.top + (height - side) / 2;
    const POINT corners[] = {{left + side / 2, top}, {right, top + side}, {left, top + side}};
    GdiObject<HBRUSH> fill(CreateSolidBrush(kMarkFill));
    GdiObject<HPEN> edge(CreatePen(PS_SOLID, 1, kMarkEdge));
    SelectedObject selectedFill(dc, fill.get());
    SelectedObject selectedEdge(dc, edge.get());
    Polygon(dc, corners, static_cast<int>(std::size(corners)));
    // The exclamation mark inside: a stroke and a dot.
    const int middle = left + side / 2;
    MoveToEx(dc, middle, top + side / 3, nullptr);
    LineTo(dc, middle, top + side - side / 3);
    SetPixel(dc, middle, top + side - 2, kMarkEdge);
    return left - 2;
}

// One row of the colour list or colour drop-down: a framed swatch, then
// the text, and on a marked row the mark.
void DrawSwatchRow(const DRAWITEMSTRUCT& item, HFONT font, const std::wstring& text, TColor colour,
                   COLORREF background, int gap, bool marked = false) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool inField = (item.itemState & ODS_COMBOBOXEDIT) != 0;
    const COLORREF back = (selected && !disabled) ? GetSysColor(COLOR_HIGHLIGHT) : background;
    GdiObject<HBRUSH> backBrush(CreateSolidBrush(back));
    FillRect(dc, &r, backBrush.get());
    if (item.itemID == static_cast<UINT>(-1)) {
        return;
    }
    const int height = r.bottom - r.top;
    RECT swatch{r.left + 1, r.top + 1, r.left + height - 1, r.bottom - 1};
    GdiObject<HBRUSH> fill(CreateSolidBrush(ToColorRef(colour)));
    FillRect(dc, &swatch, fill.get());
    GdiObject<HBRUSH> frame(
        CreateSolidBrush(disabled ? GetSysColor(COLOR_GRAYTEXT) : kSwatchFrame));
    FrameRect(dc, &swatch, frame.get());
    RECT textRect{swatch.right + gap, r.top, r.right, r.bottom};
    if (marked) {
        textRect.right = DrawRowMark(dc, r);
    }
    {
        SelectedObject selectedFont(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT)
                                  : GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT | DT_END_ELLIPSIS);
    }
    if ((item.itemState & ODS_FOCUS) && !inField) {
        DrawFocusRect(dc, &r);
    }
}

// One row of a swatch list: its cells from the left, each a framed swatch
// and a text cut off with an ellipsis where the cell ends.
void DrawSwatchCells(const DRAWITEMSTRUCT& item, HFONT font, const std::vector<SwatchCell>& cells,
                     const std::function<int(int)>& scale) {
    HDC dc = item.hDC;
    const RECT& r = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    FillRect(dc, &r, GetSysColorBrush(selected && !disabled ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    int fixed = 0;
    int shared = 0;
    for (const SwatchCell& cell : cells) {
        fixed += scale(cell.Width);
        shared += cell.Width == 0 ? 1 : 0;
    }
    const int margin = scale(2);
    const int rest = std::max(0, static_cast<int>(r.right - r.left) - 2 * margin - fixed);
    const int height = r.bottom - r.top;
    SelectedObject selectedFont(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT)
                              : GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    int left = r.left + margin;
    for (const SwatchCell& cell : cells) {
        const int width = cell.Width != 0 ? scale(cell.Width) : rest / std::max(1, shared);
        // A text keeps clear of the cell before it.
        int textLeft = left == r.left + margin ? left : left + scale(3);
        if (cell.Swatch != kNoColour) {
            // Square where the cell has the room, else as wide as it is,
            // with a pixel between neighbours.
            const int side = std::min(height - 2, width - 1);
            RECT swatch{left, r.top + 1, left + side, r.bottom - 1};
            GdiObject<HBRUSH> fill(CreateSolidBrush(ToColorRef(cell.Swatch)));
            FillRect(dc, &swatch, fill.get());
            GdiObject<HBRUSH> frame(
                CreateSolidBrush(disabled ? GetSysColor(COLOR_GRAYTEXT) : kSwatchFrame));
            FrameRect(dc, &swatch, frame.get());
            textLeft = swatch.right + scale(3);
        }
        if (!cell.Text.empty()) {
            const std::wstring text = Wide(cell.Text);
            RECT textRect{textLeft, r.top, left + width - margin, r.bottom};
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT | DT_END_ELLIPSIS);
        }
        left += width;
    }
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(dc, &r);
    }
}

// The messages by which a combo box or a list box takes its rows and tells
// its selection.
struct RowMessages {
    UINT Reset;
    UINT Add;
    UINT Insert;
    UINT Delete;
    UINT SetSelection;
    UINT GetSelection;
};
constexpr RowMessages kComboRows{CB_RESETCONTENT, CB_ADDSTRING, CB_INSERTSTRING,
                                 CB_DELETESTRING, CB_SETCURSEL, CB_GETCURSEL};
constexpr RowMessages kListRows{LB_RESETCONTENT, LB_ADDSTRING, LB_INSERTSTRING,
                                LB_DELETESTRING, LB_SETCURSEL, LB_GETCURSEL};

// The colour of a row; only the colour kinds have one, and they alone are
// owner-drawn.
using RowColours = std::function<TColor(int row)>;
// Whether a row carries the warning mark; only the colour list has marks.
using RowMarks = std::function<bool(int row)>;

template <class ColourList> RowColours ColoursOf(ColourList& list) {
    return [&list](int row) { return list.ItemColor(row); };
}

// What the drop-down lists and the lists share: their rows and selection
// mirrored from the model, and the row height and drawing of the colour
// kinds.
class RowsPeer : public WinPeer {
public:
    bool OnReflect(UINT message, WPARAM, LPARAM lParam, LRESULT& result) override {
        switch (message) {
        case WM_MEASUREITEM:
            // The model's row height.
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
                static_cast<UINT>(Scale(rows_.ItemHeight()));
            result = TRUE;
            return true;
        case WM_DRAWITEM:
            DrawRow(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            result = TRUE;
            return true;
        default:
            return false;
        }
    }

protected:
    RowsPeer(ItemsControl& list, FormWinPeer* form, const RowMessages& messages, RowColours colours,
             RowMarks marks = {})
        : WinPeer(list, form), rows_(list), messages_(messages), colours_(std::move(colours)),
          marks_(std::move(marks)) {}

    bool OwnerDrawn() const { return static_cast<bool>(colours_); }

    // Mirrors a change of the model's rows or selection; false for any
    // other change.
    bool MirrorRows(Change what, int index) {
        switch (what) {
        case Change::ItemsReset:
            Refill();
            return true;
        case Change::ItemInserted:
            InsertRow(index);
            return true;
        case Change::ItemChanged:
            ChangeRow(index);
            return true;
        case Change::ItemIndex:
            SelectFromModel();
            return true;
        default:
            return false;
        }
    }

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

    // A row's text or colour changed.
    virtual void ChangeRow(int index) {
        ReplaceRow(index);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

    void ReplaceRow(int index) {
        SendMessageW(hwnd_, messages_.Delete, static_cast<WPARAM>(index), 0);
        InsertRow(index);
    }

    // The row the control shows selected; -1 for none or for a row the
    // model does not have.
    int SelectedRow() const {
        const int selected = static_cast<int>(SendMessageW(hwnd_, messages_.GetSelection, 0, 0));
        return selected >= 0 && selected < rows_.Count() ? selected : -1;
    }

    // Behind a row that is not selected.
    virtual COLORREF RowBackground() const = 0;

    // A row of a colour kind: its swatch and its text, both from the model.
    virtual void DrawRow(const DRAWITEMSTRUCT& item) {
        if (!OwnerDrawn()) {
            return;
        }
        const int row = static_cast<int>(item.itemID);
        if (row >= 0 && row < rows_.Count()) {
            DrawSwatchRow(item, CurrentFont(), Wide(rows_.ItemText(row)), colours_(row),
                          RowBackground(), Scale(4), marks_ && marks_(row));
        } else {
            DrawSwatchRow(item, CurrentFont(), L"", 0, RowBackground(), 0);
        }
    }

    ItemsControl& rows_;

private:
    void InsertRow(int index) {
        SendMessageW(hwnd_, messages_.Insert, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(Wide(rows_.ItemText(index)).c_str()));
        SelectFromModel();
    }

    void SelectFromModel() {
        SendMessageW(hwnd_, messages_.SetSelection, static_cast<WPARAM>(rows_.ItemIndex()), 0);
    }

    const RowMessages& messages_;
    RowColours colours_;
    RowMarks marks_;
};

// Drop-down lists: the plain one and the owner-drawn colour drop-down.
class ComboPeer : public RowsPeer {
public:
    static constexpr int kDroppedRows = 8;

    ComboPeer(ItemsControl& list, FormWinPeer* form, RowColours colours,
              std::function<void(int row)> userSelect)
        : RowsPeer(list, form, kComboRows, std::move(colours)), userSelect_(std::move(userSelect)) {
        const DWORD draw = OwnerDrawn() ? kColourComboStyle : 0;
        CreateChild(L"COMBOBOX",
                    WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS | draw,
                    0, L"");
        SendMessageW(hwnd_, CB_SETMINVISIBLE, kDroppedRows, 0);
        ApplyHeights();
        Refill();
    }

    // The colour drop-down draws every row, its field's too, with the form's
    // font; telling the window the font would only make it lay itself out
    // again, a layout every start would pay for and nobody would see.
    bool TakesFont() const override { return !OwnerDrawn(); }

    RECT PlacedRect() const override {
        // The window's height includes the dropped list.
        RECT r = WinPeer::PlacedRect();
        r.bottom += Scale(rows_.ItemHeight()) * kDroppedRows + 2;
        return r;
    }

    bool OnReflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
            if (const int row = SelectedRow(); row >= 0) {
                userSelect_(row);
            }
            result = 0;
            return true;
        }
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN && OwnerDrawn()) {
            PostMessageW(hwnd_, kPlaceOpenedRows, 0, 0);
            result = 0;
            return true;
        }
        return RowsPeer::OnReflect(message, wParam, lParam, result);
    }

    bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        if (message != kPlaceOpenedRows) {
            return false;
        }
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (SendMessageW(hwnd_, CB_GETDROPPEDSTATE, 0, 0) && GetComboBoxInfo(hwnd_, &info) &&
            info.hwndList) {
            RECT shown{};
            GetClientRect(info.hwndList, &shown);
            const int rowHeight = std::max(1, Scale(rows_.ItemHeight()));
            const int top = ColorBox::OpenedTopRow(rows_.ItemIndex(), rows_.Count(),
                                                   static_cast<int>(shown.bottom) / rowHeight);
            SendMessageW(info.hwndList, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
        }
        result = 0;
        return true;
    }

    void DpiChanged() override {
        WinPeer::DpiChanged();
        ApplyHeights();
        Layout();
    }

protected:
    COLORREF RowBackground() const override { return ToColorRef(control_.Color()); }

    void OnChanged(Change what, int index) override {
        if (MirrorRows(what, index)) {
            return;
        }
        switch (what) {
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
        if (!OwnerDrawn()) {
            return;
        }
        // Each setting lays the control out again; the heights measured at
        // its creation are usually the ones wanted already.
        const LRESULT height = Scale(rows_.ItemHeight());
        for (const WPARAM part : {static_cast<WPARAM>(-1), WPARAM{0}}) {
            if (SendMessageW(hwnd_, CB_GETITEMHEIGHT, part, 0) != height) {
                SendMessageW(hwnd_, CB_SETITEMHEIGHT, part, height);
            }
        }
    }

    std::function<void(int row)> userSelect_;
};

// Lists: the plain one with attached texts, which may wrap its rows, and the
// owner-drawn colour list.
class ListPeer : public RowsPeer {
public:
    ListPeer(ClickList& list, FormWinPeer* form, RowColours colours, bool wraps = false,
             RowMarks marks = {})
        : RowsPeer(list, form, kListRows, std::move(colours), std::move(marks)), list_(list),
          wraps_(wraps) {
        const DWORD draw = OwnerDrawn() ? kColourListStyle : wraps_ ? kWrappingListStyle : 0;
        CreateChild(L"LISTBOX",
                    WS_TABSTOP | WS_GROUP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | draw,
                    WS_EX_CLIENTEDGE, L"");
        if (!wraps_) {
            ApplyHeight();
        }
        Refill();
    }

    bool OnReflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (wraps_ && message == WM_MEASUREITEM) {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            item->itemHeight = static_cast<UINT>(WrappedHeight(static_cast<int>(item->itemID)));
            result = TRUE;
            return true;
        }
        if (wraps_ && message == WM_DRAWITEM) {
            DrawWrappedRow(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            result = TRUE;
            return true;
        }
        if (message == WM_COMMAND) {
            const int code = HIWORD(wParam);
            if (code != LBN_SELCHANGE && code != LBN_DBLCLK) {
                return false;
            }
            if (const int row = SelectedRow(); row >= 0) {
                if (code == LBN_SELCHANGE) {
                    list_.UserSelect(row);
                } else {
                    list_.UserDoubleClick(row);
                }
            }
            result = 0;
            return true;
        }
        return RowsPeer::OnReflect(message, wParam, lParam, result);
    }

    void DpiChanged() override {
        WinPeer::DpiChanged();
        ApplyHeight();
    }

protected:
    COLORREF RowBackground() const override { return GetSysColor(COLOR_WINDOW); }

    void OnChanged(Change what, int index) override {
        if (!MirrorRows(what, index) && what == Change::Style) {
            ApplyHeight();
        }
    }

    // The list must not scroll when a row changes.
    void ChangeRow(int index) override {
        SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
        const int top = static_cast<int>(SendMessageW(hwnd_, LB_GETTOPINDEX, 0, 0));
        ReplaceRow(index);
        SendMessageW(hwnd_, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

private:
    void ApplyHeight() {
        if (wraps_) {
            // Each row's height comes with the row; new widths of text need
            // them measured again.
            Refill();
            return;
        }
        SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, Scale(list_.ItemHeight()));
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

    // Where a wrapped row's text goes: inside the row, and clear of the
    // scroll bar whether it shows yet or not (rows are measured as they
    // come, before the list knows it needs one).
    RECT WrapArea() const {
        RECT r{};
        GetClientRect(hwnd_, &r);
        if ((GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VSCROLL) == 0) {
            r.right -= MetricForDpi(SM_CXVSCROLL, form_->Dpi());
        }
        InflateRect(&r, -Scale(2), 0);
        return r;
    }

    static constexpr UINT kWrapFlags = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_LEFT;
    int RowPadding() const { return Scale(1); }

    int WrappedHeight(int row) const {
        if (row < 0 || row >= rows_.Count()) {
            return Scale(list_.ItemHeight());
        }
        const std::wstring text = Wide(rows_.ItemText(row));
        RECT need = WrapArea();
        need.bottom = need.top;
        WindowDc dc(hwnd_);
        SelectedObject font(dc, CurrentFont());
        DrawTextW(dc, text.empty() ? L" " : text.c_str(),
                  text.empty() ? 1 : static_cast<int>(text.size()), &need,
                  kWrapFlags | DT_CALCRECT);
        // A little room between rows that run over several lines; the list
        // box keeps a row's height in a byte.
        return std::clamp(static_cast<int>(need.bottom - need.top) + 2 * RowPadding(),
                          Scale(list_.ItemHeight()), 255);
    }

    void DrawWrappedRow(const DRAWITEMSTRUCT& item) {
        HDC dc = item.hDC;
        const bool selected = (item.itemState & ODS_SELECTED) != 0;
        FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        const int row = static_cast<int>(item.itemID);
        if (row >= 0 && row < rows_.Count()) {
            const std::wstring text = Wide(rows_.ItemText(row));
            RECT r = item.rcItem;
            const RECT area = WrapArea();
            r.left = area.left;
            r.right = area.right;
            r.top += RowPadding();
            SelectedObject font(dc, CurrentFont());
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, kWrapFlags);
        }
        if ((item.itemState & ODS_FOCUS) != 0) {
            DrawFocusRect(dc, &item.rcItem);
        }
    }

    ClickList& list_;
    bool wraps_;
};

// The swatch list: owner-drawn rows of one height, drawn from their cells.
class SwatchListPeer : public ListPeer {
public:
    SwatchListPeer(SwatchListBox& list, FormWinPeer* form)
        : ListPeer(list, form, [](int) { return TColor{0}; }), swatches_(list) {}

protected:
    void DrawRow(const DRAWITEMSTRUCT& item) override {
        const int row = static_cast<int>(item.itemID);
        static const std::vector<SwatchCell> kNone;
        DrawSwatchCells(item, CurrentFont(),
                        row >= 0 && row < swatches_.Count() ? swatches_.Cells(row) : kNone,
                        [this](int value) { return Scale(value); });
    }

private:
    SwatchListBox& swatches_;
};

} // namespace

std::unique_ptr<WinPeer> MakePeer(ComboBox& list, FormWinPeer* form) {
    return std::make_unique<ComboPeer>(list, form, RowColours{},
                                       [&list](int row) { list.UserSelect(row); });
}

std::unique_ptr<WinPeer> MakePeer(ColorBox& list, FormWinPeer* form) {
    return std::make_unique<ComboPeer>(list, form, ColoursOf(list),
                                       [&list](int row) { list.UserSelect(row); });
}

std::unique_ptr<WinPeer> MakePeer(ListBox& list, FormWinPeer* form) {
    return std::make_unique<ListPeer>(list, form, RowColours{}, list.WordWrap());
}

std::unique_ptr<WinPeer> MakePeer(ColorListBox& list, FormWinPeer* form) {
    // Swatches as the list's view shows them.
    return std::make_unique<ListPeer>(
        list, form, [&list](int row) { return list.ShownColor(row); }, false,
        [&list](int row) { return list.ItemMarked(row); });
}

std::unique_ptr<WinPeer> MakePeer(SwatchListBox& list, FormWinPeer* form) {
    return std::make_unique<SwatchListPeer>(list, form);
}

} // namespace ksr::ui::win32
