#pragma once
// The question asked at start when a run of the program ended without keep
// or restore: what it changed, and three answers: put everything back (6),
// keep it as it is now (7), decide later (2, also Esc and the close box).
#include "settings/Recovery.h"
#include "ui/Widgets.h"

namespace ksr {

class TRecoverDlg : public ui::Form {
public:
    TRecoverDlg();

    ui::Label Message;
    ui::ListBox Items;
    ui::Label WindowsNote;
    ui::Button PutBackBtn;
    ui::Button KeepBtn;
    ui::Button LaterBtn;

    // The run's changed files, each with its state, and its window states.
    void ShowRun(const InterruptedRun& run);
};

} // namespace ksr
