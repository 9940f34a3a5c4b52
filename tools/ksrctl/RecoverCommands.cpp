// The recover commands: the journal's interrupted runs listed, put back or
// kept, through the same code as KSR.exe's question at start, for a user
// who cannot start the window.
#include "base/Sjis.h"
#include "Commands.h"
#include "resources/Strings.h"
#include "settings/Recovery.h"

#include <algorithm>
#include <cstdio>

namespace ksr::ctl {
namespace {

Recovery RecoveryOf(const Context& ctx) {
    if (ctx.JournalPath.empty()) {
        throw UsageError("作業の記録のフォルダーがわかりません。--journal で指定してください");
    }
    if (ctx.Lives == nullptr) {
        throw Failure("この環境ではプロセスが動いているかどうかを確かめられません");
    }
    return Recovery(ctx.Files, *ctx.Lives, ctx.JournalPath);
}

JournalFindings FindingsOf(const Context& ctx, Recovery& recovery) {
    std::optional<JournalFindings> found = recovery.Find();
    if (!found) {
        throw Failure("作業の記録を読めません: " + recovery.JournalPath());
    }
    if (found->Damaged) {
        ctx.Warn("作業の記録は壊れています。読めた記録と、記録にあるファイルの隣で見つかった"
                 "KSR の控えを扱います: " +
                 recovery.JournalPath());
    }
    return std::move(*found);
}

std::string RunHeading(const InterruptedRun& run) {
    if (run.Salvaged) {
        return "壊れた記録から見つかった控え";
    }
    std::string heading = "中断した作業: " + run.Record.Since + " 開始 (" + run.Record.Program +
                          "、プロセス " + std::to_string(run.Record.Owner.ProcessId) + ")";
    if (run.MayBeRunning) {
        heading += " まだ動いているかもしれません (" + run.Record.Place.Computer + ")";
    }
    return heading;
}

std::string Stamp(const std::optional<LocalDateTime>& when) {
    if (!when) {
        return {};
    }
    char text[32];
    std::snprintf(text, sizeof text, "\t%04d/%02d/%02d %02d:%02d:%02d", when->Year, when->Month,
                  when->Day, when->Hour, when->Minute, when->Second);
    return text;
}

void ListFile(const Context& ctx, const InterruptedRun& run, const RecoveryFile& file) {
    if (run.Salvaged) {
        ctx.Line("  " + FileStateText(file.State) + "\t" +
                 (file.Path.empty() ? "(どのファイルのものか不明)" : file.Path) + "\t" +
                 file.Snapshot + Stamp(file.SnapshotTime));
    } else {
        ctx.Line("  " + FileStateText(file.State) + "\t" + file.Path);
    }
}

int Report(const Context& ctx, const RecoveryOutcome& outcome) {
    if (outcome.Busy) {
        throw Failure("ほかのプログラムがこの作業の後始末をしています");
    }
    for (const ReleaseOutcome& leftover : outcome.Leftovers) {
        ctx.Warn(ReleaseNotice(leftover));
    }
    if (outcome.JournalLeft) {
        ctx.Warn("作業の記録を更新できませんでした: " + ctx.JournalPath);
    }
    for (const std::string& path : outcome.NotPutBack) {
        ctx.Warn("元に戻せませんでした: " + path);
    }
    return outcome.NotPutBack.empty() && !outcome.JournalLeft ? kExitOk : kExitFailure;
}

// What is not the program's own is named, never acted on; once the runs are
// settled, the journal as it was is kept under a new name.
int SetAside(const Context& ctx, Recovery& recovery, const JournalFindings& found) {
    for (const UntrustedRecord& record : found.Untrusted) {
        ctx.Warn("KSR のものと確かめられない記録のため、何もしていません: " + record.Path + " (" +
                 DistrustText(record.Why) + ")");
    }
    if (!found.Damaged && found.Untrusted.empty()) {
        return kExitOk;
    }
    const std::string aside = recovery.SetAside();
    if (aside.empty()) {
        ctx.Warn("作業の記録を別の名前で残せませんでした: " + ctx.JournalPath);
        return kExitFailure;
    }
    ctx.Warn("作業の記録は次の名前で残しました: " + aside);
    return kExitOk;
}

// A run that may still be running is settled only when --force says so.
bool MaySettle(const Context& ctx, const InterruptedRun& run) {
    if (run.MayBeRunning && !ctx.Force) {
        ctx.Line("  まだ動いているかもしれないため、何もしていません (--force で処理します)");
        return false;
    }
    return true;
}

int RecoverList(const Context& ctx) {
    Recovery recovery = RecoveryOf(ctx);
    const JournalFindings found = FindingsOf(ctx, recovery);
    if (found.Runs.empty() && found.Untrusted.empty()) {
        ctx.Line("中断した作業はありません");
    }
    for (const InterruptedRun& run : found.Runs) {
        ctx.Line(RunHeading(run));
        for (const RecoveryFile& file : run.Files) {
            ListFile(ctx, run, file);
        }
        if (run.Record.Windows) {
            ctx.Line("  " + LoadStr(kStrRecoverWindowsRow) + WindowStatesText(*run.Record.Windows));
        }
    }
    for (const UntrustedRecord& record : found.Untrusted) {
        ctx.Line("KSR のものと確かめられない記録\t" + record.Path + "\t" +
                 DistrustText(record.Why));
    }
    return kExitOk;
}

int RecoverRestore(const Context& ctx) {
    Recovery recovery = RecoveryOf(ctx);
    const JournalFindings found = FindingsOf(ctx, recovery);
    int code = kExitOk;
    for (const InterruptedRun& run : found.Runs) {
        ctx.Line(RunHeading(run));
        if (!MaySettle(ctx, run)) {
            continue;
        }
        // Files someone else changed since are put back only when named.
        const auto named = [&](const std::string& path) {
            return std::any_of(ctx.Args.begin(), ctx.Args.end(),
                               [&](const std::string& arg) { return SameText(arg, path); });
        };
        const RecoveryOutcome outcome =
            recovery.PutBack(run, named, nullptr, ctx.BackupKeep, ctx.Force);
        if (outcome.Alive) {
            ctx.Line("  この作業をしたプログラムは動いています。何もしていません");
            continue;
        }
        for (const std::string& path : outcome.PutBack) {
            ctx.Line("  元に戻しました\t" + path);
        }
        for (const RecoveryFile& file : run.Files) {
            const auto put = [&](const std::vector<std::string>& paths) {
                return std::find(paths.begin(), paths.end(), file.Path) != paths.end();
            };
            if (outcome.Gone || put(outcome.PutBack) || put(outcome.NotPutBack)) {
                continue;
            }
            if (file.State == FileState::ChangedElsewhere) {
                ctx.Line(
                    "  ほかのプログラムが変更しているため、そのままにしました (戻すにはファイル名を"
                    "指定してください)\t" +
                    file.Path);
            } else if (file.State == FileState::CannotPutBack ||
                       (run.Salvaged && file.Path.empty())) {
                ListFile(ctx, run, file);
            }
        }
        if (run.Record.Windows && !outcome.Gone) {
            // Only a put-back Appcfg.ini brings the windows back, at the
            // tool's next start.
            const bool appcfgBack = std::any_of(
                outcome.PutBack.begin(), outcome.PutBack.end(),
                [](const std::string& p) { return SameText(ExtractFileName(p), "Appcfg.ini"); });
            ctx.Line(appcfgBack ? "  ウィンドウの状態は戻していません。Appcfg.ini を戻したので、"
                                  "トレーディングツールの次の起動から元の状態になります"
                                : "  ウィンドウの状態は戻していません (トレーディングツールが"
                                  "起動していれば、KSR の起動時に戻せます)");
        }
        code = std::max(code, Report(ctx, outcome));
    }
    return std::max(code, SetAside(ctx, recovery, found));
}

int RecoverKeep(const Context& ctx) {
    Recovery recovery = RecoveryOf(ctx);
    const JournalFindings found = FindingsOf(ctx, recovery);
    int code = kExitOk;
    for (const InterruptedRun& run : found.Runs) {
        ctx.Line(RunHeading(run));
        if (!MaySettle(ctx, run)) {
            continue;
        }
        const RecoveryOutcome outcome = recovery.Keep(run, ctx.BackupKeep, ctx.Force);
        if (outcome.Alive) {
            ctx.Line("  この作業をしたプログラムは動いています。何もしていません");
            continue;
        }
        for (const RecoveryFile& file : run.Files) {
            if (file.State != FileState::Unchanged && !outcome.Gone && !file.Path.empty()) {
                ctx.Line("  そのままにしました\t" + file.Path);
            }
        }
        code = std::max(code, Report(ctx, outcome));
    }
    return std::max(code, SetAside(ctx, recovery, found));
}

} // namespace

std::vector<Command> RecoverCommands() {
    return {
        {"recover", "list", "recover list [--journal DIR]", 0, 0, false, false,
         "作業の記録 (KSR.journal) から、終了方法を選ばないまま止まった KSR や ksrctl の作業を\n"
         "探し、そのとき変更したファイルを 1 行に 1 つずつ、状態 (変更あり、変更なし、\n"
         "ほかのプログラムが変更、元に戻せません) とタブの後にファイル名の形で表示します。\n"
         "トレーディングツールのウィンドウの状態を記録していれば、それも表示します。\n"
         "いま動いているプログラムの作業は表示しません。別のコンピューターや別の環境の\n"
         "作業は、まだ動いているかもしれないものとして表示します。KSR のものと確かめられない\n"
         "記録 (別の版や別のフォルダーの記録、トレーディングツールのフォルダーの外のファイル、\n"
         "内容が作ったときと違う控え) は、その理由とともに表示します。記録が壊れていれば、\n"
         "記録にあるファイルの隣で見つかった KSR の控えを、その日時とともに表示します。\n",
         RecoverList},
        {"recover", "restore", "recover restore [FILE]... [--force] [--journal DIR]", 0, 64, false,
         false,
         "中断した作業で変更したファイルを、その作業の前の状態に戻します (そのときなかった\n"
         "ファイルは削除します)。作業の後でほかのプログラムが変更したファイルは、FILE に\n"
         "指定したものだけを戻し、ほかはそのままにします。ウィンドウの状態は戻しませんが、\n"
         "Appcfg.ini を戻した場合は、トレーディングツールの次の起動から元の状態になります。\n"
         "まだ動いているかもしれない作業は --force のときだけ処理します。壊れた記録から\n"
         "見つかった控えは、いまの内容をバックアップとして残してから戻します。\n"
         "KSR のものと確かめられない記録には何もせず、記録は別の名前で残します。\n"
         "戻せなかったファイルがあれば終了コード 1 で、記録は残ります。\n",
         RecoverRestore},
        {"recover", "keep", "recover keep [--force] [--journal DIR]", 0, 0, false, false,
         "中断した作業で変更したファイルを、いまのままにします。変更したファイルの作業前の\n"
         "内容は、KSR の終了時と同じく、バックアップモードのとおりバックアップとして残り\n"
         "(日時付きの名前のものは KSR.INI の BackupKeep の数まで)、ほかの一時ファイルは\n"
         "削除します。まだ動いているかもしれない作業は --force のときだけ処理します。\n"
         "壊れた記録から見つかった控えは、日時付きのバックアップにします。\n",
         RecoverKeep},
    };
}

} // namespace ksr::ctl
