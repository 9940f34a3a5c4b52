// The scheme as a whole: the catalogue, opening a scheme into the colour
// list, and closing it (saving every colour or putting the file back).
#include "colors/SchemeEditor.h"

#include "base/Sjis.h"
#include "colors/SchemeNames.h"
#include "resources/Strings.h"
#include "settings/ProgramConfig.h"

#include <algorithm>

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
        ShowNothingToEdit(kStrNoSchemeOpen);
        p_.Messages.ShowNotice(FormatStr(kStrClrMissing, path));
        return false;
    }
    const std::vector<int> backup =
        config::Read(p_.Config, {config::kBackupMode, config::kBackupKeep});
    const SnapshotCare care{p_.Journal, backup[1]};
    clrFile_ = std::make_unique<ColorFile>(p_.Files, p_.SystemColours, path, backup[0], care);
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
    for (const std::string& notice : notices) {
        p_.Messages.ShowNotice(notice);
    }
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
    std::vector<std::pair<std::string, TColor>> colours;
    std::vector<IniValue> values;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].Editable()) {
            colours.emplace_back(entries_[i].Key, c_.CLRList.ItemColor(static_cast<int>(i)));
            values.push_back({kColorsSection, entries_[i].Key, ColourText(colours.back().second)});
        }
    }
    const std::vector<IniValue> kept = AskBeforeOverwriting(*clrFile_, values, p_.Messages);
    if (kept.size() != values.size()) {
        const auto left = [&](const std::pair<std::string, TColor>& colour) {
            return std::none_of(kept.begin(), kept.end(),
                                [&](const IniValue& v) { return v.Key == colour.first; });
        };
        colours.erase(std::remove_if(colours.begin(), colours.end(), left), colours.end());
    }
    if (!colours.empty()) {
        clrFile_->WriteColors(colours);
    }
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
    CloseCLRFile(true);
    OpenCLRFile(c_.CLRSelectFileList.Text());
    // Also after a failed opening: the tool takes up whatever is named now.
    if (p_.Link.Refresh()) {
        p_.Link.PostColorReload();
    }
}

} // namespace ksr
