#pragma once
// The colour group's work: the catalogue of scheme files, the open scheme
// (its file and its entries), the rows of the colour list, the colour
// drop-down, the one-colour clip with copy, paste and find, and Undo. A
// change is made in the rows first; while the trading tool runs it is also
// written at once and the tool told to take it up; otherwise closing the
// scheme asks whether to keep the changes.
#include "colors/ColorFile.h"
#include "colors/SchemeEntries.h"
#include "discovery/ToolIdentity.h"
#include "live/ToolLink.h"
#include "os/Notices.h"
#include "os/SystemColourPort.h"
#include "settings/ProfileFile.h"
#include "settings/SnapshottedFiles.h"
#include "ui/Widgets.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ksr {

// The controls of the colour group that the editor drives.
struct SchemeControls {
    ui::ComboBox& CLRSelectFileList;
    ui::Panel& CLRClipColor;
    ui::BitmapButton& CLRCopyButton;
    ui::BitmapButton& CLRPasteButton;
    ui::BitmapButton& CLRUndoButton;
    ui::BitmapButton& CLRFindButton;
    ui::ColorListBox& CLRList;
    ui::ColorBox& CLRSelectColorList;
};

// What the editor needs of the platform and of the other subsystems.
struct SchemePorts {
    FilePort& Files;
    SystemColourPort& SystemColours;
    DialogPort& Dialogs; // the colour dialog
    Notices& Messages;
    ToolLink& Link;
    const ToolIdentity& Tool;
    const ProfileFile& Config;  // BackupMode
    SnapshottedFiles& Settings; // Appcfg.ini
    // The folder of the executable, ending with '\': the description files.
    std::string ProgramFolder;
    // The run's journal, where each opened scheme is recorded; none: not
    // recorded.
    RunJournal* Journal = nullptr;
};

// An editable entry of the open scheme whose colour is no longer the one it
// had when the scheme was opened: both colours as the file would hold them
// (a system colour resolved).
struct EntryChange {
    int Row = -1;
    std::string Key;
    std::string Description;
    TColor Before = 0;
    TColor Now = 0;
};

// What colours given by key did to the open scheme.
struct ColoursApplied {
    int Changed = 0;
    std::vector<std::string> Missing; // keys the scheme does not have
    std::vector<std::string> Locked;  // entries that cannot be edited
};

class SchemeEditor {
public:
    SchemeEditor(SchemeControls controls, SchemePorts ports);
    ~SchemeEditor();
    SchemeEditor(const SchemeEditor&) = delete;
    SchemeEditor& operator=(const SchemeEditor&) = delete;

    // --- the scheme as a whole ---
    // The catalogue from the Color folder, in the file system's order; false
    // (and the catalogue as it was) when nothing matches.
    bool ListCLRFiles();
    // Opens a scheme by name, or the active one of Appcfg.ini for "". A name
    // given by the user becomes the active scheme in Appcfg.ini.
    bool OpenCLRFile(const std::string& name);
    bool LoadCLREntries();
    bool SelectCLRFileItem(const std::string& name);
    // Closes the open scheme; with `ask`, a modified one asks whether to keep
    // the changes (Yes writes every editable entry, No puts the file back).
    bool CloseCLRFile(bool ask);
    bool SaveCLREntries();
    bool WriteCLREntry(int row);
    bool RestoreCLRFile();

    // --- the entries ---
    bool ShowColourEntry(int row);
    void ApplyColour(TColor colour);
    void SetClip(TColor colour);
    bool ChooseColour(bool askDialog);
    void RevertEntry();
    int FindColour(TColor colour);
    std::string FormatColourText(TColor colour);
    void MarkEntry(int row, char marker);
    void CommitEntry();

    // --- what the colour group's events do ---
    void FileListChanged();
    void ListClicked();
    void ListDoubleClicked();
    void ColourListChanged();
    void CopyClicked();
    void PasteClicked();
    void UndoClicked();
    void FindClicked();
    // A selection in the colour group that was not taken (it came while a
    // box was up): the catalogue, the list and the drop-down show again the
    // open scheme and the entry shown.
    void ShowAgain();

