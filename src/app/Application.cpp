#include "app/Application.h"

namespace ksr {

KsrApplication::KsrApplication(AppPorts& ports)
    : others_{&AboutDlg, &SelectTradingTool, &ExitDlg}, MainForm(ports, others_), AboutDlg(ports),
      SelectTradingTool(ports), ExitDlg() {}

void KsrApplication::Run() {
    ui::Application::SetMainForm(&MainForm);
    MainForm.Create();
    AboutDlg.Create();
    SelectTradingTool.Create();
    ExitDlg.Create();
    if (MainForm.LocateTradingTool()) {
        ui::Application::Run(MainForm);
    }
}

} // namespace ksr
