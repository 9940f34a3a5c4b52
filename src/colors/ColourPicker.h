#pragma once
// The screen colour picker: a drag from the pick button with a magnifier of
// the screen around the pointer and a loupe that follows it, or the hot
// key, takes the colour under the pointer into the colour group's clip and,
// with PickMode 1, looks it up in the open scheme (PickMode 2: exactly, else
// the near-match find).
#include "colors/SchemeEditor.h"
#include "os/Ports.h"
#include "settings/ProfileFile.h"
#include "ui/Widgets.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ksr {

// The magnifier's frame round the centre block, medium grey; pixels that lie
// on no monitor show in it too.
inline constexpr TColor kMagnifierFrame = 0xA4A0A0;

// Virtual-key codes the drag answers.
inline constexpr int kVkReturn = 0x0D;
inline constexpr int kVkEscape = 0x1B;
inline constexpr int kVkLeft = 0x25;
inline constexpr int kVkUp = 0x26;
inline constexpr int kVkRight = 0x27;
inline constexpr int kVkDown = 0x28;
inline constexpr int kVkAdd = 0x6B;      // + of the number pad
inline constexpr int kVkSubtract = 0x6D; // - of the number pad
inline constexpr int kVkOemPlus = 0xBB;  // the key with + on it (";+" on Japanese keyboards)
inline constexpr int kVkOemMinus = 0xBD;

// After the loupe moved off pixels about to be read, how long the screen is
// given to show again what lay under it (a frame or two of the compositor,
// the window below painting itself).
inline constexpr unsigned kLoupeUncoverMs = 40;

class ColourPicker {
public:
    ColourPicker(ui::Image& area, ui::Panel& clip, ui::LoupeDisplay& loupe, ScreenPixelPort& pixels,
                 SchemeEditor& schemes, const ProfileFile& config, ui::RunAfterPort runAfter)
        : area_(area), clip_(clip), loupe_(loupe), pixels_(pixels), schemes_(schemes),
          config_(config), runAfter_(std::move(runAfter)) {}

    // A press on the pick button: the cross-hair cursor, and picking starts.
    void BeginPick();
    // A move while picking: the 5 by 5 pixels round the pointer, four times
    // magnified, the loupe beside the pointer, and the clip panel previews
    // the colour under it (the clip itself stays as it is). One read of the
    // screen, of the loupe's area, serves all three.
    void UpdateMagnifier();
    // A key during the drag: the arrows move the pointer a pixel (with
    // Shift ten), Enter picks where it is (looking it up with `lookUp`),
    // Esc ends the drag with nothing picked, + and - change the zoom.
    void KeyDown(const ui::KeyEvent& key, bool lookUp);
    // The wheel during the drag changes the zoom, a step a notch.
    void Wheel(int delta);
    // The release, or the hot key: the colour under the pointer goes into
    // the clip; PickMode (read at every pick) says what is looked up.
    void PickAtCursor();
    // The pick of PickAtCursor without the look-up, for the hot key while a
    // box is up; false when nothing lies under the pointer.
    bool PickIntoClip();
    // The same at a point of the screen.
    bool PickIntoClip(ScreenPoint at);
    // The release on the pick button: PickAtCursor (PickIntoClip without
    // `lookUp`), unless the press lost the mouse capture before, or a key
    // ended the drag: that pick has ended.
    void ReleaseAtCursor(bool lookUp);
    // The pick button lost the mouse capture: the pick ends with nothing
    // picked, and the panel shows the clip again.
    void CancelPick();
    bool Picking() const { return picking_; }
    // The loupe's zoom now: the setting's, until the wheel or a key
    // changed it (that change holds for the rest of the run).
    int Zoom() const { return zoom_; }
    // The monitors changed: a drag reads them again.
    void DisplayChanged();

    // PickMode 2 found no entry of the picked colour: the near-match find.
    std::function<void(TColor colour)> OnNoExactMatch;

private:
    void PickAndLookUp(ScreenPoint at);
    void ShowClip();
    // The drag ends here: the cursor, the loupe, what each read needed.
    void EndDrag();
    // Everything shown for the pointer at the point: one read round it,
    // now, or once the loupe has left those pixels.
    void ShowAround(ScreenPoint at);
    void ReadAround(ScreenPoint at);
    void DrawMagnifier();
    // The last read in the loupe, placed for the pointer at the point.
    void ShowLoupe(ScreenPoint at);
    void ChangeZoom(int steps);

    ui::Image& area_;
    ui::Panel& clip_;
    ui::LoupeDisplay& loupe_;
    ScreenPixelPort& pixels_;
    SchemeEditor& schemes_;
    const ProfileFile& config_;
    ui::RunAfterPort runAfter_;
    bool picking_ = false;
    // The press of the drag under way has ended (the capture lost, Enter
    // or Esc): its release picks nothing.
    bool captureLost_ = false;
    // Of this drag: the loupe's size, the monitors, the last read.
    int size_ = 0;
    int zoom_ = 0;
    bool zoomChosen_ = false;
    std::vector<MonitorArea> monitors_;
    std::vector<std::optional<TColor>> read_;
    // Where the loupe is on the screen, while it shows.
    std::optional<ScreenRect> loupeAt_;
    // Counts the reads asked for: one asked for later is made only if no
    // other came since (nor the end of the drag).
    unsigned reads_ = 0;
    // Where the pointer is as the drag knows it: the last point shown.
    ScreenPoint pointer_;
    // Since the keys last moved the pointer: where it was before and each
    // place they put it. The system's reports of those are no moves of the
    // user's (they may come late, and, under Wine, out of order).
    std::vector<ScreenPoint> keyPoints_;
};

} // namespace ksr
