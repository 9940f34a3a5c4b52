#pragma once
// The About box: product name, the version from the executable's own version
// resource, the copyright notice and a link to the information page (or to
// the guide beside the program).
#include "os/AppPorts.h"
#include "ui/Widgets.h"

#include <string>

namespace ksr {

class TAboutDlg : public ui::Form {
public:
    explicit TAboutDlg(AppPorts& ports);

    ui::Panel Panel1;
    ui::Image ProgramIcon;
    ui::Label ProgramName;
    ui::Label ProductName;
    ui::Label Version;
    ui::Label Copyright;
    ui::Label Comments;
    ui::LinkLabel ProductURL;
    ui::Button OKButton;

    void DlgShow();
    void ProductURLClick();
    // FileVersion of the first translation of the version resource, or "-".
    std::string GetVersionText();

    // What the link opens: the information page's address, a setting of the
    // build, or while none is set the guide beside the executable.
    std::string InformationPage() const;
    static std::string InformationPageFor(const std::string& address, const std::string& exePath);

private:
    AppPorts& ports_;
    std::string versionDesignCaption_;
};

} // namespace ksr
