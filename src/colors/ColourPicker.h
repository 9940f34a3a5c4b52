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

class ColourPicker {
public:
    ColourPicker(ui::Image& area, ui::Panel& clip, ui::LoupeDisplay& loupe, ScreenPixelPort& pixels,
                 SchemeEditor& schemes, const ProfileFile& config)
        : area_(area), clip_(clip), loupe_(loupe), pixels_(pixels), schemes_(schemes),
          config_(config) {}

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
    void ShowClip();
    // The drag ends here: the cursor, the loupe, what each read needed.
    void EndDrag();
    // One read round the point, and everything shown from it.
    void ShowAround(ScreenPoint at);
    void DrawMagnifier();
    void ShowLoupe();
    void ChangeZoom(int steps);

    ui::Image& area_;
    ui::Panel& clip_;
    ui::LoupeDisplay& loupe_;
    ScreenPixelPort& pixels_;
    SchemeEditor& schemes_;
    const ProfileFile& config_;
    bool picking_ = false;
    // The press of the drag under way has ended (the capture lost, Enter
    // or Esc): its release picks nothing.
    bool captureLost_ = false;
    // Of this drag: the loupe's size, the monitors, the last read and where.
    int size_ = 0;
    int zoom_ = 0;
    bool zoomChosen_ = false;
    std::vector<MonitorArea> monitors_;
    std::vector<std::optional<TColor>> read_;
    ScreenPoint readAt_;
    // Where a key put the pointer: the move the system tells of next is
    // that one, shown already.
    std::optional<ScreenPoint> keyMove_;
};

} // namespace ksr
