// The page as it shows the library: the catalogue with its strips and the
// active mark, the changes of the open scheme, the library of the loaded
// tool and how it is left.
#include "colors/SchemePage.h"

#include "base/Sjis.h"
#include "colors/ColorFile.h"
#include "colors/SchemeEntries.h"
#include "colors/SchemeNames.h"
#include "resources/Strings.h"
#include "settings/ProgramConfig.h"

#include <algorithm>

namespace ksr {
namespace {

// Widths of the cells, in design pixels: a colour of a strip; an entry's
// colour and its code; the arrow between before and after.
constexpr int kStripCell = 7;
constexpr int kCodeCell = 78;
constexpr int kArrowCell = 18;

ui::SwatchRow ChangeRow(const EntryChange& change) {
    const std::string entry =
        change.Description == change.Key ? change.Key : change.Key + " " + change.Description;
    const std::string before = ColourText(change.Before);
    const std::string now = ColourText(change.Now);
    const std::string arrow = LoadStr(kStrChangeArrow);
    return {entry + " " + before + " " + arrow + " " + now,
            {{kNoColour, entry, 0},
             {change.Before, before, kCodeCell},
             {kNoColour, arrow, kArrowCell},
             {change.Now, now, kCodeCell}}};
}

} // namespace

SchemePage::SchemePage(SchemePageControls controls, SchemePagePorts ports)
    : c_(controls), p_(std::move(ports)) {
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &c_.SchemeList, &c_.SaveAsButton, &c_.RenameButton, &c_.DeleteButton, &c_.ImportButton,
             &c_.ExportButton, &c_.ChangeList, &c_.RevertChangeButton, &c_.WritePatchButton,
             &c_.ApplyPatchButton}) {
        control->SetErrorWork([] { return LoadStr(kStrLibraryWorkFailed); });
    }
}

SchemePage::~SchemePage() = default;

void SchemePage::Load() {
    const std::vector<int> backup =
        config::Read(p_.Config, {config::kBackupMode, config::kBackupKeep});
    library_ = std::make_unique<SchemeLibrary>(p_.Files, p_.Tool,
                                               SnapshotCare{p_.Journal, backup[1]}, backup[0]);
    ShowCatalogue();
    FollowEdits();
}

void SchemePage::Keep() {
    if (library_) {
        library_->Keep();
        Settled();
    }
}

void SchemePage::PutBack() {
    if (!library_) {
        return;
    }
    const std::vector<std::string> failed = library_->PutBack();
    Settled();
    if (failed.empty()) {
        return;
    }
    std::string text = LoadStr(kStrLibraryNotPutBack);
    for (const std::string& path : failed) {
        text += "\n" + path;
    }
    p_.Messages.ShowNotice(text);
}

void SchemePage::Settled() {
    // Nothing more is done with this tool's folder until the next load.
    library_.reset();
    EnableButtons();
}

std::string SchemePage::OpenScheme() const {
    const ColorFile* open = p_.Editor.CLRFile();
    return open ? open->ShortName() : std::string();
}

std::string SchemePage::ActiveScheme() const {
    const IniFile* appcfg = p_.Settings.AppcfgFile();
    return ExtractFileName(appcfg ? ActiveSchemeFile(p_.Tool, *appcfg) : SchemeFileOf(p_.Tool, ""));
}

std::vector<TColor> SchemePage::StripOf(const std::string& name,
                                        const IniText& descriptions) const {
    const FileRead read = p_.Files.ReadWholeFile(p_.Tool.ToolFolder + kColorFolder + name);
    if (!read.Ok()) {
        return {};
    }
    // The entries as the colour list would show them: one the description
    // file marks as not editable has no colour here either.
    std::vector<std::string> lines;
    for (const auto& [key, value] : IniText(read.Bytes).SectionValues(kColorsSection)) {
        lines.push_back(key + "=" + value);
    }
    std::vector<TColor> strip;
    for (const SchemeEntry& entry : LoadSchemeEntries(lines, descriptions)) {
        if (entry.Editable() && strip.size() < kStripColours) {
            strip.push_back(entry.Colour);
        }
    }
    return strip;
}

ui::SwatchRow SchemePage::CatalogueRow(const Listed& scheme) const {
    ui::SwatchRow row;
    // Every strip as wide as a whole one, so that the names line up.
    for (std::size_t i = 0; i < kStripColours; ++i) {
        row.Cells.push_back(
            {i < scheme.Strip.size() ? scheme.Strip[i] : kNoColour, {}, kStripCell});
    }
    row.Text = scheme.Name + (SameText(scheme.Name, active_) ? LoadStr(kStrActiveSchemeMark) : "");
    row.Cells.push_back({kNoColour, row.Text, 0});
    return row;
}

