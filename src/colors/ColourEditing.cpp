// Editing the entries of the open scheme: showing an entry, choosing its
// colour by the drop-down or the colour dialog, the clip, Undo and find.
#include "colors/SchemeEditor.h"

#include "base/Sjis.h"
#include "resources/Strings.h"

#include <algorithm>

namespace ksr {
namespace {

// The two rows in front of the platform's colours in the drop-down.
constexpr int kCustomRow = 0; // the colour dialog's last colour
constexpr int kBeforeRow = 1; // the entry's colour when it was shown

constexpr char kChangedMarker = '*';
constexpr char kUnchangedMarker = ' ';
constexpr const char* kClipHintPrefix = "CLIP ";

} // namespace

bool SchemeEditor::DropDownEnabled() const {
    return c_.CLRSelectColorList.Enabled();
}

std::string SchemeEditor::FormatColourText(TColor colour) {
    return ksr::FormatColourText(colour, p_.SystemColours);
}

std::string SchemeEditor::EntryHint(int row) {
    // The entry's own key: keys need not run COLOR000, COLOR001... in order.
    return entries_.at(static_cast<std::size_t>(row)).Key + " " +
           FormatColourText(c_.CLRList.ItemColor(row));
}

bool SchemeEditor::ShowColourEntry(int row) {
    if (row < 0 || row >= c_.CLRList.Count()) {
        // No entry to show: a scheme without colour entries, or none open.
        ShowNothingToEdit(clrFile_ ? kStrNoColourEntries : kStrNoSchemeOpen);
        return false;
    }
    ui::ColorBox& box = c_.CLRSelectColorList;
    c_.CLRList.SetItemIndex(row);
    shownRow_ = row;
    const bool editable = entries_.at(static_cast<std::size_t>(row)).Editable();
    if (editable) {
        box.SetItemText(kBeforeRow, LoadStr(kStrColourBefore));
        box.SetColor(ui::kClWhite);
        box.SetEnabled(true);
        c_.CLRList.SetHint(EntryHint(row));
    } else {
        box.SetItemText(kBeforeRow, LoadStr(kStrCannotEdit));
        box.SetColor(ui::kClSilver);
        box.SetEnabled(false);
        c_.CLRList.SetHint(LoadStr(kStrCannotEdit));
    }
    box.SetItemIndex(kBeforeRow);
    box.SetItemColor(kCustomRow, ui::kClWhite);
    box.SetItemColor(kBeforeRow, c_.CLRList.ItemColor(row));
    box.Repaint();
    return box.Enabled();
}

void SchemeEditor::ApplyColour(TColor colour) {
    // Never into a row that cannot be edited: its marker is two bytes, and
    // its value in the file is no colour of ours to write.
    const int row = c_.CLRList.ItemIndex();
    if (!RowEditable(row)) {
        return;
    }
    c_.CLRList.SetItemColor(row, colour);
    c_.CLRList.SetHint(EntryHint(row));
    MarkEntry(row, kChangedMarker);
    c_.CLRUndoButton.SetEnabled(true);
    c_.CLRList.Repaint();
    c_.CLRSelectColorList.Repaint();
    Edited();
}

ColoursApplied
SchemeEditor::ApplyColours(const std::vector<std::pair<std::string, TColor>>& colours) {
    ColoursApplied outcome;
    std::vector<std::pair<std::string, TColor>> writes;
    for (const auto& [key, colour] : colours) {
        const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                        [&](const SchemeEntry& e) { return SameText(e.Key, key); });
        const int row = static_cast<int>(entry - entries_.begin());
        if (entry == entries_.end()) {
            outcome.Missing.push_back(key);
        } else if (!RowEditable(row)) {
            outcome.Locked.push_back(key);
        } else if (Resolved(c_.CLRList.ItemColor(row)) != colour) {
            c_.CLRList.SetItemColor(row, colour);
            MarkEntry(row, kChangedMarker);
            writes.emplace_back(entry->Key, colour);
        }
    }
    if (writes.empty()) {
        return outcome;
    }
    outcome.Changed = static_cast<int>(writes.size());
    c_.CLRUndoButton.SetEnabled(true);
    // The entry shown may be one of them: its colour before and its hint.
    if (shownRow_ != -1) {
        ShowColourEntry(shownRow_);
    }
    c_.CLRList.Repaint();
    Edited();
    if (p_.Link.Refresh()) {
        clrFile_->WriteColors(writes);
        p_.Link.PostColorReload();
    }
    return outcome;
}

