// The peer of the image: a picture, an icon or the model's own drawing
// surface, and a click.
#include "ui/Image.h"
#include "ui/win32/Painting.h"
#include "ui/win32/Peers.h"

#include <cstdint>
#include <vector>

namespace ksr::ui::win32 {
namespace {

// Paints from the model on each WM_PAINT and keeps loaded resources between paints. A click is a
// press and a release that both fall on the image.
class ImagePeer : public WinPeer {
public:
    ImagePeer(Image& image, FormWinPeer* form) : WinPeer(image, form), image_(image) {
        CreateChild(BoxClass(), 0, 0, L"");
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        switch (message) {
        case WM_ERASEBKGND:
            // Claims the erasing as done, since Paint fills the whole client area itself; erasing
            // here too would flicker.
            result = 1;
            return true;
        case WM_PAINT: {
            PaintDc dc(hwnd_);
            Paint(dc);
            result = 0;
            return true;
        }
        case WM_LBUTTONDOWN:
        // The second press of a double click arrives as this message, so two quick clicks still
        // count as two.
        case WM_LBUTTONDBLCLK:
            // Without the capture, a release outside the window would go elsewhere and pressed_
            // would stay set.
            SetCapture(hwnd_);
            pressed_ = true;
            result = 0;
            return true;
        case WM_LBUTTONUP: {
            // Copied first, because ReleaseCapture sends WM_CAPTURECHANGED at once and that clears
            // pressed_.
            const bool wasPressed = pressed_;
            pressed_ = false;
            if (GetCapture() == hwnd_) {
                ReleaseCapture();
            }
            RECT client{};
            GetClientRect(hwnd_, &client);
            // Captured coordinates can be negative: 0xFFFB must be read as -5, not 65531, or the
            // test against the client area is made on a wrong point.
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (wasPressed && PtInRect(&client, at)) {
                image_.UserClick();
            }
            result = 0;
            return true;
        }
        // Another window took the capture, so the press is dropped and a later release is no
        // click.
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
        // The next paint loads the picture again for the new DPI.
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
    // The pictures are loaded at the size they are shown at.
    void ReleaseLoaded() {
        loadedIcon_.reset();
        loadedBitmap_.reset();
    }

    void Paint(HDC dc) {
        RECT client{};
        GetClientRect(hwnd_, &client);
        const int width = client.right;
        const int height = client.bottom;
        TColor background = kClBtnFace;
        // The parent's colour shows around and through the picture, so the image looks
        // transparent.
        if (image_.Parent()) {
            background = image_.Parent()->Color();
        }
        FillWith(hwnd_, dc, ToColorRef(background));
        // A drawing surface takes precedence over any picture.
        if (image_.HasSurface()) {
            PaintSurface(dc, width, height);
            return;
        }
        const Picture& picture = image_.Picture();
        const bool stretch = image_.Stretch();
        switch (picture.Type) {
        case Picture::Kind::IconHandle:
            // A size of 0 without DI_DEFAULTSIZE means the icon's own size. The handle stays the
            // model's.
            DrawIconEx(dc, 0, 0, reinterpret_cast<HICON>(picture.Handle), stretch ? width : 0,
                       stretch ? height : 0, 0, nullptr, DI_NORMAL);
            break;
        case Picture::Kind::Icon:
            if (!loadedIcon_) {
                const int w = stretch ? width : MetricForDpi(SM_CXICON, form_->Dpi());
                const int h = stretch ? height : MetricForDpi(SM_CYICON, form_->Dpi());
                loadedIcon_.reset(static_cast<HICON>(LoadImageW(
                    Module(), MAKEINTRESOURCEW(picture.ResourceId), IMAGE_ICON, w, h, 0)));
            }
            // Drawn at the size it was loaded in, so no scaling happens here.
            DrawIconEx(dc, 0, 0, loadedIcon_.get(), 0, 0, 0, nullptr, DI_NORMAL);
            break;
        case Picture::Kind::Bitmap: {
            if (!loadedBitmap_) {
                loadedBitmap_.reset(static_cast<HBITMAP>(LoadImageW(
                    Module(), MAKEINTRESOURCEW(picture.ResourceId), IMAGE_BITMAP, 0, 0, 0)));
            }
            BITMAP info{};
            // A bitmap that cannot be loaded or measured leaves just the background, and a failed
            // load is tried again at the next paint.
            if (!loadedBitmap_ || !GetObjectW(loadedBitmap_.get(), sizeof info, &info)) {
                break;
            }
            MemoryDc memory(dc);
            // Declared after the memory DC, so it goes out of scope first and the selection ends
            // while the DC still exists.
            SelectedObject selected(memory, loadedBitmap_.get());
            SetStretchBltMode(dc, COLORONCOLOR);
            StretchBlt(dc, 0, 0, stretch ? width : Scale(info.bmWidth),
                       stretch ? height : Scale(info.bmHeight), memory, 0, 0, info.bmWidth,
                       info.bmHeight, SRCCOPY);
            break;
        }
        case Picture::Kind::None:
            break;
        }
    }

    // Fills the whole client area with the surface, whatever Stretch says. The surface must hold
    // at least width times height pixels, row by row.
    void PaintSurface(HDC dc, int width, int height) {
        const int w = image_.SurfaceWidth();
        const int h = image_.SurfaceHeight();
        // Widened before the multiplication, so the product is not computed as an int.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
        const auto& surface = image_.Surface();
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const COLORREF c = ToColorRef(surface[i]);
            // COLORREF keeps red in the lowest byte, a 32-bit DIB keeps blue there. Pure red goes
            // from 0x0000FF to 0xFF0000.
            pixels[i] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
        BITMAPINFO header{};
        header.bmiHeader.biSize = sizeof header.bmiHeader;
        header.bmiHeader.biWidth = w;
        // A negative height marks the rows as running from the top down, as in the surface; a
        // positive one would show it upside down.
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
    // Both stay empty until a paint needs them, and ReleaseLoaded empties them again.
    OwnedIcon loadedIcon_;
    GdiObject<HBITMAP> loadedBitmap_;
};

} // namespace

std::unique_ptr<WinPeer> MakePeer(Image& image, FormWinPeer* form) {
    return std::make_unique<ImagePeer>(image, form);
}

} // namespace ksr::ui::win32
