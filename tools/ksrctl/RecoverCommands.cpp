// The recover commands: the journal's interrupted runs listed, put back or
// kept, through the same code as KSR.exe's question at start, for a user
// who cannot start the window.
#include "base/Sjis.h"
#include "Commands.h"
#include "CtlStrings.h"
#include "live/ToolLayout.h"
#include "resources/Strings.h"
#include "settings/Recovery.h"

#include <algorithm>
#include <cstdio>

namespace ksr::ctl {
namespace {

// An empty journal path is something the user can cure with --journal, hence a UsageError. Without
// the process check nobody can tell an ended run from a live one, and no argument changes that,
// hence a Failure.
Recovery RecoveryOf(const Context& ctx) {
    if (ctx.JournalPath.empty()) {
        throw UsageError(CtlStr(kCtlNoJournalFolder));
    }
    if (ctx.Lives == nullptr) {
        throw Failure(CtlStr(kCtlNoProcessCheck));
    }
    return Recovery(ctx.Files, *ctx.Lives, ctx.JournalPath);
}

// Separates two kinds of trouble: a journal that cannot be read at all ends the command, while a
// damaged one gives a warning and the command goes on with the runs that were found.
JournalFindings FindingsOf(const Context& ctx, Recovery& recovery) {
    std::optional<JournalFindings> found = recovery.Find();
    if (!found) {
        throw Failure(FormatCtlStr(kCtlJournalUnreadable, {recovery.JournalPath()}));
    }
    if (found->Damaged) {
        ctx.Warn(FormatCtlStr(kCtlJournalDamaged, {recovery.JournalPath()}));
    }
    return std::move(*found);
}

// A salvaged run gets a fixed heading without any field of its Record. For other runs the
// computer's name is added when the run may still be going, so the user knows where to look.
std::string RunHeading(const InterruptedRun& run) {
    if (run.Salvaged) {
        return CtlStr(kCtlSalvagedHeading);
    }
    std::string heading =
        FormatCtlStr(kCtlRunHeading, {run.Record.Since, run.Record.Program,
                                      std::to_string(run.Record.Owner.ProcessId)});
    if (run.MayBeRunning) {
        heading += FormatCtlStr(kCtlRunMayBeRunning, {run.Record.Place.Computer});
    }
    return heading;
}

// The leading tab belongs to the result, so a missing time adds no empty column to the line.
std::string Stamp(const std::optional<LocalDateTime>& when) {
    if (!when) {
        return {};
    }
    // With a four-digit year the text is 20 characters, so it fits with its terminator. The fields
    // are padded with zeros: month 3 prints as 03.
    char text[32];
    std::snprintf(text, sizeof text, "\t%04d/%02d/%02d %02d:%02d:%02d", when->Year, when->Month,
                  when->Day, when->Hour, when->Minute, when->Second);
    return text;
}

void ListFile(const Context& ctx, const InterruptedRun& run, const RecoveryFile& file) {
    // A salvaged file may have no known path, so its snapshot and the snapshot's time are printed
    // too, for the user to recognise it by.
    if (run.Salvaged) {
        ctx.Line("  " + FileStateText(file.State) + "\t" +
                 (file.Path.empty() ? CtlStr(kCtlWhichFileUnknown) : file.Path) + "\t" +
                 file.Snapshot + Stamp(file.SnapshotTime));
    } else {
        ctx.Line("  " + FileStateText(file.State) + "\t" + file.Path);
    }
}

// Turns the outcome of one run into warnings and an exit code. Leftovers are only mentioned; a
// file not put back or a journal not updated makes the code kExitFailure.
int Report(const Context& ctx, const RecoveryOutcome& outcome) {
    // Ends the whole command, not just this run: the caller's loop and its closing SetAside are
    // not reached.
    if (outcome.Busy) {
        throw Failure(CtlStr(kCtlRunBusy));
    }
    for (const ReleaseOutcome& leftover : outcome.Leftovers) {
        ctx.Warn(ReleaseNotice(leftover));
    }
    if (outcome.JournalLeft) {
        ctx.Warn(FormatCtlStr(kCtlJournalNotUpdated, {ctx.JournalPath}));
    }
    for (const std::string& path : outcome.NotPutBack) {
        ctx.Warn(FormatCtlStr(kCtlNotPutBack, {path}));
    }
    return outcome.NotPutBack.empty() && !outcome.JournalLeft ? kExitOk : kExitFailure;
}

// What is not the program's own is named, never acted on; once the runs are
// settled, the journal as it was is kept under a new name.
int SetAside(const Context& ctx, Recovery& recovery, const JournalFindings& found) {
    for (const UntrustedRecord& record : found.Untrusted) {
        ctx.Warn(FormatCtlStr(kCtlUntrustedSkipped, {record.Path, DistrustText(record.Why)}));
    }
    // A journal that is whole and holds only the program's own records stays where it is. Either
    // damage or a single untrusted record is enough to have it set aside.
    if (!found.Damaged && found.Untrusted.empty()) {
        return kExitOk;
    }
    const std::string aside = recovery.SetAside();
    // An empty name means the journal could not be moved; that counts as a failure even when each
    // run was settled.
    if (aside.empty()) {
        ctx.Warn(FormatCtlStr(kCtlJournalNotSetAside, {ctx.JournalPath}));
        return kExitFailure;
    }
    ctx.Warn(FormatCtlStr(kCtlJournalSetAside, {aside}));
    return kExitOk;
}

// A run that may still be running is settled only when --force says so.
bool MaySettle(const Context& ctx, const InterruptedRun& run) {
    // A skipped run leaves the exit code as it was. The callers also hand ctx.Force to the
    // recovery itself, so passing this test is not the last word.
    if (run.MayBeRunning && !ctx.Force) {
        ctx.Line("  " + CtlStr(kCtlMayBeRunningSkipped));
        return false;
    }
    return true;
}

int RecoverList(const Context& ctx) {
    Recovery recovery = RecoveryOf(ctx);
    const JournalFindings found = FindingsOf(ctx, recovery);
    // Untrusted records are listed further down, so the message that there is nothing appears only
    // when these are absent too.
    if (found.Runs.empty() && found.Untrusted.empty()) {
        ctx.Line(CtlStr(kCtlNoInterruptedRun));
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
        ctx.Line(CtlStr(kCtlUntrustedRecord) + "\t" + record.Path + "\t" +
                 DistrustText(record.Why));
    }
    return kExitOk;
}

// The FILE arguments do not narrow the command to those files: each run that may be settled goes
// to PutBack, and the arguments only answer its question whether a given path was named.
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
        // The recovery found the run alive after all. Its files are not reported, and the loop
        // goes on to the next run without worsening the exit code.
        if (outcome.Alive) {
            ctx.Line("  " + CtlStr(kCtlRunAlive));
            continue;
        }
        for (const std::string& path : outcome.PutBack) {
            ctx.Line("  " + CtlStr(kCtlPutBack) + "\t" + path);
        }
        // Accounts for the files PutBack left alone. Those put back are printed above and those
        // that failed are warned of in Report, so both are passed over here; of the rest, only the
        // ones the user may have to deal with are named.
        for (const RecoveryFile& file : run.Files) {
            const auto put = [&](const std::vector<std::string>& paths) {
                return std::find(paths.begin(), paths.end(), file.Path) != paths.end();
            };
            if (outcome.Gone || put(outcome.PutBack) || put(outcome.NotPutBack)) {
                continue;
            }
            if (file.State == FileState::ChangedElsewhere) {
                ctx.Line("  " + CtlStr(kCtlChangedElsewhereKept) + "\t" + file.Path);
            } else if (file.State == FileState::CannotPutBack ||
                       (run.Salvaged && file.Path.empty())) {
                ListFile(ctx, run, file);
            }
        }
        if (run.Record.Windows && !outcome.Gone) {
            // Only a put-back Appcfg.ini brings the windows back, at the
            // tool's next start.
            const bool appcfgBack = std::any_of(
                outcome.PutBack.begin(), outcome.PutBack.end(), [](const std::string& p) {
                    // Compared by file name alone, as the paths put back carry their folders.
                    return SameText(ExtractFileName(p), ExtractFileName(kAppcfgIni));
                });
            ctx.Line("  " + CtlStr(appcfgBack ? kCtlWindowsAtNextStart : kCtlWindowsNotBack));
        }
        // The exit codes grow with severity, so the maximum keeps the worst one: runs giving 0, 1
        // and 0 end in 1, and the later runs are still settled.
        code = std::max(code, Report(ctx, outcome));
    }
    // Comes after the loop because the runs are settled from the journal that this moves away. It
    // is called even when a run has failed.
    return std::max(code, SetAside(ctx, recovery, found));
}

