#include "live/StatusDisplay.h"

#include "resources/Strings.h"

#include <utility>

namespace ksr {
namespace {

constexpr const char* kStatusIndent = "    ";

} // namespace

StatusDisplay::StatusDisplay(ui::StatusBar& bar, ToolLink& link, const ToolIdentity& tool)
    : bar_(bar), link_(link), tool_(tool) {
    link_.OnRefreshed = [this] { Refreshed(); };
}

void StatusDisplay::CreateIcon(std::function<void()> onClick) {
    icon_ = std::make_unique<ui::Image>();
    icon_->SetName("StatusIcon");
    icon_->SetParent(&bar_);
    icon_->SetBounds(0, 4, 16, 16);
    icon_->SetStretch(true);
    icon_->OnClick = std::move(onClick);
}

void StatusDisplay::DropIcon() {
    icon_.reset();
}

void StatusDisplay::Refreshed() {
    int word = kStrNotRunning;
    if (link_.Running()) {
        word = link_.IsMdi() ? kStrRunningMdi : kStrRunningSdi;
    }
    bar_.SetPanelText(0, kStatusIndent + tool_.ToolTitle + LoadStr(word));
    if (holdIcon_) {
        // No icon of an earlier tool in the meantime.
        iconHeld_ = true;
        if (icon_) {
            icon_->SetPicture(ui::Picture::None());
        }
    } else {
        ShowIcon();
    }
}

void StatusDisplay::ShowHeldIcon() {
    if (std::exchange(iconHeld_, false)) {
        ShowIcon();
    }
}

void StatusDisplay::ShowIcon() {
    if (icon_) {
        icon_->SetPicture(ui::Picture::FromIconHandle(link_.Icon()));
    }
}

} // namespace ksr
