#pragma once
// Precise colour work beside the colour group: the clip's code (shown,
// copied to the clipboard in the form CodeFormat names, pasted from any
// form a colour is written in), the last colours put into the clip, the
// entries of the open scheme near the clip's colour, and 点滅, which shows
// the selected entry blinking in the running trading tool.
#include "colors/EntryBlink.h"
#include "colors/SchemeEditor.h"
#include "os/ClipboardPort.h"
#include "ui/Widgets.h"

#include <string>
#include <utility>
#include <vector>

namespace ksr {

struct ColourWorkControls {
    ui::Panel& ClipSwatch; // the clip's colour
    ui::Label& ClipCode;   // and its code
    ui::Button& CopyCodeButton;
    ui::Button& PasteCodeButton;
    ui::SwatchStrip& HistoryStrip;
    ui::Button& NearButton;
    ui::ColorListBox& NearList;
    ui::Button& BlinkButton;
    ui::Label& BlinkEntry; // the entry the blink would show
    // The colour group's list, read only: the rows' colours as they are.
    const ui::ColorListBox& CLRList;
};

struct ColourWorkPorts {
    ClipboardPort& Clipboard;
    SystemColourPort& SystemColours;
    Notices& Messages;
    const ProfileFile& Config; // CodeFormat, NearDelta, the history
    BlinkPorts Blink;
};

class ColourWork {
public:
    ColourWork(ColourWorkControls controls, ColourWorkPorts ports, SchemeEditor& schemes);

    // --- the clip ---
    // A colour went into the clip (SchemeEditor::OnClipSet): its code is
    // shown, and it goes to the front of the history.
    void ClipSet(TColor colour);
    void CopyCodeClicked();
    void PasteCodeClicked();

    // --- the history, newest first, each colour once ---
    const std::vector<TColor>& History() const { return history_; }
    // From KSR.INI, at start: what is no colour, or one already listed, or
    // beyond the sixteenth, is skipped.
    void LoadHistory();
    // The history's keys as KSR.INI keeps them (every one, empty beyond the
    // last colour); empty when nothing changed since it was loaded, so that
    // a run that never used the clip writes nothing of it.
    std::vector<IniValue> HistoryToSave() const;
    void HistoryClicked(int index);

    // --- the near-match find ---
    void NearClicked();
    // The editable entries of the open scheme within NearDelta of the
    // colour, nearest first, into the list; false (and said) when none.
    bool FindNear(TColor colour);
    void NearListClicked();

    // --- the blink ---
    void BlinkClicked();
    // A blink under way ends now (anything that writes or closes the scheme
    // comes first here).
    void FinishBlink() { blink_.Finish(); }
    bool Blinking() const { return blink_.Running(); }
    // The blink button follows the selected entry and the tool as last
    // seen; a row the user chose looks at the tool afresh (it may have
    // started or ended since).
    void UpdateBlinkButton();
    void EntryChosen();

private:
    TColor Resolved(TColor colour) const;
    void ShowHistory();
    void ShowBlinkEntry();

    ColourWorkControls c_;
    ColourWorkPorts p_;
    SchemeEditor& schemes_;
    EntryBlink blink_;
    std::vector<TColor> history_;
    bool historyChanged_ = false;
    // The scheme the near list was made of, and the key of each of its rows.
    std::string nearFile_;
    std::vector<std::string> nearKeys_;
};

// The history from the keys of its section ("key=value" as ReadSectionValues
// gives them): the colours of Colour1..Colour16 in that order, each read as
// any colour code, skipping what is none and what came before.
std::vector<TColor> HistoryFromLines(const std::vector<std::string>& lines);

} // namespace ksr