    // --- what the scheme library's page asks of the open scheme ---
    // Raised whenever the rows change: an edit, a scheme wholly opened (and
    // named as the active one), a closing.
    std::function<void()> OnEdited;
    std::vector<EntryChange> Changes() const;
    // The colours of the first `count` editable rows (fewer when it has
    // fewer), as the file would hold them.
    std::vector<TColor> LeadingColours(std::size_t count) const;
    // The open scheme's file as it is now, with every editable entry as its
    // row shows it; nullopt when none is open or its file cannot be read.
    std::optional<std::string> SchemeWithRows() const;
    // That entry alone back to its colour as opened, as Undo puts it back
    // (written at once while the tool runs); false for a row that is no
    // editable entry.
    bool RevertRow(int row);
    // Colours by key as edits of the open scheme's rows, marked and undone
    // as every edit is, and while the tool runs written in one write. A key
    // the scheme lacks is never added.
    ColoursApplied ApplyColours(const std::vector<std::pair<std::string, TColor>>& colours);
    // The catalogue read again (files made, renamed or deleted), the open
    // scheme selected in it.
    void CatalogueChanged();
    // Opens a scheme of the catalogue as picking it there does; false when
    // the catalogue does not list it.
    bool SwitchTo(const std::string& name);

    // The open scheme (null when none) and its entries.
    const ColorFile* CLRFile() const { return clrFile_.get(); }
    const std::vector<SchemeEntry>& CLREntries() const { return entries_; }
    TColor ClipColour() const { return clip_; }
    // False until the first copy or pick.
    bool ClipSet() const { return clipSet_; }
    // The scheme counts as modified while Undo is enabled.
    bool Modified() const;
    // How many schemes were opened so far: what was read for one opening
    // tells by it whether another opened since.
    unsigned Openings() const { return openings_; }

private:
    // The list and the editing controls when no scheme (or no entry) can be
    // edited: no rows are left that could be written into a closed file.
    void ShowNothingToEdit(int hint);
    // Closing without saving: a scheme this run wrote goes back to its first
    // state (asked first when someone else changed it since).
    void PutBackUnsaved();
    // Why the scheme file just opened is no scheme to edit, as the notice
    // that says so (0: it is one): asked before its entries are read (not
    // readable: too large, not a file, held by another program) and after
    // (empty, or not a scheme file at all).
    int SchemeFault(bool entriesRead) const;
    // Closes such a file again and says why; false, as the opening's result.
    bool DropUnusableScheme(int notice);
    // The item picked in the catalogue names a file whose name code page
    // 932 cannot hold: said, and the selection put back on the open scheme.
    bool RefuseNameOutsideCp932();
    std::string EntryHint(int row);
    bool DropDownEnabled() const;
    // Whether the row belongs to an entry of the open scheme that can be
    // edited; tested where a row is written, not only where it was chosen.
    bool RowEditable(int row) const;
    // Selects the catalogue's item of that name; false when none is
    // selected afterwards.
    bool FindCLRFileItem(const std::string& name);

    void Edited();
    // A colour as the file would hold it: a system colour as it shows now.
    TColor Resolved(TColor colour) const;

    SchemeControls c_;
    SchemePorts p_;
    // Each catalogue item's name as the file system holds it.
    std::vector<std::u16string> catalogueNames_;
    std::unique_ptr<ColorFile> clrFile_;
    std::vector<SchemeEntry> entries_;
    // Counts the openings, so that work that waited in a box can tell
    // whether the scheme it began on is still the one open.
    unsigned openings_ = 0;
    // The row ShowColourEntry showed last; -1 when none.
    int shownRow_ = -1;
    TColor clip_ = 0;
    bool clipSet_ = false;
};

} // namespace ksr
