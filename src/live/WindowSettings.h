#pragma once
// The trading tool's window style and bars, all in one place: their four
// controls, what is known of each, the first states found at loading, the
// live toggles while the tool runs, what keep writes for a stopped tool and
// what restore sends to a running one. One method per event.
#include "discovery/ToolIdentity.h"
#include "live/ToolLink.h"
#include "os/Notices.h"
#include "settings/IniFile.h"
#include "settings/ProfileFile.h"
#include "settings/RunJournal.h"
#include "ui/Buttons.h"

namespace ksr {

// The controls of the window settings.
struct WindowControls {
    ui::RadioGroup& WindowStyle;
    ui::CheckBox& ToolBar;
    ui::CheckBox& TabBar;
    ui::CheckBox& TickerBar;

    ui::CheckBox& Box(Bar bar) const;
};

class WindowSettings {
public:
    WindowSettings(WindowControls controls, ToolLink& link, const ToolIdentity& tool,
                   const ProfileFile& config, Notices& notices);
    // The first states leave the journal with the program.
    ~WindowSettings();
    WindowSettings(const WindowSettings&) = delete;
    WindowSettings& operator=(const WindowSettings&) = delete;

    // Loading, after the link has looked for the tool: the first states from
    // its windows while it runs, from Appcfg.ini otherwise, shown in the
    // controls and carried out as a user's clicks would be (the SDI question
    // included), on that one look. They are recorded, in the run's journal
    // too (none: not recorded), so that a running tool can be put back.
    void Load(const ProfileFile& appcfg, RunJournal* journal);
    // The user clicked the style or a bar box: the tool follows at once
    // while it runs, and keep may write the value.
    void StyleClicked();
    void BarClicked(Bar bar);
    void EnableBarBoxes();
    void DisableBarBoxes();

    // Keep: for a stopped tool, the values that are known go to Appcfg.ini
    // in one write (those another program changed since they were read are
    // written over only when the user says so). A running tool keeps its own.
    void Keep(IniFile& appcfg);
    // Restore: a running tool's windows back to their first states, and the
    // tool told to take up its fonts and colours again.
    void PutBack();
    // Done with this tool: nothing is left to put back.
    void Forget();

    const FirstStates& Initial() const { return initial_; }

private:
    // The four values in the controls: each known one set (and carried out
    // when it changed), each unknown one's control disabled.
    void Show(const FirstStates& states);
    // What a change of the style or a bar does to a running tool; `look`
    // asks whether it runs afresh, else the last look counts.
    void StyleChanged(bool look);
    void BarChanged(Bar bar, bool look);
    bool Runs(bool look);

    WindowControls c_;
    ToolLink& link_;
    const ToolIdentity& tool_;
    const ProfileFile& config_;
    Notices& notices_;
    RunJournal* journal_ = nullptr;
    std::string appcfgFile_; // named when a fault of the program stops an event
    FirstStates initial_;
    bool styleKnown_ = false;
    bool barKnown_[3] = {false, false, false};
};

} // namespace ksr
