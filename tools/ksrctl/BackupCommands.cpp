// The backups of a file, as the program names and prunes them.
#include "Commands.h"
#include "CtlStrings.h"
#include "resources/Strings.h"
#include "settings/Backups.h"

namespace ksr::ctl {
namespace {

int BackupsList(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    const std::vector<std::string> backups = TimestampedBackups(ctx.Files, file);
    for (std::size_t i = 0; i < backups.size(); ++i) {
        // The oldest is the one pruning never deletes: say which it is.
        ctx.Line(i + 1 == backups.size() ? backups[i] + "\t" + CtlStr(kCtlOldestBackup)
                                         : backups[i]);
    }
    // The fixed name of the other modes is no timestamped backup, and is
    // never pruned: it comes last.
    const std::string fixed = file + LoadStr(kStrBackupSuffix);
    if (ctx.Files.FileExists(fixed)) {
        ctx.Line(fixed);
    }
    return kExitOk;
}

} // namespace

std::vector<Command> BackupCommands() {
    return {
        {"backups", "list", "backups list FILE", 1, 1, false, false, kCtlHelpBackupsList,
         BackupsList},
    };
}

} // namespace ksr::ctl
