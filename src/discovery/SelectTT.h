#pragma once
// The trading tool selection dialog and the identity it holds: the current
// candidate installation, filled from a folder, the folder browser or a
// running process.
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

    // The identity. ToolFolder ends with a delimiter once set.
    std::string ToolFolder;
    std::string ToolTitle;
    std::string ToolModule;

    // True when folder + "System\Sys.ini" is a file (no delimiter is added).
    bool IsToolFolder(const std::string& folder) const;
    // [INFO] Title of folder + "System\Sys.ini"; empty when absent.
    std::string ReadToolTitle(const std::string& folder) const;
    // ToolFolder and ToolModule from the path of an executable or a folder
    // ending with '\'; ToolTitle stays.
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
