// The recover commands: the journal's interrupted runs listed, put back or
// kept, through the same code as KSR.exe's question at start, for a user
// who cannot start the window.
#include "base/Sjis.h"
#include "Commands.h"
#include "resources/Strings.h"
#include "settings/Recovery.h"

#include <algorithm>

namespace ksr::ctl {
namespace {

// Checks what the recover commands need before any of them touches the journal. The path is empty
// when neither --journal nor the program's folder gave one; that is a usage error, as the user can
// cure it with the option. A missing process port is a plain failure, because without it an
// interrupted run cannot be told from one still at work.
Recovery RecoveryOf(const Context& ctx) {
    if (ctx.JournalPath.empty()) {
        throw UsageError("作業の記録のフォルダーがわかりません。--journal で指定してください");
    }
    if (ctx.Lives == nullptr) {
        throw Failure("この環境ではプロセスが動いているかどうかを確かめられません");
    }
    return Recovery(ctx.Files, *ctx.Lives, ctx.JournalPath);
}

// No value means the journal could not be read and ends the command; an empty list means there is
// nothing to recover and is a normal result. The callers get a list of their own, which they can
// walk while the recovery works on the journal.
std::vector<InterruptedRun> RunsOf(Recovery& recovery) {
    const std::optional<std::vector<InterruptedRun>> runs = recovery.Find();
    if (!runs) {
        throw Failure("作業の記録を読めません: " + recovery.JournalPath());
    }
    return *runs;
}

std::string RunHeading(const InterruptedRun& run) {
    return "中断した作業: " + run.Record.Since + " 開始 (" + run.Record.Program + "、プロセス " +
           std::to_string(run.Record.Owner.ProcessId) + ")";
}

// Turns the outcome of one run into warnings and an exit code. A busy run throws, which ends the
// whole command and leaves the runs after it unhandled. Leftovers are only warned about; a file
// not put back or a journal not updated makes the code 1.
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

int RecoverList(const Context& ctx) {
    Recovery recovery = RecoveryOf(ctx);
    const std::vector<InterruptedRun> runs = RunsOf(recovery);
    // Finding nothing is no error: the line is printed, the loop has nothing to do and the exit
    // code is 0.
    if (runs.empty()) {
        ctx.Line("中断した作業はありません");
    }
    for (const InterruptedRun& run : runs) {
        ctx.Line(RunHeading(run));
        for (const RecoveryFile& file : run.Files) {
            ctx.Line("  " + FileStateText(file.State) + "\t" + file.Path);
        }
        // Window states are optional in a run's record, so the row appears only for runs that hold
        // them.
        if (run.Record.Windows) {
            ctx.Line("  " + LoadStr(kStrRecoverWindowsRow) + WindowStatesText(*run.Record.Windows));
        }
    }
    return kExitOk;
}

int RecoverRestore(const Context& ctx) {
    Recovery recovery = RecoveryOf(ctx);
    int code = kExitOk;
    for (const InterruptedRun& run : RunsOf(recovery)) {
        ctx.Line(RunHeading(run));
        // Files someone else changed since are put back only when named.
        const auto named = [&](const std::string& path) {
            // Without arguments this is false for every path, so no file changed elsewhere is
            // agreed to. The same test goes to PutBack and decides the lines printed below, which
            // keeps the report in step with what was asked for.
            return std::any_of(ctx.Args.begin(), ctx.Args.end(),
                               [&](const std::string& arg) { return SameText(arg, path); });
        };
        const RecoveryOutcome outcome = recovery.PutBack(run, named, nullptr, ctx.BackupKeep);
        // The states in run.Files were determined before PutBack, so they tell what was to be
        // done, not what came of it. Only together with outcome.NotPutBack do they show which
        // files may be reported as restored.
        for (const RecoveryFile& file : run.Files) {
            const bool failed = std::find(outcome.NotPutBack.begin(), outcome.NotPutBack.end(),
                                          file.Path) != outcome.NotPutBack.end();
            // A file that failed gets no line here, because Report warns about it by name.
            if (failed || outcome.Gone) {
                continue;
            }
            if (file.State == FileState::ChangedByRun ||
                (file.State == FileState::ChangedElsewhere && named(file.Path))) {
                ctx.Line("  元に戻しました\t" + file.Path);
            } else if (file.State == FileState::ChangedElsewhere) {
                ctx.Line(
                    "  ほかのプログラムが変更しているため、そのままにしました (戻すにはファイル名を"
                    "指定してください)\t" +
                    file.Path);
            } else if (file.State == FileState::CannotPutBack) {
                ctx.Line("  " + FileStateText(file.State) + "\t" + file.Path);
            }
        }
        if (run.Record.Windows && !outcome.Gone) {
            ctx.Line("  ウィンドウの状態は戻していません。Appcfg.ini を戻したので、"
                     "トレーディングツールの次の起動から元の状態になります");
        }
        // The exit codes are ordered 0 for success and 1 for failure, so the maximum remembers a
        // failure: runs ending 0, 1, 0 give 1, and the later runs are still handled.
        code = std::max(code, Report(ctx, outcome));
    }
    return code;
}

// Goes through the runs as restore does, but asks for no file names: keeping leaves each file's
// present content, whoever changed it last.
int RecoverKeep(const Context& ctx) {
    Recovery recovery = RecoveryOf(ctx);
    int code = kExitOk;
    for (const InterruptedRun& run : RunsOf(recovery)) {
        ctx.Line(RunHeading(run));
        const RecoveryOutcome outcome = recovery.Keep(run, ctx.BackupKeep);
        for (const RecoveryFile& file : run.Files) {
            // Unchanged files are passed over, since for them there was no choice between the old
            // and the present content.
            if (file.State != FileState::Unchanged && !outcome.Gone) {
                ctx.Line("  そのままにしました\t" + file.Path);
            }
        }
        code = std::max(code, Report(ctx, outcome));
    }
    return code;
}

} // namespace

// No entry takes a backup mode, so Dispatch refuses --backup-mode and opens no journal for these
// commands. It lets --journal through by comparing the group with "recover", so that name cannot
// change here alone. Restore accepts up to 64 file names; the other two accept none.
std::vector<Command> RecoverCommands() {
    return {
        {"recover", "list", "recover list [--journal DIR]", 0, 0, false, false,
         "作業の記録 (KSR.journal) から、終了方法を選ばないまま止まった KSR や ksrctl の作業を\n"
         "探し、そのとき変更したファイルを 1 行に 1 つずつ、状態 (変更あり、変更なし、\n"
         "ほかのプログラムが変更、元に戻せません) とタブの後にファイル名の形で表示します。\n"
         "トレーディングツールのウィンドウの状態を記録していれば、それも表示します。\n"
         "いま動いているプログラムの作業は表示しません。\n",
         RecoverList},
        {"recover", "restore", "recover restore [FILE]... [--journal DIR]", 0, 64, false, false,
         "中断した作業で変更したファイルを、その作業の前の状態に戻します (そのときなかった\n"
         "ファイルは削除します)。作業の後でほかのプログラムが変更したファイルは、FILE に\n"
         "指定したものだけを戻し、ほかはそのままにします。ウィンドウの状態は戻しませんが、\n"
         "Appcfg.ini を戻すので、トレーディングツールの次の起動から元の状態になります。\n"
         "戻せなかったファイルがあれば終了コード 1 で、記録は残ります。\n",
         RecoverRestore},
        {"recover", "keep", "recover keep [--journal DIR]", 0, 0, false, false,
         "中断した作業で変更したファイルを、いまのままにします。変更したファイルの作業前の\n"
         "内容は、KSR の終了時と同じく、バックアップモードのとおりバックアップとして残り\n"
         "(日時付きの名前のものは KSR.INI の BackupKeep の数まで)、ほかの一時ファイルは\n"
         "削除します。\n",
         RecoverKeep},
    };
}

} // namespace ksr::ctl
