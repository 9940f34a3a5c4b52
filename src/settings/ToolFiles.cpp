#include "settings/ToolFiles.h"

#include "settings/ToolWindowsBack.h"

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
    try {
        if (care_.Journal) {
            care_.Journal->RemoveWindows();
        }
    } catch (...) {
        // A destructor passes nothing on; the record then waits for the
        // next start, which finds nothing changed.
    }
}

void ToolFiles::Open(int backupMode, const SnapshotCare& care) {
    Release();
    care_ = care;
    appcfg_ = std::make_unique<IniFile>(files_, tool_.ToolFolder + kAppcfgIni, backupMode, care);
    Opened(*appcfg_);
    const std::string scheme = ActiveSchemeFile(tool_, *appcfg_);
    initialScheme_ = std::make_unique<IniFile>(files_, scheme, kInitialSchemeBackupMode, care);
    // A scheme held by another program, or refused for its size or kind, is
    // said with its reason by its opening, which follows; a notice about its
    // snapshot first would be a second one saying less.
    const FileRead unread = initialScheme_->SnapshotReady() ? FileRead{} : files_.ProbeRead(scheme);
    if (unread.Error != FileError::SharingViolation && unread.Refusal == ReadRefusal::None) {
        Opened(*initialScheme_);
    }
}

void ToolFiles::Opened(const IniFile& file) {
    if (!file.SnapshotReady()) {
        notices_.ShowNotice(LoadStr(kStrNoBackup) + file.FileName());
    } else if (care_.Journal && !file.JournalRecorded()) {
        notices_.ShowNotice(FormatStr(kStrJournalNotWritten, care_.Journal->Path()) +
                            file.FileName());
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
    // Recorded for a later start, should this run end without restore:
    // a running tool's windows can then still be put back.
    if (care_.Journal && appcfg_ &&
        !care_.Journal->SetWindows(
            {tool_.ToolFolder, tool_.ToolTitle, tool_.ToolModule, initial_})) {
        notices_.ShowNotice(FormatStr(kStrJournalNotWritten, care_.Journal->Path()) +
                            LoadStr(kStrWindowStates));
    }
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
        // One read and one write of the file for all of them; what another
        // program changed since they were read is overwritten only when the
        // user says so.
        WriteAskingFirst(*appcfg_, values, notices_);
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
    ReleaseFiles();
    if (link_.Refresh()) {
        PutToolWindowsBack(link_, tool_.IsTradePro(), initial_, notices_);
        link_.PostFontReload();
        link_.PostColorReload();
    }
    Release();
}

void ToolFiles::Release() {
    ReleaseFiles();
    if (care_.Journal) {
        care_.Journal->RemoveWindows();
    }
}

void ToolFiles::ReleaseFiles() {
    // Release is where a changed file's snapshot becomes its backup; a backup
    // that could not be placed is said, with where the first content is.
    for (std::unique_ptr<IniFile>* file : {&appcfg_, &initialScheme_}) {
        if (*file) {
            const ReleaseOutcome outcome = (*file)->Release();
            const std::string notice = ReleaseNoticeOf(**file, outcome);
            file->reset();
            if (!notice.empty()) {
                notices_.ShowNotice(notice);
            }
        }
    }
}

} // namespace ksr
