// The main window's share of the status display and the live toggles of the
// window style and the bars.
#include "app/Main.h"
#include "base/Sjis.h"
#include "live/ToolCommands.h"
#include "resources/Strings.h"
#include "settings/ProgramConfig.h"

namespace ksr {
namespace {

constexpr const char* kStatusIndent = "    ";

} // namespace

bool TMainForm::RefreshToolStatus() {
    ToolWindow = FindToolWindow();
    int word = kStrNotRunning;
    if (ToolWindow != 0) {
        word = IsToolMdi() ? kStrRunningMdi : kStrRunningSdi;
    }
    StatusBar.SetPanelText(0, kStatusIndent + ToolTitle + LoadStr(word));
    const IconHandle icon =
        ToolWindow != 0 ? ports_.Windows.WindowIcon(ToolWindow, kIconQueryTimeoutMs) : 0;
    if (StatusIcon_) {
        StatusIcon_->SetPicture(ui::Picture::FromIconHandle(icon));
    }
    return ToolWindow != 0;
}

// Each click, by the user or by the load, gives the control a value that
// keep may write.
void TMainForm::WindowStyleClick() {
    styleKnown_ = true;
    ChangeWindowStyle();
}

void TMainForm::ToolBarClick() {
    toolBarKnown_ = true;
    ToggleBar("TOOLBAR", kCmdToolBar, ToolBar);
}

void TMainForm::TabBarClick() {
    tabBarKnown_ = true;
    ToggleBar("TRBAR", kCmdTabBarOrTradeProTicker, TabBar);
}

void TMainForm::TickerBarClick() {
    tickerBarKnown_ = true;
    ToggleBar("TICKERBAR", IsTradePro() ? kCmdTabBarOrTradeProTicker : kCmdTickerBar, TickerBar);
}

void TMainForm::ToggleBar(const std::string& sectionName, unsigned command,
                          ui::CheckBox& checkBox) {
    if (!RefreshToolStatus()) {
        return;
    }
    // Bars are left alone in SDI display.
    if (WindowStyle.ItemIndex() == 0) {
        return;
    }
    // The commands toggle: send one only when the live state differs.
    if (checkBox.Checked() != IsBarShown(sectionName)) {
        SendToolCommand(command);
    }
}

void TMainForm::ChangeWindowStyle() {
    const int mdiNotice = config::Read(*ConfigFile, config::kMDINotice);
    if (mdiNotice != 0 && !IsNetStockHighSpeed() && WindowStyle.ItemIndex() == 0) {
        if (!AskYesNo(ToolTitle + LoadStr(kStrSdiNotice))) {
            // Back to MDI, which runs this handler again for MDI.
            WindowStyle.SetItemIndex(1);
            return;
        }
    }
    if (!RefreshToolStatus()) {
        return;
    }
    const int liveStyle = IsToolMdi() ? 1 : 0;
    if (liveStyle != WindowStyle.ItemIndex()) {
        SendToolCommand(kCmdWindowStyle);
        RefreshToolStatus();
    }
    if (WindowStyle.ItemIndex() != 0) {
        EnableBarBoxes();
    } else {
        DisableBarBoxes();
    }
}

bool TMainForm::IsNetStockHighSpeed() const {
    return SameText(ToolModule, kNetStockHighSpeedEdition);
}

void TMainForm::EnableBarBoxes() {
    ToolBar.SetEnabled(true);
    // Zavaz-Ozi has no tab bar.
    if (!IsTradePro()) {
        TabBar.SetEnabled(true);
    }
    TickerBar.SetEnabled(true);
}

void TMainForm::DisableBarBoxes() {
    ToolBar.SetEnabled(false);
    TabBar.SetEnabled(false);
    TickerBar.SetEnabled(false);
}

bool TMainForm::AskYesNo(const std::string& text) {
    return ports_.Dialogs.AskYesNo(text);
}

} // namespace ksr
