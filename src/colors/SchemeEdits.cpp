// What the scheme library's page asks of the open scheme: its changes since
// it was opened, its colours, its file with the rows as they are, and the
// catalogue after the library changed it.
#include "colors/SchemeEditor.h"

#include "base/Sjis.h"

namespace ksr {

void SchemeEditor::Edited() {
    if (OnEdited) {
        OnEdited();
    }
}

TColor SchemeEditor::Resolved(TColor colour) const {
    return IsSystemColour(colour) ? p_.SystemColours.SysColor(SystemColourIndex(colour)) : colour;
}

// Both sides are resolved before they are compared, so a system colour replaced by the plain
// colour it shows at the moment is no change, although the stored values differ.
std::vector<EntryChange> SchemeEditor::Changes() const {
    std::vector<EntryChange> changes;
    for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
        // RowEditable also checks the row against the list's own count, so ItemColor is not asked
        // for a row the list lacks.
        if (!RowEditable(row)) {
            continue;
        }
        const SchemeEntry& entry = entries_[static_cast<std::size_t>(row)];
        const TColor before = Resolved(entry.Colour);
        const TColor now = Resolved(c_.CLRList.ItemColor(row));
        if (before != now) {
            changes.push_back({row, entry.Key, entry.Description, before, now});
        }
    }
    return changes;
}

std::vector<TColor> SchemeEditor::LeadingColours(std::size_t count) const {
    std::vector<TColor> colours;
    for (int row = 0; row < static_cast<int>(entries_.size()) && colours.size() < count; ++row) {
        if (RowEditable(row)) {
            colours.push_back(Resolved(c_.CLRList.ItemColor(row)));
        }
    }
    return colours;
}

std::optional<std::string> SchemeEditor::SchemeWithRows() const {
    if (!clrFile_) {
        return std::nullopt;
    }
    FileRead read = p_.Files.ReadWholeFile(clrFile_->FileName());
    if (!read.Ok()) {
        return std::nullopt;
    }
    IniText text(std::move(read.Bytes));
    std::vector<std::pair<std::string, std::string>> values;
    for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
        if (RowEditable(row)) {
            values.emplace_back(entries_[static_cast<std::size_t>(row)].Key,
                                ColourText(Resolved(c_.CLRList.ItemColor(row))));
        }
    }
    // With no editable row the bytes go back as read.
    if (!values.empty()) {
        text.Set(kColorsSection, values);
    }
    return std::move(text).TakeBytes();
}

void SchemeEditor::CatalogueChanged() {
    // Unlike at a load, an empty folder shows as empty.
    if (!ListCLRFiles()) {
        // ListCLRFiles returns before touching anything when it finds no names. Items and names
        // are emptied together because RefuseNameOutsideCp932 uses the item's index into
        // catalogueNames_.
        c_.CLRSelectFileList.Clear();
        catalogueNames_.clear();
    }
    if (clrFile_) {
        // The items were just replaced, so the open scheme is looked for by name; an index kept
        // from before could point at another file.
        FindCLRFileItem(clrFile_->ShortName());
    }
}

bool SchemeEditor::SwitchTo(const std::string& name) {
    if (!FindCLRFileItem(name)) {
        return false;
    }
    // FileListChanged takes the scheme from the catalogue's selection, so the item has to be
    // selected before this call.
    FileListChanged();
    return true;
}

} // namespace ksr
