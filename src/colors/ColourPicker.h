#pragma once
// The screen colour picker: a drag from the pick button with a magnifier of
// the screen around the pointer, or the hot key, takes the colour under the
// pointer into the colour group's clip and, with PickMode 1, looks it up in
// the open scheme.
#include "colors/SchemeEditor.h"
#include "os/Ports.h"
#include "settings/ProfileFile.h"
#include "ui/Widgets.h"

namespace ksr {

// The magnifier's frame round the centre block, medium grey; pixels that lie
// on no monitor show in it too.
inline constexpr TColor kMagnifierFrame = 0xA4A0A0;

class ColourPicker {
public:
    ColourPicker(ui::Image& area, ui::Panel& clip, ScreenPixelPort& pixels, SchemeEditor& schemes,
                 const ProfileFile& config)
        : area_(area), clip_(clip), pixels_(pixels), schemes_(schemes), config_(config) {}

    // A press on the pick button: the cross-hair cursor, and picking starts.
    void BeginPick();
    // A move while picking: the 5 by 5 pixels round the pointer, four times
    // magnified, and the clip panel previews the colour under it (the clip
    // itself stays as it is).
    void UpdateMagnifier();
    // The release, or the hot key: the colour under the pointer goes into
    // the clip; PickMode 1 (read at every pick) looks it up in the list.
    void PickAtCursor();
    // The pick of PickAtCursor without the look-up, for the hot key while a
    // box is up; false when nothing lies under the pointer.
    bool PickIntoClip();
    // The release on the pick button: PickAtCursor (PickIntoClip without
    // `lookUp`), unless the press lost the mouse capture before: that pick
    // has ended.
    void ReleaseAtCursor(bool lookUp);
    // The pick button lost the mouse capture: the pick ends with nothing
    // picked, and the panel shows the clip again.
    void CancelPick();
    bool Picking() const { return picking_; }
    // The monitors changed: a drag reads them again.
    void DisplayChanged() { pixels_.DisplayChanged(); }

private:
    void ShowClip();

    ui::Image& area_;
    ui::Panel& clip_;
    ScreenPixelPort& pixels_;
    SchemeEditor& schemes_;
    const ProfileFile& config_;
    bool picking_ = false;
    // The press of the drag under way lost the capture.
    bool captureLost_ = false;
};

} // namespace ksr
