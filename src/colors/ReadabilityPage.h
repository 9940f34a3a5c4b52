#pragma once
// The readability page: every pair of colour entries that the edition's
// description file names, judged on the open scheme's rows as they are now
// (text on its background by contrast ratio, two colours to tell apart by
// their difference in four visions), with both swatches and the verdict. A
// pair judged poor marks its entries' rows in the colour list. The swatches
// of the colour list and of the page may be drawn as another vision sees
// them; the scheme keeps its colours. The page follows every change of the
// colour group's rows.
#include "colors/ColourPairs.h"
#include "colors/Readability.h"
#include "colors/SchemeEditor.h"
#include "discovery/ToolIdentity.h"
#include "os/FilePort.h"
#include "os/Notices.h"
#include "os/SystemColourPort.h"
#include "ui/Widgets.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ksr {

// The controls the page drives: its own, and the colour list of the colour
// group, whose rows it marks and whose swatches it draws through the view.
struct ReadabilityControls {
    ui::SwatchListBox& PairList;
    ui::Label& PairDetail;
    ui::RadioGroup& VisionChoice; // in the order of kVisions
    ui::Label& SimulatedNote;
    ui::ColorListBox& CLRList;
};

struct ReadabilityPorts {
    FilePort& Files;
    SystemColourPort& SystemColours;
    Notices& Messages;
    SchemeEditor& Editor; // the open scheme and its rows
    const ToolIdentity& Tool;
    // The folder of the executable, ending with '\': the description files.
    std::string ProgramFolder;
};

// One pair as the page shows it.
struct ShownPair {
    ColourPair Pair;
    // The rows of its two entries in the colour list (the first of each
    // key); -1 for a key the scheme does not have.
    int FirstRow = -1;
    int SecondRow = -1;
    // None when an entry is missing or cannot be edited.
    std::optional<JudgedPair> Judged;
};

class ReadabilityPage {
public:
    ReadabilityPage(ReadabilityControls controls, ReadabilityPorts ports);
    ~ReadabilityPage();
    ReadabilityPage(const ReadabilityPage&) = delete;
    ReadabilityPage& operator=(const ReadabilityPage&) = delete;

    // The editor's rows changed (an edit, a scheme opened or closed): the
    // pairs judged again, the marks and the page. A scheme newly opened
    // reads the pairs of the description file again; lines of it that name
    // no pair are told once in the run for each file.
    void FollowEdits();

    // --- what the page's events do ---
    // Selects the pair's first entry in the colour list, as find does.
    void PairSelected();
    void VisionClicked();

    Vision View() const { return view_; }
    const std::vector<ShownPair>& Pairs() const { return shown_; }
    // A colour as the page and the colour list draw it now.
    TColor Seen(TColor colour);

private:
    // The pairs of the edition's description file; the notice of its lines
    // that name no pair, the first time this run reads them ("" else).
    std::string ReadPairs();
    void Judge();
    void ShowPairs();
    void ShowDetail();
    void MarkRows();
    void ApplyView();
    ui::SwatchRow RowOf(const ShownPair& shown);
    std::string NamesOf(const ShownPair& shown) const;
    std::string DescriptionOf(int row, const std::string& key) const;
    // A colour as the file would hold it: a system colour as it shows now.
    TColor Resolved(TColor colour);

    ReadabilityControls c_;
    ReadabilityPorts p_;
    std::vector<ColourPair> pairs_;
    std::vector<ShownPair> shown_;
    Vision view_ = Vision::Normal;
    // The editor's opening whose pairs are read; 0: none yet.
    unsigned readFor_ = 0;
    // The description files whose bad lines were told in this run.
    std::set<std::string> told_;
};

} // namespace ksr
