#include "fonts/FontEditor.h"

#include "base/Codepage.h"
#include "base/Integers.h"
#include "fonts/FontRecord.h"
#include "resources/Strings.h"

namespace ksr {
namespace {

constexpr int kStandardItem = 0;
constexpr int kBoldItem = 1;

} // namespace

FontEditor::FontEditor(FontControls controls, ToolLink& link, FontPort& fonts, ScreenPort& screen,
                       Notices& notices)
    : controls_(controls), link_(link), fonts_(fonts), screen_(screen), notices_(notices) {
    // A fault of the program in the group's events names the records' file.
    const auto work = [this] {
        return recordsFile_.empty() ? std::string() : FormatStr(kStrFontWorkFailed, recordsFile_);
    };
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{&controls_.Names, &controls_.Style, &controls_.Size,
                                             &controls_.SizeUD, &controls_.Sample}) {
        control->SetErrorWork(work);
    }
}

int FontEditor::Ppi() const {
    return screen_.PixelsPerInch();
}

void FontEditor::Load(const ProfileFile& appcfg, FontListFill fill) {
    recordsFile_ = appcfg.FileName();
    if (!designSampleFont_) {
        designSampleFont_ = controls_.Sample.Font();
    }
    changed_ = false;
    if (fill == FontListFill::Later && !fontList_) {
        ListRecordFaceOnly(appcfg);
    } else {
        FillFontNames();
    }
    if (!ReadFontSettings(appcfg)) {
        // Nothing of an earlier tool's font may stay in the sample.
        controls_.Sample.SetFont(*designSampleFont_);
    }
    ShowFontSample();
}

bool FontEditor::FillFontNames() {
    if (!fontList_) {
        fontList_ = FontListOf(fonts_.ScreenFaceNames(), fonts_);
    }
    controls_.Names.SetItems(*fontList_);
    controls_.Names.SetItemIndex(-1);
    namesPending_ = false;
    return true;
}

void FontEditor::ListRecordFaceOnly(const ProfileFile& appcfg) {
    const FontRecordReading reading =
        ReadFontRecord(appcfg.ReadString(kFontSection, kBaseFontKey, DefaultFontRecord()), Ppi());
    const std::string& face = reading.Shown.Face;
    bool listed = face == kDefaultFaceEntry;
    if (reading.Fault == FontRecordFault::None && !face.empty() && !listed) {
        // The list compares names as spelt; the family enumeration matches
        // them in any case, so only an exact spelling counts.
        for (const LogicalFont& font : fonts_.FamilyFonts(face)) {
            listed = listed || font.FaceName == face;
        }
    }
    if (listed) {
        controls_.Names.SetItems({face});
    } else {
        controls_.Names.Clear();
    }
    controls_.Names.SetItemIndex(-1);
    namesPending_ = true;
}

void FontEditor::FillPendingFontNames() {
    if (!namesPending_) {
        return;
    }
    const std::string shown = controls_.Names.Text();
    FillFontNames();
    if (shown.empty()) {
        return;
    }
    ui::ComboBox& names = controls_.Names;
    for (int i = 0; i < names.Count(); ++i) {
        if (names.ItemText(i) == shown) {
            names.SetItemIndex(i);
            return;
        }
    }
    controls_.Sample.SetFont(*designSampleFont_);
    notices_.ShowNotice(FormatStr(kStrFontMissing, shown));
}

bool FontEditor::ReadFontSettings(const ProfileFile& appcfg) {
    ui::ComboBox& names = controls_.Names;
    const FontRecordReading reading =
        ReadFontRecord(appcfg.ReadString(kFontSection, kBaseFontKey, DefaultFontRecord()), Ppi());
    ShowSize(reading.Shown.Size);
    controls_.Style.SetItemIndex(reading.Shown.Bold ? kBoldItem : kStandardItem);
    if (reading.Fault != FontRecordFault::None) {
        // No face from a record that cannot be read whole, so no write builds
        // on it until the user picks one; the size and style it still holds
        // are shown and then written.
        names.SetItemIndex(-1);
        notices_.ShowNotice(FormatStr(kStrFontRecordUnreadable, kBaseFontKey));
        return false;
    }
    int found = -1;
    for (int i = 0; i < names.Count(); ++i) {
        if (names.ItemText(i) == reading.Shown.Face) {
            found = i;
            break;
        }
    }
    names.SetItemIndex(found);
    if (found == -1) {
        // A file saved as UTF-8 (an editor's choice, often with its mark)
        // names its face in bytes the tool cannot read: that is the fault to
        // name, not the mojibake.
        notices_.ShowNotice(LooksLikeUtf8(reading.Shown.Face)
                                ? FormatStr(kStrFontFileNotCp932, appcfg.FileName(),
                                            Utf8ToCp932(reading.Shown.Face))
                                : FormatStr(kStrFontMissing, reading.Shown.Face));
        return false;
    }
    return true;
}

