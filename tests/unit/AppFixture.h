#pragma once
// The whole program headless: the four forms on fake ports, with helpers that
// lay out trading tool installations in the fake file system.
#include "app/Application.h"
#include "AppFakes.h"
#include "ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ksr::test {

inline constexpr const char* kNshFolder = "C:\\Program Files\\NetStockHighSpeed\\Module\\";
inline constexpr const char* kNshTitle = "ネットストック・ハイスピード表示";
inline constexpr const char* kVadazFolder = "C:\\Program Files\\VadazAdazeDovuvo\\Module\\";
inline constexpr const char* kVadazTitle = "バダズ トレーダー";
inline constexpr const char* kZavazFolder = "D:\\Trade\\Zavaz-Ozi\\";
inline constexpr const char* kZavazTitle = "ザバズ・オジ";

inline std::string Crlf(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

class AppTest : public ::testing::Test {
protected:
    FakePlatform P;
    // The user of the modal dialogs; it outlives the forms.
    ScriptedPlatform Modal;
    std::unique_ptr<KsrApplication> App;

    AppTest() { ui::Application::SetPlatform(&Modal); }
    ~AppTest() override { ui::Application::SetPlatform(nullptr); }

    void TearDown() override {
        App.reset();
        ui::Application::SetMainForm(nullptr);
        ui::ClearRecordedErrors();
    }

    // An installation: Sys.ini with the title, Appcfg.ini, and a Color folder
    // with Default.CLR. `folder` ends with '\'.
    void Install(const std::string& folder, const std::string& title,
                 const std::string& appcfg = Crlf({"[GLOBAL]", "IsMDI=1",
                                                   "COLOR=Color\\Default.CLR", "[TOOLBAR]",
                                                   "DOCKING=1", "[TRBAR]", "DOCKING=1",
                                                   "[TICKERBAR]", "DOCKING=1"})) {
        const std::string base = folder.substr(0, folder.size() - 1);
        P.Files.Folders.insert(base);
        P.Files.Folders.insert(folder + "System");
        P.Files.Folders.insert(folder + "Color");
        P.Files.Put(folder + "System\\Sys.ini", Crlf({"[INFO]", ("Title=" + title).c_str()}));
        P.Files.Put(folder + "System\\Appcfg.ini", appcfg);
        P.Files.Put(folder + "Color\\Default.CLR", Crlf({"[COLORS]", "COLOR000=0,0,0"}));
    }

    // Builds the forms and creates them, as the entry point does, without
    // deciding on a trading tool.
    void Create() {
        App = std::make_unique<KsrApplication>(P.Ports);
        ui::Application::SetMainForm(&App->MainForm);
        App->MainForm.Create();
        App->AboutDlg.Create();
        App->SelectTradingTool.Create();
        App->ExitDlg.Create();
    }

    // The whole start: create, locate, claim, show (headless: FormShow runs).
    void Start() {
        Create();
        if (App->MainForm.LocateTradingTool() && App->MainForm.ClaimLocatedTool()) {
            ui::Application::Run(App->MainForm);
        }
    }

    // The exit dialog answers with this button when it is shown.
    void AnswerExit(int result) {
        Modal.Script(App->ExitDlg, [result](ui::Form& form) { form.SetModalResult(result); });
    }

    std::string Ini() const { return P.Files.BytesOf("C:\\Tools\\KSR.INI"); }
};

} // namespace ksr::test
