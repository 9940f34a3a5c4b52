/*
 * Keeps the code display, the history, the near-match list and the blink button in step with the
 * scheme editor's clip and selection. A pasted code or a clicked history cell goes to the editor's
 * SetClip, and ClipSet then shows the colour and moves it to the front of the history. Colours are
 * stored as given and resolved only where a code or a comparison needs real RGB. The near list is
 * a snapshot that remembers its scheme's file name and entry keys, and both are checked again at a
 * click.
 */
#include "colors/ColourWork.h"

#include "base/Sjis.h"
#include "colors/ColourCode.h"
#include "colors/ColourDifference.h"
#include "resources/Strings.h"
#include "settings/ProgramConfig.h"

#include <algorithm>
#include <cstdio>

namespace ksr {
namespace {

// How much of a text that is no colour the notice shows, in bytes.
constexpr std::size_t kExcerptBytes = 40;

// The start of the text's first line, cut between characters.
std::string Excerpt(const std::string& text) {
    const std::string line = text.substr(0, text.find_first_of("\r\n"));
    std::size_t end = 0;
    while (end < line.size()) {
        // A two-byte character that starts at byte 39 would end at 41, past the limit of 40, so
        // the text is cut to 39 bytes and the dots. A line of exactly 40 bytes comes back whole.
        const std::size_t next = end + CharLength(line, end);
        if (next > kExcerptBytes) {
            return line.substr(0, end) + "...";
        }
        end = next;
    }
    return line;
}

std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

std::vector<TColor> HistoryFromLines(const std::vector<std::string>& lines) {
    std::vector<TColor> history;
    // Gaps close up: if Colour2 holds no colour, the one of Colour3 becomes the second in the
    // history.
    for (int n = 1; n <= config::kHistoryLength; ++n) {
        const std::string key = config::HistoryKey(n);
        // The first line of the key, as a lookup of it gives.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return SameText(l.substr(0, l.find('=')), key);
        });
        // A line without '=' must stop here: npos + 1 wraps to 0, and the key's own name would be
        // parsed as a colour.
        if (line == lines.end() || line->find('=') == std::string::npos) {
            continue;
        }
        const std::optional<TColor> colour = ParseColourCode(line->substr(line->find('=') + 1));
        if (colour && std::find(history.begin(), history.end(), *colour) == history.end()) {
            history.push_back(*colour);
        }
    }
    return history;
}

// blink_ is built from p_.Blink, not from the moved-from parameter, so p_ must stay declared
// before blink_ in the class.
ColourWork::ColourWork(ColourWorkControls controls, ColourWorkPorts ports, SchemeEditor& schemes)
    : c_(controls), p_(std::move(ports)), schemes_(schemes), blink_(schemes, p_.Blink) {
    const auto work = [] { return LoadStr(kStrColourWorkFailed); };
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &c_.ClipSwatch, &c_.ClipCode, &c_.CopyCodeButton, &c_.PasteCodeButton,
             &c_.HistoryStrip, &c_.NearButton, &c_.NearList, &c_.BlinkButton, &c_.BlinkEntry}) {
        control->SetErrorWork(work);
    }
    // The handler holds this, so the object must stay at its address while blink_ can call it.
    blink_.OnEnded = [this] { UpdateBlinkButton(); };
}

TColor ColourWork::Resolved(TColor colour) const {
    // A negative value names a system colour and is looked up at each call, so its code follows
    // the current system setting.
    return colour < 0 ? p_.SystemColours.SysColor(SystemColourIndex(colour)) : colour;
}

void ColourWork::ClipSet(TColor colour) {
    const std::string code = FormatColourCode(Resolved(colour), CodeFormat::Hex);
    c_.ClipSwatch.SetColor(colour);
    c_.ClipCode.SetCaption(code);
    c_.ClipSwatch.SetHint(FormatStr(kStrClipCodeHint, code));
    c_.ClipCode.SetHint(FormatStr(kStrClipCodeHint, code));
    c_.CopyCodeButton.SetEnabled(true);
    c_.NearButton.SetEnabled(true);
    // Newest first, each colour once: one used again moves to the front.
    if (!history_.empty() && history_.front() == colour) {
        // The flag stays as it was, so choosing the newest colour again gives no reason to save.
        return;
    }
    // Compared unresolved: a system colour and a fixed colour that looks the same are two entries.
    const auto same = std::find(history_.begin(), history_.end(), colour);
    if (same != history_.end()) {
        history_.erase(same);
    }
    history_.insert(history_.begin(), colour);
    // One insert adds at most one colour, so this drops just the oldest.
    if (history_.size() > static_cast<std::size_t>(config::kHistoryLength)) {
        history_.resize(static_cast<std::size_t>(config::kHistoryLength));
    }
    historyChanged_ = true;
    ShowHistory();
}

void ColourWork::CopyCodeClicked() {
    if (!schemes_.ClipSet()) {
        return;
    }
    // Read at each copy, so a changed setting holds from the next click.
    const CodeFormat format = CodeFormatOf(config::Read(p_.Config, config::kCodeFormat));
    if (!p_.Clipboard.WriteText(FormatColourCode(Resolved(schemes_.ClipColour()), format))) {
        p_.Messages.ShowNoticeId(kStrClipboardNotWritten);
    }
}

void ColourWork::PasteCodeClicked() {
    const std::optional<std::string> text = p_.Clipboard.ReadText();
    if (!text) {
        p_.Messages.ShowNoticeId(kStrClipboardNoText);
        return;
    }
    const std::optional<TColor> colour = ParseColourCode(*text);
    if (!colour) {
        p_.Messages.ShowNotice(FormatStr(kStrNotAColourCode, Excerpt(*text)));
        return;
    }
    schemes_.SetClip(*colour);
}

