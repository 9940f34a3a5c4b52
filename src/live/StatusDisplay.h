#pragma once
// The status bar's picture of the running trading tool: panel 0 says its
// title and whether it runs, in which display style, and the 16 x 16 icon
// shows its icon. It alone listens to the link's refreshes.
#include "discovery/ToolIdentity.h"
#include "live/ToolLink.h"
#include "ui/Widgets.h"

#include <functional>
#include <memory>

namespace ksr {

class StatusDisplay {
public:
    StatusDisplay(ui::StatusBar& bar, ToolLink& link, const ToolIdentity& tool);
    StatusDisplay(const StatusDisplay&) = delete;
    StatusDisplay& operator=(const StatusDisplay&) = delete;

    // The icon, a child of the status bar at its left (top 4, 16 x 16,
    // stretched), made when the window is created and gone at its final
    // close.
    void CreateIcon(std::function<void()> onClick);
    void DropIcon();
    ui::Image* Icon() const { return icon_.get(); }

    // While held, a refresh shows the text at once and leaves the icon
    // (which under Wine means reading the tool's program) until
    // ShowHeldIcon: a load paints its window first.
    void HoldIcon(bool hold) { holdIcon_ = hold; }
    bool IconHeld() const { return iconHeld_; }
    void ShowHeldIcon();

private:
    void Refreshed();
    void ShowIcon();

    ui::StatusBar& bar_;
    ToolLink& link_;
    const ToolIdentity& tool_;
    std::unique_ptr<ui::Image> icon_;
    bool holdIcon_ = false;
    bool iconHeld_ = false;
};

} // namespace ksr
