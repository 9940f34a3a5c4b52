// What the page's buttons do: the open scheme saved under a new name, a
// scheme renamed, deleted into a backup, imported or exported, and the
// changes of the open scheme put back one by one, written as a patch or
// taken in from one.
#include "colors/SchemePage.h"

#include "base/Codepage.h"
#include "base/Sjis.h"
#include "colors/ColorFile.h"
#include "colors/SchemeNames.h"
#include "resources/Strings.h"

namespace ksr {
namespace {

// Both extensions are kept without a dot: the save dialogs get them as they are, and
// WritePatchClicked puts the dot in itself when it builds the suggested name.
constexpr const char* kSchemeExtensionBare = "CLR";
constexpr const char* kPatchExtension = "txt";

// Takes off the extension together with its dot, so "Dark.CLR" gives "Dark"; a name without an
// extension comes back whole.
std::string Stem(const std::string& name) {
    return name.substr(0, name.size() - ExtractFileExt(name).size());
}

// Puts the line break before each item, so the result can follow a heading directly: {"A", "B"}
// gives "\nA\nB", and an empty list gives nothing.
std::string Lines(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += "\n" + item;
    }
    return text;
}

} // namespace

// Returns the refusal to show, or an empty text when neither applies. The open scheme is tested
// first, so one that is both open and active is refused as open.
std::string SchemePage::InUse(const std::string& name) const {
    if (SameText(name, OpenScheme())) {
        return FormatStr(kStrSchemeOpenRefused, name);
    }
    if (SameText(name, active_)) {
        return FormatStr(kStrSchemeActiveRefused, name);
    }
    return {};
}

// Shows the notice itself in both cases of failure, so SaveAsClicked and ExportClicked just stop
// on nullopt and must not report it again.
std::optional<std::string> SchemePage::OpenSchemeBytes() {
    if (!p_.Editor.CLRFile()) {
        p_.Messages.ShowNoticeId(kStrNoSchemeOpen);
        return std::nullopt;
    }
    std::optional<std::string> bytes = p_.Editor.SchemeWithRows();
    if (!bytes) {
        p_.Messages.ShowNotice(FormatStr(kStrImportUnreadable, p_.Editor.CLRFile()->FileName()));
    }
    return bytes;
}

std::optional<SchemePage::NewName> SchemePage::AskNewName() {
    // A name that exists is taken only after the question whether to
    // replace it, and never the open or the active scheme.
    const SchemeNamePrompt::Problem problem = [this](const std::string& name) {
        // An empty text means the name is acceptable. An existing scheme that is not in use passes
        // here too, because the question about replacing it comes only after the box has returned.
        const NameCheck check = CheckSchemeName(p_.Files, p_.Tool, name);
        if (check.Problem == NameProblem::Exists) {
            return InUse(check.Existing).empty() ? std::string() : LoadStr(kStrCannotReplaceInUse);
        }
        return NameProblemText(check.Problem);
    };
    std::string typed = Stem(OpenScheme());
    for (;;) {
        const std::optional<std::string> name = p_.Names.AskSchemeName(
            LoadStr(kStrSaveAsCaption), LoadStr(kStrSaveAsPrompt), typed, problem);
        if (!name) {
            return std::nullopt;
        }
        // The next round starts with what was typed last, so a refused name can be corrected
        // rather than typed again.
        typed = *name;
        // Asked again: the folder may have changed while the box was up.
        if (const std::string wrong = problem(*name); !wrong.empty()) {
            p_.Messages.ShowNotice(wrong);
            continue;
        }
        const NameCheck check = CheckSchemeName(p_.Files, p_.Tool, *name);
        // A name that got this far is either free or that of an existing scheme not in use. A free
        // one returns at once; the other needs a yes below, which sets Replace, and a no goes
        // round the loop again.
        if (check.Problem == NameProblem::None) {
            return NewName{check.FileName, false};
        }
        if (p_.Messages.AskYesNo(FormatStr(kStrAskReplaceScheme, check.Existing))) {
            return NewName{check.Existing, true};
        }
    }
}

