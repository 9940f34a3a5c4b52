#pragma once
// The window style and the three bar boxes acting on a running trading tool
// at once: a change is carried out with the tool's own toggle commands, only
// where the tool differs from what the controls show.
#include "discovery/ToolIdentity.h"
#include "live/ToolLink.h"
#include "os/Notices.h"
#include "settings/ProfileFile.h"
#include "ui/Buttons.h"

namespace ksr {

// The controls of the window settings, which loading, the live toggles and
// keeping share.
struct WindowControls {
    ui::RadioGroup& WindowStyle;
    ui::CheckBox& ToolBar;
    ui::CheckBox& TabBar;
    ui::CheckBox& TickerBar;

    ui::CheckBox& Box(Bar bar) const;
};

class WindowToggles {
public:
    WindowToggles(WindowControls controls, ToolLink& link, const ToolIdentity& tool,
                  const ProfileFile& config, Notices& notices)
        : controls_(controls), link_(link), tool_(tool), config_(config), notices_(notices) {}

    // A bar box changed: the tool follows while it runs in MDI display (or
    // with no style shown, as for Zavaz-Ozi).
    void ToggleBar(Bar bar);
    // The style changed: SDI is confirmed first (MDINotice, not for
    // NetStockHighSpeed; No puts MDI back), then the tool follows and the
    // bar boxes are enabled in MDI display and disabled in SDI.
    void ChangeWindowStyle();
    void EnableBarBoxes();
    void DisableBarBoxes();

private:
    WindowControls controls_;
    ToolLink& link_;
    const ToolIdentity& tool_;
    const ProfileFile& config_;
    Notices& notices_;
};

} // namespace ksr