void ColourWork::LoadHistory() {
    history_ = HistoryFromLines(p_.Config.ReadSectionValues(config::kHistorySection));
    historyChanged_ = false;
    ShowHistory();
}

std::vector<IniValue> ColourWork::HistoryToSave() const {
    std::vector<IniValue> values;
    if (!historyChanged_) {
        return values;
    }
    for (int n = 1; n <= config::kHistoryLength; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        // With three colours, Colour1 to Colour3 get codes and the later keys an empty value,
        // which overwrites codes left from a longer history. System colours are written as the RGB
        // they show now, so they come back as fixed colours.
        values.push_back({config::kHistorySection, config::HistoryKey(n),
                          i < history_.size()
                              ? FormatColourCode(Resolved(history_[i]), CodeFormat::Hex)
                              : std::string()});
    }
    return values;
}

void ColourWork::ShowHistory() {
    std::vector<ui::ListItem> cells;
    for (const TColor colour : history_) {
        cells.push_back({FormatColourCode(Resolved(colour), CodeFormat::Hex), {}, colour});
    }
    c_.HistoryStrip.SetCells(std::move(cells));
}

void ColourWork::HistoryClicked(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < history_.size()) {
        schemes_.SetClip(history_[static_cast<std::size_t>(index)]);
    }
}

void ColourWork::NearClicked() {
    if (schemes_.ClipSet()) {
        FindNear(schemes_.ClipColour());
    }
}

bool ColourWork::FindNear(TColor colour) {
    // Emptied before any check, so a search that fails leaves no rows of an earlier one to click.
    c_.NearList.Clear();
    nearKeys_.clear();
    nearFile_.clear();
    const ColorFile* file = schemes_.CLRFile();
    if (file == nullptr) {
        p_.Messages.ShowNoticeId(kStrNearNoScheme);
        return false;
    }
    // The entries with their colours as the list shows them now (a change
    // not yet written counts), system colours as they show.
    std::vector<SchemeEntry> entries = schemes_.CLREntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int row = static_cast<int>(i);
        // List rows and entries share their index. The count check covers a list that is shorter
        // than the entries; those left over keep the colour the scheme holds.
        if (entries[i].Editable() && row < c_.CLRList.Count()) {
            entries[i].Colour = Resolved(c_.CLRList.ItemColor(row));
        }
    }
    const double delta = config::ReadNearDelta(p_.Config, kDefaultNearDelta);
    const std::vector<NearEntry> found = FindNearEntries(entries, Resolved(colour), delta);
    if (found.empty()) {
        p_.Messages.ShowNotice(FormatStr(kStrNearNone, TwoDecimals(delta)));
        return false;
    }
    std::vector<ui::ListItem> rows;
    for (const NearEntry& near : found) {
        // Index points into the local copy, so the row shows the same colour that was compared.
        const SchemeEntry& entry = entries[near.Index];
        rows.push_back({FormatStr(kStrNearRow, TwoDecimals(near.Difference), entry.Description),
                        {},
                        entry.Colour});
        // Pushed once for each row and in the same order, so a row's index in the list finds its
        // key.
        nearKeys_.push_back(entry.Key);
    }
    c_.NearList.SetItems(std::move(rows));
    nearFile_ = file->FileName();
    return true;
}

void ColourWork::NearListClicked() {
    const int chosen = c_.NearList.ItemIndex();
    const ColorFile* file = schemes_.CLRFile();
    // Also catches a click after the keys were cleared.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= nearKeys_.size()) {
        return;
    }
    // The list belongs to the scheme it was made of: another one open now
    // makes it worthless.
    if (file == nullptr || !SamePath(file->FileName(), nearFile_)) {
        c_.NearList.Clear();
        nearKeys_.clear();
        return;
    }
    const std::vector<SchemeEntry>& entries = schemes_.CLREntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Looked up by key, not by a stored row, so the right entry is found even if the entries
        // have moved since. A key that is gone selects nothing.
        if (SameText(entries[i].Key, nearKeys_[static_cast<std::size_t>(chosen)])) {
            schemes_.ShowColourEntry(static_cast<int>(i));
            return;
        }
    }
}

void ColourWork::BlinkClicked() {
    // Start shows its own notice when it refuses. If its first write throws, the next line is
    // skipped, but OnEnded has updated the button by then.
    blink_.Start();
    UpdateBlinkButton();
}

void ColourWork::UpdateBlinkButton() {
    c_.BlinkButton.SetEnabled(blink_.CanStart());
    ShowBlinkEntry();
}

void ColourWork::EntryChosen() {
    // With true, CanStart searches for the tool's window instead of asking the link for its last
    // known state.
    c_.BlinkButton.SetEnabled(blink_.CanStart(true));
    ShowBlinkEntry();
}

void ColourWork::ShowBlinkEntry() {
    // The list is on another page: the entry is named here.
    const int row = c_.CLRList.ItemIndex();
    const std::vector<SchemeEntry>& entries = schemes_.CLREntries();
    // No selection (-1), or a row beyond the entries, clears the caption.
    c_.BlinkEntry.SetCaption(
        row >= 0 && static_cast<std::size_t>(row) < entries.size()
            ? FormatStr(kStrBlinkEntry, entries[static_cast<std::size_t>(row)].Description)
            : std::string());
}

} // namespace ksr