void SchemePage::SaveAsClicked() {
    if (!library_ || !p_.Editor.CLRFile()) {
        p_.Messages.ShowNoticeId(kStrNoSchemeOpen);
        return;
    }
    const std::optional<NewName> name = AskNewName();
    if (!name) {
        return;
    }
    const std::optional<std::string> bytes = OpenSchemeBytes();
    if (!bytes) {
        return;
    }
    const LibraryOutcome made = library_->Create(name->FileName, *bytes, name->Replace);
    if (!made.Done) {
        p_.Messages.ShowNotice(made.Message);
        return;
    }
    // Done before the question, since the scheme exists by now whether or not the user goes on to
    // use it.
    CatalogueChangedTo(name->FileName);
    if (p_.Messages.AskYesNo(FormatStr(kStrAskUseNewScheme, name->FileName))) {
        // As picking it in the colour group's catalogue: the scheme open
        // until now is closed as there (its changes asked about).
        p_.Editor.SwitchTo(name->FileName);
    }
}

void SchemePage::RenameClicked() {
    const std::string from = SelectedScheme();
    if (!library_ || from.empty()) {
        p_.Messages.ShowNoticeId(kStrNoSchemeSelected);
        return;
    }
    if (const std::string refused = InUse(from); !refused.empty()) {
        p_.Messages.ShowNotice(refused);
        return;
    }
    const SchemeNamePrompt::Problem problem = [this, &from](const std::string& name) {
        const NameCheck check = CheckSchemeName(p_.Files, p_.Tool, name);
        // The scheme's own name in another case is a new name for it.
        if (check.Problem == NameProblem::Exists && SameText(check.Existing, from)) {
            return std::string();
        }
        return NameProblemText(check.Problem);
    };
    const std::optional<std::string> name = p_.Names.AskSchemeName(
        LoadStr(kStrRenameCaption), FormatStr(kStrRenamePrompt, from), Stem(from), problem);
    if (!name) {
        return;
    }
    // The folder is checked again after the box, but unlike in AskNewName a name that fails now
    // ends the rename instead of being asked for once more.
    if (const std::string wrong = problem(*name); !wrong.empty()) {
        p_.Messages.ShowNotice(wrong);
        return;
    }
    const std::string to = CheckSchemeName(p_.Files, p_.Tool, *name).FileName;
    // Compared exactly, not with SameText: "Dark.CLR" to "Dark.CLR" ends here without a message,
    // while "dark.CLR" to "Dark.CLR" goes on to the library as a real rename.
    if (to == from) {
        return;
    }
    const LibraryOutcome renamed = library_->Rename(from, to);
    if (!renamed.Done) {
        p_.Messages.ShowNotice(renamed.Message);
        return;
    }
    CatalogueChangedTo(to);
}

void SchemePage::DeleteClicked() {
    const std::string name = SelectedScheme();
    if (!library_ || name.empty()) {
        p_.Messages.ShowNoticeId(kStrNoSchemeSelected);
        return;
    }
    if (const std::string refused = InUse(name); !refused.empty()) {
        p_.Messages.ShowNotice(refused);
        return;
    }
    if (!p_.Messages.AskYesNo(FormatStr(kStrAskDeleteScheme, name))) {
        return;
    }
    const LibraryOutcome deleted = library_->Delete(name);
    if (!deleted.Done) {
        p_.Messages.ShowNotice(deleted.Message);
        return;
    }
    // After a delete there is no scheme left to name, so the name passed on is empty.
    CatalogueChangedTo({});
}

void SchemePage::ImportClicked() {
    if (!library_) {
        return;
    }
    const std::optional<std::string> path = p_.Dialogs.ChooseFileToOpen(
        {LoadStr(kStrImportTitle), LoadStr(kStrSchemeFilter), {}, {}, {}});
    if (!path) {
        return;
    }
    const LibraryOutcome imported = library_->Import(*path, {});
    if (!imported.Done) {
        p_.Messages.ShowNotice(imported.Message);
        return;
    }
    // The name comes from the path the library reports, not from the one the user picked, so the
    // list and the notice speak of the imported scheme.
    const std::string name = ExtractFileName(imported.Path);
    CatalogueChangedTo(name);
    p_.Messages.ShowNotice(FormatStr(kStrImported, name));
}

