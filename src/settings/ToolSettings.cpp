// The main window's share of the trading tool's settings: loading them into
// the controls, and on exit keeping them or putting everything back.
#include "app/Main.h"
#include "base/Sjis.h"
#include "discovery/SelectTT.h"
#include "live/ToolCommands.h"
#include "resources/Strings.h"
#include "settings/ProgramConfig.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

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
    InitialSchemeFile =
        std::make_unique<IniFile>(ports_.Files, ToolFolder + kColorFolder + ExtractFileName(scheme),
                                  kInitialSchemeBackupMode);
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

// Sets a control's value without raising its click handler.
template <class Control, class Change> void Silently(Control& control, Change change) {
    auto handler = std::exchange(control.OnClick, nullptr);
    try {
        change();
    } catch (...) {
        control.OnClick = std::move(handler);
        throw;
    }
    control.OnClick = std::move(handler);
}

void TMainForm::ResetWindowSettings() {
    // Every load starts where the first one does, whatever the previous tool
    // left: no style, bars unticked, every control enabled, nothing known.
    Silently(WindowStyle, [this] { WindowStyle.SetItemIndex(-1); });
    WindowStyle.SetEnabled(true);
    for (ui::CheckBox* box : {&ToolBar, &TabBar, &TickerBar}) {
        Silently(*box, [box] { box->SetChecked(false); });
        box->SetEnabled(true);
    }
    styleKnown_ = toolBarKnown_ = tabBarKnown_ = tickerBarKnown_ = false;
}

void TMainForm::ShowWindowSettings(int style, int toolBar, int tabBar, int tickerBar) {
    ResetWindowSettings();
    // Setting a value raises the control's click handler when it changes,
    // which is how the live handlers take part in loading.
    if (style == kNotDetermined) {
        WindowStyle.SetEnabled(false);
    } else {
        WindowStyle.SetItemIndex(style);
        styleKnown_ = WindowStyle.ItemIndex() != -1;
    }
    const std::tuple<int, ui::CheckBox*, bool*> bars[] = {
        {toolBar, &ToolBar, &toolBarKnown_},
        {tabBar, &TabBar, &tabBarKnown_},
        {tickerBar, &TickerBar, &tickerBarKnown_}};
    for (const auto& [value, box, known] : bars) {
        if (value == kNotDetermined) {
            box->SetEnabled(false);
        } else {
            box->SetChecked(value != 0);
            *known = true;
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
        // Only values that were read or set: one never known stays as the
        // file has it, so nothing is invented (or a missing file created).
        std::vector<IniValue> values;
        auto flag = [](bool checked) { return std::string(checked ? "1" : "0"); };
        if (!IsTradePro()) {
            if (styleKnown_ && WindowStyle.ItemIndex() != -1) {
                values.push_back({kGlobal, kIsMdi, std::to_string(WindowStyle.ItemIndex())});
            }
            if (tabBarKnown_) {
                values.push_back({kTabBarSection, kDocking, flag(TabBar.Checked())});
            }
        }
        if (toolBarKnown_) {
            values.push_back({kToolBarSection, kDocking, flag(ToolBar.Checked())});
        }
        if (tickerBarKnown_) {
            values.push_back({kTickerBarSection, kDocking, flag(TickerBar.Checked())});
        }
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
    if (RefreshToolStatus()) {
        PutWindowsBack();
        PostFontReload();
        PostColorReload();
    }
    return true;
}

void TMainForm::PutWindowsBack() {
    // Toggle commands only where the live state differs from the first one;
    // a first state that was never known is left as it is.
    struct Step {
        int Name; // string number of the setting
        std::function<bool()> Differs;
        unsigned Command;
    };
    auto bar = [this](std::function<WindowHandle()> find, int recorded) {
        return [this, find, recorded] {
            return recorded != kNotDetermined && IsShown(find()) != WantsShown(recorded);
        };
    };
    std::vector<Step> steps;
    if (IsTradePro()) {
        steps = {{kStrSettingToolBar, bar([this] { return FindTradeProToolBar(); }, InitialToolBar),
                  kCmdToolBar},
                 {kStrSettingTickerBar,
                  bar([this] { return FindTradeProTickerBar(); }, InitialTickerBar),
                  kCmdTabBarOrTradeProTicker}};
    } else {
        // The bars can be changed only in MDI display.
        steps = {{kStrSettingStyle, [this] { return !IsToolMdi(); }, kCmdWindowStyle},
                 {kStrSettingToolBar, bar([this] { return FindToolBar(); }, InitialToolBar),
                  kCmdToolBar},
                 {kStrSettingTabBar, bar([this] { return FindTabBar(); }, InitialTabBar),
                  kCmdTabBarOrTradeProTicker},
                 {kStrSettingTickerBar, bar([this] { return FindTickerBar(); }, InitialTickerBar),
                  kCmdTickerBar},
                 {kStrSettingStyle,
                  [this] {
                      return InitialStyle != kNotDetermined &&
                             IsToolMdi() != WantsShown(InitialStyle);
                  },
                  kCmdWindowStyle}};
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!steps[i].Differs() || SendToolCommand(steps[i].Command)) {
            continue;
        }
        // The tool did not answer; the command is still queued and runs when
        // it recovers, so going on from the state seen now could toggle a
        // setting twice. Stop and say what may not be as it was.
        std::vector<int> names{steps[i].Name};
        for (std::size_t j = i + 1; j < steps.size(); ++j) {
            if (steps[j].Differs() &&
                std::find(names.begin(), names.end(), steps[j].Name) == names.end()) {
                names.push_back(steps[j].Name);
            }
        }
        std::string text = LoadStr(kStrRestoreIncomplete);
        for (std::size_t n = 0; n < names.size(); ++n) {
            text += (n ? "\n" : "") + LoadStr(names[n]);
        }
        ShowNotice(text, kNoticeFlags);
        return;
    }
}

void TMainForm::ReleaseToolFiles() {
    // Release is where a changed file's snapshot becomes its backup.
    AppcfgFile.reset();
    InitialSchemeFile.reset();
}

} // namespace ksr
