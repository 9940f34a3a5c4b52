/*
 * Keeps the readability page and the marks in the colour list in step with the open scheme.
 * FollowEdits is the way in for changes: it reads the pairs when another scheme was opened, judges
 * them into shown_, then marks the rows and fills the list from it. shown_ is the shared state,
 * and its index is also the row in PairList, so the two are rebuilt together. Choosing a vision
 * changes only view_ and the drawing; the verdicts come from the true colours and are not judged
 * again.
 */
#include "colors/ReadabilityPage.h"

#include "base/Sjis.h"
#include "resources/Strings.h"

#include <algorithm>

namespace ksr {
namespace {

// The cells of a pair's row, in design pixels: the two swatches, the names
// (what the others leave), the figures (a ratio takes less room than a
// vision and its difference, and leaves it to the names), the verdict.
constexpr int kSwatchCell = 16;
constexpr int kSecondSwatchCell = 20;
constexpr int kRatioCell = 40;
// With these widths the fixed cells of a text pair take 16 + 20 + 40 + 28 = 104 design pixels,
// those of an apart pair 132, so a text pair has 28 more for its names.
constexpr int kSmallestCell = 68;
constexpr int kVerdictCell = 28;

std::string VerdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::Good:
        return LoadStr(kStrVerdictGood);
    case Verdict::Weak:
        return LoadStr(kStrVerdictWeak);
    case Verdict::Poor:
        break;
    }
    return LoadStr(kStrVerdictPoor);
}

// The ratio to two decimals; the four differences to one, in the order of
// kVisions, with `between` them.
std::string FiguresOf(const ShownPair& shown, const std::string& between) {
    if (!shown.Judged) {
        return LoadStr(kStrPairNotJudgedShort);
    }
    if (shown.Pair.Kind == PairKind::Text) {
        return RatioText(shown.Judged->Ratio);
    }
    std::string figures;
    for (std::size_t i = 0; i < shown.Judged->Differences.size(); ++i) {
        figures += (i == 0 ? "" : between) + DifferenceText(shown.Judged->Differences[i]);
    }
    return figures;
}

// What a row has room for: the ratio, or the smallest difference, which
// decides, with its vision (the first of a tie).
std::string DrawnFiguresOf(const ShownPair& shown) {
    if (!shown.Judged || shown.Pair.Kind == PairKind::Text) {
        // No separator is needed: only the single ratio or the text for an unjudged pair can come
        // back here.
        return FiguresOf(shown, "");
    }
    const std::array<double, 4>& differences = shown.Judged->Differences;
    const auto smallest = std::min_element(differences.begin(), differences.end());
    // The position in the array is the position in kVisions, and the vision names are string ids
    // that follow one another in that order from kStrVisionNames on.
    return LoadStr(kStrVisionNames + static_cast<int>(smallest - differences.begin())) + " " +
           DifferenceText(*smallest);
}

bool SameCells(const std::vector<ui::SwatchCell>& a, const std::vector<ui::SwatchCell>& b) {
    // The form with both ends compares the lengths too, so lists of different size are unequal and
    // neither is read past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const ui::SwatchCell& x, const ui::SwatchCell& y) {
                          return x.Swatch == y.Swatch && x.Text == y.Text && x.Width == y.Width;
                      });
}

// Takes the first match in any case, the same rule by which JudgePair finds its entries; otherwise
// the marks could land on rows other than those judged.
int RowOfKey(const std::vector<SchemeEntry>& entries, const std::string& key) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (SameText(entries[i].Key, key)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

ReadabilityPage::ReadabilityPage(ReadabilityControls controls, ReadabilityPorts ports)
    : c_(controls), p_(std::move(ports)) {
    // A function, not a text, so the string is loaded when it is called and not here.
    const auto work = [] { return LoadStr(kStrReadabilityWorkFailed); };
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &c_.PairList, &c_.PairDetail, &c_.VisionChoice, &c_.SimulatedNote}) {
        control->SetErrorWork(work);
    }
    // Shown only while the colours are drawn as another vision sees them.
    c_.SimulatedNote.SetVisible(false);
}

