// The scheme as a whole: the catalogue, opening a scheme into the colour
// list, and closing it (saving every colour or putting the file back).
#include "colors/SchemeEditor.h"

#include "base/Sjis.h"
#include "colors/SchemeNames.h"
#include "resources/Strings.h"
#include "settings/ProgramConfig.h"

namespace ksr {

SchemeEditor::SchemeEditor(SchemeControls controls, SchemePorts ports)
    : c_(controls), p_(std::move(ports)) {}

SchemeEditor::~SchemeEditor() = default;

bool SchemeEditor::ListCLRFiles() {
    const std::vector<std::string> names =
        p_.Files.FindFiles(p_.Tool.ToolFolder + kColorFolder + "*" + kSchemeExtension);
    if (names.empty()) {
        return false;
    }
    // The search's own order, unsorted; a pattern can match more than the
    // extension (short names), so the extension is checked again.
    c_.CLRSelectFileList.Clear();
    for (const std::string& name : names) {
        if (SameText(ExtractFileExt(name), kSchemeExtension)) {
            c_.CLRSelectFileList.AddItem(name);
        }
    }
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
    if (!p_.Files.FileExists(path)) {
        p_.Messages.ShowNotice(FormatStr(kStrClrMissing, path));
        ShowNothingToEdit(kStrNoSchemeOpen);
        return false;
    }
    const std::vector<int> backup =
        config::Read(p_.Config, {config::kBackupMode, config::kBackupKeep});
    const SnapshotCare care{p_.Journal, backup[1]};
    clrFile_ = std::make_unique<ColorFile>(p_.Files, p_.SystemColours, path, backup[0], care);
    if (!clrFile_->SnapshotReady()) {
        p_.Messages.ShowNotice(LoadStr(kStrNoBackup) + clrFile_->FileName());
    } else if (p_.Journal && !clrFile_->JournalRecorded()) {
        p_.Messages.ShowNotice(FormatStr(kStrJournalNotWritten, p_.Journal->Path()) +
                               clrFile_->FileName());
    }
    LoadCLREntries();
    SelectCLRFileItem(clrFile_->ShortName());
    // The user's choice becomes the tool's active scheme; at load the name
    // came from Appcfg.ini itself and nothing is written.
    if (!name.empty() && p_.Settings.AppcfgFile()) {
        p_.Settings.AppcfgFile()->WriteString(kGlobalSection, kColorKey,
                                              ColorValueOf(p_.Tool, clrFile_->ShortName()));
    }
    c_.CLRUndoButton.SetEnabled(false);
    ShowColourEntry(0);
    return true;
}

bool SchemeEditor::LoadCLREntries() {
    entries_.clear();
    c_.CLRList.Clear();
    // Read once: a missing or unreadable file describes nothing, and every
    // entry is then shown with its key.
    FileRead descriptions =
        p_.Files.ReadWholeFile(DescriptionFileOf(p_.ProgramFolder, p_.Tool.ToolModule));
    const IniText described(descriptions.Ok() ? std::move(descriptions.Bytes) : std::string());
    entries_ = LoadSchemeEntries(clrFile_->ReadEntries(), described);
    std::vector<ui::ListItem> rows;
    rows.reserve(entries_.size());
    for (const SchemeEntry& entry : entries_) {
        rows.push_back({RowText(entry), {}, entry.Editable() ? entry.Colour : 0});
    }
    c_.CLRList.SetItems(std::move(rows));
    return true;
}

bool SchemeEditor::SelectCLRFileItem(const std::string& name) {
    ui::ComboBox& catalogue = c_.CLRSelectFileList;
    for (int i = 0; i < catalogue.Count(); ++i) {
        if (SameText(catalogue.ItemText(i), name)) {
            catalogue.SetItemIndex(i);
            break;
        }
    }
    if (catalogue.ItemIndex() == -1) {
        p_.Messages.ShowNotice(FormatStr(kStrClrMissing, name));
        return false;
    }
    return true;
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
            RestoreCLRFile();
        }
    }
    entries_.clear();
    const std::string notice = ReleaseNotice(clrFile_->Release());
    clrFile_.reset();
    if (!notice.empty()) {
        p_.Messages.ShowNotice(notice);
    }
    return true;
}

bool SchemeEditor::SaveCLREntries() {
    // Every editable entry, changed or not, in one write of the file: a
    // refused write leaves the whole scheme as it was.
    std::vector<TColor> shown;
    shown.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        shown.push_back(c_.CLRList.ItemColor(static_cast<int>(i)));
    }
    const std::vector<std::pair<std::string, TColor>> colours = ColoursToSave(entries_, shown);
    if (!colours.empty()) {
        clrFile_->WriteColors(colours);
    }
    return true;
}

bool SchemeEditor::WriteCLREntry(int row) {
    clrFile_->WriteColor(entries_.at(static_cast<std::size_t>(row)).Key, c_.CLRList.ItemColor(row));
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

void SchemeEditor::ShowNothingToEdit(int hint) {
    entries_.clear();
    c_.CLRList.Clear();
    c_.CLRList.SetHint(LoadStr(hint));
    c_.CLRSelectColorList.SetItemIndex(-1);
    c_.CLRSelectColorList.SetColor(ui::kClSilver);
    c_.CLRSelectColorList.SetEnabled(false);
    c_.CLRUndoButton.SetEnabled(false);
}

void SchemeEditor::FileListChanged() {
    CloseCLRFile(true);
    OpenCLRFile(c_.CLRSelectFileList.Text());
    // Also after a failed opening: the tool takes up whatever is named now.
    if (p_.Link.Refresh()) {
        p_.Link.PostColorReload();
    }
}

} // namespace ksr
