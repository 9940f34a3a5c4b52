// An interrupted run found in the journal at start: the question and what
// each answer does.
#include "app/Recover.h"

#include "app/Main.h"
#include "resources/FormDesigns.h"
#include "resources/Strings.h"
#include "settings/ProgramConfig.h"
#include "settings/ToolWindowsBack.h"
#include "ui/FormBinding.h"

namespace ksr {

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
    // ShowModal returns these values to RecoverInterruptedRuns, which acts on Yes and No and takes
    // any other result as "later", so leaving the dialog without a choice changes nothing.
    PutBackBtn.SetModalResult(ui::kMrYes);
    KeepBtn.SetModalResult(ui::kMrNo);
    LaterBtn.SetModalResult(ui::kMrCancel);
    LaterBtn.SetCancel(true);
}

// One dialog object serves every run in turn, so each call must overwrite all that the previous
// run left: the caption, the list and the note.
void TRecoverDlg::ShowRun(const InterruptedRun& run) {
    Message.SetCaption(FormatStr(kStrRecoverIntro, run.Record.Since));
    Items.Clear();
    for (const RecoveryFile& file : run.Files) {
        // Unchanged files are left out, so the list may hold only the windows row when the run
        // differs in nothing else.
        if (file.State != FileState::Unchanged) {
            Items.AddItem("[" + FileStateText(file.State) + "] " + file.Path, file.Path);
        }
    }
    if (run.Record.Windows) {
        Items.AddItem(LoadStr(kStrRecoverWindowsRow) + WindowStatesText(*run.Record.Windows));
    }
    // Set in both cases; otherwise the note of an earlier run with window states would stay
    // visible for a run without them.
    WindowsNote.SetCaption(run.Record.Windows ? LoadStr(kStrRecoverWindowsNote) : "");
}

void TMainForm::RecoverInterruptedRuns(TRecoverDlg& dialog) {
    // By its declaration the journal exists only when Lives does, so this test also covers the
    // dereference of ports_.Lives below.
    if (!Journal_) {
        return;
    }
    Recovery recovery(ports_.Files, *ports_.Lives, Journal_->Path());
    const std::optional<std::vector<InterruptedRun>> runs = recovery.Find();
    // No value means that the journal could not be read, which is reported; an empty list means
    // that there is nothing to ask, and the loop below simply does not run.
    if (!runs) {
        ShowNotice(FormatStr(kStrJournalUnreadable, Journal_->Path()), kNoticeFlags);
        return;
    }
    LinkWindowsRecovery windows(ports_.Windows, Messages);
    for (const InterruptedRun& run : *runs) {
        RecoveryOutcome outcome;
        if (!Recovery::NeedsAsking(run, &windows)) {
            // Nothing differs from before that run: only its snapshots and
            // its block are left to clear away.
            outcome = recovery.Keep(run, 0);
        } else {
            dialog.ShowRun(run);
            const int answer = dialog.ShowModal();
            if (answer == ui::kMrYes) {
                // The callback lets PutBack ask about a single path while it works; the user's yes
                // or no goes straight back to it as a bool.
                outcome = recovery.PutBack(
                    run,
                    [this](const std::string& path) {
                        return Messages.AskYesNo(FormatStr(kStrAskPutBackElsewhere, path));
                    },
                    &windows, config::Read(ConfigFile, config::kBackupKeep));
            } else if (answer == ui::kMrNo) {
                outcome = recovery.Keep(run, config::Read(ConfigFile, config::kBackupKeep));
            } else {
                // Decided later: asked again at the next start.
                continue;
            }
        }
        // Reached after Keep and PutBack alike, also when Keep ran without a question, so
        // leftovers are reported in that case too. A run put off until later skips it.
        ShowRecoveryOutcome(outcome);
    }
}

// Busy excludes the other reports and returns at once. The remaining three are independent, so one
// outcome can bring several notices, one after the other; an outcome with nothing to report shows
// none.
void TMainForm::ShowRecoveryOutcome(const RecoveryOutcome& outcome) {
    if (outcome.Busy) {
        ShowNoticeId(kStrRecoverBusy, kNoticeFlags);
        return;
    }
    if (!outcome.NotPutBack.empty()) {
        std::string text = LoadStr(kStrRecoverNotPutBack);
        for (std::size_t i = 0; i < outcome.NotPutBack.size(); ++i) {
            // The line break goes before each path but the first, so two paths a and b follow the
            // intro as "a\nb" with no break at the end.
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
