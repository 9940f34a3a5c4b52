// The main window's share of the program's own settings file.
#include "app/Main.h"
#include "settings/ProgramConfig.h"

#include <string>
#include <utility>
#include <vector>

namespace ksr {

void TMainForm::RestoreWindowSettings() {
    int top = config::Read(*ConfigFile, config::kPosTop);
    if (top == config::kCentred) {
        top = (ports_.Screen.Height() - Height()) / 2;
    }
    SetTop(top);
    int left = config::Read(*ConfigFile, config::kPosLeft);
    if (left == config::kCentred) {
        left = (ports_.Screen.Width() - Width()) / 2;
    }
    SetLeft(left);
    TopMost.SetChecked(config::Read(*ConfigFile, config::kTopMost) != 0);
    SetShowHint(config::Read(*ConfigFile, config::kShowHint) != 0);
}

void TMainForm::SaveProgramSettings() {
    // The four keys in one read and one write of the file.
    ConfigFile->WriteStrings(config::kSection,
                             {{config::kTradingTool, ToolFolder},
                              {config::kPosTop.Name, std::to_string(Top())},
                              {config::kPosLeft.Name, std::to_string(Left())},
                              {config::kTopMost.Name, TopMost.Checked() ? "1" : "0"}});
}

void TMainForm::ApplyTopMost() {
    ports_.Windows.SetTopMost(Handle(), TopMost.Checked());
}

void TMainForm::TopMostClick() {
    ApplyTopMost();
}

} // namespace ksr
