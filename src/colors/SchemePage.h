#pragma once
// The scheme library's page: the schemes of the Color folder, each with a
// strip of its first colours and the active one marked; a copy of the open
// scheme under a new name, renaming, deleting (into a backup), importing and
// exporting; the list of the open scheme's changes since it was opened, one
// of them put back, written as a patch, and a patch taken in as edits. Every
// file made, renamed or deleted goes through one library for the loaded
// tool, journaled with the run, and is kept or put back with the rest.
#include "colors/SchemeEditor.h"
#include "colors/SchemeLibrary.h"
#include "discovery/ToolIdentity.h"
#include "os/Notices.h"
#include "settings/ProfileFile.h"
#include "settings/RunJournal.h"
#include "settings/SnapshottedFiles.h"
#include "ui/Widgets.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ksr {

// The controls of the page that the object drives.
struct SchemePageControls {
    ui::SwatchListBox& SchemeList;
    ui::Button& SaveAsButton;
    ui::Button& RenameButton;
    ui::Button& DeleteButton;
    ui::Button& ImportButton;
    ui::Button& ExportButton;
    ui::SwatchListBox& ChangeList;
    ui::Button& RevertChangeButton;
    ui::Button& WritePatchButton;
    ui::Button& ApplyPatchButton;
};

// Asks the user for a scheme's name in a box of its own.
class SchemeNamePrompt {
public:
    virtual ~SchemeNamePrompt() = default;
    // What is wrong with a name, for the user; "" when nothing is.
    using Problem = std::function<std::string(const std::string& name)>;
    // The name given (code page 932), or nullopt when the user gave up.
    // The box starts with `initial` and stays up while `problem` finds
    // something wrong with the name confirmed, saying what.
    virtual std::optional<std::string> AskSchemeName(const std::string& caption,
                                                     const std::string& prompt,
                                                     const std::string& initial,
                                                     const Problem& problem) = 0;
};

struct SchemePagePorts {
    FilePort& Files;
    DialogPort& Dialogs; // the file dialogs
    Notices& Messages;
    SchemeNamePrompt& Names;
    SchemeEditor& Editor;       // the open scheme and its rows
    SnapshottedFiles& Settings; // Appcfg.ini, which names the active scheme
    const ToolIdentity& Tool;
    const ProfileFile& Config; // BackupMode, BackupKeep
    // The folder of the executable, ending with '\': the description files.
    std::string ProgramFolder;
    // The run's journal, where every file made, renamed or deleted is
    // recorded; none: not recorded.
    RunJournal* Journal = nullptr;
};

class SchemePage {
public:
    // How many of a scheme's colours its strip shows.
    static constexpr std::size_t kStripColours = 8;

    SchemePage(SchemePageControls controls, SchemePagePorts ports);
    ~SchemePage();
    SchemePage(const SchemePage&) = delete;
    SchemePage& operator=(const SchemePage&) = delete;

    // A tool loaded: a library of its own for its Color folder, and the
    // page shown for it. The library of the tool before was settled at its
    // keep or put back.
    void Load();
    // Leaving with keep: what the library made, renamed and deleted stays.
    // Either way the page does nothing more until the next load.
    void Keep();
    // Leaving with put back: the schemes made are removed, the renamed ones
    // named back and the deleted ones brought back; what could not be is
    // told.
    void PutBack();

    // The catalogue read again: names, strips, the active mark.
    void ShowCatalogue();
    // The editor's rows changed: the changes, and the open scheme's strip.
    void FollowEdits();

    // --- what the page's events do ---
    void SchemeSelected();
    void SaveAsClicked();
    void RenameClicked();
    void DeleteClicked();
    void ImportClicked();
    void ExportClicked();
    void ChangeSelected();
    void RevertClicked();
    void WritePatchClicked();
    void ApplyPatchClicked();

    // The scheme selected in the catalogue; "" when none.
    std::string SelectedScheme() const;
    // The library of the loaded tool (null before a load).
    const SchemeLibrary* Library() const { return library_.get(); }

private:
    struct Listed {
        std::string Name;
        std::vector<TColor> Strip;
    };

    std::string OpenScheme() const;
    std::string ActiveScheme() const;
    ui::SwatchRow CatalogueRow(const Listed& scheme) const;
    std::vector<TColor> StripOf(const std::string& name, const IniText& descriptions) const;
    // Every list of schemes again after the library changed the folder, the
    // scheme named selected.
    void CatalogueChangedTo(const std::string& selected);
    void SelectScheme(const std::string& name);
    // Why the scheme may not be renamed or deleted ("" when it may).
    std::string InUse(const std::string& name) const;
    // The name for a new scheme from the user; "" when given up.
    struct NewName {
        std::string FileName;
        bool Replace = false;
    };
    std::optional<NewName> AskNewName();
    // The open scheme with its rows, or nullopt (and the user told).
    std::optional<std::string> OpenSchemeBytes();
    void EnableButtons();
    void Settled();

    SchemePageControls c_;
    SchemePagePorts p_;
    std::unique_ptr<SchemeLibrary> library_;
    std::vector<Listed> catalogue_;
    std::string active_;
    // The open scheme when the catalogue was last shown.
    std::string shownOpen_;
    std::vector<EntryChange> changes_;
};

} // namespace ksr
