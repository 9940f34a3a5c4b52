#pragma once
// An image: a picture (an icon handle or a resource), shown stretched to the
// control or at its own size, or a drawing surface that keeps what was drawn.
#include "ui/Control.h"

#include <functional>
#include <utility>
#include <vector>

namespace ksr::ui {

class Image : public Control {
public:
    const ui::Picture& Picture() const { return picture_; }
    // Replaces what is shown; a drawing surface is discarded.
    void SetPicture(const ui::Picture& picture);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

    // The drawing surface, made on the first draw with the control's size.
    // Rectangles are left, top, right, bottom with right and bottom
    // exclusive, clipped to the surface; colours are 0x00BBGGRR (a system
    // colour is kept as its symbolic value).
    void FillRect(int left, int top, int right, int bottom, TColor color);
    // A one-pixel frame along the inside of the rectangle.
    void FrameRect(int left, int top, int right, int bottom, TColor color);
    // While one lives, the draws on the surface are shown once, at its end:
    // the picker fills 25 blocks and a frame at every mouse move.
    class Drawing {
    public:
        explicit Drawing(Image& image) : image_(image) { ++image_.drawing_; }
        ~Drawing() {
            if (--image_.drawing_ == 0 && std::exchange(image_.drawn_, false)) {
                image_.Notify(Change::Surface);
            }
        }
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;

    private:
        Image& image_;
    };

    bool HasSurface() const { return !surface_.empty(); }
    int SurfaceWidth() const { return surfaceWidth_; }
    int SurfaceHeight() const { return surfaceHeight_; }
    // The surface's colour at (x, y); an undrawn surface is white.
    TColor Pixel(int x, int y) const;
    const std::vector<TColor>& Surface() const { return surface_; }

    void UserClick();
    std::function<void()> OnClick;

private:
    void EnsureSurface();

    ui::Picture picture_;
    bool stretch_ = false;
    std::vector<TColor> surface_;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    int drawing_ = 0;
    bool drawn_ = false;
};

} // namespace ksr::ui
