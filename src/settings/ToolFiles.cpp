#include "settings/ToolFiles.h"

#include "colors/SchemeNames.h"
#include "live/ToolCommands.h"
#include "resources/Strings.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ksr {
namespace {

constexpr const char* kAppcfgIni = "System\\Appcfg.ini";
constexpr const char* kIsMdi = "IsMDI";
constexpr const char* kDocking = "DOCKING";
// The scheme file that was active at load is only ever put back, so it keeps
// a timestamped backup whatever the setting says.
constexpr int kInitialSchemeBackupMode = 2;

// Whether a recorded first state asks for "shown" (or MDI). A value read from
// the file may be any integer: non-zero means shown, as the trading tool
// reads it.
bool WantsShown(int recorded) {
    return recorded != 0;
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

} // namespace

ToolFiles::~ToolFiles() {
    // The program is ending without keep or restore: nothing is shown now.
    initialScheme_.reset();
    appcfg_.reset();
}

void ToolFiles::Open(int backupMode) {
    Release();
    appcfg_ = std::make_unique<IniFile>(files_, tool_.ToolFolder + kAppcfgIni, backupMode);
    if (!appcfg_->SnapshotReady()) {
        notices_.ShowNotice(LoadStr(kStrNoBackup) + appcfg_->FileName());
    }
    const std::string scheme = ActiveSchemeFile(tool_, *appcfg_);
    initialScheme_ = std::make_unique<IniFile>(files_, scheme, kInitialSchemeBackupMode);
    if (!initialScheme_->SnapshotReady()) {
        notices_.ShowNotice(LoadStr(kStrNoBackup) + initialScheme_->FileName());
    }
}

void ToolFiles::ReadWindowSettingsFromFile() {
    auto read = [this](const char* section, const char* key) {
        return appcfg_ ? appcfg_->ReadInteger(section, key, kNotDetermined) : kNotDetermined;
    };
    ShowWindowSettings(read(kGlobalSection, kIsMdi), read(InfoOf(Bar::Tool).Section, kDocking),
                       read(InfoOf(Bar::Tab).Section, kDocking),
                       read(InfoOf(Bar::Ticker).Section, kDocking));
}

void ToolFiles::ReadWindowSettingsFromTool() {
    auto shown = [this](Bar bar) { return link_.IsBarShown(bar) ? 1 : 0; };
    if (tool_.IsTradePro()) {
        ShowWindowSettings(kNotDetermined, shown(Bar::Tool), kNotDetermined, shown(Bar::Ticker));
    } else {
        ShowWindowSettings(link_.IsMdi() ? 1 : 0, shown(Bar::Tool), shown(Bar::Tab),
                           shown(Bar::Ticker));
    }
}

void ToolFiles::ShowWindowSettings(int style, int toolBar, int tabBar, int tickerBar) {
    ui::RadioGroup& styleGroup = controls_.WindowStyle;
    Silently(styleGroup, [&] { styleGroup.SetItemIndex(-1); });
    styleGroup.SetEnabled(true);
    for (ui::CheckBox* box : {&controls_.ToolBar, &controls_.TabBar, &controls_.TickerBar}) {
        Silently(*box, [box] { box->SetChecked(false); });
        box->SetEnabled(true);
    }
    styleKnown_ = false;
    std::fill(std::begin(barKnown_), std::end(barKnown_), false);

    if (style == kNotDetermined) {
        styleGroup.SetEnabled(false);
    } else {
        // Clamped into the items as the radio group does; a value that
        // selects nothing stays unknown.
        styleGroup.SetItemIndex(style);
        styleKnown_ = styleGroup.ItemIndex() != -1;
    }
    const std::pair<Bar, int> bars[] = {
        {Bar::Tool, toolBar}, {Bar::Tab, tabBar}, {Bar::Ticker, tickerBar}};
    for (const auto& [bar, value] : bars) {
        ui::CheckBox& box = controls_.Box(bar);
        if (value == kNotDetermined) {
            box.SetEnabled(false);
        } else {
            box.SetChecked(value != 0);
            MarkBarKnown(bar);
        }
    }
    initial_ = FirstStates{style, toolBar, tabBar, tickerBar};
}

void ToolFiles::Keep() {
    if (appcfg_ && !link_.Refresh()) {
        // A running trading tool keeps its own window settings; only a
        // stopped one gets them written for its next start. Only values that
        // were read or set: one never known stays as the file has it, so
        // nothing is invented (or a missing file created).
        std::vector<IniValue> values;
        auto add = [&](Bar bar) {
            if (barKnown_[static_cast<int>(bar)]) {
                values.push_back(
                    {InfoOf(bar).Section, kDocking, controls_.Box(bar).Checked() ? "1" : "0"});
            }
        };
        if (!tool_.IsTradePro()) {
            const int style = controls_.WindowStyle.ItemIndex();
            if (styleKnown_ && style != -1) {
                values.push_back({kGlobalSection, kIsMdi, std::to_string(style)});
            }
            add(Bar::Tab);
        }
        add(Bar::Tool);
        add(Bar::Ticker);
        // One read and one write of the file for all of them.
        appcfg_->WriteValues(values);
    }
    Release();
}

void ToolFiles::Restore() {
    if (initialScheme_) {
        initialScheme_->Restore();
    }
    if (appcfg_) {
        appcfg_->Restore();
    }
    Release();
    if (link_.Refresh()) {
        PutWindowsBack();
        link_.PostFontReload();
        link_.PostColorReload();
    }
}

void ToolFiles::Release() {
    // Release is where a changed file's snapshot becomes its backup; a backup
    // that could not be placed is said, with where the first content is.
    for (std::unique_ptr<IniFile>* file : {&appcfg_, &initialScheme_}) {
        if (*file) {
            const std::string notice = ReleaseNotice((*file)->Release());
            file->reset();
            if (!notice.empty()) {
                notices_.ShowNotice(notice);
            }
        }
    }
}

void ToolFiles::PutWindowsBack() {
    // Toggle commands only where the live state differs from the first one;
    // a first state that was never known is left as it is.
    struct Step {
        int Name; // string number of the setting
        std::function<bool()> Differs;
        unsigned Command;
    };
    auto bar = [this](Bar which, int recorded) {
        return Step{InfoOf(which).Name,
                    [this, which, recorded] {
                        return recorded != kNotDetermined &&
                               link_.IsBarShown(which) != WantsShown(recorded);
                    },
                    link_.CommandOf(which)};
    };
    std::vector<Step> steps;
    if (tool_.IsTradePro()) {
        steps = {bar(Bar::Tool, initial_.ToolBar), bar(Bar::Ticker, initial_.TickerBar)};
    } else {
        // The bars can be changed only in MDI display.
        steps = {{kStrSettingStyle, [this] { return !link_.IsMdi(); }, kCmdWindowStyle},
                 bar(Bar::Tool, initial_.ToolBar),
                 bar(Bar::Tab, initial_.TabBar),
                 bar(Bar::Ticker, initial_.TickerBar),
                 {kStrSettingStyle,
                  [this] {
                      return initial_.Style != kNotDetermined &&
                             link_.IsMdi() != WantsShown(initial_.Style);
                  },
                  kCmdWindowStyle}};
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!steps[i].Differs() || link_.Send(steps[i].Command)) {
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
        notices_.ShowNotice(text);
        return;
    }
}

} // namespace ksr