void FontEditor::ShowSize(std::int32_t size) {
    // The buttons stay within their range; the box shows the size as
    // stored, and a write takes what the box shows.
    controls_.SizeUD.SetPosition(size);
    controls_.Size.SetText(std::to_string(size));
}

std::int32_t FontEditor::SizeShown() const {
    const std::optional<std::int32_t> size = StrToIntStrict(controls_.Size.Text());
    return size ? *size : controls_.SizeUD.Position();
}

void FontEditor::ShowFontSample() {
    if (controls_.Names.ItemIndex() < 0) {
        return;
    }
    ui::FontSpec font = controls_.Sample.Font();
    font.Name = controls_.Names.Text();
    // A stored size the buttons cannot hold (thousands of points, or a
    // positive height) would leave a sample with nothing to read in it: the
    // face and style are then shown at the design's size.
    const std::int32_t size = SizeShown();
    if (size >= controls_.SizeUD.Min() && size <= controls_.SizeUD.Max()) {
        font.SetSize(size);
    } else {
        font.Height = designSampleFont_ ? designSampleFont_->Height : font.Height;
    }
    font.Bold = controls_.Style.ItemIndex() == kBoldItem;
    font.Underline = false;
    controls_.Sample.SetFont(font);
}

bool FontEditor::WriteFontSettings(ProfileFile& appcfg) {
    return WriteRecords(appcfg, nullptr);
}

bool FontEditor::WriteRecords(ProfileFile& appcfg, IniFile* askFor) {
    if (controls_.Names.ItemIndex() < 0) {
        // The enumeration of an empty name is every font: its last one would
        // land in all six records under an empty face.
        notices_.ShowNotice(LoadStr(kStrNoFontChosen));
        return false;
    }
    const std::string face = controls_.Names.Text();
    if (face == kDefaultFaceEntry) {
        return false;
    }
    const std::optional<LogicalFont> source = RecordSource(fonts_.FamilyFonts(face));
    if (!source) {
        // Listed at load, gone since.
        notices_.ShowNotice(FormatStr(kStrFontMissing, face));
        return false;
    }
    const FontChoice choice{face, controls_.Style.ItemIndex() != kStandardItem, SizeShown()};
    const std::string base = appcfg.ReadString(kFontSection, kBaseFontKey, DefaultFontRecord());
    const auto records = BuildFontRecords(base, *source, choice, Ppi());
    if (askFor != nullptr) {
        std::vector<IniValue> values;
        for (const auto& [key, record] : records) {
            values.push_back({kFontSection, key, record});
        }
        // All six in one write, or none: a mix of two fonts is neither
        // program's choice.
        if (!WriteAskingFirst(*askFor, values, notices_, true)) {
            return false;
        }
    } else {
        // All six in one write: the tool never reads a mix of old and new.
        appcfg.WriteStrings(kFontSection, records);
    }
    changed_ = false;
    return true;
}

bool FontEditor::KeepFontSettings(IniFile& appcfg) {
    return changed_ && WriteRecords(appcfg, &appcfg);
}

void FontEditor::FontSettingsChanged(ProfileFile* appcfg) {
    changed_ = true;
    try {
        if (link_.Refresh() && appcfg && WriteFontSettings(*appcfg)) {
            link_.PostFontReload();
        }
    } catch (...) {
        // The refused write is shown by the caller's error box; the sample
        // shows the controls all the same.
        ShowFontSample();
        throw;
    }
    ShowFontSample();
}

} // namespace ksr
