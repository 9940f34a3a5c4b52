// The scheme as a whole: the catalogue, opening a scheme into the colour
// list, and closing it (saving every colour or putting the file back).
#include "colors/SchemeEditor.h"

#include "base/Codepage.h"
#include "base/Sjis.h"
#include "base/Trace.h"
#include "colors/SchemeLibrary.h"
#include "colors/SchemeNames.h"
#include "resources/Strings.h"
#include "settings/ProgramConfig.h"

#include <algorithm>

namespace ksr {

SchemeEditor::SchemeEditor(SchemeControls controls, SchemePorts ports)
    : c_(controls), p_(std::move(ports)) {
    // A fault of the program in the group's events names the scheme.
    const auto work = [this] {
        return clrFile_ ? FormatStr(kStrSchemeWorkFailed, clrFile_->FileName())
                        : LoadStr(kStrSchemeGroupFailed);
    };
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &c_.CLRSelectFileList, &c_.CLRClipColor, &c_.CLRCopyButton, &c_.CLRPasteButton,
             &c_.CLRUndoButton, &c_.CLRFindButton, &c_.CLRList, &c_.CLRSelectColorList}) {
        control->SetErrorWork(work);
    }
}

SchemeEditor::~SchemeEditor() = default;

bool SchemeEditor::ListCLRFiles() {
    // The names as the file system holds them: one that code page 932 cannot
    // hold is listed all the same, and refused with the reason when picked.
    // The search's own order, unsorted.
    const std::vector<std::u16string> names = SchemeCatalogueNames(p_.Files, p_.Tool);
    if (names.empty()) {
        return false;
    }
    c_.CLRSelectFileList.Clear();
    for (const std::u16string& name : names) {
        c_.CLRSelectFileList.AddItem(Utf16ToCp932(name));
    }
    catalogueNames_ = names;
    return true;
}

bool SchemeEditor::RefuseNameOutsideCp932() {
    const int picked = c_.CLRSelectFileList.ItemIndex();
    if (picked < 0 || static_cast<std::size_t>(picked) >= catalogueNames_.size()) {
        return false;
    }
    const std::string outside = CharactersOutsideCp932(catalogueNames_[picked]);
    if (outside.empty()) {
        return false;
    }
    // Nothing changes: the open scheme stays open and selected.
    int open = -1;
    for (int i = 0; clrFile_ && i < c_.CLRSelectFileList.Count(); ++i) {
        if (SameText(c_.CLRSelectFileList.ItemText(i), clrFile_->ShortName())) {
            open = i;
            break;
        }
    }
    c_.CLRSelectFileList.SetItemIndex(open);
    p_.Messages.ShowNotice(
        FormatStr(kStrSchemeNameOutsideCp932, c_.CLRSelectFileList.ItemText(picked), outside));
    return true;
}

bool SchemeEditor::OpenCLRFile(const std::string& name) {
    const IniFile* appcfg = p_.Settings.AppcfgFile();
    std::string path;
    if (!name.empty()) {
        path = p_.Tool.ToolFolder + kColorFolder + ExtractFileName(name);
    } else if (appcfg) {
        path = ActiveSchemeFile(p_.Tool, *appcfg);
    } else {
        path = SchemeFileOf(p_.Tool, "");
    }
    // The system would take the device for a file that exists.
    if (NamesDevice(ExtractFileName(path))) {
        ShowNothingToEdit(kStrSchemeNotASchemeHint);
        p_.Messages.ShowNotice(FormatStr(kStrSchemeIsDevice, path));
        return false;
    }
    if (!p_.Files.FileExists(path)) {
        ShowNothingToEdit(kStrNoSchemeOpen);
        p_.Messages.ShowNotice(FormatStr(kStrClrMissing, path));
        return false;
    }
    const config::BackupSettings backup = config::ReadBackup(p_.Config);
    const SnapshotCare care{p_.Journal, backup.Keep};
    clrFile_ = std::make_unique<ColorFile>(p_.Files, p_.SystemColours, path, backup.Mode, care);
    if (const int fault = SchemeFault(false)) {
        return DropUnusableScheme(fault);
    }
    ++openings_;
    // What the opening has to say waits until the scheme is wholly open: a
    // box runs a message loop, and nothing may find the scheme half loaded.
    std::vector<std::string> notices;
    if (!clrFile_->SnapshotReady()) {
        notices.push_back(LoadStr(kStrNoBackup) + clrFile_->FileName());
    } else if (p_.Journal && !clrFile_->JournalRecorded()) {
        notices.push_back(FormatStr(kStrJournalNotWritten, p_.Journal->Path()) +
                          clrFile_->FileName());
    }
    LoadCLREntries();
    if (const int fault = SchemeFault(true)) {
        return DropUnusableScheme(fault);
    }
    if (!FindCLRFileItem(clrFile_->ShortName())) {
        notices.push_back(FormatStr(kStrClrMissing, clrFile_->ShortName()));
    }
    // The user's choice becomes the tool's active scheme; at load the name
    // came from Appcfg.ini itself and nothing is written. A choice that
    // cannot be stored leaves the scheme open and unchanged all the same.
    if (!name.empty() && p_.Settings.AppcfgFile()) {
        try {
            p_.Settings.AppcfgFile()->WriteString(kGlobalSection, kColorKey,
                                                  ColorValueOf(p_.Tool, clrFile_->ShortName()));
        } catch (const IniWriteError& e) {
            notices.push_back(FormatStr(kStrSchemeChoiceNotStored, clrFile_->ShortName()) + "\n" +
                              e.what());
        }
    }
    c_.CLRUndoButton.SetEnabled(false);
    ShowColourEntry(0);
    // Told once the scheme is wholly open and named as the active one.
    Edited();
    for (const std::string& notice : notices) {
        p_.Messages.ShowNotice(notice);
    }
    return true;
}

