#pragma once
// The forms of the program, created once at start and kept for the run,
// and the start-up sequence of the entry point.
#include "app/About.h"
#include "app/Exit.h"
#include "app/Main.h"
#include "app/Recover.h"
#include "app/SchemeName.h"
#include "discovery/SelectTT.h"
#include "os/AppPorts.h"

namespace ksr {

class KsrApplication {
public:
    explicit KsrApplication(AppPorts& ports);

    // Creates the forms in their order (the main window first, which makes
    // it the application's main form and runs its FormCreate), decides on a
    // trading tool and, only when one was identified, runs the message loop
    // that shows the main window until it closes.
    void Run();

private:
    OtherForms others_;

public:
    // Before the main window, whose scheme library page asks through it.
    TSchemeNameDlg SchemeNameDlg;
    TMainForm MainForm;
    TAboutDlg AboutDlg;
    TSelectTradingTool SelectTradingTool;
    TExitDlg ExitDlg;
    TRecoverDlg RecoverDlg;
};

} // namespace ksr
