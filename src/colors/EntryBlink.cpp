#include "colors/EntryBlink.h"

#include "base/Fields.h"
#include "colors/ColourDifference.h"
#include "colors/ParseCLRColor.h"
#include "resources/Strings.h"

namespace ksr {
namespace {

// Below this difference the inverse would hardly show against the colour.
constexpr double kFarEnough = 25.0;

} // namespace

EntryBlink::EntryBlink(SchemeEditor& schemes, BlinkPorts ports)
    : schemes_(schemes), p_(std::move(ports)) {}

EntryBlink::~EntryBlink() = default;

TColor EntryBlink::FarColour(TColor colour) {
    const TColor inverse = Rgb(255 - RedOf(colour), 255 - GreenOf(colour), 255 - BlueOf(colour));
    if (ColourDifference(inverse, colour) >= kFarEnough) {
        return inverse;
    }
    const TColor white = Rgb(255, 255, 255);
    const TColor black = Rgb(0, 0, 0);
    return ColourDifference(white, colour) >= ColourDifference(black, colour) ? white : black;
}

bool EntryBlink::CanStart(bool look) const {
    if (blink_ || schemes_.EditableSelectedRow() == -1) {
        return false;
    }
    return look ? p_.Link.FindToolWindow() != 0 : p_.Link.Running();
}

bool EntryBlink::Start() {
    if (blink_) {
        return false;
    }
    const int row = schemes_.EditableSelectedRow();
    ColorFile* file = schemes_.CLRFile();
    if (row == -1 || file == nullptr) {
        p_.Messages.ShowNoticeId(kStrBlinkCannotEdit);
        return false;
    }
    if (!p_.Link.Refresh()) {
        p_.Messages.ShowNoticeId(kStrBlinkNotRunning);
        return false;
    }
    Under blink;
    blink.Path = file->FileName();
    blink.Key = schemes_.CLREntries()[static_cast<std::size_t>(row)].Key;
    // The file as it is now, once: its value for the key, and whether that
    // value written back gives the same bytes (a quoted value would not).
    const FileRead read = p_.Files.ReadWholeFile(blink.Path);
    if (!read.Ok()) {
        throw IniWriteError(blink.Path, read.Error, read.Refusal);
    }
    const IniText before(read.Bytes);
    const std::optional<std::string> value = before.Value(kColorsSection, blink.Key);
    if (!value) {
        p_.Messages.ShowNotice(FormatStr(kStrBlinkEntryGone, blink.Key));
        return false;
    }
    IniText again = before;
    again.Set(kColorsSection, blink.Key, *value);
    const TColor shown = ParseCLRColor(SplitFields(*value));
    if (again.Bytes() != read.Bytes || shown == kNoColour) {
        p_.Messages.ShowNotice(FormatStr(kStrBlinkValueChanges, blink.Key));
        return false;
    }
    blink.Value = *value;
    blink.Away = ColourText(FarColour(shown));
    if (p_.Journal != nullptr) {
        blink.JournalId = p_.Journal->AddBlink(
            {0, blink.Path, kColorsSection, blink.Key, blink.Value, HashOf(read.Bytes)});
        if (blink.JournalId == 0) {
            p_.Messages.ShowNotice(FormatStr(kStrBlinkNotJournaled, p_.Journal->Path()));
            return false;
        }
    }
    blink_ = std::move(blink);
    Step(++generation_);
    return true;
}

void EntryBlink::Step(unsigned generation) {
    if (!blink_ || generation != generation_) {
        return; // a step of a blink that has ended
    }
    Write(blink_->Done % 2 == 0);
    if (++blink_->Done == kBlinkSteps) {
        End(true);
        return;
    }
    p_.RunAfter(kBlinkStepMs, [this, generation] { Step(generation); });
}

void EntryBlink::Write(bool away) {
    ColorFile* file = schemes_.CLRFile();
    try {
        if (file == nullptr || file->FileName() != blink_->Path) {
            // Nothing may close the scheme under a blink; should it happen,
            // the next start puts the value back.
            throw IniWriteError(blink_->Path, FileError::AccessDenied);
        }
        file->WriteEntry(blink_->Key, away ? blink_->Away : blink_->Value);
    } catch (const IniWriteError&) {
        // A refused write changes nothing: after one away the file holds its
        // own value still; after one back, the far one, which the next start
        // puts back (its record stays). Either way the refusal is shown.
        const bool back = away;
        const std::string key = blink_->Key;
        const std::string path = blink_->Path;
        End(back);
        if (!back) {
            p_.Messages.ShowNotice(FormatStr(kStrBlinkNotPutBack, key, path));
        }
        throw;
    }
    if (p_.Link.Refresh()) {
        p_.Link.PostColorReload();
    }
}

void EntryBlink::Finish() {
    if (!blink_) {
        return;
    }
    // Every write away is followed by one back: after an odd count the
    // file holds the far colour.
    if (blink_->Done % 2 == 1) {
        Write(false);
    }
    End(true);
}

void EntryBlink::End(bool putBack) {
    ++generation_;
    if (putBack && blink_->JournalId != 0 && p_.Journal != nullptr) {
        // A record that stays is only asked about again: the file is as it
        // was, and recovery finds nothing to undo.
        p_.Journal->RemoveBlink(blink_->JournalId);
    }
    blink_.reset();
    if (OnEnded) {
        OnEnded();
    }
}

} // namespace ksr
