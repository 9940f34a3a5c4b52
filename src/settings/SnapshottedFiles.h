#pragma once
// The trading tool's files while a tool is loaded, each with the snapshot
// taken when it was opened: Appcfg.ini, and the scheme that was active at
// loading (only ever put back). Keep releases them (a changed file leaves
// its backup); restore puts both back first.
#include "discovery/ToolIdentity.h"
#include "os/Notices.h"
#include "settings/IniFile.h"

#include <memory>

namespace ksr {

class SnapshottedFiles {
public:
    SnapshottedFiles(FilePort& files, const ToolIdentity& tool, Notices& notices)
        : files_(files), tool_(tool), notices_(notices) {}
    ~SnapshottedFiles();
    SnapshottedFiles(const SnapshottedFiles&) = delete;
    SnapshottedFiles& operator=(const SnapshottedFiles&) = delete;

    // Opens Appcfg.ini with the backup mode and a snapshot of the active
    // scheme (always timestamped); a snapshot not made, or not recorded in
    // the run's journal, is reported, and work goes on.
    void Open(int backupMode, const SnapshotCare& care = {});
    // Null while no tool is loaded.
    IniFile* AppcfgFile() const { return appcfg_.get(); }
    IniFile* InitialSchemeFile() const { return initialScheme_.get(); }

    // Both files back as they were at opening, then released.
    void Restore();
    // Releases both files (the snapshot of a changed one becomes its
    // backup); what could not be done as it should is said.
    void Release();

private:
    void Opened(const IniFile& file);

    FilePort& files_;
    const ToolIdentity& tool_;
    Notices& notices_;
    std::unique_ptr<IniFile> appcfg_;
    std::unique_ptr<IniFile> initialScheme_;
    SnapshotCare care_;
};

} // namespace ksr
