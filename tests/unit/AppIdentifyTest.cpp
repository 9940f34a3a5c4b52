// Identification of an installation: paths into the identity, the folder
// browser's choice, and the running processes.
#include "AppFixture.h"

#include <gmock/gmock.h>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;

// Checks how a path, a browsed folder or the running processes become the Identity of the
// selection dialog, made up of folder, module and title. The fakes in P supply files, folder
// choices and processes, and App->SelectTradingTool is driven directly after Create().
// FindRunningTools fills ProcessList and sets Identity; TakeSelectedTool and ChooseRunningTool
// then settle Identity on the chosen entry. Identity outlives a call, so several tests seed it
// first to see which fields the call overwrites.
struct ToolPathCase {
    const char* Path;
    const char* Folder;
    const char* Module;
};

TEST_F(AppTest, SetToolPathTakesTheFolderAndTheEdition) {
    const ToolPathCase cases[] = {
        {"C:\\Program Files\\NetStockHighSpeed\\Module\\Tool.exe",
         "C:\\Program Files\\NetStockHighSpeed\\Module\\", "NetStockHighSpeed"},
        {"C:\\Program Files\\NetStockHighSpeed\\Module\\",
         "C:\\Program Files\\NetStockHighSpeed\\Module\\", "NetStockHighSpeed"},
        {"C:\\Trade\\VadazAdazeDovuvo\\module\\", "C:\\Trade\\VadazAdazeDovuvo\\module\\",
         "VadazAdazeDovuvo"},
        {"C:\\Program Files\\Zavaz-Ozi\\", "C:\\Program Files\\Zavaz-Ozi\\", "Zavaz-Ozi"},
        {"C:\\Program Files\\Zavaz-Ozi\\Zavaz.exe", "C:\\Program Files\\Zavaz-Ozi\\", "Zavaz-Ozi"},
        // The second byte of 表 is 0x5C: it is no delimiter.
        {"D:\\表示\\Module\\t.exe", "D:\\表示\\Module\\", "表示"},
        {"D:\\ソフト表\\", "D:\\ソフト表\\", "ソフト表"},
        {"Tool.exe", "\\", ""},
        {"", "\\", ""},
    };
    // One application serves all the cases, so SetToolPath has to overwrite folder and module
    // completely. Tool.exe follows a case that set ソフト表 and must still end with "\" and an empty
    // module.
    Create();
    auto& select = App->SelectTradingTool;
    for (const ToolPathCase& c : cases) {
        select.Identity.ToolTitle = "kept";
        select.SetToolPath(c.Path);
        EXPECT_EQ(select.Identity.ToolFolder, c.Folder) << c.Path;
        EXPECT_EQ(select.Identity.ToolModule, c.Module) << c.Path;
        EXPECT_EQ(select.Identity.ToolTitle, "kept") << c.Path;
    }
}

TEST_F(AppTest, ABrowsedFolderNamingZavazOziAnywhereIsTakenItself) {
    const char* chosen[] = {"D:\\Trade\\Zavaz-Ozi", "D:\\Trade\\zavaz-ozi\\",
                            "D:\\ZAVAZ-OZI Tools\\Trade\\"};
    const char* folders[] = {"D:\\Trade\\Zavaz-Ozi\\", "D:\\Trade\\zavaz-ozi\\",
                             "D:\\ZAVAZ-OZI Tools\\Trade\\"};
    for (int i = 0; i < 3; ++i) {
        Install(folders[i], kZavazTitle);
        // Answers queue up and are used in order, one for each IdentifyTool("") call below, since
        // an empty path leads to the folder browser.
        P.Dialogs.Folders.push_back(std::string(chosen[i]));
    }
    Create();
    for (int i = 0; i < 3; ++i) {
        auto& select = App->SelectTradingTool;
        ASSERT_EQ(select.IdentifyTool(""), kToolFound) << chosen[i];
        // The first choice has no trailing delimiter and gains one; the other two already end with
        // it. No Module folder is added, unlike for NetStockHighSpeed.
        EXPECT_EQ(select.Identity.ToolFolder, folders[i]);
        EXPECT_EQ(select.Identity.ToolTitle, kZavazTitle);
    }
}

TEST_F(AppTest, IsTradeProIgnoresCase) {
    Install("D:\\ZAVAZ-OZI\\", kZavazTitle);
    P.Files.Put("C:\\Tools\\KSR.INI", Crlf({"[CONFIG]", "TradingTool=D:\\ZAVAZ-OZI\\"}));
    Start();
    EXPECT_TRUE(App->MainForm.Tool.IsTradePro());
}

