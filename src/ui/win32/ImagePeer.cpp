// The peer of the image: a picture, an icon or the model's own drawing
// surface, and a click.
#include "ui/Image.h"
#include "ui/win32/Painting.h"
#include "ui/win32/Peers.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace ksr::ui::win32 {
namespace {

class ImagePeer : public WinPeer {
public:
    ImagePeer(Image& image, FormWinPeer* form) : WinPeer(image, form), image_(image) {
        CreateChild(ImageClass(), 0, 0, L"");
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
            surface_.reset();
        }
        if (what == Change::Surface) {
            ShowSurfaceNow();
        } else if (what == Change::Picture || what == Change::Style) {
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

    // The picker draws the surface anew at every mouse move of its drag: it
    // goes to the screen at once, with one blit through the window's own
    // DC. Waiting for WM_PAINT instead costs a round of invalidation,
    // message and BeginPaint that under Wine is several times the blit.
    void ShowSurfaceNow() {
        if (!image_.HasSurface()) {
            return;
        }
        CopySurface();
        if (!IsWindowVisible(hwnd_)) {
            return; // WM_PAINT shows it when the window is shown
        }
        RECT client{};
        GetClientRect(hwnd_, &client);
        WindowDc dc(hwnd_);
        BlitSurface(dc, client.right, client.bottom);
    }

    // The model's surface into the bitmap, which is made again when the
    // surface's size has changed.
    void CopySurface() {
        const int w = image_.SurfaceWidth();
        const int h = image_.SurfaceHeight();
        if (!surface_ || surface_->Width != w || surface_->Height != h) {
            surface_.reset();
            auto made = std::make_unique<SurfaceBitmap>();
            BITMAPINFO header{};
            header.bmiHeader.biSize = sizeof header.bmiHeader;
            header.bmiHeader.biWidth = w;
            header.bmiHeader.biHeight = -h; // top-down rows, as the surface has them
            header.bmiHeader.biPlanes = 1;
            header.bmiHeader.biBitCount = 32;
            header.bmiHeader.biCompression = BI_RGB;
            void* bits = nullptr;
            if (made->Dc) {
                made->Bitmap.reset(
                    CreateDIBSection(made->Dc, &header, DIB_RGB_COLORS, &bits, nullptr, 0));
            }
            if (!made->Bitmap || bits == nullptr) {
                return;
            }
            made->Selected.emplace(made->Dc, made->Bitmap.get());
            made->Bits = static_cast<std::uint32_t*>(bits);
            made->Width = w;
            made->Height = h;
            surface_ = std::move(made);
        }
        // The last blit from the bitmap has finished before its bits change.
        GdiFlush();
        const auto& surface = image_.Surface();
        for (std::size_t i = 0; i < surface.size(); ++i) {
            const COLORREF c = ToColorRef(surface[i]);
            surface_->Bits[i] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    }

    // Copied again: the surface may hold system colours, which a change of
    // the system's colours turns into others.
    void PaintSurface(HDC dc, int width, int height) {
        CopySurface();
        BlitSurface(dc, width, height);
    }

    void BlitSurface(HDC dc, int width, int height) {
        if (!surface_) {
            return;
        }
        if (width == surface_->Width && height == surface_->Height) {
            BitBlt(dc, 0, 0, width, height, surface_->Dc, 0, 0, SRCCOPY);
            return;
        }
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, 0, 0, width, height, surface_->Dc, 0, 0, surface_->Width, surface_->Height,
                   SRCCOPY);
    }

    // The drawing surface as a bitmap of its size, selected into a memory
    // DC of its own. Members go in reverse order: the bitmap is deselected
    // before it is deleted, and deleted before its DC.
    struct SurfaceBitmap {
        MemoryDc Dc{nullptr};
        GdiObject<HBITMAP> Bitmap;
        std::optional<SelectedObject> Selected;
        std::uint32_t* Bits = nullptr;
        int Width = 0;
        int Height = 0;
    };

    Image& image_;
    bool pressed_ = false;
    OwnedIcon loadedIcon_;
    GdiObject<HBITMAP> loadedBitmap_;
    std::unique_ptr<SurfaceBitmap> surface_;
};

} // namespace

std::unique_ptr<WinPeer> MakePeer(Image& image, FormWinPeer* form) {
    return std::make_unique<ImagePeer>(image, form);
}

} // namespace ksr::ui::win32
