#include "app/Application.h"

namespace ksr {

KsrApplication::KsrApplication(AppPorts& ports)
    : others_{&AboutDlg, &SelectTradingTool, &ExitDlg}, MainForm(ports, others_), AboutDlg(ports),
      SelectTradingTool(ports), ExitDlg(), RecoverDlg() {}

void KsrApplication::Run() {
    ui::Application::SetMainForm(&MainForm);
    MainForm.Create();
    AboutDlg.Create();
    SelectTradingTool.Create();
    ExitDlg.Create();
    RecoverDlg.Create();
    // Before any trading tool is looked for: putting back a run that ended
    // half way may change the very files the search reads.
    MainForm.RecoverInterruptedRuns(RecoverDlg);
    if (MainForm.LocateTradingTool()) {
        ui::Application::Run(MainForm);
    }
}

} // namespace ksr
