/*
 * Builds the About box from its form design and fills in at run time what the design can't hold.
 * The constructor binds the controls, styles them and hooks the show and link events. Each showing
 * then reads the version resource of the running executable again, while a click on the link works
 * out its target and passes it to the shell.
 */
#include "app/About.h"

#include "base/Sjis.h"
#include "resources/FormDesigns.h"
#include "resources/ProductInfo.h"
#include "resources/ResourceIds.h"
#include "resources/Strings.h"
#include "ui/FormBinding.h"

#include <cstdio>

namespace ksr {

TAboutDlg::TAboutDlg(AppPorts& ports) : ports_(ports) {
    ApplyDesign(*this, design::kAboutDlg,
                {{"Panel1", &Panel1},
                 {"ProgramIcon", &ProgramIcon},
                 {"ProgramName", &ProgramName},
                 {"ProductName", &ProductName},
                 {"Version", &Version},
                 {"Copyright", &Copyright},
                 {"Comments", &Comments},
                 {"ProductURL", &ProductURL},
                 {"OKButton", &OKButton}});
    SetBorder(ui::BorderStyle::Dialog);
    SetPosition(ui::FormPosition::MainFormCenter);
    ui::FontSpec font;
    font.Height = -11;
    SetFont(font);
    Panel1.SetBevels(ui::Bevel::Raised, ui::Bevel::Lowered, 1);
    ProgramIcon.SetStretch(true);
    ProgramIcon.SetPicture(ui::Picture::Icon(IDI_KSR));
    ui::FontSpec bold = font;
    bold.Bold = true;
    ProgramName.SetFont(bold);
    Comments.SetWordWrap(true);
    OKButton.SetDefault(true);
    OKButton.SetModalResult(ui::kMrOk);
    // Kept apart from the label because DlgShow overwrites the caption: appending to the label's
    // current text would add the version once more at every showing.
    versionDesignCaption_ = Version.Caption();
    ui::Form::OnShow = [this] { DlgShow(); };
    ProductURL.OnClick = [this] { ProductURLClick(); };
}

// A non-empty address wins and exePath is then ignored. Otherwise folder and guide name are joined
// as they are, so the separator must come from one of them.
std::string TAboutDlg::InformationPageFor(const std::string& address, const std::string& exePath) {
    if (!address.empty()) {
        return address;
    }
    // The project has no page of its own yet: the guide that comes with the
    // program says what such a page would.
    return ExtractFilePath(exePath) + LoadStr(kStrGuideFile);
}

std::string TAboutDlg::InformationPage() const {
    return InformationPageFor(KSR_INFO_URL, ports_.ExePath);
}

std::string TAboutDlg::GetVersionText() {
    std::string result;
    const auto info = ports_.Versions.Load(ports_.ExePath);
    if (!info) {
        return "-";
    }
    const auto translation = info->FirstTranslation();
    if (!translation) {
        return "-";
    }
    char query[64];
    // Both numbers are padded to four hex digits, as the resource's block names are: 0x0411 and
    // 0x04b0 give \StringFileInfo\041104b0\FileVersion.
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\FileVersion",
                  static_cast<unsigned>(translation->first),
                  static_cast<unsigned>(translation->second));
    const auto version = info->QueryString(query);
    // Only an absent string becomes "-"; one that is present but empty is returned empty.
    result = version ? *version : "-";
    return result;
}

void TAboutDlg::DlgShow() {
    Version.SetCaption(versionDesignCaption_ + GetVersionText());
}

void TAboutDlg::ProductURLClick() {
    ports_.Shell.Open(Handle(), InformationPage());
}

} // namespace ksr
