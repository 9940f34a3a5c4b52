#include "app/SchemeName.h"

#include "resources/FormDesigns.h"
#include "resources/Strings.h"
#include "ui/FormBinding.h"

namespace ksr {

TSchemeNameDlg::TSchemeNameDlg() {
    ApplyDesign(*this, design::kSchemeNameDlg,
                {{"Prompt", &Prompt},
                 {"NameEdit", &NameEdit},
                 {"Rules", &Rules},
                 {"Reason", &Reason},
                 {"OKBtn", &OKBtn},
                 {"CancelBtn", &CancelBtn}});
    SetBorder(ui::BorderStyle::Dialog);
    SetPosition(ui::FormPosition::MainFormCenter);
    NameEdit.SetReadOnly(false);
    for (ui::Label* label : {&Prompt, &Rules, &Reason}) {
        label->SetAutoSize(false);
        label->SetWordWrap(true);
    }
    Rules.SetCaption(LoadStr(kStrNameRules));
    // OK closes the box only for a name without a fault.
    OKBtn.SetDefault(true);
    CancelBtn.SetModalResult(ui::kMrCancel);
    CancelBtn.SetCancel(true);
    OKBtn.OnClick = [this] { OKBtnClick(); };
    NameEdit.OnChange = [this] { NameEditChange(); };
}

std::optional<std::string> TSchemeNameDlg::AskSchemeName(const std::string& caption,
                                                         const std::string& prompt,
                                                         const std::string& initial,
                                                         const SchemeNamePrompt::Problem& problem) {
    SetCaption(caption);
    Prompt.SetCaption(prompt);
    NameEdit.SetText(initial);
    Reason.SetCaption({});
    problem_ = problem;
    const int answer = ShowModal();
    problem_ = nullptr;
    if (answer != ui::kMrOk) {
        return std::nullopt;
    }
    return NameEdit.Text();
}

void TSchemeNameDlg::OKBtnClick() {
    const std::string wrong = problem_ ? problem_(NameEdit.Text()) : std::string();
    if (wrong.empty()) {
        SetModalResult(ui::kMrOk);
    } else {
        Reason.SetCaption(wrong);
    }
}

void TSchemeNameDlg::NameEditChange() {
    // What was wrong with the name before is no longer said of the new one.
    Reason.SetCaption({});
}

} // namespace ksr
