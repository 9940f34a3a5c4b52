// Peers of the colour work's kinds: the loupe, a popup window of its own
// that follows the pointer, and the strip of swatches.
#include "base/Integers.h"
#include "ui/Loupe.h"
#include "ui/Swatches.h"
#include "ui/win32/Painting.h"
#include "ui/win32/Peers.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace ksr::ui::win32 {
namespace {

// Draws the loupe and the swatch strip, each into an off-screen bitmap that is then copied to its
// window in one step. Model changes arrive through OnChanged, which moves or invalidates the
// window, and WM_PAINT then reads the model afresh. Input goes the other way: the strip turns
// clicks and keys into UserClickCell, while the loupe takes no input at all. The loupe repaints at
// once on a change, the strip when its paint message comes.
constexpr COLORREF kLoupeFrame = RGB(64, 64, 64);
constexpr COLORREF kLoupeGrid = RGB(128, 128, 128);
constexpr COLORREF kLoupeBand = RGB(255, 255, 255);
constexpr COLORREF kLoupeText = RGB(0, 0, 0);
constexpr COLORREF kSwatchFrame = RGB(96, 96, 96);

// An opaque text call with no text fills the rectangle with the background colour, so there is no
// brush to create and free. The colour stays set in the DC afterwards.
void FillRectWith(HDC dc, const RECT& r, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void FrameWith(HDC dc, RECT r, int width, COLORREF colour) {
    for (int i = 0; i < width; ++i) {
        FillRectWith(dc, {r.left, r.top, r.right, r.top + 1}, colour);
        FillRectWith(dc, {r.left, r.bottom - 1, r.right, r.bottom}, colour);
        FillRectWith(dc, {r.left, r.top, r.left + 1, r.bottom}, colour);
        FillRectWith(dc, {r.right - 1, r.top, r.right, r.bottom}, colour);
        InflateRect(&r, -1, -1);
    }
}

class LoupePeer : public WinPeer {
public:
    LoupePeer(Loupe& loupe, FormWinPeer* form) : WinPeer(loupe, form), loupe_(loupe) {
        // Owned by the form, so it goes with it; above every window, never
        // active, and the mouse goes through it to what lies below.
        HWND window = CreateWindowExW(
            WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, BoxClass(),
            L"", WS_POPUP, 0, 0, 0, 0, form->Window(), nullptr, GetModuleHandleW(nullptr), nullptr);
        Adopt(window);
    }

    // Placed by its view, in screen pixels, not by a design place.
    void Layout() override {}
    // Nothing to redo: Paint picks the font by the view's own Dpi each time.
    void DpiChanged() override {}
    bool TakesFont() const override { return false; }

    bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        switch (message) {
        // Reported as erased without painting, since Paint covers the whole client area; an erase
        // before it would flicker.
        case WM_ERASEBKGND:
            result = 1;
            return true;
        case WM_PAINT: {
            PaintDc dc(hwnd_);
            Paint(dc);
            result = 0;
            return true;
        }
        case WM_NCHITTEST:
            result = HTTRANSPARENT;
            return true;
        case WM_MOUSEACTIVATE:
            result = MA_NOACTIVATE;
            return true;
        case WM_DPICHANGED:
            // Its view says its size at the monitor it is on.
            result = 0;
            return true;
        default:
            return false;
        }
    }

protected:
    bool ShouldShow() const override { return loupe_.Visible() && loupe_.Showing(); }

    void OnChanged(Change what, int) override {
        if (what != Change::Surface) {
            return;
        }
        // Hiding comes before the place is read, so a loupe that is not showing is neither moved
        // nor painted.
        if (!ShouldShow()) {
            ShowWindow(hwnd_, SW_HIDE);
            return;
        }
        const Bounds& place = loupe_.View().Place;
        // The window is created with no size; this one call gives it place, size and topmost rank
        // and shows it, without taking the activation from the form.
        SetWindowPos(hwnd_, HWND_TOPMOST, place.Left, place.Top, place.Width, place.Height,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // Drawn now, not when the queue comes to it: it follows the pointer.
        InvalidateRect(hwnd_, nullptr, FALSE);
        UpdateWindow(hwnd_);
    }

private:
    // Keeps one font per DPI for the peer's whole life, so a returned handle stays valid while the
    // loupe moves between monitors. The first request for a DPI makes an empty map entry, which is
    // filled here. The negative height asks for character height: -11 at kDesignDpi, -22 at twice
    // that.
    HFONT FontAt(int dpi) {
        GdiObject<HFONT>& font = fonts_[dpi];
        if (!font) {
            LOGFONTW face{};
            face.lfHeight = -MulDiv(11, dpi, kDesignDpi);
            face.lfWeight = FW_NORMAL;
            face.lfCharSet = DEFAULT_CHARSET;
            lstrcpynW(face.lfFaceName, L"Tahoma", LF_FACESIZE);
            font.reset(CreateFontIndirectW(&face));
        }
        return font.get();
    }

    // From the top: the border, the magnified square, the text band, the border again. With Size
    // 9, Cell 8 and Border 1 the square is 72 pixels wide, covers 1 to 72 both ways, and the band
    // starts at 73.
    void Paint(HDC target) {
        const LoupeView& view = loupe_.View();
        RECT client{};
        GetClientRect(hwnd_, &client);
        // Drawn off the screen first: a half drawn loupe never shows.
        MemoryDc dc(target);
        GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(target, client.right, client.bottom));
        // Declared after the bitmap and so destroyed before it; GDI does not delete a bitmap that
        // is still selected into a DC.
        SelectedObject selected(dc, bitmap.get());
        FillRectWith(dc, client, kLoupeBand);
        const int across = view.Size * view.Cell;
        const int b = view.Border;
        // StretchDIBits reads Size times Size pixels, so a buffer of any other length is not
        // drawn. The band, text and frame still are.
        if (view.Size > 0 &&
            view.Pixels.size() == static_cast<std::size_t>(view.Size) * view.Size) {
            std::vector<std::uint32_t> pixels(view.Pixels.size());
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const COLORREF c = ToColorRef(view.Pixels[i]);
                // COLORREF keeps red in the low byte, a 32-bit DIB keeps blue there. 0x00336699
                // therefore becomes 0x00996633.
                pixels[i] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
            BITMAPINFO header{};
            header.bmiHeader.biSize = sizeof header.bmiHeader;
            header.bmiHeader.biWidth = view.Size;
            // A negative height means the rows run from the top down, so the first pixel lands at
            // the top left.
            header.bmiHeader.biHeight = -view.Size;
            header.bmiHeader.biPlanes = 1;
            header.bmiHeader.biBitCount = 32;
            header.bmiHeader.biCompression = BI_RGB;
            // Enlarges by repeating pixels without blending, so each source pixel stays a block of
            // one colour.
            SetStretchBltMode(dc, COLORONCOLOR);
            StretchDIBits(dc, b, b, across, across, 0, 0, view.Size, view.Size, pixels.data(),
                          &header, DIB_RGB_COLORS, SRCCOPY);
            if (view.Grid) {
                // Inner lines only: from 1 to Size - 1, each on the first pixel row or column of
                // its cell.
                for (int i = 1; i < view.Size; ++i) {
                    const int at = b + i * view.Cell;
                    FillRectWith(dc, {at, b, at + 1, b + across}, kLoupeGrid);
                    FillRectWith(dc, {b, at, b + across, at + 1}, kLoupeGrid);
                }
            }
            // The pointer's pixel: a black ring round it and a white one
            // round that, seen on any colour.
            const int middle = b + (view.Size / 2) * view.Cell;
            const int ring = std::max(1, b);
            // Grown by the ring's width so that the ring lies round the cell, not over it. With
            // Border 1, Cell 8 and middle 33 the box runs from 32 to 42, and the black ring covers
            // 32 and 41.
            RECT centre{middle - ring, middle - ring, middle + view.Cell + ring,
                        middle + view.Cell + ring};
            FrameWith(dc, centre, ring, RGB(0, 0, 0));
            InflateRect(&centre, ring, ring);
            FrameWith(dc, centre, ring, RGB(255, 255, 255));
        }
        RECT band{b, b + across, client.right - b, client.bottom - b};
        SelectedObject font(dc, FontAt(view.Dpi));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kLoupeText);
        const std::wstring text = Wide(view.Text);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &band,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // Drawn last, so the frame lies over whatever reached into the border.
        FrameWith(dc, client, b, kLoupeFrame);
        BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    }

