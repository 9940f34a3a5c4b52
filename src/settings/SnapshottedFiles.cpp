#include "settings/SnapshottedFiles.h"

#include "colors/SchemeNames.h"
#include "live/ToolLayout.h"
#include "resources/Strings.h"

#include <string>

namespace ksr {
namespace {

// The scheme file that was active at load is only ever put back, so it keeps
// a timestamped backup whatever the setting says.
constexpr int kInitialSchemeBackupMode = 2;

} // namespace

SnapshottedFiles::~SnapshottedFiles() {
    // The program is ending without keep or restore: nothing is shown now.
    initialScheme_.reset();
    appcfg_.reset();
}

void SnapshottedFiles::Open(int backupMode, const SnapshotCare& care) {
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

void SnapshottedFiles::Opened(const IniFile& file) {
    if (!file.SnapshotReady()) {
        notices_.ShowNotice(LoadStr(kStrNoBackup) + file.FileName());
    } else if (care_.Journal && !file.JournalRecorded()) {
        notices_.ShowNotice(FormatStr(kStrJournalNotWritten, care_.Journal->Path()) +
                            file.FileName());
    }
}

void SnapshottedFiles::Restore() {
    if (initialScheme_) {
        initialScheme_->Restore();
    }
    if (appcfg_) {
        appcfg_->Restore();
    }
    Release();
}

void SnapshottedFiles::Release() {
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
