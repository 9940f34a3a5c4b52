#pragma once
// The main window. One class whose definition is spread over the folders of
// the subsystems: each file holds the share of one of them.
#include "discovery/ToolResult.h"
#include "live/ToolWindowFinder.h"
#include "os/AppPorts.h"
#include "settings/IniFile.h"
#include "settings/ProfileFile.h"
#include "ui/Widgets.h"

#include <memory>
#include <string>
#include <vector>

namespace ksr {

class TAboutDlg;
class TExitDlg;
class TSelectTradingTool;

// The other forms, created once after the main window and kept for the run.
struct OtherForms {
    TAboutDlg* AboutDlg = nullptr;
    TSelectTradingTool* SelectTradingTool = nullptr;
    TExitDlg* ExitDlg = nullptr;
};

class TMainForm : public ui::Form {
public:
    TMainForm(AppPorts& ports, const OtherForms& forms);
    ~TMainForm() override;

    // Controls of the design.
    ui::PageControl PageControl1;
    ui::TabSheet TabSheet1;
    ui::RadioGroup WindowStyle;
    ui::GroupBox GroupBar;
    ui::CheckBox ToolBar;
    ui::CheckBox TabBar;
    ui::CheckBox TickerBar;
    ui::GroupBox GroupFont;
    ui::ComboBox FontNameALL;
    ui::ComboBox FontStyleALL;
    ui::Edit FontSizeALL;
    ui::UpDown FontSizeALLUD;
    ui::Label FontFaceALL;
    ui::GroupBox GroupColor;
    ui::ComboBox CLRSelectFileList;
    ui::Panel CLRClipColor;
    ui::BitmapButton CLRCopyButton;
    ui::BitmapButton CLRPasteButton;
    ui::BitmapButton CLRUndoButton;
    ui::BitmapButton CLRFindButton;
    ui::BitmapButton CLRPickButton;
    ui::Image CLRPickArea;
    ui::ColorListBox CLRList;
    ui::ColorBox CLRSelectColorList;
    ui::Panel Panel1;
    ui::CheckBox TopMost;
    ui::Button Exit;
    ui::BitmapButton About;
    ui::StatusBar StatusBar;

    // Life of the window.
    void FormCreate();
    void FormShow();
    void FormClose(ui::CloseAction& action);
    void StatusBarResize();
    void ExitClick();
    void AboutClick();
    void StatusBarIconClick();
    bool WMHotKey(std::uintptr_t id);
    bool LocateTradingTool();
    void LayoutStatusPanels();
    int ShowNotice(const std::string& text, unsigned flags);
    int ShowNoticeId(int id, unsigned flags);

    // The program's own settings.
    void RestoreWindowSettings();
    void SaveProgramSettings();
    void ApplyTopMost();
    void TopMostClick();

    // Identification.
    bool IsTradePro() const;

    // The live link: windows of the running trading tool.
    WindowHandle FindToolWindow();
    WindowHandle FindMdiArea();
    WindowHandle FindBarHost();
    WindowHandle FindToolBar();
    WindowHandle FindTabBar();
    WindowHandle FindTickerBar();
    WindowHandle FindTradeProToolBar();
    WindowHandle FindTradeProTickerBar();
    bool IsShown(WindowHandle window);
    bool IsToolMdi();
    bool IsBarShown(const std::string& sectionName);
    // False when the tool did not answer in time (or is gone).
    bool SendToolCommand(unsigned identifier);
    void PostFontReload();
    void PostColorReload();

    // Status display and live toggles.
    bool RefreshToolStatus();
    void WindowStyleClick();
    void ToolBarClick();
    void TabBarClick();
    void TickerBarClick();
    void ToggleBar(const std::string& sectionName, unsigned command, ui::CheckBox& checkBox);
    void ChangeWindowStyle();
    bool IsNetStockHighSpeed() const;
    void EnableBarBoxes();
    void DisableBarBoxes();
    bool AskYesNo(const std::string& text);

    // The trading tool's settings.
    bool LoadToolSettings();
    void ReadWindowSettingsFromFile();
    void ReadWindowSettingsFromTool();
    void ShowWindowSettings(int style, int toolBar, int tabBar, int tickerBar);
    bool SaveToolSettings();
    bool RestoreToolSettings();

    // The 16 x 16 trading tool icon on the status bar (null after the final close).
    ui::Image* StatusIcon() const { return StatusIcon_.get(); }

private:
    friend struct TMainFormProbe; // unit tests read the private state

    void KeepPanelWidths();
    void WireEvents();
    void FinalClose();
    void ReleaseToolFiles();
    void ResetWindowSettings();
    void PutWindowsBack();

    AppPorts& ports_;
    OtherForms forms_;
    ToolWindowFinder finder_;

    std::unique_ptr<ProfileFile> ConfigFile;
    std::string ToolFolder;
    std::string ToolTitle;
    std::string ToolModule;
    WindowHandle ToolWindow = 0;
    std::unique_ptr<IniFile> AppcfgFile;
    std::unique_ptr<IniFile> InitialSchemeFile;
    int InitialStyle = -1;
    int InitialToolBar = -1;
    int InitialTabBar = -1;
    int InitialTickerBar = -1;
    // Whether the style and each bar were read (from the file or the running
    // tool) or set since the load: keep writes only those.
    bool styleKnown_ = false;
    bool toolBarKnown_ = false;
    bool tabBarKnown_ = false;
    bool tickerBarKnown_ = false;
    std::vector<int> PanelWidths;
    std::unique_ptr<ui::Image> StatusIcon_;
    bool hotKeyRegistered_ = false;
};

} // namespace ksr
