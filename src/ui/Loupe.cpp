/*
 * Stores the view before notifying; showing again always notifies, while hiding again does not.
 */
#include "ui/Loupe.h"

#include <utility>

namespace ksr::ui {

void Loupe::ShowView(LoupeView view) {
    view_ = std::move(view);
    showing_ = true;
    Notify(Change::Surface);
}

void Loupe::HideView() {
    if (showing_) {
        showing_ = false;
        Notify(Change::Surface);
    }
}

} // namespace ksr::ui