    Loupe& loupe_;
    std::map<int, GdiObject<HFONT>> fonts_;
};

class SwatchStripPeer : public WinPeer {
public:
    SwatchStripPeer(SwatchStrip& strip, FormWinPeer* form) : WinPeer(strip, form), strip_(strip) {
        CreateChild(BoxClass(), WS_TABSTOP, 0, L"");
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        switch (message) {
        case WM_ERASEBKGND:
            result = 1;
            return true;
        case WM_PAINT: {
            PaintDc dc(hwnd_);
            Paint(dc);
            result = 0;
            return true;
        }
        // Without this, dialog navigation would take the arrow keys to move the focus, and the
        // strip would not see them.
        case WM_GETDLGCODE:
            result = DLGC_WANTARROWS;
            return true;
        // The focus rectangle is drawn only while the window has the focus, so both changes need a
        // repaint.
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(hwnd_, nullptr, FALSE);
            return false;
        case WM_LBUTTONDOWN: {
            SetFocus(hwnd_);
            const int index = CellAtPixel(static_cast<short>(LOWORD(lParam)));
            if (index != -1) {
                focus_ = index;
                InvalidateRect(hwnd_, nullptr, FALSE);
                strip_.UserClickCell(index);
            }
            result = 0;
            return true;
        }
        case WM_KEYDOWN:
            if (wParam == VK_LEFT || wParam == VK_RIGHT) {
                const int step = wParam == VK_LEFT ? -1 : 1;
                // The focus stops at either end. The outer max comes last so that an empty strip
                // gives 0, not -1.
                focus_ = std::max(0, std::min(strip_.Count() - 1, focus_ + step));
                InvalidateRect(hwnd_, nullptr, FALSE);
                result = 0;
                return true;
            }
            if (wParam == VK_SPACE) {
                strip_.UserClickCell(focus_);
                result = 0;
                return true;
            }
            return false;
        default:
            return false;
        }
    }

protected:
    void OnChanged(Change what, int) override {
        if (what == Change::ItemsReset) {
            // The new list may be shorter: going from 8 cells to 3 moves focus 7 to 2.
            focus_ = std::max(0, std::min(strip_.Count() - 1, focus_));
            InvalidateRect(hwnd_, nullptr, FALSE);
        }
    }

private:
    int Side() const {
        RECT client{};
        GetClientRect(hwnd_, &client);
        return client.bottom;
    }