TEST_F(AppTest, RunningToolsAreListedByFolderWhateverTheirName) {
    Install(kNshFolder, kNshTitle);
    Install(kVadazFolder, "");
    P.Files.Put(std::string(kVadazFolder) + "System\\Sys.ini", Crlf({"[INFO]"}));
    // Matching goes by folder: notepad.exe drops out, while a.exe and helper.exe share one
    // installation and still make two entries, hence 3.
    P.Processes.Running = std::vector<std::string>{
        std::string(kNshFolder) + "a.exe", "C:\\Windows\\notepad.exe",
        std::string(kNshFolder) + "helper.exe", std::string(kVadazFolder) + "v.exe"};
    Create();
    auto& select = App->SelectTradingTool;
    ASSERT_EQ(select.FindRunningTools(), 3);
    EXPECT_EQ(select.ProcessList.ItemText(0), kNshTitle);
    EXPECT_EQ(select.ProcessList.ItemText(1), kNshTitle);
    // A tool without a title is listed with an empty text and can be chosen.
    EXPECT_EQ(select.ProcessList.ItemText(2), "");
    // Item data holds the full path of the process. v.exe is fourth in Running but has index 2
    // here, because skipped processes take no row.
    EXPECT_EQ(select.ProcessList.ItemData(2), std::string(kVadazFolder) + "v.exe");
    EXPECT_EQ(select.Identity.ToolFolder, kNshFolder);
    // FindRunningTools left Identity on the first entry; moving the index and calling
    // TakeSelectedTool replaces it.
    select.ProcessList.SetItemIndex(2);
    select.TakeSelectedTool();
    EXPECT_EQ(select.Identity.ToolModule, "VadazAdazeDovuvo");
}

TEST_F(AppTest, NoRunningToolLeavesAnIdentityThatNamesNoInstallation) {
    Create();
    auto& select = App->SelectTradingTool;
    select.Identity.ToolTitle = "before";
    EXPECT_EQ(select.FindRunningTools(), 0);
    // A successful search without a match resets folder and module to what SetToolPath gives for
    // an empty path, and keeps the title.
    EXPECT_EQ(select.Identity.ToolFolder, "\\");
    EXPECT_EQ(select.Identity.ToolModule, "");
    EXPECT_EQ(select.Identity.ToolTitle, "before");
    EXPECT_EQ(select.ChooseRunningTool(), kToolNotInstalled);
}

TEST_F(AppTest, FailedProcessEnumerationTouchesNothing) {
    // An empty optional means that the enumeration failed, unlike an empty list. Both give a count
    // of 0, but here the seeded Identity must survive.
    P.Processes.Running.reset();
    Create();
    auto& select = App->SelectTradingTool;
    select.Identity.ToolFolder = "C:\\Was\\";
    select.Identity.ToolModule = "Was";
    EXPECT_EQ(select.FindRunningTools(), 0);
    EXPECT_EQ(select.Identity.ToolFolder, "C:\\Was\\");
    EXPECT_EQ(select.Identity.ToolModule, "Was");
}

TEST_F(AppTest, TheDialogListsTheProcessesAfreshWhenShown) {
    Install(kNshFolder, kNshTitle);
    Install(kVadazFolder, kVadazTitle);
    P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe",
                                                   std::string(kVadazFolder) + "b.exe"};
    Create();
    auto& select = App->SelectTradingTool;
    ASSERT_EQ(select.FindRunningTools(), 2);
    // The first one ends before the dialog is shown.
    P.Processes.Running = std::vector<std::string>{std::string(kVadazFolder) + "b.exe"};
    // The texts are copied out while the dialog is open, because its list is emptied on closing.
    std::vector<std::string> shown;
    Modal.Script(select, [&](ui::Form&) {
        for (int i = 0; i < select.ProcessList.Count(); ++i) {
            shown.push_back(select.ProcessList.ItemText(i));
        }
        select.OKBtn.UserClick();
    });
    EXPECT_EQ(select.ChooseRunningTool(), kToolFound);
    // Two entries were found before the dialog; a list kept from that search would show both.
    EXPECT_THAT(shown, ElementsAre(kVadazTitle));
    EXPECT_EQ(select.Identity.ToolFolder, kVadazFolder);
}

} // namespace
} // namespace ksr::test
