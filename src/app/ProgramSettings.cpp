// The main window's share of the program's own settings file.
#include "app/Main.h"
#include "settings/ProgramConfig.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace ksr {

namespace {

// Moves the window's place into the work area, as little as possible, so
// that it is wholly visible (its top left corner wins when it is larger).
ScreenRect FitInto(ScreenRect place, const ScreenRect& area) {
    const int width = place.Right - place.Left;
    const int height = place.Bottom - place.Top;
    place.Left = std::max(area.Left, std::min(place.Left, area.Right - width));
    place.Top = std::max(area.Top, std::min(place.Top, area.Bottom - height));
    return ScreenRect{place.Left, place.Top, place.Left + width, place.Top + height};
}

} // namespace

void TMainForm::RestoreWindowSettings() {
    const std::vector<int> read = config::Read(
        ConfigFile, {config::kPosTop, config::kPosLeft, config::kTopMost, config::kShowHint});
    int top = read[0];
    if (top == config::kCentred) {
        top = (ports_.Screen.Height() - Height()) / 2;
    }
    int left = read[1];
    if (left == config::kCentred) {
        left = (ports_.Screen.Width() - Width()) / 2;
    }
    // A stored place may lie on no monitor (closed while minimised, a screen
    // that is gone): the window then goes wholly onto the nearest one. The
    // sums stay in 64 bits until they are clamped.
    auto clampInt = [](long long v) {
        return static_cast<int>(
            std::max<long long>(INT_MIN / 2, std::min<long long>(v, INT_MAX / 2)));
    };
    const ScreenRect stored{clampInt(left), clampInt(top), clampInt(1LL * left + Width()),
                            clampInt(1LL * top + Height())};
    const ScreenRect placed = FitInto(stored, ports_.Screen.WorkAreaNearest(stored));
    SetPlace(placed.Left, placed.Top);
    TopMost.SetChecked(read[2] != 0);
    SetShowHint(read[3] != 0);
}

void TMainForm::SaveProgramSettings() {
    // The four keys, and the clip's history when it changed, in one read
    // and one write of the file.
    std::vector<IniValue> values{
        {config::kSection, config::kTradingTool, Tool.ToolFolder},
        {config::kSection, config::kPosTop.Name, std::to_string(Top())},
        {config::kSection, config::kPosLeft.Name, std::to_string(Left())},
        {config::kSection, config::kTopMost.Name, TopMost.Checked() ? "1" : "0"}};
    const std::vector<IniValue> history = Work.HistoryToSave();
    values.insert(values.end(), history.begin(), history.end());
    ConfigFile.WriteValues(values);
}

void TMainForm::ApplyTopMost() {
    ports_.Windows.SetTopMost(Handle(), TopMost.Checked());
}

void TMainForm::TopMostClick() {
    ApplyTopMost();
}

} // namespace ksr