TColor ReadabilityPage::Resolved(TColor colour) {
    return IsSystemColour(colour) ? p_.SystemColours.SysColor(SystemColourIndex(colour)) : colour;
}

// Resolved first, because the simulation works on the channels of a real RGB value. It uses view_
// as it is at the call, so the colour list follows a change of vision through the same function.
TColor ReadabilityPage::Seen(TColor colour) {
    return SimulateVision(Resolved(colour), view_);
}

ReadabilityPage::~ReadabilityPage() {
    // The list may outlive the page; its view must not.
    if (view_ != Vision::Normal) {
        // The view set by ApplyView holds `this`. Under normal vision none is set, so there is
        // nothing to take away.
        c_.CLRList.SetColourView({});
    }
}

void ReadabilityPage::FollowEdits() {
    std::string notice;
    // Closing a scheme keeps pairs_ and readFor_; Judge then leaves shown_ empty. An edit does not
    // change the count of openings and so does not read the description file again.
    if (p_.Editor.CLRFile() != nullptr && p_.Editor.Openings() != readFor_) {
        // Noted before the read, so that a read that throws is not tried again at every edit, only
        // at the next opening.
        readFor_ = p_.Editor.Openings();
        notice = ReadPairs();
    }
    // Has to come first: the marks and the list are both made from the shown_ it rebuilds.
    Judge();
    MarkRows();
    ShowPairs();
    // Said once the page shows the scheme: the box runs a message loop.
    if (!notice.empty()) {
        p_.Messages.ShowNotice(notice);
    }
}

std::string ReadabilityPage::ReadPairs() {
    const std::string path = DescriptionFileOf(p_.ProgramFolder, p_.Tool.ToolModule);
    ColourPairs read =
        ReadColourPairs(ReadDescriptions(p_.Files, p_.ProgramFolder, p_.Tool.ToolModule));
    // Replaced at every read, whether or not there is a notice to give.
    pairs_ = std::move(read.Pairs);
    // Told once in the run for each file, not at every opening.
    if (read.BadLines.empty() || !told_.insert(AnsiUpperCase(path)).second) {
        // A path enters told_ only when its file has bad lines, as the test for none comes first.
        // A file that was in order at one opening and has bad lines at a later one is therefore
        // still told. Upper case makes two spellings of one path count as one.
        return {};
    }
    std::string notice = FormatStr(kStrPairLinesSkipped, path, kPairsSection);
    for (const std::string& line : read.BadLines) {
        notice += "\n" + line;
    }
    return notice;
}

void ReadabilityPage::Judge() {
    const std::vector<SchemeEntry>& loaded = p_.Editor.CLREntries();
    // The entries with the colours their rows have now; the rows and the
    // entries belong together while a scheme is open.
    std::vector<SchemeEntry> now;
    // When the counts differ, `now` stays empty and no pair is judged, since row i could not be
    // trusted to be entry i.
    if (p_.Editor.CLRFile() != nullptr && static_cast<int>(loaded.size()) == c_.CLRList.Count()) {
        now = loaded;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i].Editable()) {
                // The row's colour replaces the loaded one, so the verdict follows what the list
                // holds now. Entries that cannot be edited keep theirs; JudgePair gives no result
                // for them anyway.
                now[i].Colour = Resolved(c_.CLRList.ItemColor(static_cast<int>(i)));
            }
        }
    }
    shown_.clear();
    if (now.empty()) {
        return;
    }
    shown_.reserve(pairs_.size());
    for (const ColourPair& pair : pairs_) {
        // A pair with a missing key is kept, with row -1 and no judgement, so the page can still
        // name it and say that it was not judged.
        ShownPair shown{pair, RowOfKey(now, pair.First), RowOfKey(now, pair.Second),
                        JudgePair(pair, now)};
        shown_.push_back(std::move(shown));
    }
}

