#pragma once
// The box that asks for a scheme's name: the name, the rules it must meet,
// and what is wrong with the name given, said while the box stays up.
#include "colors/SchemePage.h"
#include "ui/Widgets.h"

namespace ksr {

class TSchemeNameDlg : public ui::Form, public SchemeNamePrompt {
public:
    TSchemeNameDlg();

    ui::Label Prompt;
    ui::Edit NameEdit;
    ui::Label Rules;
    ui::Label Reason;
    ui::Button OKBtn;
    ui::Button CancelBtn;

    std::optional<std::string> AskSchemeName(const std::string& caption, const std::string& prompt,
                                             const std::string& initial,
                                             const SchemeNamePrompt::Problem& problem) override;

    void OKBtnClick();
    void NameEditChange();

private:
    SchemeNamePrompt::Problem problem_;
};

} // namespace ksr
