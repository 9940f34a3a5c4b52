#include "colors/ColourPicker.h"

#include "base/Trace.h"
#include "colors/ColourCode.h"
#include "colors/LoupeGeometry.h"
#include "resources/Strings.h"
#include "settings/ProgramConfig.h"

#include <algorithm>
#include <utility>

namespace ksr {
namespace {

constexpr int kAreaSize = 5; // pixels the magnifier shows round the pointer
constexpr int kBlock = 4;    // each as a block of 4 by 4
constexpr int kCentre = kAreaSize / 2;
constexpr int kPickModeFind = 1;
constexpr int kPickModeNear = 2;
constexpr int kBigStep = 10; // pixels an arrow with Shift moves

bool SamePoint(ScreenPoint a, ScreenPoint b) {
    return a.X == b.X && a.Y == b.Y;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

} // namespace

void ColourPicker::BeginPick() {
    ui::Application::SetCursor(ui::Cursor::Cross);
    picking_ = true;
    captureLost_ = false;
    keyPoints_.clear();
    read_.clear();
    loupeAt_.reset();
    const std::vector<int> loupe = config::Read(config_, {config::kLoupeSize, config::kLoupeZoom});
    size_ = LoupeSizeOf(loupe[0]);
    if (!zoomChosen_) {
        zoom_ = LoupeZoomOf(loupe[1]);
    }
    // A read at every move: what each needs is made once for the drag.
    pixels_.BeginReads();
    monitors_ = pixels_.Monitors();
}

void ColourPicker::UpdateMagnifier() {
    if (!picking_) {
        return;
    }
    KSR_TRACE_MARK("picker move");
    const ScreenPoint at = pixels_.CursorPos();
    if (std::any_of(keyPoints_.begin(), keyPoints_.end(),
                    [&](ScreenPoint p) { return SamePoint(p, at); })) {
        return;
    }
    keyPoints_.clear();
    ShowAround(at);
}

void ColourPicker::ShowAround(ScreenPoint at) {
    pointer_ = at;
    const unsigned read = ++reads_;
    const int half = size_ / 2;
    const ScreenRect area{at.X - half, at.Y - half, at.X + half + 1, at.Y + half + 1};
    if (!loupeAt_ || !Overlap(*loupeAt_, area) || !runAfter_) {
        ReadAround(at);
        return;
    }
    // A copy of the screen now would show the loupe's own pixels: it goes
    // to its new place first, with what it showed, and the read follows.
    ShowLoupe(at);
    runAfter_(kLoupeUncoverMs, [this, read, at] {
        if (picking_ && read == reads_) {
            ReadAround(at);
        }
    });
}

void ColourPicker::ReadAround(ScreenPoint at) {
    const int half = size_ / 2;
    read_ = pixels_.ReadArea(at.X - half, at.Y - half, size_, size_);
    DrawMagnifier();
    ShowLoupe(at);
    // Only a preview: the clip, its hint and paste and find stay as they are.
    // Off the screens there is no colour to preview.
    if (const std::optional<TColor>& centre =
            read_[static_cast<std::size_t>(half) * size_ + half]) {
        clip_.SetColor(*centre);
    }
    KSR_TRACE_MARK("picker move drawn");
}

void ColourPicker::DrawMagnifier() {
    // The magnifier's 5 by 5 are the middle of the loupe's area.
    const int offset = size_ / 2 - kCentre;
    // Shown once the whole magnifier is drawn.
    const ui::Image::Drawing drawing(area_);
    for (int j = 0; j < kAreaSize; ++j) {
        for (int i = 0; i < kAreaSize; ++i) {
            const std::optional<TColor>& pixel =
                read_[static_cast<std::size_t>(j + offset) * size_ + (i + offset)];
            area_.FillRect(kBlock * i, kBlock * j, kBlock * i + kBlock, kBlock * j + kBlock,
                           pixel.value_or(kMagnifierFrame));
        }
    }
    area_.FrameRect(kBlock * kCentre, kBlock * kCentre, kBlock * kCentre + kBlock,
                    kBlock * kCentre + kBlock, kMagnifierFrame);
}

void ColourPicker::ShowLoupe(ScreenPoint at) {
    const std::optional<MonitorArea> monitor = MonitorAt(monitors_, at);
    if (!monitor || read_.empty()) {
        return;
    }
    const LoupeLayout layout = LayoutLoupe(size_, zoom_, monitor->Dpi);
    const ScreenRect place = PlaceLoupe(at, size_, layout, monitor->Bounds);
    ui::LoupeView view;
    view.Place = {place.Left, place.Top, place.Right - place.Left, place.Bottom - place.Top};
    view.Size = size_;
    view.Cell = layout.Cell;
    view.Border = layout.Border;
    view.Band = layout.Band;
    view.Grid = zoom_ >= kLoupeGridZoom;
    view.Dpi = monitor->Dpi;
    view.Pixels.reserve(read_.size());
    for (const std::optional<TColor>& pixel : read_) {
        view.Pixels.push_back(pixel.value_or(kMagnifierFrame));
    }
    const std::optional<TColor>& centre =
        read_[static_cast<std::size_t>(size_ / 2) * size_ + size_ / 2];
    view.Text =
        FormatStr(kStrLoupeText,
                  centre ? FormatColourCode(*centre, CodeFormat::Hex) : LoadStr(kStrLoupeOffScreen),
                  std::to_string(zoom_));
    loupe_.ShowView(std::move(view));
    loupeAt_ = place;
}

void ColourPicker::KeyDown(const ui::KeyEvent& key, bool lookUp) {
    if (!picking_) {
        return;
    }
    int dx = 0;
    int dy = 0;
    switch (key.Key) {
    case kVkLeft:
        dx = -1;
        break;
    case kVkRight:
        dx = 1;
        break;
    case kVkUp:
        dy = -1;
        break;
    case kVkDown:
        dy = 1;
        break;
    case kVkReturn:
        // Where the loupe says the pointer is, whatever the system tells.
        if (!std::exchange(captureLost_, true)) {
            if (lookUp) {
                PickAndLookUp(pointer_);
            } else {
                PickIntoClip(pointer_);
            }
        }
        return;
    case kVkEscape:
        CancelPick();
        return;
    case kVkAdd:
    case kVkOemPlus:
        ChangeZoom(1);
        return;
    case kVkSubtract:
    case kVkOemMinus:
        ChangeZoom(-1);
        return;
    default:
        return;
    }
    const int step = key.Shift ? kBigStep : 1;
    const ScreenPoint from = keyPoints_.empty() ? pixels_.CursorPos() : pointer_;
    const ScreenPoint to{from.X + dx * step, from.Y + dy * step};
    pixels_.MoveCursor(to);
    // The system keeps the pointer on the monitors: beyond them, shown
    // where it stayed.
    const ScreenPoint at = OnAMonitor(monitors_, to) ? to : pixels_.CursorPos();
    if (keyPoints_.empty()) {
        keyPoints_.push_back(from);
    }
    keyPoints_.push_back(at);
    ShowAround(at);
}

void ColourPicker::Wheel(int delta) {
    if (!picking_ || delta == 0) {
        return;
    }
    // A fine wheel sends less than a notch at a time: each turn is a step.
    const int notches = delta / ui::kWheelNotch;
    ChangeZoom(notches != 0 ? notches : (delta > 0 ? 1 : -1));
}

void ColourPicker::ChangeZoom(int steps) {
    const int zoom = LoupeZoomOf(zoom_ + steps);
    zoomChosen_ = true;
    if (zoom == zoom_) {
        return;
    }
    zoom_ = zoom;
    // What the last read holds, larger or smaller: no new read. Placed for
    // the pointer, so that a read still to come finds it off its pixels.
    ShowLoupe(pointer_);
}

void ColourPicker::PickAtCursor() {
    PickAndLookUp(pixels_.CursorPos());
}

void ColourPicker::PickAndLookUp(ScreenPoint at) {
    if (!PickIntoClip(at)) {
        return;
    }
    const TColor colour = schemes_.ClipColour();
    const int mode = config::Read(config_, config::kPickMode);
    if (mode == kPickModeNear && !schemes_.HasRowOf(colour)) {
        if (OnNoExactMatch) {
            OnNoExactMatch(colour);
        }
        return;
    }
    if (mode == kPickModeFind || mode == kPickModeNear) {
        const int row = schemes_.FindColour(colour);
        if (row != -1) {
            schemes_.ShowColourEntry(row);
        }
    }
}

void ColourPicker::EndDrag() {
    ui::Application::SetCursor(ui::Cursor::Default);
    picking_ = false;
    keyPoints_.clear();
    ++reads_;
    loupe_.HideView();
    loupeAt_.reset();
}

bool ColourPicker::PickIntoClip() {
    return PickIntoClip(pixels_.CursorPos());
}

bool ColourPicker::PickIntoClip(ScreenPoint at) {
    EndDrag();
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
    EndDrag();
    pixels_.EndReads();
    ShowClip();
}

void ColourPicker::DisplayChanged() {
    pixels_.DisplayChanged();
    if (picking_) {
        monitors_ = pixels_.Monitors();
    }
}

void ColourPicker::ShowClip() {
    clip_.SetColor(schemes_.ClipSet() ? schemes_.ClipColour() : ui::kClBtnFace);
}

} // namespace ksr
