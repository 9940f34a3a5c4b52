// The backups of a file, as the program names and prunes them.
#include "Commands.h"
#include "resources/Strings.h"
#include "settings/Backups.h"

namespace ksr::ctl {
namespace {

int BackupsList(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    const std::vector<std::string> backups = TimestampedBackups(ctx.Files, file);
    for (std::size_t i = 0; i < backups.size(); ++i) {
        // The oldest is the one pruning never deletes: say which it is.
        ctx.Line(i + 1 == backups.size() ? backups[i] + "\t最初" : backups[i]);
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
        {"backups", "list", "backups list FILE", 1, 1, false, false,
         "FILE の日時付きのバックアップ (KSR が FILE.yyyymmdd_hhnnss_zzz の名前で残したもの) を\n"
         "新しいものから順に 1 行に 1 つずつ表示します。いちばん古いもの (KSR や ksrctl が\n"
         "最初に書き換える前の FILE) には、タブのあとに「最初」と付けます。これは削除しません。\n"
         "ほかのものは、新しいものから KSR.INI の BackupKeep (既定 20、0 はすべて) の数だけ\n"
         "残し、それより古いものを KSR や ksrctl がバックアップを残すときに削除します。\n"
         "FILE.KSRBACKUP があれば最後に表示します。\n",
         BackupsList},
    };
}

} // namespace ksr::ctl