int SchemeEditor::SchemeFault(bool entriesRead) const {
    if (!entriesRead) {
        if (clrFile_->OpeningRefusal() != ReadRefusal::None) {
            return kStrSchemeFileNotAScheme;
        }
        // Asked again only when the snapshot failed: the usual opening reads
        // the file once.
        const bool held =
            !clrFile_->SnapshotReady() &&
            p_.Files.ProbeRead(clrFile_->FileName()).Error == FileError::SharingViolation;
        return held ? kStrSchemeFileHeld : 0;
    }
    if (!entries_.empty()) {
        return 0;
    }
    // A scheme without entries: a "COLORS" section without colours is one
    // (nothing to edit in it); a file of nothing, or one without that
    // section (another kind of file named .CLR), is none.
    const FileRead read = p_.Files.ReadWholeFile(clrFile_->FileName());
    if (!read.Ok()) {
        return 0;
    }
    if (read.Bytes.find_first_not_of(" \t\r\n\v\f") == std::string::npos) {
        return kStrSchemeFileEmpty;
    }
    return IniText(read.Bytes).HasSection(kColorsSection) ? 0 : kStrSchemeFileNotAScheme;
}

bool SchemeEditor::DropUnusableScheme(int notice) {
    const std::string path = clrFile_->FileName();
    // Nothing was written to it: the release deletes its snapshot.
    CloseCLRFile(false);
    ShowNothingToEdit(notice == kStrSchemeFileEmpty  ? kStrSchemeEmptyHint
                      : notice == kStrSchemeFileHeld ? kStrSchemeHeldHint
                                                     : kStrSchemeNotASchemeHint);
    // Said once nothing is left half open.
    p_.Messages.ShowNotice(FormatStr(notice, path));
    return false;
}

bool SchemeEditor::LoadCLREntries() {
    entries_.clear();
    // The list is filled once, with the new rows: emptying it first would
    // take its scroll bar away and give it back on a shown window.
    try {
        const IniText described = ReadDescriptions(p_.Files, p_.ProgramFolder, p_.Tool.ToolModule);
        entries_ = LoadSchemeEntries(clrFile_->ReadEntries(), described);
    } catch (...) {
        c_.CLRList.Clear();
        throw;
    }
    std::vector<ui::ListItem> rows;
    rows.reserve(entries_.size());
    for (const SchemeEntry& entry : entries_) {
        rows.push_back({RowText(entry), {}, entry.Editable() ? entry.Colour : 0});
    }
    c_.CLRList.SetItems(std::move(rows));
    return true;
}

bool SchemeEditor::SelectCLRFileItem(const std::string& name) {
    if (!FindCLRFileItem(name)) {
        p_.Messages.ShowNotice(FormatStr(kStrClrMissing, name));
        return false;
    }
    return true;
}