void ReadabilityPage::MarkRows() {
    // Built anew and then written to every row, so a pair that is no longer poor loses its marks.
    // An entry in several pairs is marked if one of them is poor.
    std::vector<bool> marked(static_cast<std::size_t>(c_.CLRList.Count()), false);
    for (const ShownPair& shown : shown_) {
        if (shown.Judged && shown.Judged->Result == Verdict::Poor) {
            // A judged pair has both entries, so neither row is -1 here, and Judge has matched the
            // entries to the list's count.
            marked.at(static_cast<std::size_t>(shown.FirstRow)) = true;
            marked.at(static_cast<std::size_t>(shown.SecondRow)) = true;
        }
    }
    for (int row = 0; row < c_.CLRList.Count(); ++row) {
        c_.CLRList.SetItemMarked(row, marked[static_cast<std::size_t>(row)]);
    }
}

std::string ReadabilityPage::DescriptionOf(int row, const std::string& key) const {
    const std::vector<SchemeEntry>& entries = p_.Editor.CLREntries();
    // For row -1 the key from the description file stands in for the missing description.
    return row >= 0 && static_cast<std::size_t>(row) < entries.size()
               ? entries[static_cast<std::size_t>(row)].Description
               : key;
}

std::string ReadabilityPage::NamesOf(const ShownPair& shown) const {
    return FormatStr(shown.Pair.Kind == PairKind::Text ? kStrPairTextNames : kStrPairApartNames,
                     DescriptionOf(shown.FirstRow, shown.Pair.First),
                     DescriptionOf(shown.SecondRow, shown.Pair.Second));
}

ui::SwatchRow ReadabilityPage::RowOf(const ShownPair& shown) {
    const std::string names = NamesOf(shown);
    const std::string figures = FiguresOf(shown, " ");
    const std::string verdict = shown.Judged ? VerdictText(shown.Judged->Result) : "";
    ui::SwatchRow row;
    // What screen readers read has no width to keep to: all four figures.
    row.Text = names + " " + figures + (verdict.empty() ? "" : " " + verdict);
    // An unjudged pair keeps all five cells, with no colour and no verdict, so its names stay in
    // line with the other rows. The swatches go through Seen, while the figures beside them belong
    // to the true colours. The names have width 0: they get what the other cells leave.
    row.Cells = {{shown.Judged ? Seen(shown.Judged->First) : kNoColour, "", kSwatchCell},
                 {shown.Judged ? Seen(shown.Judged->Second) : kNoColour, "", kSecondSwatchCell},
                 {kNoColour, names, 0},
                 {kNoColour, DrawnFiguresOf(shown),
                  shown.Pair.Kind == PairKind::Text ? kRatioCell : kSmallestCell},
                 {kNoColour, verdict, kVerdictCell}};
    return row;
}

void ReadabilityPage::ShowPairs() {
    ui::SwatchListBox& list = c_.PairList;
    std::vector<ui::SwatchRow> rows;
    rows.reserve(shown_.size());
    for (const ShownPair& shown : shown_) {
        rows.push_back(RowOf(shown));
    }
    // Another count means other pairs, and all rows are replaced.
    if (list.Count() != static_cast<int>(rows.size())) {
        list.SetRows(std::move(rows));
    } else {
        // The same pairs: only the rows that changed, the selection kept.
        for (int i = 0; i < list.Count(); ++i) {
            ui::SwatchRow& row = rows[static_cast<std::size_t>(i)];
            // The text alone is not enough: a change of vision alters only the swatches, which the
            // text does not contain.
            if (list.ItemText(i) != row.Text || !SameCells(list.Cells(i), row.Cells)) {
                list.SetRow(i, std::move(row));
            }
        }
    }
    // Called even when no row changed hands, since the selected pair may have new figures or may
    // be gone.
    ShowDetail();
}

