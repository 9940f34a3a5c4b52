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
