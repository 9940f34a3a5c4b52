/*
 * Finds an installation in one of two ways and keeps the result in Identity. IdentifyTool takes a
 * remembered folder or one picked in the folder browser; FindRunningTools lists the running
 * programs whose folder is an installation, and ChooseRunningTool then settles on one.
 * FindRunningTools has to come first, since ChooseRunningTool goes by the list it filled. The
 * dialog fills the list anew when shown and empties it when closed, so afterwards the choice is
 * held in Identity alone.
 */
#include "discovery/SelectTT.h"

#include "base/Sjis.h"
#include "discovery/Identification.h"
#include "resources/FormDesigns.h"
#include "resources/Strings.h"
#include "ui/FormBinding.h"

#include <map>

namespace ksr {

TSelectTradingTool::TSelectTradingTool(AppPorts& ports) : ports_(ports) {
    ApplyDesign(*this, design::kSelectTradingTool,
                {{"OKBtn", &OKBtn}, {"CancelBtn", &CancelBtn}, {"ProcessList", &ProcessList}});
    SetBorder(ui::BorderStyle::Dialog);
    SetPosition(ui::FormPosition::ScreenCenter);
    OKBtn.SetDefault(true);
    OKBtn.SetModalResult(ui::kMrOk);
    CancelBtn.SetCancel(true);
    CancelBtn.SetModalResult(ui::kMrCancel);
    ProcessList.SetItemHeight(13);
    // Qualified because the class's own OnShow and OnClose methods hide the form's event members
    // of the same names.
    ui::Form::OnShow = [this] { OnShow(); };
    ui::Form::OnClose = [this](ui::CloseAction& action) { OnClose(action); };
    ProcessList.OnDblClick = [this] { ProcessListDblClick(); };
}

bool TSelectTradingTool::IsToolFolder(const std::string& folder) const {
    return ksr::IsToolFolder(ports_.Files, folder);
}

std::string TSelectTradingTool::ReadToolTitle(const std::string& folder) const {
    return ksr::ReadToolTitle(ports_.Files, folder);
}

void TSelectTradingTool::SetToolPath(const std::string& path) {
    ksr::SetToolPath(Identity, path);
}

void TSelectTradingTool::UpdateToolTitle() {
    Identity.ToolTitle =
        Identity.ToolFolder.empty() ? std::string() : ReadToolTitle(Identity.ToolFolder);
}

ToolResult TSelectTradingTool::IdentifyTool(const std::string& path) {
    std::string dir = path;
    if (!IsToolFolder(dir)) {
        dir = LoadStr(kStrBrowseRoot);
        const auto chosen =
            ports_.Dialogs.BrowseForFolder(LoadStr(kStrBrowsePrompt), LoadStr(kStrBrowseRoot), dir);
        if (!chosen) {
            return kToolCancelled;
        }
        dir = InstallationFolderOf(*chosen);
    }
    // Tests the browser's answer as well as the remembered folder; until this passes, Identity
    // keeps its earlier values.
    if (!IsToolFolder(dir)) {
        return kToolNotInstalled;
    }
    SetToolPath(dir);
    UpdateToolTitle();
    return kToolFound;
}

int TSelectTradingTool::FindRunningTools() {
    ClearProcessList();
    const auto executables = ports_.Processes.RunningExecutables();
    if (!executables) {
        return 0;
    }
    // Most programs that run share a few folders (the system's), and a
    // look for a file that is not there can mean reading a whole folder:
    // each folder is looked at once.
    std::map<std::string, bool> toolFolders;
    for (const std::string& exe : *executables) {
        const std::string folder = FolderWithDelimiter(exe);
        const auto [known, added] = toolFolders.try_emplace(folder, false);
        if (added) {
            known->second = IsToolFolder(folder);
        }
        // Two programs running from one folder give two entries, though the folder is tested once.
        if (known->second) {
            ProcessList.AddItem(ReadToolTitle(folder), exe);
        }
    }
    if (ProcessList.Count() > 0) {
        ProcessList.SetItemIndex(0);
        TakeSelectedTool();
        UpdateToolTitle();
    } else {
        SetToolPath("");
    }
    return ProcessList.Count();
}

ToolResult TSelectTradingTool::ChooseRunningTool() {
    const int count = ProcessList.Count();
    if (count == 0) {
        return kToolNotInstalled;
    }
    // FindRunningTools has already made a single entry the identity, so no dialog is needed; the
    // folder is tested again in case the installation has gone since.
    if (count == 1) {
        return IsToolFolder(Identity.ToolFolder) ? kToolFound : kToolNotInstalled;
    }
    if (ShowModal() != ui::kMrOk) {
        return kToolCancelled;
    }
    return IsToolFolder(Identity.ToolFolder) ? kToolFound : kToolNotInstalled;
}

void TSelectTradingTool::TakeSelectedTool() {
    const int selected = ProcessList.ItemIndex();
    // An entry's data is the program's full path, from which SetToolPath takes the folder.
    SetToolPath(selected >= 0 ? ProcessList.ItemData(selected) : std::string());
}

void TSelectTradingTool::ClearProcessList() {
    ProcessList.Clear();
}

void TSelectTradingTool::OnShow() {
    FindRunningTools();
}

void TSelectTradingTool::OnClose(ui::CloseAction& /*action*/) {
    // Does not depend on how the dialog was closed. The selection has to be read before the list
    // is cleared, as the path is kept in the entry.
    TakeSelectedTool();
    UpdateToolTitle();
    ClearProcessList();
}

void TSelectTradingTool::ProcessListDblClick() {
    SetModalResult(ui::kMrOk);
}

} // namespace ksr
