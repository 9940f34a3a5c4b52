#pragma once
// The About box: product name, the version from the executable's own version
// resource, the copyright notice and a link to the information page.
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

    // The address the link opens (a setting of the build).
    static const char* InformationPage();

private:
    AppPorts& ports_;
    std::string versionDesignCaption_;
};

} // namespace ksr
