// An interrupted run found in the journal at start: the question and what
// each answer does.
#include "app/Recover.h"

#include "app/Main.h"
#include "live/ToolWindowsBack.h"
#include "resources/FormDesigns.h"
#include "resources/Strings.h"
#include "settings/Backups.h"
#include "settings/ProgramConfig.h"
#include "ui/FormBinding.h"

#include <cstdio>

namespace ksr {
namespace {

// At most this many untrusted records are named in the notice; the journal
// kept aside holds them all.
constexpr std::size_t kUntrustedShown = 8;

std::string Stamp(const std::optional<LocalDateTime>& when) {
    if (!when) {
        return {};
    }
    char text[32];
    std::snprintf(text, sizeof text, " (%04d/%02d/%02d %02d:%02d)", when->Year, when->Month,
                  when->Day, when->Hour, when->Minute);
    return text;
}

} // namespace

TRecoverDlg::TRecoverDlg() {
    ApplyDesign(*this, design::kRecoverDlg,
                {{"Message", &Message},
                 {"Items", &Items},
                 {"WindowsNote", &WindowsNote},
                 {"PutBackBtn", &PutBackBtn},
                 {"KeepBtn", &KeepBtn},
                 {"LaterBtn", &LaterBtn}});
    SetBorder(ui::BorderStyle::Dialog);
    SetPosition(ui::FormPosition::ScreenCenter);
    for (ui::Label* label : {&Message, &WindowsNote}) {
        label->SetAutoSize(false);
        label->SetWordWrap(true);
    }
    // A path or the window states run wider than the list: the rows wrap.
    Items.SetWordWrap(true);
    PutBackBtn.SetModalResult(ui::kMrYes);
    KeepBtn.SetModalResult(ui::kMrNo);
    LaterBtn.SetModalResult(ui::kMrCancel);
    LaterBtn.SetCancel(true);
}

void TRecoverDlg::ShowRun(const InterruptedRun& run) {
    const std::string intro = run.Salvaged ? LoadStr(kStrRecoverSalvagedIntro)
                                           : FormatStr(kStrRecoverIntro, run.Record.Since);
    Message.SetCaption((run.MayBeRunning ? LoadStr(kStrRecoverMayRun) : "") + intro);
    Items.Clear();
    for (const RecoveryFile& file : run.Files) {
        if (file.State == FileState::Unchanged) {
            continue;
        }
        if (run.Salvaged && file.Path.empty()) {
            Items.AddItem(LoadStr(kStrRecoverWhichFile) + file.Snapshot + Stamp(file.SnapshotTime));
        } else {
            Items.AddItem("[" + FileStateText(file.State) + "] " + file.Path +
                              Stamp(file.SnapshotTime),
                          file.Path);
        }
    }
    if (run.Record.Windows) {
        Items.AddItem(LoadStr(kStrRecoverWindowsRow) + WindowStatesText(*run.Record.Windows));
    }
    WindowsNote.SetCaption(run.Record.Windows ? LoadStr(kStrRecoverWindowsNote) : "");
}

void TMainForm::RecoverInterruptedRuns(TRecoverDlg& dialog) {
    if (!Journal_) {
        return;
    }
    Recovery recovery(ports_.Files, *ports_.Lives, Journal_->Path());
    const std::optional<JournalFindings> found = recovery.Find();
    if (!found) {
        ShowNotice(FormatStr(kStrJournalUnreadable, Journal_->Path()), kNoticeFlags);
        return;
    }
    if (found->Damaged) {
        ShowNotice(FormatStr(kStrJournalDamaged, Journal_->Path()), kNoticeFlags);
    }
    LinkWindowsRecovery windows(ports_.Windows, Messages);
    const int backupKeep = config::Read(ConfigFile, config::kBackupKeep);
    // The damaged lines are set aside only once what they still said has
    // been decided.
    bool salvageLeft = false;
    for (const InterruptedRun& run : found->Runs) {
        // A copy of the program at work on that installation now may be
        // using the very files: the run waits until it is done.
        const std::string tool = run.Salvaged && !run.Files.empty()
                                     ? InstallationHolding(ports_.Files, run.Files[0].Path)
                                     : run.Record.ToolFolder;
        if (!tool.empty() && ports_.Instances.ClaimedElsewhere(tool)) {
            salvageLeft = salvageLeft || run.Salvaged;
            continue;
        }
        RecoveryOutcome outcome;
        if (!run.Salvaged && !Recovery::NeedsAsking(run, &windows)) {
            if (run.MayBeRunning) {
                continue; // nothing to ask, and nothing to clear of a run that may live
            }
            // Nothing differs from before that run: only its snapshots and
            // its block are left to clear away.
            outcome = recovery.Keep(run, 0);
        } else {
            dialog.ShowRun(run);
            const int answer = dialog.ShowModal();
            const bool decided = answer == ui::kMrYes || answer == ui::kMrNo;
            if (!decided ||
                (run.MayBeRunning && !Messages.AskYesNo(LoadStr(kStrAskSettleMayRun)))) {
                // Decided later: asked again at the next start.
                salvageLeft = salvageLeft || run.Salvaged;
                continue;
            }
            if (answer == ui::kMrYes) {
                outcome = recovery.PutBack(
                    run,
                    [this](const std::string& path) {
                        return Messages.AskYesNo(FormatStr(kStrAskPutBackElsewhere, path));
                    },
                    &windows, backupKeep, run.MayBeRunning);
            } else {
                outcome = recovery.Keep(run, backupKeep, run.MayBeRunning);
            }
        }
        ShowRecoveryOutcome(outcome);
    }
    if (salvageLeft || (!found->Damaged && found->Untrusted.empty())) {
        return;
    }
    const std::string aside = recovery.SetAside();
    std::string text;
    if (!found->Untrusted.empty()) {
        text = FormatStr(kStrJournalUntrusted, Journal_->Path());
        for (std::size_t i = 0; i < found->Untrusted.size() && i < kUntrustedShown; ++i) {
            const UntrustedRecord& record = found->Untrusted[i];
            text += record.Path + "\n    " + DistrustText(record.Why) + "\n";
        }
        if (found->Untrusted.size() > kUntrustedShown) {
            text += "...\n";
        }
    }
    if (!aside.empty()) {
        text += FormatStr(kStrJournalSetAside, aside);
    }
    if (!text.empty()) {
        ShowNotice(text, kNoticeFlags);
    }
}

void TMainForm::ShowRecoveryOutcome(const RecoveryOutcome& outcome) {
    if (outcome.Busy || outcome.Alive) {
        ShowNoticeId(kStrRecoverBusy, kNoticeFlags);
        return;
    }
    if (!outcome.NotPutBack.empty()) {
        std::string text = LoadStr(kStrRecoverNotPutBack);
        for (std::size_t i = 0; i < outcome.NotPutBack.size(); ++i) {
            text += (i ? "\n" : "") + outcome.NotPutBack[i];
        }
        ShowNotice(text, kNoticeFlags);
    }
    for (const ReleaseOutcome& leftover : outcome.Leftovers) {
        ShowNotice(ReleaseNotice(leftover), kNoticeFlags);
    }
    if (outcome.JournalLeft) {
        ShowNoticeId(kStrRecoverJournalLeft, kNoticeFlags);
    }
}

} // namespace ksr
