#include "live/WindowToggles.h"

#include "live/ToolCommands.h"
#include "resources/Strings.h"
#include "settings/ProgramConfig.h"

namespace ksr {

ui::CheckBox& WindowControls::Box(Bar bar) const {
    switch (bar) {
    case Bar::Tool:
        return ToolBar;
    case Bar::Tab:
        return TabBar;
    case Bar::Ticker:
        break;
    }
    return TickerBar;
}

void WindowToggles::ToggleBar(Bar bar) {
    if (!link_.Refresh()) {
        return;
    }
    // Bars are left alone in SDI display.
    if (controls_.WindowStyle.ItemIndex() == 0) {
        return;
    }
    // The commands toggle: send one only when the live state differs.
    if (controls_.Box(bar).Checked() != link_.IsBarShown(bar)) {
        link_.Send(link_.CommandOf(bar));
    }
}

void WindowToggles::ChangeWindowStyle() {
    ui::RadioGroup& style = controls_.WindowStyle;
    const int mdiNotice = config::Read(config_, config::kMDINotice);
    if (mdiNotice != 0 && !tool_.IsNetStockHighSpeed() && style.ItemIndex() == 0) {
        if (!notices_.AskYesNo(tool_.ToolTitle + LoadStr(kStrSdiNotice))) {
            // Back to MDI, which runs this handler again for MDI.
            style.SetItemIndex(1);
            return;
        }
    }
    if (!link_.Refresh()) {
        return;
    }
    const int liveStyle = link_.IsMdi() ? 1 : 0;
    if (liveStyle != style.ItemIndex()) {
        link_.Send(kCmdWindowStyle);
        link_.Refresh();
    }
    if (style.ItemIndex() != 0) {
        EnableBarBoxes();
    } else {
        DisableBarBoxes();
    }
}

void WindowToggles::EnableBarBoxes() {
    controls_.ToolBar.SetEnabled(true);
    // Zavaz-Ozi has no tab bar.
    if (!tool_.IsTradePro()) {
        controls_.TabBar.SetEnabled(true);
    }
    controls_.TickerBar.SetEnabled(true);
}

void WindowToggles::DisableBarBoxes() {
    controls_.ToolBar.SetEnabled(false);
    controls_.TabBar.SetEnabled(false);
    controls_.TickerBar.SetEnabled(false);
}

} // namespace ksr
