#pragma once
// The exit choice: keep the current settings (6), put the first settings
// back (7), or cancel (2, also Esc and the close box).
#include "ui/Widgets.h"

namespace ksr {

class TExitDlg : public ui::Form {
public:
    TExitDlg();

    ui::Button Save;
    ui::Button Recover;
    ui::Button CancelBtn;
};

} // namespace ksr