bool SchemeEditor::FindCLRFileItem(const std::string& name) {
    ui::ComboBox& catalogue = c_.CLRSelectFileList;
    for (int i = 0; i < catalogue.Count(); ++i) {
        if (SameText(catalogue.ItemText(i), name)) {
            catalogue.SetItemIndex(i);
            break;
        }
    }
    return catalogue.ItemIndex() != -1;
}

bool SchemeEditor::CloseCLRFile(bool ask) {
    if (!clrFile_) {
        entries_.clear();
        return true;
    }
    if (ask) {
        if (Modified() && p_.Messages.AskYesNo(FormatStr(kStrSaveClr, clrFile_->ShortName()))) {
            SaveCLREntries();
        } else {
            PutBackUnsaved();
        }
    }
    const ReleaseOutcome outcome = clrFile_->Release();
    const std::string notice = ReleaseNoticeOf(*clrFile_, outcome);
    clrFile_.reset();
    // Nothing of the closed scheme stays to be edited, also when no other
    // opens after it (a keep that stops at a later file).
    ShowNothingToEdit(kStrNoSchemeOpen);
    if (!notice.empty()) {
        p_.Messages.ShowNotice(notice);
    }
    return true;
}

void SchemeEditor::PutBackUnsaved() {
    // A scheme this run never wrote holds nothing of its own to take back:
    // whatever is in it now is someone else's and stays.
    if (!clrFile_->Modified()) {
        return;
    }
    if (clrFile_->ChangedSinceWritten() &&
        !p_.Messages.AskYesNo(FormatStr(kStrAskPutBackChanged, clrFile_->FileName()))) {
        return;
    }
    clrFile_->Restore();
}

bool SchemeEditor::SaveCLREntries() {
    // Every editable entry, changed or not, in one write of the file: a
    // refused write leaves the whole scheme as it was. An entry another
    // program changed since the scheme was opened is overwritten only when
    // the user says so.
    KSR_TRACE_MARK("scheme save");
    std::vector<TColor> shown;
    shown.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        shown.push_back(c_.CLRList.ItemColor(static_cast<int>(i)));
    }
    const std::vector<std::pair<std::string, TColor>> colours = ColoursToSave(entries_, shown);
    std::vector<IniValue> values;
    values.reserve(colours.size());
    for (const auto& [key, colour] : colours) {
        values.push_back(clrFile_->ColourValue(key, colour));
    }
    WriteAskingFirst(*clrFile_, values, p_.Messages);
    KSR_TRACE_MARK("scheme saved");
    return true;
}

bool SchemeEditor::WriteCLREntry(int row) {
    if (!clrFile_ || !RowEditable(row)) {
        return false;
    }
    clrFile_->WriteColor(entries_[static_cast<std::size_t>(row)].Key, c_.CLRList.ItemColor(row));
    return true;
}

bool SchemeEditor::RestoreCLRFile() {
    if (clrFile_) {
        clrFile_->Restore();
    }
    return true;
}

bool SchemeEditor::Modified() const {
    return c_.CLRUndoButton.Enabled();
}

bool SchemeEditor::RowEditable(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < entries_.size() &&
           row < c_.CLRList.Count() && entries_[static_cast<std::size_t>(row)].Editable();
}

void SchemeEditor::ShowNothingToEdit(int hint) {
    shownRow_ = -1;
    entries_.clear();
    c_.CLRList.Clear();
    c_.CLRList.SetHint(LoadStr(hint));
    c_.CLRSelectColorList.SetItemIndex(-1);
    c_.CLRSelectColorList.SetColor(ui::kClSilver);
    c_.CLRSelectColorList.SetEnabled(false);
    c_.CLRUndoButton.SetEnabled(false);
    if (OnEntryShown) {
        OnEntryShown();
    }
    Edited();
}

void SchemeEditor::ShowAgain() {
    if (!clrFile_) {
        return;
    }
    FindCLRFileItem(clrFile_->ShortName());
    if (shownRow_ != -1) {
        ShowColourEntry(shownRow_);
    }
}

void SchemeEditor::FileListChanged() {
    if (RefuseNameOutsideCp932()) {
        return;
    }
    CloseCLRFile(true);
    OpenCLRFile(c_.CLRSelectFileList.Text());
    // Also after a failed opening: the tool takes up whatever is named now.
    if (p_.Link.Refresh()) {
        p_.Link.PostColorReload();
    }
}

} // namespace ksr