    // Cells are as wide as the strip is high: at height 20, x = 45 falls in cell 2. The gap pixel
    // counts with the cell on its left. The test of side also keeps the division from zero.
    int CellAtPixel(int x) const {
        const int side = Side();
        if (side <= 0 || x < 0) {
            return -1;
        }
        const int index = x / side;
        return index < strip_.Count() ? index : -1;
    }

    void Paint(HDC target) {
        RECT client{};
        GetClientRect(hwnd_, &client);
        MemoryDc dc(target);
        GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(target, client.right, client.bottom));
        SelectedObject selected(dc, bitmap.get());
        const TColor background = strip_.Parent() ? strip_.Parent()->Color() : kClBtnFace;
        FillRectWith(dc, client, ToColorRef(background));
        const int side = client.bottom;
        for (int i = 0; i < strip_.Count(); ++i) {
            // A pixel of the background between neighbours.
            RECT cell{i * side, 0, (i + 1) * side - 1, side};
            FrameWith(dc, cell, 1, kSwatchFrame);
            InflateRect(&cell, -1, -1);
            FillRectWith(dc, cell, ToColorRef(strip_.CellColor(i)));
        }
        // With no cells focus_ is 0, and the comparison keeps a rectangle from being drawn.
        if (GetFocus() == hwnd_ && focus_ < strip_.Count()) {
            RECT cell{focus_ * side, 0, (focus_ + 1) * side - 1, side};
            InflateRect(&cell, -2, -2);
            DrawFocusRect(dc, &cell);
        }
        BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    }

    SwatchStrip& strip_;
    int focus_ = 0;
};

} // namespace

std::unique_ptr<WinPeer> MakePeer(Loupe& loupe, FormWinPeer* form) {
    return std::make_unique<LoupePeer>(loupe, form);
}

std::unique_ptr<WinPeer> MakePeer(SwatchStrip& strip, FormWinPeer* form) {
    return std::make_unique<SwatchStripPeer>(strip, form);
}

} // namespace ksr::ui::win32
