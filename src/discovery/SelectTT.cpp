#include "discovery/SelectTT.h"

#include "base/Sjis.h"
#include "resources/FormDesigns.h"
#include "resources/Strings.h"
#include "settings/ProfileFile.h"
#include "ui/FormBinding.h"

namespace ksr {
namespace {

constexpr const char* kSysIni = "System\\Sys.ini";
constexpr const char* kModuleFolder = "Module";

} // namespace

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
    ui::Form::OnShow = [this] { OnShow(); };
    ui::Form::OnClose = [this](ui::CloseAction& action) { OnClose(action); };
    ProcessList.OnDblClick = [this] { ProcessListDblClick(); };
}

bool TSelectTradingTool::IsToolFolder(const std::string& folder) const {
    if (folder.empty()) {
        return false;
    }
    return ports_.Files.FileExists(folder + kSysIni);
}

std::string TSelectTradingTool::ReadToolTitle(const std::string& folder) const {
    ProfileFile sysIni(ports_.Files, folder + kSysIni);
    return sysIni.ReadString("INFO", "Title", "");
}

void TSelectTradingTool::SetToolPath(const std::string& path) {
    ToolFolder = FolderWithDelimiter(path);
    // ToolFolder ends with a delimiter, so the last element is empty and the
    // one before it names the installation folder.
    const std::vector<std::string> elements = SplitAt(ToolFolder, kPathDelimiters);
    const std::size_t n = elements.size();
    const std::string folderName = n >= 2 ? elements[n - 2] : std::string();
    if (SameText(folderName, kModuleFolder)) {
        ToolModule = n >= 3 ? elements[n - 3] : std::string();
    } else {
        ToolModule = folderName;
    }
}

void TSelectTradingTool::UpdateToolTitle() {
    ToolTitle = ToolFolder.empty() ? std::string() : ReadToolTitle(ToolFolder);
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
        dir = *chosen;
        if (!EndsWithPathDelimiter(dir)) {
            dir += '\\';
        }
        // The user is expected to pick the product folder; every edition but
        // Zavaz-Ozi keeps its installation in the product's Module folder.
        if (FindText(AnsiUpperCase(dir), AnsiUpperCase(kTradeProEdition)) == std::string::npos) {
            dir += "Module\\";
        }
    }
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
    for (const std::string& exe : *executables) {
        const std::string folder = FolderWithDelimiter(exe);
        if (IsToolFolder(folder)) {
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
    if (count == 1) {
        return IsToolFolder(ToolFolder) ? kToolFound : kToolNotInstalled;
    }
    if (ShowModal() != ui::kMrOk) {
        return kToolCancelled;
    }
    return IsToolFolder(ToolFolder) ? kToolFound : kToolNotInstalled;
}

void TSelectTradingTool::TakeSelectedTool() {
    const int selected = ProcessList.ItemIndex();
    SetToolPath(selected >= 0 ? ProcessList.ItemData(selected) : std::string());
}

void TSelectTradingTool::ClearProcessList() {
    ProcessList.Clear();
}

void TSelectTradingTool::OnShow() {
    FindRunningTools();
}

void TSelectTradingTool::OnClose(ui::CloseAction& /*action*/) {
    TakeSelectedTool();
    UpdateToolTitle();
    ClearProcessList();
}

void TSelectTradingTool::ProcessListDblClick() {
    SetModalResult(ui::kMrOk);
}

} // namespace ksr
