#include "app/Application.h"

namespace ksr {

KsrApplication::KsrApplication(AppPorts& ports)
    : others_{&AboutDlg, &SelectTradingTool, &ExitDlg, &SchemeNameDlg}, SchemeNameDlg(),
      MainForm(ports, others_), AboutDlg(ports), SelectTradingTool(ports), ExitDlg(), RecoverDlg() {
}

void KsrApplication::Run() {
    ui::Application::SetMainForm(&MainForm);
    // The dialogs make their windows when they are first shown: most runs
    // never show the About box or the selection, and start-up pays for none.
    MainForm.Create();
    // Before any trading tool is looked for: putting back a run that ended
    // half way may change the very files the search reads.
    MainForm.RecoverInterruptedRuns(RecoverDlg);
    // Claimed before anything of the installation is opened: a second copy
    // working on it would undo the first one's work at its exit.
    if (MainForm.LocateTradingTool() && MainForm.ClaimLocatedTool()) {
        ui::Application::Run(MainForm);
    }
}

} // namespace ksr
