// The backups of a file, and a batch of writes to one file for scripts that
// want to know how far a batch got.
#include "base/IniText.h"
#include "base/Sjis.h"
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

struct Change {
    std::string Section;
    std::string Key;
    std::string Value;
};

// The changes in file order: each "key=value" line under its "[section]",
// as the engine reads them (names trimmed, the first '=' parting them).
std::vector<Change> ChangesIn(const std::string& bytes) {
    std::vector<Change> changes;
    std::string section;
    bool inSection = false;
    for (const std::string& raw : SplitAt(bytes, "\n")) {
        std::string line = raw;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t begin = line.find_first_not_of(" \t");
        if (begin == std::string::npos || line[begin] == ';') {
            continue;
        }
        if (line[begin] == '[') {
            const std::size_t close = FindText(line, "]");
            section = line.substr(begin + 1,
                                  (close == std::string::npos ? line.size() : close) - begin - 1);
            inSection = true;
            continue;
        }
        const std::size_t equals = FindText(line, "=");
        if (!inSection || equals == std::string::npos) {
            continue;
        }
        auto trim = [](const std::string& text) {
            const std::size_t b = text.find_first_not_of(" \t");
            return b == std::string::npos ? std::string()
                                          : text.substr(b, text.find_last_not_of(" \t") - b + 1);
        };
        changes.push_back(
            {trim(section), trim(line.substr(0, equals)), trim(line.substr(equals + 1))});
    }
    return changes;
}

int IniBatch(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    const FileRead changesFile = ctx.Files.ReadWholeFile(ctx.Args[1]);
    if (!changesFile.Ok()) {
        throw Failure("変更の一覧を読めません: " + ctx.Args[1]);
    }
    const std::vector<Change> changes = ChangesIn(changesFile.Bytes);
    IniFile ini(ctx.Files, file, ctx.BackupMode, ctx.CareFor(file));
    WarnUnrecorded(ctx, ini);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Change& change = changes[i];
        try {
            ini.WriteString(change.Section, change.Key, change.Value);
        } catch (const IniWriteError& error) {
            WarnRelease(ctx, ini);
            WriteRefused(error);
        } catch (const IniSyntaxError&) {
            WarnRelease(ctx, ini);
            throw Failure(std::to_string(i + 1) + " 番目の変更は書き込めません: [" +
                          change.Section + "] " + change.Key);
        }
        // Said only once the value is in the file, and at once, so that a
        // batch cut short tells exactly how far it got.
        ctx.Line(std::to_string(i + 1) + "\t[" + change.Section + "] " + change.Key);
        ctx.Term.Output();
    }
    WarnRelease(ctx, ini);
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
        {"ini", "batch", "ini batch FILE CHANGES [--backup-mode N]", 2, 2, true, false,
         "CHANGES (INI ファイルと同じ形の [SECTION] と KEY=VALUE の行) の変更を、書かれた順に\n"
         "1 つずつ FILE に書き込みます。1 つ書き込むたびに、その番号とキーを表示します\n"
         "(表示されたものはファイルに書き込み済みです)。書き込む前のファイルは ini set と\n"
         "同じくバックアップとして残り、途中で止まった場合は recover で元に戻せます。\n",
         IniBatch},
    };
}

} // namespace ksr::ctl
