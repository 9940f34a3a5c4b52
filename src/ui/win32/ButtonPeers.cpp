// Peers of the buttons: push button, check box and the picture-only bitmap
// button. (The radio group is a box of buttons: ContainerPeers.cpp.)
#include "ui/Buttons.h"
#include "ui/win32/Painting.h"
#include "ui/win32/Peers.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <uxtheme.h>
#include <vssym32.h>

namespace ksr::ui::win32 {
namespace {

// A button's click notification reaches the model as the user's click.
template <class Clickable>
bool ReflectClick(UINT message, WPARAM wParam, Clickable& model, LRESULT& result) {
    // A button sends WM_COMMAND to its parent, so it gets here through OnReflect. The high word of
    // wParam holds the notification code; codes other than BN_CLICKED are left unhandled.
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) {
        return false;
    }
    model.UserClick();
    // After the click only the caller's result is written. The model isn't touched again, since a
    // click handler may have destroyed the control.
    result = 0;
    return true;
}

class ButtonPeer : public WinPeer {
public:
    // KindStyle() reads button_, so the window can be created only in the body, once the reference
    // is bound.
    ButtonPeer(Button& button, FormWinPeer* form) : WinPeer(button, form), button_(button) {
        CreateChild(L"BUTTON", WS_TABSTOP | WS_GROUP | KindStyle(), 0, Wide(button.Caption()));
    }

