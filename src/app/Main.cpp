// The main window's life: creation, start-up decision, showing, the exit
// choice and the final close, the status bar's frame, notices.
#include "app/Main.h"

#include "app/About.h"
#include "app/Exit.h"
#include "app/SchemeName.h"
#include "base/Sjis.h"
#include "base/Trace.h"
#include "discovery/SelectTT.h"
#include "fonts/FontRecord.h"
#include "resources/FormDesigns.h"
#include "resources/ResourceIds.h"
#include "resources/Strings.h"
#include "settings/ProgramConfig.h"
#include "ui/FormBinding.h"

#include <initializer_list>
#include <utility>

namespace ksr {
namespace {

constexpr int kPickHotKeyId = 0;

// A flag set for the life of a scope, whatever ends it.
class SetWhile {
public:
    SetWhile(bool& flag, bool value) : flag_(flag) { flag_ = value; }
    ~SetWhile() { flag_ = false; }
    SetWhile(const SetWhile&) = delete;
    SetWhile& operator=(const SetWhile&) = delete;

private:
    bool& flag_;
};

// The executable's path with its extension replaced: C:\Tools\KSR.exe gives
// C:\Tools\KSR.INI.
std::string SettingsFileOf(const std::string& exePath) {
    // The extension counts with its dot, so cutting it off leaves C:\Tools\KSR and the new ending
    // brings its own dot.
    const std::string ext = ExtractFileExt(exePath);
    return exePath.substr(0, exePath.size() - ext.size()) + ".INI";
}

std::unique_ptr<RunJournal> JournalOf(AppPorts& ports) {
    if (ports.Lives == nullptr) {
        return nullptr;
    }
    return std::make_unique<RunJournal>(ports.Files, JournalPathIn(ExtractFilePath(ports.ExePath)),
                                        ports.Lives->Self(), ports.Lives->Here(),
                                        ExtractFileName(ports.ExePath));
}

} // namespace

TMainForm::TMainForm(AppPorts& ports, const OtherForms& forms)
    : ports_(ports), forms_(forms), ConfigFile(ports.Files, SettingsFileOf(ports.ExePath)),
      Journal_(JournalOf(ports)), dialogs_(ports.Dialogs), Messages(dialogs_),
      Link(ports.Windows, Tool), Files(ports.Files, Tool, Messages),
      Window({WindowStyle, ToolBar, TabBar, TickerBar}, Link, Tool, ConfigFile, Messages),
      Status(StatusBar, Link, Tool),
      Fonts({FontNameALL, FontStyleALL, FontSizeALL, FontSizeALLUD, FontFaceALL}, Link, ports.Fonts,
            ports.Screen, Messages),
      Schemes({CLRSelectFileList, CLRClipColor, CLRCopyButton, CLRPasteButton, CLRUndoButton,
               CLRFindButton, CLRList, CLRSelectColorList},
              {ports.Files, ports.SystemColours, dialogs_, Messages, Link, Tool, ConfigFile, Files,
               ExtractFilePath(ports.ExePath), Journal_.get()}),
      Picker(CLRPickArea, CLRClipColor, ports.Pixels, Schemes, ConfigFile),
      Library({SchemeList, SaveAsButton, RenameButton, DeleteButton, ImportButton, ExportButton,
               ChangeList, RevertChangeButton, WritePatchButton, ApplyPatchButton},
              {ports.Files, dialogs_, Messages, *forms.SchemeNameDlg, Schemes, Files, Tool,
               ConfigFile, ExtractFilePath(ports.ExePath), Journal_.get()}),
      Readability({PairList, PairDetail, VisionChoice, SimulatedNote, CLRList},
                  {ports.Files, ports.SystemColours, Messages, Schemes, Tool,
                   ExtractFilePath(ports.ExePath)}) {

    ApplyDesign(*this, design::kMainForm,
                {{"PageControl1", &PageControl1},
                 {"TabSheet1", &TabSheet1},
                 {"WindowStyle", &WindowStyle},
                 {"GroupBar", &GroupBar},
                 {"ToolBar", &ToolBar},
                 {"TabBar", &TabBar},
                 {"TickerBar", &TickerBar},
                 {"GroupFont", &GroupFont},
                 {"FontNameALL", &FontNameALL},
                 {"FontStyleALL", &FontStyleALL},
                 {"FontSizeALL", &FontSizeALL},
                 {"FontSizeALLUD", &FontSizeALLUD},
                 {"FontFaceALL", &FontFaceALL},
                 {"GroupColor", &GroupColor},
                 {"CLRSelectFileList", &CLRSelectFileList},
                 {"CLRClipColor", &CLRClipColor},
                 {"CLRCopyButton", &CLRCopyButton},
                 {"CLRPasteButton", &CLRPasteButton},
                 {"CLRUndoButton", &CLRUndoButton},
                 {"CLRFindButton", &CLRFindButton},
                 {"CLRPickButton", &CLRPickButton},
                 {"CLRPickArea", &CLRPickArea},
                 {"CLRList", &CLRList},
                 {"CLRSelectColorList", &CLRSelectColorList},
                 {"TabSheet2", &TabSheet2},
                 {"GroupSchemes", &GroupSchemes},
                 {"SchemeList", &SchemeList},
                 {"SaveAsButton", &SaveAsButton},
                 {"RenameButton", &RenameButton},
                 {"DeleteButton", &DeleteButton},
                 {"ImportButton", &ImportButton},
                 {"ExportButton", &ExportButton},
                 {"GroupChanges", &GroupChanges},
                 {"ChangeList", &ChangeList},
                 {"RevertChangeButton", &RevertChangeButton},
                 {"WritePatchButton", &WritePatchButton},
                 {"ApplyPatchButton", &ApplyPatchButton},
                 {"TabSheet3", &TabSheet3},
                 {"GroupPairs", &GroupPairs},
                 {"PairList", &PairList},
                 {"PairDetail", &PairDetail},
                 {"VisionChoice", &VisionChoice},
                 {"SimulatedNote", &SimulatedNote},
                 {"Panel1", &Panel1},
                 {"TopMost", &TopMost},
                 {"Exit", &Exit},
                 {"About", &About},
                 {"StatusBar", &StatusBar}});

    SetBorder(ui::BorderStyle::Single);
    SetConstraints(design::kMainFormMaxWidth, design::kMainFormMaxHeight);
    SetPosition(ui::FormPosition::Designed);
    ui::FontSpec font;
    font.Name = "Tahoma";
    font.Height = -11;
    SetFont(font);
    SetShowHint(true);
    SetIcon(ui::Picture::Icon(IDI_KSR));

    WindowStyle.SetColumns(2);

    FontStyleALL.SetItems({kRegularStyleName, kBoldStyleName});
    FontStyleALL.SetItemIndex(-1);
    FontSizeALL.SetMaxLength(2);
    FontSizeALLUD.SetAssociate(&FontSizeALL);
    FontSizeALLUD.SetRange(kMinFontSize, kMaxFontSize);
    FontSizeALLUD.SetPosition(1);
    ui::FontSpec sampleFont = font;
    sampleFont.Charset = ui::kShiftJisCharset;
    FontFaceALL.SetFont(sampleFont);
    FontFaceALL.SetAutoSize(false);
    FontFaceALL.SetAlignment(ui::TextAlign::Center);

    CLRClipColor.SetBevels(ui::Bevel::None, ui::Bevel::Lowered, 1);
    CLRClipColor.SetColor(ui::kClBtnFace);
    CLRCopyButton.SetPicture(ui::Picture::Bitmap(IDB_CLR_COPY));
    CLRPasteButton.SetPicture(ui::Picture::Bitmap(IDB_CLR_PASTE));
    CLRPasteButton.SetDisabledPicture(ui::Picture::Bitmap(IDB_CLR_PASTE_DISABLED));
    CLRUndoButton.SetPicture(ui::Picture::Bitmap(IDB_CLR_UNDO));
    CLRUndoButton.SetDisabledPicture(ui::Picture::Bitmap(IDB_CLR_UNDO_DISABLED));
    CLRFindButton.SetPicture(ui::Picture::Bitmap(IDB_CLR_FIND));
    CLRPickButton.SetPicture(ui::Picture::Bitmap(IDB_CLR_PICK));
    CLRList.SetItemHeight(16);
    CLRSelectColorList.SetItemHeight(16);

    PairDetail.SetAutoSize(false);
    PairDetail.SetWordWrap(true);
    VisionChoice.SetColumns(static_cast<int>(kVisions.size()));
    VisionChoice.SetItemIndex(0);
    SimulatedNote.SetAutoSize(false);
    SimulatedNote.SetWordWrap(true);

    Panel1.SetBevels(ui::Bevel::None, ui::Bevel::Raised, 2);
    Exit.SetCancel(true);
    About.SetPicture(ui::Picture::Bitmap(IDB_ABOUT));
    for (int width : design::kStatusPanelWidths) {
        StatusBar.AddPanel(width);
    }

    // A fault of the program names the tool whose settings the exit keeps
    // or puts back; what touches none of its files says only what happened.
    SetErrorWork([this] {
        return Tool.ToolFolder.empty() ? std::string()
                                       : FormatStr(kStrToolWorkFailed, Tool.ToolFolder);
    });
    for (ui::Control* own : std::initializer_list<ui::Control*>{&TopMost, &About}) {
        own->SetErrorWork([] { return std::string(); });
    }
    WireEvents();
}

TMainForm::~TMainForm() = default;

void TMainForm::WireEvents() {
    ui::Form::OnCreate = [this] { FormCreate(); };
    ui::Form::OnShow = [this] { FormShow(); };
    ui::Form::OnClose = [this](ui::CloseAction& action) { FormClose(action); };
    ui::Form::OnHotKey = [this](int id) { WMHotKey(static_cast<std::uintptr_t>(id)); };
    ui::Form::OnDisplayChange = [this] { Picker.DisplayChanged(); };
    StatusBar.OnResize = [this] { StatusBarResize(); };
    WindowStyle.OnClick = [this] { WindowStyleClick(); };
    ToolBar.OnClick = [this] { ToolBarClick(); };
    TabBar.OnClick = [this] { TabBarClick(); };
    TickerBar.OnClick = [this] { TickerBarClick(); };
    TopMost.OnClick = [this] { TopMostClick(); };
    Exit.OnClick = [this] { ExitClick(); };
    About.OnClick = [this] { AboutClick(); };
    FontNameALL.OnChange = [this] { FontNameChange(); };
    FontStyleALL.OnChange = [this] { FontStyleChange(); };
    FontSizeALLUD.OnClick = [this] { FontSizeUDClick(); };
    CLRSelectFileList.OnChange = [this] { CLRSelectFileListChange(); };
    CLRList.OnClick = [this] { CLRClick(); };
    CLRList.OnDblClick = [this] { CLRDblClick(); };
    CLRSelectColorList.OnChange = [this] { CLRSelectColorListChange(); };
    CLRCopyButton.OnClick = [this] { CLRCopyButtonClick(); };
    CLRPasteButton.OnClick = [this] { CLRPasteButtonClick(); };
    CLRUndoButton.OnClick = [this] { CLRUndoButtonClick(); };
    CLRFindButton.OnClick = [this] { CLRFindButtonClick(); };
    // Which mouse button was used does not matter to the picker.
    CLRPickButton.OnMouseDown = [this](const ui::MouseEvent&) { CLRPickButtonMouseDown(); };
    CLRPickButton.OnMouseMove = [this](const ui::MouseEvent&) { CLRPickButtonMouseMove(); };
    CLRPickButton.OnMouseUp = [this](const ui::MouseEvent&) { CLRPickButtonMouseUp(); };
    CLRPickButton.OnCaptureLost = [this] { CLRPickButtonCaptureLost(); };
    Schemes.OnEdited = [this] { SchemesEdited(); };
    SchemeList.OnClick = [this] { SchemeListClick(); };
    SaveAsButton.OnClick = [this] { SaveAsButtonClick(); };
    RenameButton.OnClick = [this] { RenameButtonClick(); };
    DeleteButton.OnClick = [this] { DeleteButtonClick(); };
    ImportButton.OnClick = [this] { ImportButtonClick(); };
    ExportButton.OnClick = [this] { ExportButtonClick(); };
    ChangeList.OnClick = [this] { ChangeListClick(); };
    RevertChangeButton.OnClick = [this] { RevertChangeButtonClick(); };
    WritePatchButton.OnClick = [this] { WritePatchButtonClick(); };
    ApplyPatchButton.OnClick = [this] { ApplyPatchButtonClick(); };
    PairList.OnClick = [this] { PairListClick(); };
    VisionChoice.OnClick = [this] { VisionChoiceClick(); };
}

// Records the widths while they are still those of the design, because LayoutStatusPanels
// overwrites the panels' own. Clearing first keeps a second call from doubling the list.
void TMainForm::KeepPanelWidths() {
    PanelWidths.clear();
    for (int i = 0; i < StatusBar.PanelCount(); ++i) {
        PanelWidths.push_back(StatusBar.PanelWidth(i));
    }
}

void TMainForm::FormCreate() {
    KeepPanelWidths();

    Status.CreateIcon([this] { StatusBarIconClick(); });

    // A refusal is told once the installation is claimed. A code that is no
    // key is not even offered to the system, which may take it and give a
    // hot key that no key press ever sends.
    pickCode_ = config::Read(ConfigFile, config::kPickCode);
    hotKeyRegistered_ = config::IsKeyCode(pickCode_) &&
                        ports_.HotKeys.Register(Handle(), kPickHotKeyId, kModControl | kModShift,
                                                static_cast<unsigned>(pickCode_));
}

bool TMainForm::LocateTradingTool() {
    // The folder browser is the selection dialog's own box.
    const SetWhile locating(formWork_, true);
    TSelectTradingTool& select = *forms_.SelectTradingTool;
    if (ports_.Keyboard.IsKeyHeld(kVkShift)) {
        // Straight to the folder browser; giving up ends the program silently.
        return select.IdentifyTool("") == kToolFound;
    }
    ToolResult result;
    if (select.FindRunningTools() != 0) {
        result = select.ChooseRunningTool();
    } else {
        result = select.IdentifyTool(config::ReadTradingTool(ConfigFile));
    }
    if (result != kToolFound) {
        ShowNoticeId(result, kNoticeFlags);
    }
    return result == kToolFound;
}

bool TMainForm::ClaimLocatedTool() {
    const std::string& folder = forms_.SelectTradingTool->Identity.ToolFolder;
    if (!ports_.Instances.Claim(folder, Handle())) {
        HandOver(folder, false);
        return false;
    }
    // Told only now: a second start that hands over has no picker to tell
    // about, and the copy it hands over to holds the key anyway.
    if (!hotKeyRegistered_ && !config::IsKeyCode(pickCode_)) {
        ShowNotice(FormatStr(kStrPickCodeNotAKey, std::to_string(pickCode_),
                             std::to_string(config::kPickCode.Default)),
                   kNoticeFlags);
    } else if (!hotKeyRegistered_) {
        ShowNoticeId(kStrHotKeyTaken, kNoticeFlags);
    }
    return true;
}

bool TMainForm::SwitchToLocatedTool() {
    const std::string& folder = forms_.SelectTradingTool->Identity.ToolFolder;
    if (!ports_.Instances.Claim(folder, Handle())) {
        HandOver(folder, true);
        return false;
    }
    return LoadToolSettings();
}

void TMainForm::HandOver(const std::string& toolFolder, bool switching) {
    const InstanceHolder holder = ports_.Instances.HolderOf(toolFolder);
    if (holder.Busy) {
        // Its window is left where it is: what the user must answer first
        // is that copy's box, which the notice names.
        ShowNoticeId(kStrToolInUseBusy, kNoticeFlags);
        return;
    }
    // At a start, the other copy coming forward says it all; a switch at
    // exit ends this window, which wants a word.
    if (switching || holder.MainWindow == 0) {
        ShowNoticeId(kStrToolInUse, kNoticeFlags);
    }
    if (holder.MainWindow != 0) {
        if (ports_.Windows.IsIconic(holder.MainWindow)) {
            ports_.Windows.ShowWindow(holder.MainWindow, kSwRestore);
        }
        ports_.Windows.SetForegroundWindow(holder.MainWindow);
    }
}

void TMainForm::FormShow() {
    // Fixed rows 0 and 1, the custom colour and the colour before; they are put in before
    // LoadToolSettings opens a scheme.
    CLRSelectColorList.InsertItem(0, LoadStr(kStrCustomColour), ui::kClWhite);
    CLRSelectColorList.InsertItem(1, LoadStr(kStrColourBefore), ui::kClWhite);
    RestoreWindowSettings();
    if (!LoadToolSettings()) {
        Close();
    }
}

void TMainForm::FormClose(ui::CloseAction& action) {
    if (BoxUp()) {
        action = ui::CloseAction::None;
        return;
    }
    const SetWhile closing(formWork_, true);
    const int choice = forms_.ExitDlg->ShowModal();
    try {
        if (choice == ui::kMrYes) {
            SaveToolSettings();
        } else if (choice == ui::kMrNo) {
            RestoreToolSettings();
        } else {
            action = ui::CloseAction::None;
            return;
        }
    } catch (...) {
        // The choice could not be carried out (a file refused the write): the
        // window stays open with everything still loaded, so the user can try
        // again or choose the other way out.
        action = ui::CloseAction::None;
        throw;
    }

    try {
        SaveProgramSettings();
    } catch (const std::exception& e) {
        // The trading tool's files are already saved or restored; losing the
        // window position must not stop the exit or the switch chosen.
        ui::ShowError(ui::ErrorText(&e));
    }

    TSelectTradingTool& select = *forms_.SelectTradingTool;
    if (ports_.Keyboard.IsKeyHeld(kVkShift)) {
        if (select.IdentifyTool("") == kToolFound && SwitchToLocatedTool()) {
            action = ui::CloseAction::None;
            return;
        }
    } else if (ports_.Keyboard.IsKeyHeld(kVkControl)) {
        if (select.FindRunningTools() != 0 && select.ChooseRunningTool() == kToolFound &&
            SwitchToLocatedTool()) {
            action = ui::CloseAction::None;
            return;
        }
    }
    FinalClose();
}

void TMainForm::FinalClose() {
    if (hotKeyRegistered_) {
        ports_.HotKeys.Unregister(Handle(), kPickHotKeyId);
        hotKeyRegistered_ = false;
    }
    PanelWidths.clear();
    Status.DropIcon();
    ports_.Instances.Release();
}

void TMainForm::StatusBarResize() {
    LayoutStatusPanels();
}

// Fits the panels to the bar from the right: the rightmost keep their design widths, the first
// that no longer fits takes what is left, and those further left shrink to 0. With widths 200,
// 100, 50 and a bar of 120, the sum passes 120 at panel 1, so the panels become 0, 70, 50. With a
// bar of 500 the loop ends at panel 0, which stretches to 350.
void TMainForm::LayoutStatusPanels() {
    const int count = static_cast<int>(PanelWidths.size());
    // The loop below steps down before it tests, so an empty list would be read at index -1. This
    // is the case before FormCreate and after FinalClose.
    if (count == 0 || StatusBar.PanelCount() != count) {
        return;
    }
    const int barWidth = StatusBar.Width();
    int sum = 0;
    int i = count;
    do {
        --i;
        sum += PanelWidths[i];
    } while (sum <= barWidth && i != 0);
    for (int left = 0; left < i; ++left) {
        StatusBar.SetPanelWidth(left, 0);
    }
    for (int right = i + 1; right < count; ++right) {
        StatusBar.SetPanelWidth(right, PanelWidths[right]);
    }
    // Takes away only the panels to the right of i. Their sum was at most barWidth or the loop
    // would have stopped earlier, so the width is never negative; an exact fit gives 0.
    StatusBar.SetPanelWidth(i, barWidth - (sum - PanelWidths[i]));
}

void TMainForm::ExitClick() {
    Close();
}

void TMainForm::AboutClick() {
    forms_.AboutDlg->ShowModal();
}

void TMainForm::StatusBarIconClick() {
    // Refreshed first, so that the window handle used below comes from a new look and not from an
    // earlier one.
    if (!RefreshToolStatus()) {
        return;
    }
    const WindowHandle tool = Link.Window();
    // Bringing a minimised window to the foreground does not restore it, so that is done first.
    if (ports_.Windows.IsIconic(tool)) {
        ports_.Windows.ShowWindow(tool, kSwRestore);
    }
    ports_.Windows.SetForegroundWindow(tool);
    // Keeps this window above the trading tool just brought forward.
    TopMost.SetChecked(true);
}

bool TMainForm::BoxUp() const {
    auto modal = [](const ui::Form* form) { return form != nullptr && form->Modal(); };
    return dialogs_.BoxUp() || ui::ErrorBoxUp() || formWork_ || modal(forms_.AboutDlg) ||
           modal(forms_.SelectTradingTool) || modal(forms_.SchemeNameDlg);
}

bool TMainForm::ColourCommandRefused(bool selection) {
    if (!BoxUp()) {
        return false;
    }
    if (selection) {
        Schemes.ShowAgain();
    }
    return true;
}

// While a box is up the hot key only takes the colour: a look-up would move
// the list under the interrupted work and show a box of its own.
bool TMainForm::WMHotKey(std::uintptr_t id) {
    if (id != kPickHotKeyId) {
        return false;
    }
    if (BoxUp()) {
        Picker.PickIntoClip();
    } else {
        Picker.PickAtCursor();
    }
    return true;
}

void TMainForm::CLRPickButtonMouseDown() {
    if (!ColourCommandRefused(false)) {
        Picker.BeginPick();
    }
}

void TMainForm::CLRPickButtonMouseMove() {
    Picker.UpdateMagnifier();
}

void TMainForm::CLRPickButtonMouseUp() {
    Picker.ReleaseAtCursor(!BoxUp());
}

void TMainForm::CLRPickButtonCaptureLost() {
    Picker.CancelPick();
}

int TMainForm::ShowNotice(const std::string& text, unsigned flags) {
    return Messages.ShowNotice(text, flags);
}

int TMainForm::ShowNoticeId(int id, unsigned flags) {
    return Messages.ShowNoticeId(id, flags);
}

bool TMainForm::RefreshToolStatus() {
    return Link.Refresh();
}

void TMainForm::WindowStyleClick() {
    Window.StyleClicked();
}

void TMainForm::ToolBarClick() {
    Window.BarClicked(Bar::Tool);
}

void TMainForm::TabBarClick() {
    Window.BarClicked(Bar::Tab);
}

void TMainForm::TickerBarClick() {
    Window.BarClicked(Bar::Ticker);
}

void TMainForm::CLRSelectFileListChange() {
    if (!ColourCommandRefused(true)) {
        Schemes.FileListChanged();
    }
}

void TMainForm::CLRClick() {
    if (!ColourCommandRefused(true)) {
        Schemes.ListClicked();
    }
}

void TMainForm::CLRDblClick() {
    if (!ColourCommandRefused(true)) {
        Schemes.ListDoubleClicked();
    }
}

void TMainForm::CLRSelectColorListChange() {
    if (!ColourCommandRefused(true)) {
        Schemes.ColourListChanged();
    }
}

void TMainForm::CLRCopyButtonClick() {
    if (!ColourCommandRefused(false)) {
        Schemes.CopyClicked();
    }
}

void TMainForm::CLRPasteButtonClick() {
    if (!ColourCommandRefused(false)) {
        Schemes.PasteClicked();
    }
}

void TMainForm::CLRUndoButtonClick() {
    if (!ColourCommandRefused(false)) {
        Schemes.UndoClicked();
    }
}

void TMainForm::CLRFindButtonClick() {
    if (!ColourCommandRefused(false)) {
        Schemes.FindClicked();
    }
}

// A change of face, style or size: written at once while the tool runs.
void TMainForm::FontNameChange() {
    Fonts.FontSettingsChanged(Files.AppcfgFile());
}

void TMainForm::FontStyleChange() {
    Fonts.FontSettingsChanged(Files.AppcfgFile());
}

void TMainForm::FontSizeUDClick() {
    Fonts.FontSettingsChanged(Files.AppcfgFile());
}

bool TMainForm::LoadToolSettings() {
    Tool = forms_.SelectTradingTool->Identity;
    if (Tool.ToolFolder.empty()) {
        ShowNoticeId(kStrNoToolInstalled, kNoticeFlags);
        return false;
    }
    const config::BackupSettings backup = config::ReadBackup(ConfigFile);
    if (Journal_) {
        // The run's records from here on are of this installation's files;
        // those of the load go into the journal in one write at its end.
        Journal_->SetToolFolder(Tool.ToolFolder);
        Journal_->Hold();
    }
    KSR_TRACE_MARK("load: begin");
    Files.Open(backup.Mode, {Journal_.get(), backup.Keep});
    KSR_TRACE_MARK("load: files open");
    // The window paints first, and then shows the tool's icon (which under
    // Wine means reading the tool's program) and fills the face list, one
    // step at a time, so that the window answers in between; headless
    // there is no paint to wait for. The steps come before the user's
    // input, so the list is whole before the user can open it.
    Status.HoldIcon(true);
    Link.Refresh();
    Status.HoldIcon(false);
    Window.Load(*Files.AppcfgFile(), Journal_.get());
    Fonts.Load(*Files.AppcfgFile(), FontListFill::Later);
    KSR_TRACE_MARK("load: windows and font");
    RunLater([this] {
        KSR_TRACE_MARK("after the first paint");
        Status.ShowHeldIcon();
    });
    RunLater([this] {
        Fonts.FillPendingFontNames();
        KSR_TRACE_MARK("face list filled");
    });
    Schemes.ListCLRFiles();
    Schemes.OpenCLRFile("");
    Library.Load();
    KSR_TRACE_MARK("load: scheme open");
    WriteHeldRecords();
    KSR_TRACE_MARK("load: journal written");
    return true;
}

void TMainForm::WriteHeldRecords() {
    if (!Journal_ || Journal_->WriteHeld()) {
        return;
    }
    std::string held;
    for (const FileRecord& file : Journal_->Own().Files) {
        held += file.Path + "\n";
    }
    if (Journal_->Own().Windows) {
        held += LoadStr(kStrWindowStates);
    }
    Messages.ShowNotice(FormatStr(kStrJournalNotWritten, Journal_->Path()) + held);
}

bool TMainForm::SaveToolSettings() {
    Schemes.CloseCLRFile(true);
    Library.Keep();
    if (IniFile* appcfg = Files.AppcfgFile()) {
        Fonts.KeepFontSettings(*appcfg);
        Window.Keep(*appcfg);
    }
    Files.Release();
    Window.Forget();
    return true;
}

bool TMainForm::RestoreToolSettings() {
    Schemes.RestoreCLRFile();
    Schemes.CloseCLRFile(false);
    // Before the tool's files: a scheme deleted here is back before the
    // first active one is put back over it.
    Library.PutBack();
    Files.Restore();
    Window.PutBack();
    Window.Forget();
    return true;
}

} // namespace ksr
