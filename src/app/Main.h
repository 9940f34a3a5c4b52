#pragma once
// The main window: its controls, the subsystem objects it composes, and the
// handlers that translate each event into a call of one of them. The work
// itself lives in the subsystems' folders.
#include "app/WatchedDialogs.h"
#include "colors/ColourPicker.h"
#include "colors/ReadabilityPage.h"
#include "colors/SchemeEditor.h"
#include "colors/SchemePage.h"
#include "discovery/ToolIdentity.h"
#include "fonts/FontEditor.h"
#include "live/StatusDisplay.h"
#include "live/ToolLink.h"
#include "live/WindowSettings.h"
#include "os/AppPorts.h"
#include "os/Notices.h"
#include "settings/ProfileFile.h"
#include "settings/Recovery.h"
#include "settings/RunJournal.h"
#include "settings/SnapshottedFiles.h"
#include "ui/Widgets.h"

#include <memory>
#include <string>
#include <vector>

namespace ksr {

class TAboutDlg;
class TExitDlg;
class TRecoverDlg;
class TSchemeNameDlg;
class TSelectTradingTool;

// The other forms, created once after the main window and kept for the run.
struct OtherForms {
    TAboutDlg* AboutDlg = nullptr;
    TSelectTradingTool* SelectTradingTool = nullptr;
    TExitDlg* ExitDlg = nullptr;
    TSchemeNameDlg* SchemeNameDlg = nullptr;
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
    // The scheme library's page.
    ui::TabSheet TabSheet2;
    ui::GroupBox GroupSchemes;
    ui::SwatchListBox SchemeList;
    ui::Button SaveAsButton;
    ui::Button RenameButton;
    ui::Button DeleteButton;
    ui::Button ImportButton;
    ui::Button ExportButton;
    ui::GroupBox GroupChanges;
    ui::SwatchListBox ChangeList;
    ui::Button RevertChangeButton;
    ui::Button WritePatchButton;
    ui::Button ApplyPatchButton;
    // The readability page.
    ui::TabSheet TabSheet3;
    ui::GroupBox GroupPairs;
    ui::SwatchListBox PairList;
    ui::Label PairDetail;
    ui::RadioGroup VisionChoice;
    ui::Label SimulatedNote;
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
    // Claims the located installation for this run. False when another
    // running copy works on it: that copy is handed over to, and nothing of
    // the installation is opened.
    bool ClaimLocatedTool();
    void LayoutStatusPanels();
    int ShowNotice(const std::string& text, unsigned flags);
    int ShowNoticeId(int id, unsigned flags);
    // Runs of the program that ended without keep or restore, found in the
    // journal at start: each asked about before anything else is done.
    void RecoverInterruptedRuns(TRecoverDlg& dialog);

    // The program's own settings.
    void RestoreWindowSettings();
    void SaveProgramSettings();
    void ApplyTopMost();
    void TopMostClick();

    // The status bar follows the running tool; true when it runs.
    bool RefreshToolStatus();
    // Handlers of the window settings' controls.
    void WindowStyleClick();
    void ToolBarClick();
    void TabBarClick();
    void TickerBarClick();
    // Handlers of the font group.
    void FontNameChange();
    void FontStyleChange();
    void FontSizeUDClick();
    // Handlers of the colour group.
    void CLRSelectFileListChange();
    void CLRClick();
    void CLRDblClick();
    void CLRSelectColorListChange();
    void CLRCopyButtonClick();
    void CLRPasteButtonClick();
    void CLRUndoButtonClick();
    void CLRFindButtonClick();
    // The screen colour picker's handlers (the hot key is WMHotKey's).
    void CLRPickButtonMouseDown();
    void CLRPickButtonMouseMove();
    void CLRPickButtonMouseUp();
    void CLRPickButtonCaptureLost();
    // Handlers of the scheme library's page (MainSchemePage.cpp).
    void SchemeListClick();
    void SaveAsButtonClick();
    void RenameButtonClick();
    void DeleteButtonClick();
    void ImportButtonClick();
    void ExportButtonClick();
    void ChangeListClick();
    void RevertChangeButtonClick();
    void WritePatchButtonClick();
    void ApplyPatchButtonClick();
    // The colour group's rows changed: the scheme library's page and the
    // readability page follow.
    void SchemesEdited();
    // Handlers of the readability page (MainReadabilityPage.cpp).
    void PairListClick();
    void VisionChoiceClick();

    // Loading a trading tool, and the two ways of leaving it.
    bool LoadToolSettings();
    // The load's journal records, or a notice of what they do not cover.
    void WriteHeldRecords();
    bool SaveToolSettings();
    bool RestoreToolSettings();

    // The 16 x 16 trading tool icon on the status bar (null after the final close).
    ui::Image* StatusIcon() const { return Status.Icon(); }

private:
    void KeepPanelWidths();
    void WireEvents();
    void FinalClose();
    // The switch at exit to the installation just located: claimed, then
    // loaded.
    bool SwitchToLocatedTool();
    // To the running copy that holds the installation: brought forward, or
    // a notice when it waits for an answer.
    void HandOver(const std::string& toolFolder, bool switching);
    void ShowRecoveryOutcome(const RecoveryOutcome& outcome);
    // While one of the program's boxes waits for an answer (or the exit, or
    // finding a trading tool, is under way), the window is disabled and the
    // user cannot reach it: a close or a command of the colour group that
    // arrives then comes from another program, and would run in the middle
    // of the work the box interrupted.
    bool BoxUp() const;
    // True (and the colour group shown as it was) when a command of the
    // colour group is not taken now.
    bool ColourCommandRefused(bool selection);

    // Declared before the subsystems, which keep references to them.
    AppPorts& ports_;
    OtherForms forms_;
    // The program's own settings file; it holds no handle, only the name.
    ProfileFile ConfigFile;
    // This run's journal beside the executable (none without Lives).
    std::unique_ptr<RunJournal> Journal_;
    // The boxes of the window's own work go through it: it knows while one
    // of them is up.
    WatchedDialogs dialogs_;

public:
    // The trading tool worked on, copied from the selection dialog at each
    // load, and the subsystems that work on it.
    ToolIdentity Tool;
    Notices Messages;
    ToolLink Link;
    // The files and their snapshots, the window style and bars, the status
    // bar's picture of the tool.
    SnapshottedFiles Files;
    WindowSettings Window;
    StatusDisplay Status;
    FontEditor Fonts;
    SchemeEditor Schemes;
    ColourPicker Picker;
    SchemePage Library;
    ReadabilityPage Readability;

private:
    std::vector<int> PanelWidths;
    bool hotKeyRegistered_ = false;
    // The exit, or finding a trading tool, is under way: their forms and
    // the folder browser are boxes of their own.
    bool formWork_ = false;
    // PickCode as read when the window was created.
    int pickCode_ = 0;
};

} // namespace ksr