void SchemePage::ExportClicked() {
    const std::string open = OpenScheme();
    if (open.empty()) {
        p_.Messages.ShowNoticeId(kStrNoSchemeOpen);
        return;
    }
    const std::optional<std::string> path = p_.Dialogs.ChooseFileToSave(
        {LoadStr(kStrExportTitle), LoadStr(kStrSchemeFilter), {}, open, kSchemeExtensionBare});
    if (!path) {
        return;
    }
    // A scheme made there is the library's, which puts it back with the
    // rest: save as makes it.
    if (SameText(ExtractFilePath(*path), p_.Tool.ToolFolder + kColorFolder)) {
        p_.Messages.ShowNoticeId(kStrExportIntoColor);
        return;
    }
    // Built only once the destination is accepted. Without bytes OpenSchemeBytes has already told
    // the user, so only a failed write is reported here.
    const std::optional<std::string> bytes = OpenSchemeBytes();
    if (bytes && p_.Files.WriteWholeFile(*path, *bytes) != FileError::None) {
        p_.Messages.ShowNotice(FormatStr(kStrCannotWrite, *path));
    }
}

void SchemePage::RevertClicked() {
    const int selected = c_.ChangeList.ItemIndex();
    // The position in the list is also the index into changes_, so both ends are tested: below
    // zero nothing is selected, and from changes_.size() on there is no entry to read.
    if (selected < 0 || static_cast<std::size_t>(selected) >= changes_.size()) {
        return;
    }
    // The list is made again as the entry goes back.
    const int row = changes_[static_cast<std::size_t>(selected)].Row;
    p_.Editor.RevertRow(row);
}

void SchemePage::WritePatchClicked() {
    const std::string open = OpenScheme();
    if (open.empty() || changes_.empty()) {
        p_.Messages.ShowNoticeId(kStrNoChanges);
        return;
    }
    const std::optional<std::string> path =
        p_.Dialogs.ChooseFileToSave({LoadStr(kStrPatchWriteTitle),
                                     LoadStr(kStrPatchFilter),
                                     {},
                                     Stem(open) + "." + kPatchExtension,
                                     kPatchExtension});
    if (!path) {
        return;
    }
    // What a patch taken from two schemes holds, for the changes alone:
    // UTF-8, CRLF, a comment naming the scheme.
    std::string text = "; " + open + "\r\n";
    for (const EntryChange& change : changes_) {
        text += change.Key + "=" + ColourText(change.Now) + "\r\n";
    }
    // The text is put together in code page 932 and converted once as a whole, so the scheme name
    // in the comment line becomes UTF-8 too.
    if (p_.Files.WriteWholeFile(*path, Cp932ToUtf8(text)) != FileError::None) {
        p_.Messages.ShowNotice(FormatStr(kStrCannotWrite, *path));
    }
}

void SchemePage::ApplyPatchClicked() {
    if (!p_.Editor.CLRFile()) {
        p_.Messages.ShowNoticeId(kStrNoSchemeOpen);
        return;
    }
    const std::optional<std::string> path = p_.Dialogs.ChooseFileToOpen(
        {LoadStr(kStrPatchApplyTitle), LoadStr(kStrPatchFilter), {}, {}, {}});
    if (!path) {
        return;
    }
    const FileRead read = p_.Files.ReadWholeFile(*path);
    if (!read.Ok()) {
        p_.Messages.ShowNotice(FormatStr(kStrImportUnreadable, *path));
        return;
    }
    // Every line is read before anything changes.
    const Patch patch = ParsePatch(read.Bytes);
    // Zero stands for no bad line. A single bad one turns down the whole patch here, before
    // ApplyColours is reached, so a patch is not taken in up to its first mistake.
    if (patch.BadLine != 0) {
        p_.Messages.ShowNotice(FormatStr(kStrPatchBadLine, *path, std::to_string(patch.BadLine)) +
                               "\n" + patch.BadText);
        return;
    }
    std::vector<std::pair<std::string, TColor>> colours;
    for (const PatchLine& line : patch.Lines) {
        colours.emplace_back(line.Key, line.Colour);
    }
    const ColoursApplied applied = p_.Editor.ApplyColours(colours);
    std::string text;
    if (!applied.Missing.empty()) {
        text += LoadStr(kStrPatchMissing) + Lines(applied.Missing);
    }
    if (!applied.Locked.empty()) {
        // The blank line goes in only when missing keys were listed first, so a report of locked
        // keys alone does not start with a gap.
        text += (text.empty() ? "" : "\n\n") + LoadStr(kStrPatchLocked) + Lines(applied.Locked);
    }
    // Said only when no colour changed and no key was reported; a patch that changes colours and
    // leaves no key over shows no notice.
    if (applied.Changed == 0 && text.empty()) {
        text = LoadStr(kStrPatchNothing);
    }
    if (!text.empty()) {
        p_.Messages.ShowNotice(text);
    }
}

} // namespace ksr