void SchemePage::ShowCatalogue() {
    const std::string selected = SelectedScheme();
    const IniText descriptions = ReadDescriptions(p_.Files, p_.ProgramFolder, p_.Tool.ToolModule);
    shownOpen_ = OpenScheme();
    active_ = ActiveScheme();
    catalogue_.clear();
    std::vector<ui::SwatchRow> rows;
    for (const std::string& name : SchemeCatalogue(p_.Files, p_.Tool)) {
        // The open scheme as its rows show it, edits included.
        catalogue_.push_back({name, SameText(name, shownOpen_)
                                        ? p_.Editor.LeadingColours(kStripColours)
                                        : StripOf(name, descriptions)});
        rows.push_back(CatalogueRow(catalogue_.back()));
    }
    c_.SchemeList.SetRows(std::move(rows));
    SelectScheme(selected);
    EnableButtons();
}

void SchemePage::FollowEdits() {
    // Before the load (a tool's first scheme opening) the load shows it all.
    if (!library_) {
        return;
    }
    if (OpenScheme() != shownOpen_) {
        // Another scheme open, or none: the one closed may have been put
        // back, and the one opened may be the active one now.
        ShowCatalogue();
    }
    for (std::size_t i = 0; i < catalogue_.size(); ++i) {
        if (!shownOpen_.empty() && SameText(catalogue_[i].Name, shownOpen_)) {
            std::vector<TColor> strip = p_.Editor.LeadingColours(kStripColours);
            if (strip != catalogue_[i].Strip && static_cast<int>(i) < c_.SchemeList.Count()) {
                catalogue_[i].Strip = std::move(strip);
                c_.SchemeList.SetRow(static_cast<int>(i), CatalogueRow(catalogue_[i]));
            }
        }
    }
    const int selected = c_.ChangeList.ItemIndex();
    const std::string selectedKey =
        selected >= 0 && static_cast<std::size_t>(selected) < changes_.size()
            ? changes_[static_cast<std::size_t>(selected)].Key
            : std::string();
    changes_ = p_.Editor.Changes();
    std::vector<ui::SwatchRow> rows;
    for (const EntryChange& change : changes_) {
        rows.push_back(ChangeRow(change));
    }
    c_.ChangeList.SetRows(std::move(rows));
    for (std::size_t i = 0; i < changes_.size() && !selectedKey.empty(); ++i) {
        if (changes_[i].Key == selectedKey) {
            c_.ChangeList.SetItemIndex(static_cast<int>(i));
        }
    }
    EnableButtons();
}

std::string SchemePage::SelectedScheme() const {
    const int row = c_.SchemeList.ItemIndex();
    return row >= 0 && static_cast<std::size_t>(row) < catalogue_.size()
               ? catalogue_[static_cast<std::size_t>(row)].Name
               : std::string();
}

void SchemePage::SelectScheme(const std::string& name) {
    int row = -1;
    for (std::size_t i = 0; i < catalogue_.size() && !name.empty(); ++i) {
        if (SameText(catalogue_[i].Name, name)) {
            row = static_cast<int>(i);
        }
    }
    c_.SchemeList.SetItemIndex(row);
}

void SchemePage::CatalogueChangedTo(const std::string& selected) {
    p_.Editor.CatalogueChanged();
    ShowCatalogue();
    SelectScheme(selected);
    EnableButtons();
}

void SchemePage::EnableButtons() {
    const bool open = p_.Editor.CLRFile() != nullptr;
    const bool picked = c_.SchemeList.ItemIndex() >= 0;
    c_.SaveAsButton.SetEnabled(open && library_);
    c_.RenameButton.SetEnabled(picked && library_);
    c_.DeleteButton.SetEnabled(picked && library_);
    c_.ImportButton.SetEnabled(library_ != nullptr);
    c_.ExportButton.SetEnabled(open);
    c_.RevertChangeButton.SetEnabled(c_.ChangeList.ItemIndex() >= 0);
    c_.WritePatchButton.SetEnabled(!changes_.empty());
    c_.ApplyPatchButton.SetEnabled(open);
}

void SchemePage::SchemeSelected() {
    EnableButtons();
}

void SchemePage::ChangeSelected() {
    EnableButtons();
}

} // namespace ksr
