#pragma once
// The trading tool's files while a tool is loaded: Appcfg.ini and a snapshot
// of the scheme that was active at loading, the window style and bars as
// first found, and the two ways out: keep (the window settings written for a
// stopped tool) or restore (every file and the running tool's windows put
// back as they were).
#include "discovery/ToolIdentity.h"
#include "live/ToolLink.h"
#include "live/WindowToggles.h"
#include "os/Notices.h"
#include "settings/IniFile.h"
#include "settings/RunJournal.h"

#include <memory>

namespace ksr {

class ToolFiles {
public:
    ToolFiles(FilePort& files, const ToolIdentity& tool, WindowControls controls, ToolLink& link,
              Notices& notices)
        : files_(files), tool_(tool), controls_(controls), link_(link), notices_(notices) {}
    ~ToolFiles();
    ToolFiles(const ToolFiles&) = delete;
    ToolFiles& operator=(const ToolFiles&) = delete;

    // Opens Appcfg.ini with the backup mode and a snapshot of the active
    // scheme (always timestamped); a snapshot not made, or not recorded in
    // the run's journal, is reported, and work goes on. The first window
    // states read later are recorded in the same journal.
    void Open(int backupMode, const SnapshotCare& care = {});
    // Null while no tool is loaded.
    IniFile* AppcfgFile() const { return appcfg_.get(); }
    IniFile* InitialSchemeFile() const { return initialScheme_.get(); }

    // The window settings into the controls: from the file, or from the
    // running tool's windows.
    void ReadWindowSettingsFromFile();
    void ReadWindowSettingsFromTool();
    // Every load starts as the first one: no style, bars unticked, all
    // enabled, nothing known; then each value that is known is set (which
    // runs the control's handler when it changes, as a user's click would)
    // and each unknown one disables its control.
    void ShowWindowSettings(int style, int toolBar, int tabBar, int tickerBar);
    const FirstStates& Initial() const { return initial_; }

    // The control got a value (from loading or from the user): keep may
    // write it.
    void MarkStyleKnown() { styleKnown_ = true; }
    void MarkBarKnown(Bar bar) { barKnown_[static_cast<int>(bar)] = true; }

    // Keep: with the tool stopped, the style and the bars that are known go
    // to Appcfg.ini in one write; then the files are released (a changed
    // file leaves its backup).
    void Keep();
    // Restore: both files back as they were at opening, then a running
    // tool's windows back to their first state, then both reload notices.
    void Restore();
    // Releases both files (the snapshot of a changed one becomes its backup);
    // nothing is left to put back, so the first window states leave the
    // journal too.
    void Release();

private:
    void ReleaseFiles();
    void Opened(const IniFile& file);

    FilePort& files_;
    const ToolIdentity& tool_;
    WindowControls controls_;
    ToolLink& link_;
    Notices& notices_;
    std::unique_ptr<IniFile> appcfg_;
    std::unique_ptr<IniFile> initialScheme_;
    SnapshotCare care_;
    FirstStates initial_;
    bool styleKnown_ = false;
    bool barKnown_[3] = {false, false, false};
};

} // namespace ksr
