// The main window's share of the trading tool's settings: loading them into
// the controls, and on exit keeping them or putting everything back.
#include "app/Main.h"
#include "base/Sjis.h"
#include "discovery/SelectTT.h"
#include "live/ToolCommands.h"
#include "resources/Strings.h"
#include "settings/ProgramConfig.h"

namespace ksr {
namespace {

constexpr const char* kAppcfgIni = "System\\Appcfg.ini";
constexpr const char* kColorFolder = "Color\\";
constexpr const char* kGlobal = "GLOBAL";
constexpr const char* kIsMdi = "IsMDI";
constexpr const char* kColor = "COLOR";
constexpr const char* kDocking = "DOCKING";
constexpr const char* kToolBarSection = "TOOLBAR";
constexpr const char* kTabBarSection = "TRBAR";
constexpr const char* kTickerBarSection = "TICKERBAR";
constexpr const char* kDefaultScheme = "Default.CLR";
constexpr int kNotDetermined = -1;
// The scheme file that was active at load is only ever put back, so it keeps
// a timestamped backup whatever the setting says.
constexpr int kInitialSchemeBackupMode = 2;

// Whether a recorded first state asks for "shown" (or MDI). A value read from
// the file may be any integer: non-zero means shown, as the trading tool
// reads it; -1 means the first state is not known.
bool WantsShown(int recorded) {
    return recorded != 0;
}

} // namespace

bool TMainForm::LoadToolSettings() {
    const TSelectTradingTool& select = *forms_.SelectTradingTool;
    ToolFolder = select.ToolFolder;
    ToolTitle = select.ToolTitle;
    ToolModule = select.ToolModule;
    if (ToolFolder.empty()) {
        ShowNoticeId(kStrNoToolInstalled, kNoticeFlags);
        return false;
    }

    const int backupMode = config::Read(*ConfigFile, config::kBackupMode);
    ReleaseToolFiles();
    AppcfgFile = std::make_unique<IniFile>(ports_.Files, ToolFolder + kAppcfgIni, backupMode);
    if (!AppcfgFile->SnapshotReady()) {
        ShowNotice(LoadStr(kStrNoBackup) + AppcfgFile->FileName(), kNoticeFlags);
    }

    std::string scheme = AppcfgFile->ReadString(kGlobal, kColor, kDefaultScheme);
    if (IsTradePro()) {
        scheme += ".CLR";
    }
    InitialSchemeFile = std::make_unique<IniFile>(
        ports_.Files, ToolFolder + kColorFolder + ExtractFileName(scheme), kInitialSchemeBackupMode);
    if (!InitialSchemeFile->SnapshotReady()) {
        ShowNotice(LoadStr(kStrNoBackup) + InitialSchemeFile->FileName(), kNoticeFlags);
    }

    if (RefreshToolStatus()) {
        ReadWindowSettingsFromTool();
    } else {
        ReadWindowSettingsFromFile();
    }
    // The font editor and the colour schemes load their parts here.
    return true;
}

void TMainForm::ReadWindowSettingsFromFile() {
    const int style = AppcfgFile->ReadInteger(kGlobal, kIsMdi, kNotDetermined);
    const int toolBar = AppcfgFile->ReadInteger(kToolBarSection, kDocking, kNotDetermined);
    const int tabBar = AppcfgFile->ReadInteger(kTabBarSection, kDocking, kNotDetermined);
    const int tickerBar = AppcfgFile->ReadInteger(kTickerBarSection, kDocking, kNotDetermined);
    ShowWindowSettings(style, toolBar, tabBar, tickerBar);
}

void TMainForm::ReadWindowSettingsFromTool() {
    if (IsTradePro()) {
        ShowWindowSettings(kNotDetermined, IsShown(FindTradeProToolBar()), kNotDetermined,
                           IsShown(FindTradeProTickerBar()));
    } else {
        ShowWindowSettings(IsToolMdi() ? 1 : 0, IsShown(FindToolBar()), IsShown(FindTabBar()),
                           IsShown(FindTickerBar()));
    }
}

void TMainForm::ShowWindowSettings(int style, int toolBar, int tabBar, int tickerBar) {
    // Setting a value raises the control's click handler when it changes,
    // which is how the live handlers take part in loading.
    if (style == kNotDetermined) {
        WindowStyle.SetEnabled(false);
    } else {
        WindowStyle.SetItemIndex(style);
    }
    const std::pair<int, ui::CheckBox*> bars[] = {
        {toolBar, &ToolBar}, {tabBar, &TabBar}, {tickerBar, &TickerBar}};
    for (const auto& [value, box] : bars) {
        if (value == kNotDetermined) {
            box->SetEnabled(false);
        } else {
            box->SetChecked(value != 0);
        }
    }
    InitialStyle = style;
    InitialToolBar = toolBar;
    InitialTabBar = tabBar;
    InitialTickerBar = tickerBar;
}

bool TMainForm::SaveToolSettings() {
    // The colour scheme is closed and the font records are written here by
    // their editors.
    if (AppcfgFile && !RefreshToolStatus()) {
        // A running trading tool keeps its own window settings; only a
        // stopped one gets them written for its next start.
        std::vector<IniValue> values;
        auto flag = [](bool checked) { return std::string(checked ? "1" : "0"); };
        if (!IsTradePro()) {
            values.push_back({kGlobal, kIsMdi, std::to_string(WindowStyle.ItemIndex())});
            values.push_back({kTabBarSection, kDocking, flag(TabBar.Checked())});
        }
        values.push_back({kToolBarSection, kDocking, flag(ToolBar.Checked())});
        values.push_back({kTickerBarSection, kDocking, flag(TickerBar.Checked())});
        // One read and one write of the file for all of them.
        AppcfgFile->WriteValues(values);
    }
    ReleaseToolFiles();
    return true;
}

bool TMainForm::RestoreToolSettings() {
    // The open colour scheme is put back and closed here by its editor.
    if (InitialSchemeFile) {
        InitialSchemeFile->Restore();
        InitialSchemeFile.reset();
    }
    if (AppcfgFile) {
        AppcfgFile->Restore();
        AppcfgFile.reset();
    }
    if (!RefreshToolStatus()) {
        return true;
    }
    // Toggle commands only where the live state differs from the first one;
    // a first state that was never known is left as it is.
    auto restoreBar = [this](WindowHandle bar, int recorded, unsigned command) {
        if (recorded != kNotDetermined && IsShown(bar) != WantsShown(recorded)) {
            SendToolCommand(command);
        }
    };
    if (IsTradePro()) {
        restoreBar(FindTradeProToolBar(), InitialToolBar, kCmdToolBar);
        restoreBar(FindTradeProTickerBar(), InitialTickerBar, kCmdTabBarOrTradeProTicker);
    } else {
        // The bars can be changed only in MDI display.
        if (!IsToolMdi()) {
            SendToolCommand(kCmdWindowStyle);
        }
        restoreBar(FindToolBar(), InitialToolBar, kCmdToolBar);
        restoreBar(FindTabBar(), InitialTabBar, kCmdTabBarOrTradeProTicker);
        restoreBar(FindTickerBar(), InitialTickerBar, kCmdTickerBar);
        if (InitialStyle != kNotDetermined && IsToolMdi() != WantsShown(InitialStyle)) {
            SendToolCommand(kCmdWindowStyle);
        }
    }
    PostFontReload();
    PostColorReload();
    return true;
}

void TMainForm::ReleaseToolFiles() {
    // Release is where a changed file's snapshot becomes its backup.
    AppcfgFile.reset();
    InitialSchemeFile.reset();
}

} // namespace ksr
