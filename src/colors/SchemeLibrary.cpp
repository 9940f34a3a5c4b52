/*
 * Does the work on scheme files as files: lists and checks their names, compares their colours,
 * reads and writes patches, and creates, renames, deletes and imports files in the colour folder.
 * The free functions keep no state; those that compare schemes work on bytes alone, with ColoursOf
 * as their common reader. SchemeLibrary adds each finished operation to done_, either a written
 * file or a move. Keep makes them final and PutBack tries to undo them; both empty the list.
 */
#include "colors/SchemeLibrary.h"

#include "base/Codepage.h"
#include "base/Fields.h"
#include "base/IniText.h"
#include "base/Sjis.h"
#include "colors/ColorFile.h"
#include "colors/ParseCLRColor.h"
#include "colors/SchemeNames.h"
#include "resources/Strings.h"
#include "settings/Backups.h"

#include <algorithm>
#include <cctype>

namespace ksr {
namespace {

constexpr const char* kEntryPrefix = "COLOR";
// What the Win32 file functions take without the long-path prefix, and a
// name's own limit, both in UTF-16 units.
constexpr std::size_t kMaxPath = 259;
constexpr std::size_t kMaxName = 255;

bool IsColourKey(std::string_view key) {
    const std::size_t prefix = std::char_traits<char>::length(kEntryPrefix);
    return key.size() >= prefix && SameText(key.substr(0, prefix), kEntryPrefix);
}

std::string Trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(begin, text.find_last_not_of(" \t") - begin + 1));
}

// What counts is the part before the first dot, in capitals and without blanks at its ends:
// "nul.old.CLR" gives NUL and is a device, "COM1 .CLR" gives COM1. COM and LPT need exactly one
// digit from 1 to 9 after them, so COM0 and COM10 are ordinary names here.
bool IsDeviceName(const std::string& fileName) {
    std::string stem = AnsiUpperCase(fileName.substr(0, fileName.find('.')));
    stem = Trimmed(stem);
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (std::any_of(std::begin(kDevices), std::end(kDevices),
                    [&](const char* device) { return stem == device; })) {
        return true;
    }
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

// Gives comparisons a common form: two spellings that parse to the same colour come out alike,
// while text that is no colour is compared as it stands.
std::string ColourOrText(const SchemeColour& colour) {
    return colour.Colour ? ColourText(*colour.Colour) : colour.Text;
}

const SchemeColour* Find(const std::vector<SchemeColour>& colours, const std::string& key) {
    const auto it = std::find_if(colours.begin(), colours.end(),
                                 [&](const SchemeColour& c) { return SameText(c.Key, key); });
    return it == colours.end() ? nullptr : &*it;
}

// A patch's text as code page 932: UTF-8 when it says so or reads as such.
std::string PatchTextAsCp932(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        return Utf8ToCp932(bytes.substr(3));
    }
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Bytes that are not valid UTF-8 do not survive the way to UTF-16 and back unchanged, so an
    // equal result is taken as UTF-8. Plain ASCII needs no conversion and is passed through.
    if (!ascii && Utf16ToUtf8(Utf8ToUtf16(bytes)) == bytes) {
        return Utf8ToCp932(bytes);
    }
    return std::string(bytes);
}

} // namespace

