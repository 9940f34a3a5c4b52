#pragma once
// The trading tool selection dialog and the identity it holds: the current
// candidate installation, filled from a folder, the folder browser or a
// running process.
#include "discovery/ToolIdentity.h"
#include "discovery/ToolResult.h"
#include "os/AppPorts.h"
#include "ui/Widgets.h"

#include <string>

namespace ksr {

class TSelectTradingTool : public ui::Form {
public:
    explicit TSelectTradingTool(AppPorts& ports);

    ui::Button OKBtn;
    ui::Button CancelBtn;
    ui::ListBox ProcessList;

    // The current candidate; the main window copies it when it loads a tool.
    ToolIdentity Identity;

    // The identification rules (discovery/Identification.h) on this
    // dialog's identity and file port.
    bool IsToolFolder(const std::string& folder) const;
    std::string ReadToolTitle(const std::string& folder) const;
    void SetToolPath(const std::string& path);
    void UpdateToolTitle();
    // From a remembered folder, or through the folder browser.
    ToolResult IdentifyTool(const std::string& path);

    // Rebuilds the list from the running processes; the first entry becomes
    // the identity. Returns the number of entries.
    int FindRunningTools();
    // Decides on one of the listed tools, with the dialog when there are several.
    ToolResult ChooseRunningTool();
    void TakeSelectedTool();
    void ClearProcessList();

    // Handlers of the dialog's events.
    void OnShow();
    void OnClose(ui::CloseAction& action);
    void ProcessListDblClick();

private:
    AppPorts& ports_;
};

} // namespace ksr