void ReadabilityPage::ShowDetail() {
    const int selected = c_.PairList.ItemIndex();
    // Tested before the selection: with no pairs there is nothing to choose, and the caption tells
    // an open scheme without pairs from no scheme at all.
    if (shown_.empty()) {
        c_.PairDetail.SetCaption(LoadStr(p_.Editor.CLRFile() ? kStrNoPairs : kStrNoSchemeOpen));
        return;
    }
    if (selected < 0 || static_cast<std::size_t>(selected) >= shown_.size()) {
        c_.PairDetail.SetCaption(LoadStr(kStrChoosePair));
        return;
    }
    const ShownPair& shown = shown_[static_cast<std::size_t>(selected)];
    const int read = shown.Pair.Kind == PairKind::Text ? kStrPairTextDetail : kStrPairApartDetail;
    std::string detail = FormatStr(read, DescriptionOf(shown.FirstRow, shown.Pair.First),
                                   DescriptionOf(shown.SecondRow, shown.Pair.Second));
    if (!shown.Judged) {
        detail += "\n" + LoadStr(kStrPairNotJudged);
    } else if (shown.Pair.Kind == PairKind::Text) {
        detail += "\n" + FormatStr(kStrContrastDetail, FiguresOf(shown, ""),
                                   VerdictText(shown.Judged->Result));
    } else {
        std::string figures;
        // Names all four visions with their differences, where the row has room for the smallest
        // only.
        for (std::size_t i = 0; i < kVisions.size(); ++i) {
            figures += (i == 0 ? "" : LoadStr(kStrListSeparator)) +
                       LoadStr(kStrVisionNames + static_cast<int>(i)) + " " +
                       DifferenceText(shown.Judged->Differences[i]);
        }
        detail +=
            "\n" + FormatStr(kStrDifferenceDetail, figures, VerdictText(shown.Judged->Result));
    }
    c_.PairDetail.SetCaption(detail);
}

void ReadabilityPage::PairSelected() {
    // The detail is shown even when the pair's first entry is missing and no row can be selected
    // below.
    ShowDetail();
    const int selected = c_.PairList.ItemIndex();
    if (selected < 0 || static_cast<std::size_t>(selected) >= shown_.size()) {
        return;
    }
    // -1 when the scheme lacks the key; the colour list's selection is then left alone.
    const int row = shown_[static_cast<std::size_t>(selected)].FirstRow;
    if (row >= 0 && row < c_.CLRList.Count()) {
        p_.Editor.ShowColourEntry(row);
    }
}

void ReadabilityPage::VisionClicked() {
    const int index = c_.VisionChoice.ItemIndex();
    // No choice, or one beyond kVisions, counts as normal vision, so view_ is always one of the
    // four.
    view_ = index >= 0 && static_cast<std::size_t>(index) < kVisions.size()
                ? kVisions[static_cast<std::size_t>(index)]
                : Vision::Normal;
    ApplyView();
    // Only the swatches differ now, so the rows are drawn from the shown_ already judged.
    ShowPairs();
}

void ReadabilityPage::ApplyView() {
    if (view_ == Vision::Normal) {
        // An empty function takes the view away, and with it the list's hold on this page.
        c_.CLRList.SetColourView({});
        c_.SimulatedNote.SetCaption("");
        c_.SimulatedNote.SetVisible(false);
        return;
    }
    c_.CLRList.SetColourView([this](TColor colour) { return Seen(colour); });
    // A view other than normal comes only from a valid choice in VisionClicked, so the index is
    // not -1 here.
    const int index = c_.VisionChoice.ItemIndex();
    c_.SimulatedNote.SetCaption(
        FormatStr(kStrSimulatedView, c_.VisionChoice.Items().at(static_cast<std::size_t>(index))));
    c_.SimulatedNote.SetVisible(true);
}

} // namespace ksr