std::vector<std::u16string> SchemeCatalogueNames(FilePort& files, const ToolIdentity& tool) {
    std::vector<std::u16string> names;
    // A pattern can match more than the extension (short names), so the
    // extension is checked again.
    for (std::u16string& name :
         files.FindFileNames(tool.ToolFolder + kColorFolder + "*" + kSchemeExtension)) {
        if (SameText(ExtractFileExt(Utf16ToCp932(name)), kSchemeExtension)) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::vector<std::string> SchemeCatalogue(FilePort& files, const ToolIdentity& tool) {
    std::vector<std::string> names;
    for (const std::u16string& name : SchemeCatalogueNames(files, tool)) {
        names.push_back(Utf16ToCp932(name));
    }
    return names;
}

// The tests run in order and the first problem ends them. FileName is filled only once the
// characters have passed, and it stays filled when the answer is Exists, which Import needs to
// build a free name.
NameCheck CheckSchemeName(FilePort& files, const ToolIdentity& tool, const std::string& name) {
    NameCheck check;
    if (Trimmed(name).empty()) {
        check.Problem = NameProblem::Empty;
        return check;
    }
    // Steps by character, not by byte: in code page 932 the second byte of a two-byte character
    // can have the value of a backslash, as in 83 5C, and must not be taken for a separator.
    for (std::size_t i = 0; i < name.size(); i += CharLength(name, i)) {
        if (CharLength(name, i) != 1) {
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '\\' || c == '/') {
            check.Problem = NameProblem::Separator;
            return check;
        }
        if (c < 0x20 ||
            std::string_view(":*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) {
            check.Problem = NameProblem::BadCharacter;
            return check;
        }
    }
    std::size_t lastChar = 0;
    for (std::size_t i = 0; i < name.size(); i += CharLength(name, i)) {
        lastChar = i;
    }
    if (lastChar == name.size() - 1 && (name.back() == ' ' || name.back() == '.')) {
        check.Problem = NameProblem::EndsInBlankOrDot;
        return check;
    }
    // The scheme extension is kept as typed, whatever its case; another ending is part of the
    // name, so "Blue.v2" gets the extension added after it.
    check.FileName =
        SameText(ExtractFileExt(name), kSchemeExtension) ? name : name + kSchemeExtension;
    if (IsDeviceName(check.FileName)) {
        check.Problem = NameProblem::Device;
        return check;
    }
    const std::string path = tool.ToolFolder + kColorFolder + check.FileName;
    // Counted in UTF-16 units, as the limits are: a two-byte character of code page 932 is two in
    // size() but one here.
    if (Cp932ToUtf16(check.FileName).size() > kMaxName || Cp932ToUtf16(path).size() > kMaxPath) {
        check.Problem = NameProblem::TooLong;
        return check;
    }
    for (const std::string& existing : SchemeCatalogue(files, tool)) {
        if (SameText(existing, check.FileName)) {
            check.Problem = NameProblem::Exists;
            check.Existing = existing;
            break;
        }
    }
    return check;
}

std::string NameProblemText(NameProblem problem) {
    switch (problem) {
    case NameProblem::None:
        return {};
    case NameProblem::Empty:
        return LoadStr(kStrNameEmpty);
    case NameProblem::Separator:
        return LoadStr(kStrNameSeparator);
    case NameProblem::BadCharacter:
        return LoadStr(kStrNameBadCharacter);
    case NameProblem::Device:
        return LoadStr(kStrNameDevice);
    case NameProblem::EndsInBlankOrDot:
        return LoadStr(kStrNameEndsInBlankOrDot);
    case NameProblem::TooLong:
        return LoadStr(kStrNameTooLong);
    case NameProblem::Exists:
        break;
    }
    return LoadStr(kStrNameExists);
}

// An entry whose value does not parse stays in the list with its text and no Colour, so that a
// comparison still sees it and PatchFrom can name it.
std::vector<SchemeColour> ColoursOf(std::string_view bytes) {
    std::vector<SchemeColour> colours;
    const IniText text{std::string(bytes)};
    for (auto& [key, value] : text.SectionValues(kColorsSection)) {
        if (!IsColourKey(key)) {
            continue;
        }
        const TColor colour = ParseCLRColor(SplitFields(value));
        colours.push_back(
            {key, value, colour == kNoColour ? std::nullopt : std::optional<TColor>(colour)});
    }
    return colours;
}

bool LooksLikeScheme(std::string_view bytes) {
    const std::vector<SchemeColour> colours = ColoursOf(bytes);
    return std::any_of(colours.begin(), colours.end(),
                       [](const SchemeColour& c) { return c.Colour.has_value(); });
}

// Entries of b come first, in b's order, then those that only a has, in a's. "-" stands for the
// side that lacks the key: COLOR1 only in b gives COLOR1, "-" and b's colour.
std::vector<SchemeDifference> DiffSchemes(std::string_view a, std::string_view b) {
    const std::vector<SchemeColour> left = ColoursOf(a);
    const std::vector<SchemeColour> right = ColoursOf(b);
    std::vector<SchemeDifference> differences;
    for (const SchemeColour& theirs : right) {
        const SchemeColour* ours = Find(left, theirs.Key);
        if (ours == nullptr) {
            differences.push_back({theirs.Key, "-", ColourOrText(theirs)});
        } else if (ColourOrText(*ours) != ColourOrText(theirs)) {
            differences.push_back({theirs.Key, ColourOrText(*ours), ColourOrText(theirs)});
        }
    }
    for (const SchemeColour& ours : left) {
        if (Find(right, ours.Key) == nullptr) {
            differences.push_back({ours.Key, ColourOrText(ours), "-"});
        }
    }
    return differences;
}

Patch ParsePatch(std::string_view bytes) {
    Patch patch;
    const std::string text = PatchTextAsCp932(bytes);
    int number = 0;
    for (const std::string& raw : SplitAt(text, "\n")) {
        std::string line = raw;
        // Counted before blank and comment lines are skipped, so BadLine is the line's place in
        // the text, starting at 1.
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed[0] == ';') {
            continue;
        }
        const std::size_t equals = FindText(trimmed, "=");
        const std::string key =
            equals == std::string::npos ? "" : Trimmed(trimmed.substr(0, equals));
        const std::vector<std::string> fields =
            equals == std::string::npos ? std::vector<std::string>{}
                                        : SplitFields(Trimmed(trimmed.substr(equals + 1)));
        // Exactly three numbers 0..255: a patch says what a colour is to be,
        // with nothing left to guess.
        bool colour = fields.size() == 3;
        int rgb[3] = {0, 0, 0};
        for (std::size_t i = 0; colour && i < 3; ++i) {
            const std::string field = Trimmed(fields[i]);
            // The order matters: std::stoi throws on text without digits, so emptiness, length and
            // digits are tested first, and && stops at the first failure. "007" is taken as 7;
            // "256" has three digits but fails the last test, and "-1" fails the digit test.
            colour = !field.empty() && field.size() <= 3 &&
                     std::all_of(field.begin(), field.end(),
                                 [](char c) { return c >= '0' && c <= '9'; }) &&
                     std::stoi(field) <= 255;
            rgb[i] = colour ? std::stoi(field) : 0;
        }
        if (!IsColourKey(key) || !colour) {
            patch.BadLine = number;
            patch.BadText = line;
            // A patch is taken whole or not at all: lines already read are dropped, so a caller
            // cannot apply the part before the bad line.
            patch.Lines.clear();
            return patch;
        }
        patch.Lines.push_back({number, key, Rgb(rgb[0], rgb[1], rgb[2])});
    }
    return patch;
}

// Writes b's side of each difference in the form ParsePatch reads. A patch cannot take an entry
// away or carry a value that is no colour, so those differences become lines starting with ';',
// which ParsePatch skips.
std::string PatchFrom(std::string_view a, std::string_view b) {
    std::string text;
    const std::vector<SchemeColour> right = ColoursOf(b);
    for (const SchemeDifference& difference : DiffSchemes(a, b)) {
        const SchemeColour* theirs = Find(right, difference.Key);
        if (theirs == nullptr) {
            text += "; " + difference.Key + ": not in the second scheme\r\n";
        } else if (!theirs->Colour) {
            text += "; " + difference.Key + "=" + theirs->Text + ": not a colour\r\n";
        } else {
            text += theirs->Key + "=" + ColourText(*theirs->Colour) + "\r\n";
        }
    }
    return text;
}

SchemeLibrary::SchemeLibrary(FilePort& files, const ToolIdentity& tool, const SnapshotCare& care,
                             int backupMode)
    : files_(files), tool_(tool), care_(care), backupMode_(backupMode) {}

SchemeLibrary::~SchemeLibrary() = default;

LibraryOutcome SchemeLibrary::Create(const std::string& fileName, const std::string& bytes,
                                     bool replace) {
    const std::string path = tool_.ToolFolder + kColorFolder + fileName;
    if (!replace && files_.FileExists(path)) {
        return {false, path, LoadStr(kStrNameExists)};
    }
    // Opened as every file the program writes: a snapshot first (a file made
    // here has none to take, and put back removes it), recorded in the run's
    // journal, then one write.
    auto file = std::make_unique<IniFile>(files_, path, backupMode_, care_);
    file->WriteBytes(bytes);
    // Added after the write has returned, so done_ holds no file whose write threw. The empty
    // paths and the id 0 fill the fields of a move; Keep and PutBack tell the two kinds apart by
    // Written.
    done_.push_back({std::move(file), {}, {}, 0});
    return {true, path, {}};
}

// Looks at neither name first: Rename and Delete make sure beforehand that the source exists and
// that the target is free, a mere change of case aside.
LibraryOutcome SchemeLibrary::Move(const std::string& from, const std::string& to) {
    // Recorded before the move: a run cut short here names both.
    const int id = care_.Journal ? care_.Journal->AddMove(from, to) : 0;
    if (!files_.MoveFileReplace(from, to)) {
        if (id != 0) {
            care_.Journal->RemoveMove(id);
        }
        return {false, from, FormatStr(kStrCannotRename, from)};
    }
    done_.push_back({nullptr, from, to, id});
    return {true, to, {}};
}

LibraryOutcome SchemeLibrary::Rename(const std::string& from, const std::string& to) {
    const std::string folder = tool_.ToolFolder + kColorFolder;
    if (!files_.FileExists(folder + from)) {
        return {false, folder + from, FormatStr(kStrClrMissing, folder + from)};
    }
    // Only a change of case may give a name the folder holds already.
    if (!SameText(from, to) && files_.FileExists(folder + to)) {
        return {false, folder + to, LoadStr(kStrNameExists)};
    }
    return Move(folder + from, folder + to);
}

// Nothing is erased: the file is moved to a backup name and recorded as a move, so PutBack treats
// it as it does a rename.
LibraryOutcome SchemeLibrary::Delete(const std::string& name) {
    const std::string path = tool_.ToolFolder + kColorFolder + name;
    if (!files_.FileExists(path)) {
        return {false, path, FormatStr(kStrClrMissing, path)};
    }
    std::string backup = BackupNameOf(path, 2, files_.Now());
    if (files_.FileExists(backup)) {
        return {false, backup, LoadStr(kStrNameExists)};
    }
    return Move(path, backup);
}

LibraryOutcome SchemeLibrary::Import(const std::string& path, const std::string& name) {
    const FileRead read = files_.ReadWholeFile(path);
    if (!read.Ok()) {
        return {false, path, FormatStr(kStrImportUnreadable, path)};
    }
    if (!LooksLikeScheme(read.Bytes)) {
        return {false, path, FormatStr(kStrImportNotAScheme, path)};
    }
    const std::string wanted = name.empty() ? ExtractFileName(path) : name;
    NameCheck check = CheckSchemeName(files_, tool_, wanted);
    if (check.Problem == NameProblem::Exists) {
        // A free name beside it: "Blue (2).CLR", "Blue (3).CLR", ...
        const std::string stem =
            check.FileName.substr(0, check.FileName.size() - ExtractFileExt(check.FileName).size());
        // CheckSchemeName puts the extension back on, as the stem has lost it. The loop tries 2 to
        // 999 and also ends at another problem: the longer name may come out as TooLong, and that
        // is then what the caller is told.
        for (int n = 2; n < 1000 && check.Problem == NameProblem::Exists; ++n) {
            check = CheckSchemeName(files_, tool_, stem + " (" + std::to_string(n) + ")");
        }
    }
    if (check.Problem != NameProblem::None) {
        return {false, wanted, NameProblemText(check.Problem)};
    }
    return Create(check.FileName, read.Bytes, false);
}

// Makes the operations final: the files stay as they are, written ones are released and the
// journal records of moves removed. With done_ empty, a later PutBack has nothing to undo.
void SchemeLibrary::Keep() {
    for (Operation& done : done_) {
        if (done.Written) {
            done.Written->Release();
        } else if (done.JournalId != 0 && care_.Journal) {
            care_.Journal->RemoveMove(done.JournalId);
        }
    }
    done_.clear();
}

std::vector<std::string> SchemeLibrary::PutBack() {
    std::vector<std::string> failed;
    // Newest first, since a later operation may stand on an earlier one. After A was renamed to B
    // and a new A created, the new A has to go before B can take its name back.
    for (auto it = done_.rbegin(); it != done_.rend(); ++it) {
        Operation& done = *it;
        if (done.Written) {
            if (!done.Written->Restore()) {
                failed.push_back(done.Written->FileName());
            }
            done.Written->Release();
            continue;
        }
        if (files_.FileExists(done.From) || !files_.MoveFileReplace(done.To, done.From)) {
            // The record stays: a later start can still name it back.
            failed.push_back(done.To);
            continue;
        }
        if (done.JournalId != 0 && care_.Journal) {
            care_.Journal->RemoveMove(done.JournalId);
        }
    }
    // Emptied even after failures, so a second call has nothing to try again; the caller learns of
    // the failures from the returned paths.
    done_.clear();
    return failed;
}

} // namespace ksr
