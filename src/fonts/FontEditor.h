#pragma once
// The font group's work: the list of installed faces, the first font record
// shown as face, style and size, the sample, and the six records written
// back from the controls, live while the trading tool runs (then the font
// reload notice) and otherwise at keep. The controls hold the state; the
// editor keeps only the font list, which is enumerated once per run.
#include "live/ToolLink.h"
#include "os/FontPort.h"
#include "os/Notices.h"
#include "settings/IniFile.h"
#include "settings/ProfileFile.h"
#include "ui/Widgets.h"

#include <optional>
#include <string>
#include <vector>

namespace ksr {

// When a load fills the face list: at once, or later, once the window has
// been painted (the enumeration grows with the fonts installed and would
// hold back the first paint).
enum class FontListFill { Now, Later };

// The controls of the font group.
struct FontControls {
    ui::ComboBox& Names; // FontNameALL
    ui::ComboBox& Style; // FontStyleALL: item 0 standard, 1 bold
    ui::Edit& Size;      // FontSizeALL
    ui::UpDown& SizeUD;  // FontSizeALLUD
    ui::Label& Sample;   // FontFaceALL
};

class FontEditor {
public:
    FontEditor(FontControls controls, ToolLink& link, FontPort& fonts, ScreenPort& screen,
               Notices& notices);

    // At each load of a trading tool: the list, FF0, the sample. With
    // Later, while the faces have never been enumerated, FontNameALL holds
    // only FF0's face (when installed), so face, style, size and sample show
    // as they will with the whole list; FillPendingFontNames completes it.
    void Load(const ProfileFile& appcfg, FontListFill fill = FontListFill::Now);
    // True while FontNameALL holds only the face of a Later load.
    bool FontNamesPending() const { return namesPending_; }
    // The whole list into FontNameALL, the face shown kept selected. Should
    // the full enumeration not list that face after all, it is said and no
    // face is selected, as a load would have done.
    void FillPendingFontNames();

    // The font list into FontNameALL, no face selected.
    bool FillFontNames();
    // FF0 into the controls. False after a notice: the face is not listed
    // (size and style shown as read), or the record cannot be read whole (no
    // face chosen from it; the size and style it still holds are shown, the
    // default record's where it holds none). Either way no face is selected,
    // so nothing is written until the user chooses one.
    bool ReadFontSettings(const ProfileFile& appcfg);
    // The sample label in the chosen face, size and style; nothing while no
    // face is selected.
    void ShowFontSample();
    // The six records in one write of the file. False when nothing was
    // written: no face selected (said to the user), the platform's "Default"
    // entry, or a face the enumeration no longer reports (said). A refused
    // write throws, and no record has changed.
    bool WriteFontSettings(ProfileFile& appcfg);
    // After a user's change: written and the tool told at once while it
    // runs; the sample follows in any case.
    void FontSettingsChanged(ProfileFile* appcfg);
    // At keep: the records are written when the user changed the group
    // since they were loaded or last written. A keep without a change leaves
    // them as the file has them, so nothing is invented (missing records are
    // not created, records the tool wrote are not rewritten). Records another
    // program changed since this run read or wrote them are written over
    // only when the user says so (otherwise none of the six is written).
    bool KeepFontSettings(IniFile& appcfg);

private:
    bool WriteRecords(ProfileFile& appcfg, IniFile* askFor);
    int Ppi() const;
    // The integer in the size box (the up-down position if it holds none).
    std::int32_t SizeShown() const;
    void ShowSize(std::int32_t size);
    // FF0's face alone into FontNameALL when one family enumeration finds it
    // spelt as the record has it; otherwise an empty list.
    void ListRecordFaceOnly(const ProfileFile& appcfg);

    FontControls controls_;
    ToolLink& link_;
    FontPort& fonts_;
    ScreenPort& screen_;
    Notices& notices_;
    // Enumerated at the first load only: a switch to another tool reuses it.
    std::optional<std::vector<std::string>> fontList_;
    // The sample's font as designed, taken at the first load; a load that
    // selects no face puts it back.
    std::optional<ui::FontSpec> designSampleFont_;
    // A user's change not yet in the file.
    bool changed_ = false;
    bool namesPending_ = false;
    // The file of the records last loaded, for the error box.
    std::string recordsFile_;
};

} // namespace ksr
