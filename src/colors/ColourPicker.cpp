#include "colors/ColourPicker.h"

#include "base/Trace.h"
#include "settings/ProgramConfig.h"

#include <utility>

namespace ksr {
namespace {

constexpr int kAreaSize = 5; // pixels read round the pointer
constexpr int kBlock = 4;    // each shown as a block of 4 by 4
constexpr int kCentre = kAreaSize / 2;
constexpr int kPickModeFind = 1;

} // namespace

void ColourPicker::BeginPick() {
    ui::Application::SetCursor(ui::Cursor::Cross);
    picking_ = true;
    captureLost_ = false;
    // A read at every move: what each needs is made once for the drag.
    pixels_.BeginReads();
}

void ColourPicker::UpdateMagnifier() {
    if (!picking_) {
        return;
    }
    KSR_TRACE_MARK("picker move");
    const ScreenPoint at = pixels_.CursorPos();
    const std::vector<std::optional<TColor>> area =
        pixels_.ReadArea(at.X - kCentre, at.Y - kCentre, kAreaSize, kAreaSize);
    // Shown once the whole magnifier is drawn.
    const ui::Image::Drawing drawing(area_);
    for (int j = 0; j < kAreaSize; ++j) {
        for (int i = 0; i < kAreaSize; ++i) {
            const std::optional<TColor>& pixel = area[static_cast<std::size_t>(j * kAreaSize + i)];
            area_.FillRect(kBlock * i, kBlock * j, kBlock * i + kBlock, kBlock * j + kBlock,
                           pixel.value_or(kMagnifierFrame));
        }
    }
    area_.FrameRect(kBlock * kCentre, kBlock * kCentre, kBlock * kCentre + kBlock,
                    kBlock * kCentre + kBlock, kMagnifierFrame);
    // Only a preview: the clip, its hint and paste and find stay as they are.
    // Off the screens there is no colour to preview.
    if (const std::optional<TColor>& centre = area[kCentre * kAreaSize + kCentre]) {
        clip_.SetColor(*centre);
    }
    KSR_TRACE_MARK("picker move drawn");
}

void ColourPicker::PickAtCursor() {
    if (!PickIntoClip()) {
        return;
    }
    if (config::Read(config_, config::kPickMode) == kPickModeFind) {
        const int row = schemes_.FindColour(schemes_.ClipColour());
        if (row != -1) {
            schemes_.ShowColourEntry(row);
        }
    }
}

bool ColourPicker::PickIntoClip() {
    ui::Application::SetCursor(ui::Cursor::Default);
    picking_ = false;
    const ScreenPoint at = pixels_.CursorPos();
    const std::optional<TColor> colour = pixels_.ReadArea(at.X, at.Y, 1, 1).front();
    pixels_.EndReads();
    if (!colour) {
        // Nothing lies there: the clip keeps its colour (and the panel shows
        // it again, not the last preview).
        ShowClip();
        return false;
    }
    schemes_.SetClip(*colour);
    return true;
}

void ColourPicker::ReleaseAtCursor(bool lookUp) {
    if (std::exchange(captureLost_, false)) {
        return;
    }
    if (lookUp) {
        PickAtCursor();
    } else {
        PickIntoClip();
    }
}

void ColourPicker::CancelPick() {
    captureLost_ = true;
    if (!picking_) {
        return;
    }
    ui::Application::SetCursor(ui::Cursor::Default);
    picking_ = false;
    pixels_.EndReads();
    ShowClip();
}

void ColourPicker::ShowClip() {
    clip_.SetColor(schemes_.ClipSet() ? schemes_.ClipColour() : ui::kClBtnFace);
}

} // namespace ksr
