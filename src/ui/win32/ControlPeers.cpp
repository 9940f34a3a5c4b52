/*
 * Shows an image model in a window of its own and chooses the fitting peer for a given control.
 * CreatePeerFor builds a form's peer directly; any other control needs the form's peer and a
 * parent that already has one, so peers must be made from the form downwards. It then tries a
 * table of makers in order, takes the first whose cast succeeds and has the form update its tools
 * for the new peer. The image peer draws from the model at each paint, loads resource pictures
 * when first needed and keeps them until the picture or the DPI changes.
 */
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
            // Claims the erase without drawing, because Paint fills the whole client area itself;
            // filling twice would flicker.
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
        // In a window class that takes double clicks, the second press of a quick pair arrives as
        // this message. Handling it like the first makes two quick clicks count as two.
        case WM_LBUTTONDBLCLK:
            // With the capture, the release arrives here even when the mouse has left the window.
            SetCapture(hwnd_);
            pressed_ = true;
            result = 0;
            return true;
        case WM_LBUTTONUP: {
            // Copied before the capture is released, since ReleaseCapture sends WM_CAPTURECHANGED
            // at once and that clears the flag.
            const bool wasPressed = pressed_;
            pressed_ = false;
            if (GetCapture() == hwnd_) {
                ReleaseCapture();
            }
            RECT client{};
            GetClientRect(hwnd_, &client);
            // The coordinates are signed: a release 5 pixels left of the window comes as 0xFFFB,
            // which must be read as -5 and not as 65531 to fall outside the client area.
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (wasPressed && PtInRect(&client, at)) {
                image_.UserClick();
            }
            result = 0;
            return true;
        }
        case WM_CAPTURECHANGED:
            // Losing the capture to another window cancels the press, so a later release is no
            // click.
            pressed_ = false;
            return false;
        default:
            (void)wParam;
            return false;
        }
    }

    void DpiChanged() override {
        WinPeer::DpiChanged();
        // Resource icons are loaded at a size that can depend on the DPI, so the next paint must
        // load afresh.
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
    // Frees only what Paint has loaded; a handle that came with the picture is never stored in
    // these fields. Setting them to null makes the next paint load again and keeps a second call
    // harmless.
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
            // The parent's colour shows wherever the picture is transparent or does not reach, so
            // the image looks as if it lay directly on its parent.
            background = image_.Parent()->Color();
        }
        FillWith(hwnd_, dc, ToColorRef(background));
        // A surface takes precedence over the picture and is always stretched to the client area,
        // whatever Stretch() says.
        if (image_.HasSurface()) {
            PaintSurface(dc, width, height);
            return;
        }
        const Picture& picture = image_.Picture();
        const bool stretch = image_.Stretch();
        switch (picture.Type) {
        case Picture::Kind::IconHandle:
            // A size of 0 without DI_DEFAULTSIZE means the icon's own size.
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
            // If loading failed, only the background is seen, and the next paint tries again.
            if (!loadedBitmap_ || !GetObjectW(loadedBitmap_, sizeof info, &info)) {
                break;
            }
            HDC memory = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(memory, loadedBitmap_);
            SetStretchBltMode(dc, COLORONCOLOR);
            // Without stretching, the bitmap still grows with the scale: 32 pixels become 48 at
            // 1.5.
            StretchBlt(dc, 0, 0, stretch ? width : Scale(info.bmWidth),
                       stretch ? height : Scale(info.bmHeight), memory, 0, 0, info.bmWidth,
                       info.bmHeight, SRCCOPY);
            // The bitmap must be out of the memory context before that is deleted; ReleaseLoaded
            // could not delete it while it was still selected.
            SelectObject(memory, old);
            DeleteDC(memory);
            break;
        }
        case Picture::Kind::None:
            break;
        }
    }

    // Converts the surface into a 32-bit bitmap at each paint. The surface must hold at least
    // width times height colours, row by row from the top.
    void PaintSurface(HDC dc, int width, int height) {
        const int w = image_.SurfaceWidth();
        const int h = image_.SurfaceHeight();
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
        const auto& surface = image_.Surface();
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const COLORREF c = ToColorRef(surface[i]);
            // A COLORREF has red in its lowest byte, the bitmap wants blue there: pure red
            // 0x000000FF becomes 0x00FF0000.
            pixels[i] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
        BITMAPINFO header{};
        header.bmiHeader.biSize = sizeof header.bmiHeader;
        header.bmiHeader.biWidth = w;
        // A negative height marks the rows as running from top to bottom, in the order of the
        // surface.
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

// Null means that the control is not of this kind. Every instance has the same signature, so they
// fit into one table of function pointers.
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

std::unique_ptr<WinPeer> MakePeer(Image& image, FormWinPeer* form) {
    return std::make_unique<ImagePeer>(image, form);
}

std::unique_ptr<ControlPeer> CreatePeerFor(Control& control) {
    if (auto* form = dynamic_cast<ui::Form*>(&control)) {
        return std::make_unique<FormWinPeer>(*form);
    }
    FormWinPeer* form = FormPeerOf(control);
    // Null here means that the control cannot have a window yet, because the form or the parent
    // has no peer.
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
        // The assignment is meant: the loop ends at the first maker that returns a peer.
        if ((peer = make(control, form))) {
            break;
        }
    }
    if (!peer) {
        return nullptr;
    }
    // Done once the peer is fully built, so that a call to its HintWindows reaches the derived
    // version and finds the windows made by the constructor.
    form->UpdateTools(*peer);
    return peer;
}

} // namespace ksr::ui::win32