// The same walk as RecoverRestore with Keep in place of PutBack. There is no file to choose, so
// the command takes no FILE arguments.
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
            ctx.Line("  " + CtlStr(kCtlRunAlive));
            continue;
        }
        for (const RecoveryFile& file : run.Files) {
            // An unchanged file gives nothing to decide between, and one without a known path
            // cannot be named, so neither is listed.
            if (file.State != FileState::Unchanged && !outcome.Gone && !file.Path.empty()) {
                ctx.Line("  " + CtlStr(kCtlKept) + "\t" + file.Path);
            }
        }
        code = std::max(code, Report(ctx, outcome));
    }
    return std::max(code, SetAside(ctx, recovery, found));
}

} // namespace

// Only restore takes arguments, up to 64 files; for list and keep both limits are 0.
std::vector<Command> RecoverCommands() {
    return {
        {"recover", "list", "recover list [--journal DIR]", 0, 0, false, false, kCtlHelpRecoverList,
         RecoverList},
        {"recover", "restore", "recover restore [FILE]... [--force] [--journal DIR]", 0, 64, false,
         false, kCtlHelpRecoverRestore, RecoverRestore},
        {"recover", "keep", "recover keep [--force] [--journal DIR]", 0, 0, false, false,
         kCtlHelpRecoverKeep, RecoverKeep},
    };
}

} // namespace ksr::ctl
