/*
 * Keeps a picture and an optional pixel buffer for an image control, and tells the peer when
 * either changes. Painting goes through FillRect, which creates the buffer on demand. While a
 * Drawing lives, fills only set drawn_, and the last one to end sends a single notification.
 */
#include "ui/Image.h"

#include "ui/IndexError.h"

#include <algorithm>

namespace ksr::ui {

void Image::SetPicture(const ui::Picture& picture) {
    picture_ = picture;
    surface_.clear();
    surfaceWidth_ = 0;
    surfaceHeight_ = 0;
    Notify(Change::Picture);
}

void Image::SetStretch(bool stretch) {
    if (stretch_ != stretch) {
        stretch_ = stretch;
        Notify(Change::Style);
    }
}

// An empty vector means no surface, hence the minimum of 1 by 1 below. The size then stays fixed,
// even if the control is resized, until SetPicture discards the buffer.
void Image::EnsureSurface() {
    if (!surface_.empty()) {
        return;
    }
    surfaceWidth_ = std::max(Width(), 1);
    surfaceHeight_ = std::max(Height(), 1);
    surface_.assign(static_cast<std::size_t>(surfaceWidth_) * surfaceHeight_, kClWhite);
}

void Image::FillRect(int left, int top, int right, int bottom, TColor color) {
    EnsureSurface();
    // On a 10 by 10 surface, the rectangle -2, 8, 3, 12 is cut to columns 0 to 2 and rows 8 to 9.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, surfaceWidth_);
    bottom = std::min(bottom, surfaceHeight_);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            surface_[static_cast<std::size_t>(y) * surfaceWidth_ + x] = color;
        }
    }
    if (drawing_ > 0) {
        drawn_ = true;
    } else {
        Notify(Change::Surface);
    }
}

void Image::FrameRect(int left, int top, int right, int bottom, TColor color) {
    if (right <= left || bottom <= top) {
        EnsureSurface();
        return;
    }
    // Each side as a one-pixel fill; the peer is told once per side, which
    // costs nothing as invalidations merge.
    FillRect(left, top, right, top + 1, color);
    FillRect(left, bottom - 1, right, bottom, color);
    FillRect(left, top, left + 1, bottom, color);
    FillRect(right - 1, top, right, bottom, color);
}

TColor Image::Pixel(int x, int y) const {
    if (surface_.empty()) {
        return kClWhite;
    }
    if (x < 0 || x >= surfaceWidth_ || y < 0 || y >= surfaceHeight_) {
        // Reports x when it is out of range, otherwise y.
        ThrowIndexError(x < 0 || x >= surfaceWidth_ ? x : y);
    }
    return surface_[static_cast<std::size_t>(y) * surfaceWidth_ + x];
}

void Image::UserClick() {
    if (CanFocusInput()) {
        Raise(OnClick);
    }
}

} // namespace ksr::ui
