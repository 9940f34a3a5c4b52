#include "live/WindowSettings.h"

#include "live/ToolCommands.h"
#include "live/ToolLayout.h"
#include "live/ToolWindowsBack.h"
#include "resources/Strings.h"
#include "settings/ProgramConfig.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace ksr {
namespace {

// Sets a control's value without raising its click handler: what a value
// set by the program does is carried out here, once.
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

ui::CheckBox& WindowControls::Box(Bar bar) const {
    switch (bar) {
    case Bar::Tool:
        return ToolBar;
    case Bar::Tab:
        return TabBar;
    case Bar::Ticker:
        break;
    }
    return TickerBar;
}

WindowSettings::WindowSettings(WindowControls controls, ToolLink& link, const ToolIdentity& tool,
                               const ProfileFile& config, Notices& notices)
    : c_(controls), link_(link), tool_(tool), config_(config), notices_(notices) {
    // A fault of the program in these controls' events names the file that
    // keep writes them to.
    const auto work = [this] {
        return appcfgFile_.empty() ? std::string() : FormatStr(kStrWindowWorkFailed, appcfgFile_);
    };
    for (ui::Control* control : std::initializer_list<ui::Control*>{&c_.WindowStyle, &c_.ToolBar,
                                                                    &c_.TabBar, &c_.TickerBar}) {
        control->SetErrorWork(work);
    }
}

WindowSettings::~WindowSettings() {
    try {
        Forget();
    } catch (...) {
        // A destructor passes nothing on; the record then waits for the
        // next start, which finds nothing changed.
    }
}

void WindowSettings::Load(const ProfileFile& appcfg, RunJournal* journal) {
    journal_ = journal;
    appcfgFile_ = appcfg.FileName();
    if (link_.Running()) {
        const auto shown = [this](Bar bar) { return link_.IsBarShown(bar) ? 1 : 0; };
        if (tool_.IsTradePro()) {
            Show({kNotDetermined, shown(Bar::Tool), kNotDetermined, shown(Bar::Ticker)});
        } else {
            Show({link_.IsMdi() ? 1 : 0, shown(Bar::Tool), shown(Bar::Tab), shown(Bar::Ticker)});
        }
    } else {
        const auto read = [&appcfg](const char* section, const char* key) {
            return appcfg.ReadInteger(section, key, kNotDetermined);
        };
        Show({read(kGlobalSection, kIsMdiKey), read(InfoOf(Bar::Tool).Section, kDockingKey),
              read(InfoOf(Bar::Tab).Section, kDockingKey),
              read(InfoOf(Bar::Ticker).Section, kDockingKey)});
    }
    // Recorded for a later start, should this run end without restore: a
    // running tool's windows can then still be put back.
    if (journal_ &&
        !journal_->SetWindows({tool_.ToolFolder, tool_.ToolTitle, tool_.ToolModule, initial_})) {
        notices_.ShowNotice(FormatStr(kStrJournalNotWritten, journal_->Path()) +
                            LoadStr(kStrWindowStates));
    }
}

void WindowSettings::Show(const FirstStates& states) {
    // Every load starts as the first one: no style, bars unticked, all
    // enabled, nothing known.
    ui::RadioGroup& style = c_.WindowStyle;
    Silently(style, [&] { style.SetItemIndex(-1); });
    style.SetEnabled(true);
    for (ui::CheckBox* box : {&c_.ToolBar, &c_.TabBar, &c_.TickerBar}) {
        Silently(*box, [box] { box->SetChecked(false); });
        box->SetEnabled(true);
    }
    styleKnown_ = false;
    std::fill(std::begin(barKnown_), std::end(barKnown_), false);
    initial_ = states;

    if (states.Style == kNotDetermined) {
        style.SetEnabled(false);
    } else {
        // Clamped into the items as the radio group does; a value that
        // selects nothing stays unknown.
        Silently(style, [&] { style.SetItemIndex(states.Style); });
        if (style.ItemIndex() != -1) {
            StyleChanged(false);
            styleKnown_ = true;
        }
    }
    const std::pair<Bar, int> bars[] = {
        {Bar::Tool, states.ToolBar}, {Bar::Tab, states.TabBar}, {Bar::Ticker, states.TickerBar}};
    for (const auto& [bar, value] : bars) {
        ui::CheckBox& box = c_.Box(bar);
        if (value == kNotDetermined) {
            box.SetEnabled(false);
            continue;
        }
        // A box ticked from unticked is carried out as a click would be.
        if (value != 0) {
            Silently(box, [&box] { box.SetChecked(true); });
            BarChanged(bar, false);
        }
        barKnown_[static_cast<int>(bar)] = true;
    }
}

void WindowSettings::StyleClicked() {
    styleKnown_ = true;
    StyleChanged(true);
}

void WindowSettings::BarClicked(Bar bar) {
    barKnown_[static_cast<int>(bar)] = true;
    BarChanged(bar, true);
}

bool WindowSettings::Runs(bool look) {
    return look ? link_.Refresh() : link_.Running();
}

void WindowSettings::StyleChanged(bool look) {
    ui::RadioGroup& style = c_.WindowStyle;
    const int mdiNotice = config::Read(config_, config::kMDINotice);
    if (mdiNotice != 0 && !tool_.IsNetStockHighSpeed() && style.ItemIndex() == 0 &&
        !notices_.AskYesNo(tool_.ToolTitle + LoadStr(kStrSdiNotice))) {
        // Back to MDI, and on as for MDI.
        Silently(style, [&] { style.SetItemIndex(1); });
    }
    if (!Runs(look)) {
        return;
    }
    const int liveStyle = link_.IsMdi() ? 1 : 0;
    if (liveStyle != style.ItemIndex()) {
        link_.Send(kCmdWindowStyle);
        link_.Refresh();
    }
    if (style.ItemIndex() != 0) {
        EnableBarBoxes();
    } else {
        DisableBarBoxes();
    }
}

void WindowSettings::BarChanged(Bar bar, bool look) {
    if (!Runs(look)) {
        return;
    }
    // Bars are left alone in SDI display.
    if (c_.WindowStyle.ItemIndex() == 0) {
        return;
    }
    // The commands toggle: send one only when the live state differs.
    if (c_.Box(bar).Checked() != link_.IsBarShown(bar)) {
        link_.Send(link_.CommandOf(bar));
    }
}

void WindowSettings::EnableBarBoxes() {
    c_.ToolBar.SetEnabled(true);
    // Zavaz-Ozi has no tab bar.
    if (!tool_.IsTradePro()) {
        c_.TabBar.SetEnabled(true);
    }
    c_.TickerBar.SetEnabled(true);
}

void WindowSettings::DisableBarBoxes() {
    c_.ToolBar.SetEnabled(false);
    c_.TabBar.SetEnabled(false);
    c_.TickerBar.SetEnabled(false);
}

void WindowSettings::Keep(IniFile& appcfg) {
    // A running trading tool keeps its own window settings; only a stopped
    // one gets them written for its next start. Only values that were read
    // or set: one never known stays as the file has it, so nothing is
    // invented (or a missing file created).
    if (link_.Refresh()) {
        return;
    }
    std::vector<IniValue> values;
    const auto add = [&](Bar bar) {
        if (barKnown_[static_cast<int>(bar)]) {
            values.push_back({InfoOf(bar).Section, kDockingKey, c_.Box(bar).Checked() ? "1" : "0"});
        }
    };
    if (!tool_.IsTradePro()) {
        const int style = c_.WindowStyle.ItemIndex();
        if (styleKnown_ && style != -1) {
            values.push_back({kGlobalSection, kIsMdiKey, std::to_string(style)});
        }
        add(Bar::Tab);
    }
    add(Bar::Tool);
    add(Bar::Ticker);
    WriteAskingFirst(appcfg, values, notices_);
}

void WindowSettings::PutBack() {
    if (!link_.Refresh()) {
        return;
    }
    PutToolWindowsBack(link_, tool_.IsTradePro(), initial_, notices_);
    // The files put back change its fonts and colours.
    link_.PostFontReload();
    link_.PostColorReload();
}

void WindowSettings::Forget() {
    if (journal_) {
        journal_->RemoveWindows();
    }
}

} // namespace ksr