    bool OnReflect(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        return ReflectClick(message, wParam, button_, result);
    }

protected:
    void OnChanged(Change what, int) override {
        if (what == Change::Caption) {
            SetWindowTextW(hwnd_, Wide(button_.Caption()).c_str());
        } else if (what == Change::Style) {
            // BM_SETSTYLE swaps the button type of the existing window, so a change of Default()
            // needs no new window; TRUE asks for a redraw.
            SendMessageW(hwnd_, BM_SETSTYLE, KindStyle(), TRUE);
        }
    }

private:
    DWORD KindStyle() const { return button_.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }
    Button& button_;
};

class CheckBoxPeer : public WinPeer {
public:
    CheckBoxPeer(CheckBox& box, FormWinPeer* form) : WinPeer(box, form), box_(box) {
        // BS_CHECKBOX, unlike BS_AUTOCHECKBOX, doesn't toggle itself on a click. The model
        // decides, and the mark changes only through the BM_SETCHECK messages sent here and in
        // OnChanged.
        CreateChild(L"BUTTON", WS_TABSTOP | WS_GROUP | BS_CHECKBOX, 0, Wide(box.Caption()));
        SendMessageW(hwnd_, BM_SETCHECK, box_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    bool OnReflect(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        return ReflectClick(message, wParam, box_, result);
    }

protected:
    void OnChanged(Change what, int) override {
        if (what == Change::Caption) {
            SetWindowTextW(hwnd_, Wide(box_.Caption()).c_str());
        } else if (what == Change::Checked) {
            SendMessageW(hwnd_, BM_SETCHECK, box_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }

private:
    CheckBox& box_;
};

// A button's picture at the form's scale, drawn with its corner colour
// transparent.
struct ScaledPicture {
    // Stays empty when there is no picture or its resource can't be loaded; DrawPicture then draws
    // nothing.
    GdiObject<HBITMAP> Bitmap;
    COLORREF Transparent = 0;
    int Width = 0;
    int Height = 0;
};

// Greys a picture for a disabled button that has no picture of its own;
// the transparent colour stays as it is and no other pixel takes it.
void Fade(std::uint32_t* pixel, int count, COLORREF transparent) {
    // A COLORREF is 0x00BBGGRR but a 32-bit DIB pixel is 0x00RRGGBB, so red and blue change
    // places: pure red, 0x0000FF as a COLORREF, becomes the key 0xFF0000.
    const std::uint32_t key =
        (GetRValue(transparent) << 16) | (GetGValue(transparent) << 8) | GetBValue(transparent);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const int faceLevel = (GetRValue(face) + GetGValue(face) + GetBValue(face)) / 3;
    for (int i = 0; i < count; ++i) {
        // The top byte of a 32-bit BI_RGB pixel carries no colour and must not disturb the
        // comparison with the key.
        const std::uint32_t p = pixel[i] & 0xFFFFFF;
        if (p == key) {
            continue;
        }
        const int r = (p >> 16) & 0xFF;
        const int g = (p >> 8) & 0xFF;
        const int b = p & 0xFF;
        // Luminance, then halfway to the face: a faded grey picture.
        const int level = (r * 30 + g * 59 + b * 11) / 100;
        // With a face level of 240, black becomes (0 + 240) / 2 = 120, or 0x787878, and white
        // becomes 247. The cap matters only when pixel and face are both white, and keeps the
        // result just below pure white.
        int v = (level + faceLevel) / 2;
        v = std::min(v, 0xFE);
        const std::uint32_t out = (static_cast<std::uint32_t>(v) << 16) |
                                  (static_cast<std::uint32_t>(v) << 8) |
                                  static_cast<std::uint32_t>(v);
        // A grey that happens to equal the key would turn into a hole when drawn. Flipping the
        // lowest blue bit avoids this without a visible difference: 0x787878 becomes 0x787879.
        pixel[i] = out == key ? out ^ 1u : out;
    }
}

// Builds a picture at the current scale, optionally greyed for a disabled
// button without a picture of its own; the corner pixel is transparent.
ScaledPicture MakeScaledPicture(int resourceId, int scalePercent, bool grey) {
    ScaledPicture result;
    // Size 0, 0 without LR_DEFAULTSIZE loads the resource at its own size, and LR_CREATEDIBSECTION
    // keeps its colours from being converted to those of the display.
    GdiObject<HBITMAP> source(static_cast<HBITMAP>(LoadImageW(
        Module(), MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!source) {
        return result;
    }
    BITMAP info{};
    GetObjectW(source.get(), sizeof info, &info);
    // MulDiv rounds to the nearest pixel: 16 at 150 percent gives 24, and 15 at 125 percent gives
    // 19.
    result.Width = MulDiv(info.bmWidth, scalePercent, 100);
    result.Height = MulDiv(info.bmHeight, scalePercent, 100);
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = result.Width;
    header.bmiHeader.biHeight = -result.Height;
    header.bmiHeader.biPlanes = 1;
    // At 32 bits the rows have no padding, so Fade can walk the pixels as one array of Width *
    // Height values.
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    WindowDc screen(nullptr);
    result.Bitmap.reset(CreateDIBSection(screen, &header, DIB_RGB_COLORS, &bits, nullptr, 0));
    MemoryDc from(screen);
    MemoryDc to(screen);
    SelectedObject fromPicture(from, source.get());
    SelectedObject toPicture(to, result.Bitmap.get());
    // GetPixel counts rows from the top, so this is the bottom left corner. It is read from the
    // unscaled source.
    result.Transparent = GetPixel(from, 0, info.bmHeight - 1);
    // COLORONCOLOR drops or repeats pixels without mixing them. A blending mode would mix the
    // transparent colour into the picture's edges, and those pixels would no longer match it and
    // would show as a fringe.
    SetStretchBltMode(to, COLORONCOLOR);
    StretchBlt(to, 0, 0, result.Width, result.Height, from, 0, 0, info.bmWidth, info.bmHeight,
               SRCCOPY);
    // GDI may batch drawing calls, so the stretch has to be finished before the pixels are
    // accessed through bits.
    GdiFlush();
    if (grey && bits) {
        Fade(static_cast<std::uint32_t*>(bits), result.Width * result.Height, result.Transparent);
    }
    return result;
}

void DrawPicture(HDC dc, const ScaledPicture& picture, int x, int y) {
    if (!picture.Bitmap) {
        return;
    }
    MemoryDc memory(dc);
    SelectedObject selected(memory, picture.Bitmap.get());
    // gdi32's own: TransparentBlt would load msimg32 with the program.
    GdiTransparentBlt(dc, x, y, picture.Width, picture.Height, memory, 0, 0, picture.Width,
                      picture.Height, picture.Transparent);
}

class BitmapButtonPeer : public WinPeer {
public:
    BitmapButtonPeer(BitmapButton& button, FormWinPeer* form)
        : WinPeer(button, form), button_(button) {
        // The picture is all the user sees; the window text names the
        // button (by its hint, or the name given) for screen readers and
        // test drivers.
        CreateChild(L"BUTTON", WS_TABSTOP | WS_GROUP | BS_OWNERDRAW, 0,
                    Wide(button.AccessibleName()));
        LoadPictures();
    }

    bool OnReflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (ReflectClick(message, wParam, button_, result)) {
            return true;
        }
        if (message == WM_DRAWITEM) {
            Draw(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            result = TRUE;
            return true;
        }
        return false;
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        MouseButton which = MouseButton::Left;
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: {
            which = ButtonOf(message);
            // The button's own handling first: it takes the capture for the
            // left button and shows itself pressed.
            result = CallPrevious(message, wParam, lParam);
            if (which != MouseButton::Left) {
                SetCapture(hwnd_);
            }
            button_.UserMouseDown(EventAt(which));
            return true;
        }
        case WM_MOUSEMOVE:
            result = CallPrevious(message, wParam, lParam);
            button_.UserMouseMove(EventAt(which));
            return true;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            which = ButtonOf(message);
            const MouseEvent event = EventAt(which);
            HWND self = hwnd_;
            // The capture that the release gives up is no loss.
            releasing_ = true;
            result = CallPrevious(message, wParam, lParam);
            if (GetCapture() == self) {
                ReleaseCapture();
            }
            // The click handler may have destroyed the control.
            if (Of(self) == this) {
                releasing_ = false;
                button_.UserMouseUp(event);
            }
            return true;
        }
        case WM_CAPTURECHANGED:
            // Taken by another window, or given up by a box that disabled
            // the form: the press ends without a release.
            result = CallPrevious(message, wParam, lParam);
            if (!releasing_) {
                button_.UserCaptureLost();
            }
            return true;
        default:
            return false;
        }
    }

    void DpiChanged() override {
        WinPeer::DpiChanged();
        // The cached pictures were scaled for the old DPI and are made again at the next draw.
        LoadPictures();
    }

protected:
    void OnChanged(Change what, int) override {
        if (what == Change::Picture) {
            LoadPictures();
            InvalidateRect(hwnd_, nullptr, TRUE);
        } else if (what == Change::Hint || what == Change::Name) {
            SetWindowTextW(hwnd_, Wide(button_.AccessibleName()).c_str());
        }
    }

private:
    static MouseButton ButtonOf(UINT message) {
        switch (message) {
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP:
            return MouseButton::Right;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_MBUTTONUP:
            return MouseButton::Middle;
        default:
            return MouseButton::Left;
        }
    }

    static MouseEvent EventAt(MouseButton which) {
        // This is the screen position at the time of the last message retrieved, not a client
        // position. The signed casts matter with monitors left of or above the primary one: 0xFFF6
        // is -10, not 65526.
        const DWORD position = GetMessagePos();
        return MouseEvent{which, static_cast<short>(LOWORD(position)),
                          static_cast<short>(HIWORD(position))};
    }

    // Each picture is made when first drawn: a button that starts
    // disabled never needs its normal one at start-up, and most never the
    // disabled one.
    void LoadPictures() {
        normal_.reset();
        disabled_.reset();
    }

    const ScaledPicture& PictureFor(bool disabled) {
        std::optional<ScaledPicture>& made = disabled ? disabled_ : normal_;
        if (!made) {
            const int percent = MulDiv(100, static_cast<int>(form_->Dpi()), kDesignDpi);
            made.emplace();
            if (disabled && button_.DisabledPicture().Type == Picture::Kind::Bitmap) {
                *made = MakeScaledPicture(button_.DisabledPicture().ResourceId, percent, false);
            } else if (button_.Picture().Type == Picture::Kind::Bitmap) {
                *made = MakeScaledPicture(button_.Picture().ResourceId, percent, disabled);
            }
        }
        return *made;
    }

    void Draw(const DRAWITEMSTRUCT& item) {
        HDC dc = item.hDC;
        RECT r = item.rcItem;
        const bool pressed = (item.itemState & ODS_SELECTED) != 0;
        const bool disabled = (item.itemState & ODS_DISABLED) != 0;
        if (HTHEME theme = ButtonTheme()) {
            // Disabled takes precedence over pressed.
            const int state = disabled ? PBS_DISABLED : pressed ? PBS_PRESSED : PBS_NORMAL;
            // Themed buttons can have partly transparent corners, so the parent's background goes
            // in first.
            DrawThemeParentBackground(hwnd_, dc, &r);
            DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &r, nullptr);
        } else {
            DrawFrameControl(dc, &r, DFC_BUTTON,
                             DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0) |
                                 (disabled ? DFCS_INACTIVE : 0));
        }
        const ScaledPicture& picture = PictureFor(disabled);
        const int shift = pressed ? 1 : 0;
        // Centred, and moved one pixel right and down while pressed: a 24-pixel picture in a
        // 40-pixel button starts at 8, or at 9 when pressed.
        const int x = r.left + (r.right - r.left - picture.Width) / 2 + shift;
        const int y = r.top + (r.bottom - r.top - picture.Height) / 2 + shift;
        DrawPicture(dc, picture, x, y);
        // ODS_NOFOCUSRECT is set while Windows hides keyboard cues, so the focus rectangle then
        // stays away even though the button has the focus.
        if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
            RECT focus = r;
            InflateRect(&focus, -Scale(3), -Scale(3));
            DrawFocusRect(dc, &focus);
        }
    }

    BitmapButton& button_;
    std::optional<ScaledPicture> normal_;
    std::optional<ScaledPicture> disabled_;
    bool releasing_ = false;
};

} // namespace

// The peer classes are local to this file, and these overloads are how other code creates them. A
// peer keeps a reference to its control, so the control must outlive it.
std::unique_ptr<WinPeer> MakePeer(Button& button, FormWinPeer* form) {
    return std::make_unique<ButtonPeer>(button, form);
}

std::unique_ptr<WinPeer> MakePeer(CheckBox& box, FormWinPeer* form) {
    return std::make_unique<CheckBoxPeer>(box, form);
}

std::unique_ptr<WinPeer> MakePeer(BitmapButton& button, FormWinPeer* form) {
    return std::make_unique<BitmapButtonPeer>(button, form);
}

} // namespace ksr::ui::win32
