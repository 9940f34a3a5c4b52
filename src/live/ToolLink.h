#pragma once
// The live link to the running trading tool: its main window, found by the
// title, the state of its display style and bars, the toggle commands and
// the reload notices. Nothing here reads or writes a file or a control.
#include "discovery/ToolIdentity.h"
#include "live/ToolWindowFinder.h"
#include "os/Ports.h"

#include <functional>
#include <string>

namespace ksr {

enum class Bar { Tool, Tab, Ticker };

// Everything the program knows about one bar, in one place.
struct BarInfo {
    Bar Which;
    // Its section in Appcfg.ini (key DOCKING).
    const char* Section;
    // Its toggle command for Zavaz-Ozi and for the other editions.
    unsigned TradeProCommand;
    unsigned Command;
    // String number of its name for the user.
    int Name;
};

// The three bars, in the order the settings list them.
extern const BarInfo kBars[3];
const BarInfo& InfoOf(Bar bar);

class ToolLink {
public:
    ToolLink(WindowPort& windows, const ToolIdentity& tool)
        : windows_(windows), tool_(tool), finder_(windows) {}

    // Looks for the main window again (none for an empty title: it would
    // match any untitled window of any program), then tells OnRefreshed.
    // True when the tool runs.
    bool Refresh();
    bool Running() const { return window_ != 0; }
    // The main window found by the last Refresh, or 0.
    WindowHandle Window() const { return window_; }
    // Runs after every Refresh: the status display follows.
    std::function<void()> OnRefreshed;

    // The main window by its title, searched afresh.
    WindowHandle FindToolWindow() const;
    // The MDI area exists only in MDI display, also while the main window is
    // hidden: searched under a fresh search of the main window.
    bool IsMdi() const;
    // The bar's own WS_VISIBLE, found as the edition places it, under the
    // window of the last Refresh. A missing window reads as hidden.
    bool IsBarShown(Bar bar) const;
    // The same by section name, compared exactly; false for any other name.
    bool IsBarShown(const std::string& sectionName) const;
    WindowHandle FindBar(Bar bar) const;
    // The toggle command of the bar in this edition.
    unsigned CommandOf(Bar bar) const;
    const ToolWindowFinder& Finder() const { return finder_; }

    // WM_COMMAND, waiting at most the call time limit; false when the tool
    // did not answer in time (the command stays queued) or is gone.
    bool Send(unsigned command);
    void PostFontReload();
    void PostColorReload();
    // The small icon of the main window, or 0.
    IconHandle Icon();

private:
    WindowPort& windows_;
    const ToolIdentity& tool_;
    ToolWindowFinder finder_;
    WindowHandle window_ = 0;
};

} // namespace ksr