bool SchemeEditor::RevertRow(int row) {
    if (!clrFile_ || !RowEditable(row)) {
        return false;
    }
    ShowColourEntry(row);
    RevertEntry();
    CommitEntry();
    return true;
}

void SchemeEditor::SetClip(TColor colour) {
    clip_ = colour;
    clipSet_ = true;
    c_.CLRClipColor.SetColor(colour);
    c_.CLRClipColor.SetHint(kClipHintPrefix + FormatColourText(colour));
    c_.CLRPasteButton.SetEnabled(true);
    c_.CLRFindButton.SetEnabled(true);
}

bool SchemeEditor::ChooseColour(bool askDialog) {
    ui::ColorBox& box = c_.CLRSelectColorList;
    const int row = c_.CLRList.ItemIndex();
    if (askDialog || box.ItemIndex() == kCustomRow) {
        const unsigned opening = openings_;
        const std::optional<TColor> chosen = p_.Dialogs.ChooseColour(box.ItemColor(kBeforeRow));
        if (!chosen) {
            return false;
        }
        // The dialog ran a message loop of its own: its answer belongs to
        // the row it was opened for, and only while that row is still the
        // one shown, of the same scheme.
        if (openings_ != opening || c_.CLRList.ItemIndex() != row || shownRow_ != row) {
            return false;
        }
        box.SetItemColor(kCustomRow, *chosen);
        box.SetItemIndex(kCustomRow);
    }
    if (!RowEditable(row) || box.ItemIndex() < 0 || c_.CLRList.ItemColor(row) == box.Selected()) {
        return false;
    }
    const TColor colour = box.Selected();
    ApplyColour(colour);
    box.SetHint(FormatColourText(colour));
    return true;
}

void SchemeEditor::RevertEntry() {
    const int row = c_.CLRList.ItemIndex();
    if (!RowEditable(row)) {
        return;
    }
    const TColor loaded = entries_.at(static_cast<std::size_t>(row)).Colour;
    ui::ColorBox& box = c_.CLRSelectColorList;
    box.SetItemIndex(kBeforeRow);
    box.SetItemColor(kBeforeRow, loaded);
    ApplyColour(loaded);
    MarkEntry(row, kUnchangedMarker);
}

int SchemeEditor::FindColour(TColor colour) {
    const int n = c_.CLRList.Count();
    const int selected = c_.CLRList.ItemIndex();
    // Every row once, from the one after the selected row round to it.
    for (int i = 0; i < n; ++i) {
        int row = selected + i + 1;
        if (row >= n) {
            row -= n;
        }
        if (c_.CLRList.ItemColor(row) == colour) {
            if (row == selected) {
                p_.Messages.ShowNoticeId(kStrOnlyOnePlace);
            }
            return row;
        }
    }
    p_.Messages.ShowNoticeId(kStrNotFound);
    return -1;
}

void SchemeEditor::MarkEntry(int row, char marker) {
    // Only rows of editable entries, whose marker is one byte.
    std::string text = c_.CLRList.ItemText(row);
    if (!text.empty()) {
        text.erase(0, 1);
    }
    text.insert(text.begin(), marker);
    c_.CLRList.SetItemText(row, std::move(text));
}

void SchemeEditor::CommitEntry() {
    if (!p_.Link.Refresh()) {
        return; // the change stays in the list until the scheme is closed
    }
    if (WriteCLREntry(c_.CLRList.ItemIndex())) {
        p_.Link.PostColorReload();
    }
}

void SchemeEditor::ListClicked() {
    ShowColourEntry(c_.CLRList.ItemIndex());
}

void SchemeEditor::ListDoubleClicked() {
    if (ShowColourEntry(c_.CLRList.ItemIndex()) && ChooseColour(true)) {
        CommitEntry();
    }
}

void SchemeEditor::ColourListChanged() {
    if (DropDownEnabled() && ChooseColour(false)) {
        CommitEntry();
    }
}

void SchemeEditor::CopyClicked() {
    if (DropDownEnabled()) {
        SetClip(c_.CLRList.ItemColor(c_.CLRList.ItemIndex()));
    }
}

void SchemeEditor::PasteClicked() {
    if (DropDownEnabled() && RowEditable(c_.CLRList.ItemIndex())) {
        ApplyColour(clip_);
        CommitEntry();
    }
}

void SchemeEditor::UndoClicked() {
    if (DropDownEnabled() && RowEditable(c_.CLRList.ItemIndex())) {
        RevertEntry();
        CommitEntry();
    }
}

void SchemeEditor::FindClicked() {
    const int row = FindColour(clip_);
    if (row != -1) {
        ShowColourEntry(row);
    }
}

} // namespace ksr
