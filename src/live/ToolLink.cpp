#include "live/ToolLink.h"
#include "live/ToolLayout.h"

#include "live/ToolCommands.h"
#include "resources/Strings.h"

namespace ksr {

const BarInfo kBars[3] = {
    {Bar::Tool, kToolBarSection, kCmdToolBar, kCmdToolBar, kStrSettingToolBar},
    {Bar::Tab, kTabBarSection, kCmdTabBarOrTradeProTicker, kCmdTabBarOrTradeProTicker,
     kStrSettingTabBar},
    {Bar::Ticker, kTickerBarSection, kCmdTabBarOrTradeProTicker, kCmdTickerBar,
     kStrSettingTickerBar},
};

const BarInfo& InfoOf(Bar bar) {
    return kBars[static_cast<int>(bar)];
}

bool ToolLink::Refresh() {
    window_ = FindToolWindow();
    if (OnRefreshed) {
        OnRefreshed();
    }
    return window_ != 0;
}

WindowHandle ToolLink::FindToolWindow() const {
    if (tool_.ToolTitle.empty()) {
        return 0;
    }
    return windows_.FindTopLevel(tool_.ToolTitle);
}

bool ToolLink::IsMdi() const {
    const WindowHandle tool = FindToolWindow();
    return tool != 0 && finder_.MdiArea(tool) != 0;
}

WindowHandle ToolLink::FindBar(Bar bar) const {
    const bool tradePro = tool_.IsTradePro();
    switch (bar) {
    case Bar::Tool:
        return tradePro ? finder_.TradeProToolBar(window_) : finder_.ToolBar(window_);
    case Bar::Tab:
        return finder_.TabBar(window_);
    case Bar::Ticker:
        return tradePro ? finder_.TradeProTickerBar(window_) : finder_.TickerBar(window_);
    }
    return 0;
}

bool ToolLink::IsBarShown(Bar bar) const {
    return finder_.IsShown(FindBar(bar));
}

bool ToolLink::IsBarShown(const std::string& sectionName) const {
    for (const BarInfo& info : kBars) {
        if (sectionName == info.Section) {
            return IsBarShown(info.Which);
        }
    }
    return false;
}

unsigned ToolLink::CommandOf(Bar bar) const {
    const BarInfo& info = InfoOf(bar);
    return tool_.IsTradePro() ? info.TradeProCommand : info.Command;
}

bool ToolLink::Send(unsigned command) {
    if (window_ == 0) {
        return false;
    }
    return windows_.SendCommand(window_, command, kToolCallTimeoutMs);
}

void ToolLink::PostFontReload() {
    if (window_ != 0) {
        windows_.Post(window_, kToolReloadMessage, kReloadFonts, kReloadFontsParam);
    }
}

void ToolLink::PostColorReload() {
    if (window_ != 0) {
        windows_.Post(window_, kToolReloadMessage, kReloadColours, kReloadColoursParam);
    }
}

IconHandle ToolLink::Icon() {
    return window_ != 0 ? windows_.WindowIcon(window_, kIconQueryTimeoutMs) : 0;
}

} // namespace ksr
