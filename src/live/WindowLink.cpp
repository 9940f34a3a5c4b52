// The main window's share of the live link: the running trading tool's
// windows, their state, and the messages sent to it.
#include "app/Main.h"
#include "live/ToolCommands.h"

namespace ksr {

WindowHandle TMainForm::FindToolWindow() {
    // An empty title would match any untitled top-level window of any program.
    if (ToolTitle.empty()) {
        return 0;
    }
    return ports_.Windows.FindTopLevel(ToolTitle);
}

WindowHandle TMainForm::FindMdiArea() {
    return finder_.MdiArea(ToolWindow);
}

WindowHandle TMainForm::FindBarHost() {
    return finder_.BarHost(ToolWindow);
}

WindowHandle TMainForm::FindToolBar() {
    return finder_.ToolBar(ToolWindow);
}

WindowHandle TMainForm::FindTabBar() {
    return finder_.TabBar(ToolWindow);
}

WindowHandle TMainForm::FindTickerBar() {
    return finder_.TickerBar(ToolWindow);
}

WindowHandle TMainForm::FindTradeProToolBar() {
    return finder_.TradeProToolBar(ToolWindow);
}

WindowHandle TMainForm::FindTradeProTickerBar() {
    return finder_.TradeProTickerBar(ToolWindow);
}

bool TMainForm::IsShown(WindowHandle window) {
    return finder_.IsShown(window);
}

bool TMainForm::IsToolMdi() {
    // The MDI area exists only in MDI display, also while the main window
    // is hidden: its existence decides.
    const WindowHandle tool = FindToolWindow();
    return tool != 0 && finder_.MdiArea(tool) != 0;
}

bool TMainForm::IsBarShown(const std::string& sectionName) {
    const bool tradePro = IsTradePro();
    if (sectionName == "TOOLBAR") {
        return IsShown(tradePro ? FindTradeProToolBar() : FindToolBar());
    }
    if (sectionName == "TRBAR") {
        return IsShown(FindTabBar());
    }
    if (sectionName == "TICKERBAR") {
        return IsShown(tradePro ? FindTradeProTickerBar() : FindTickerBar());
    }
    return false;
}

bool TMainForm::SendToolCommand(unsigned identifier) {
    if (ToolWindow == 0) {
        return false;
    }
    // A command that times out stays queued: the tool runs it when it
    // answers again.
    return ports_.Windows.SendCommand(ToolWindow, identifier, kToolCallTimeoutMs);
}

void TMainForm::PostFontReload() {
    if (ToolWindow != 0) {
        ports_.Windows.Post(ToolWindow, kToolReloadMessage, kReloadFonts, kReloadFontsParam);
    }
}

void TMainForm::PostColorReload() {
    if (ToolWindow != 0) {
        ports_.Windows.Post(ToolWindow, kToolReloadMessage, kReloadColours, kReloadColoursParam);
    }
}

} // namespace ksr
