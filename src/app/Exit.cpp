/*
 * Builds the exit dialog, whose modal results steer TMainForm::FormClose: yes saves, no restores,
 * and anything else keeps the main window open.
 */
#include "app/Exit.h"

#include "resources/FormDesigns.h"
#include "ui/FormBinding.h"

namespace ksr {

TExitDlg::TExitDlg() {
    ApplyDesign(*this, design::kExitDlg,
                {{"Save", &Save}, {"Recover", &Recover}, {"CancelBtn", &CancelBtn}});
    SetBorder(ui::BorderStyle::Dialog);
    SetPosition(ui::FormPosition::ScreenCenter);
    Save.SetModalResult(ui::kMrYes);
    Recover.SetModalResult(ui::kMrNo);
    CancelBtn.SetModalResult(ui::kMrCancel);
    CancelBtn.SetCancel(true);
}

} // namespace ksr
