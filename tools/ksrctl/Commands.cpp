/*
 * Implements the ini and clr commands and assembles the table from which the command line picks
 * its handlers. A handler takes its arguments from the Context by position, checks them, and
 * prints through the Context or throws UsageError or Failure. The reading commands go through
 * ProfileFile, which leaves no snapshot. The writing ones finish their checks first, then open an
 * IniFile or ColorFile, warn if the snapshot or journal record is lacking, write, and release the
 * file last. The functions after the unnamed namespace lend the same checks and warnings to the
 * other command files.
 */
#include "Commands.h"

#include "base/Colour.h"
#include "base/Fields.h"
#include "base/IniText.h"
#include "base/Sjis.h"
#include "colors/ColorFile.h"
#include "colors/ParseCLRColor.h"
#include "CtlStrings.h"
#include "Ksrctl.h"
#include "settings/IniFile.h"
#include "settings/ProfileFile.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace ksr::ctl {
namespace {

// Spaces and tabs both go, unlike in TrimSpaces, which leaves tabs because it follows the profile
// functions' rule for names.
std::string TrimBlanks(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(begin, text.find_last_not_of(" \t") - begin + 1));
}

// Names as the profile functions take them: spaces around them do not count.
std::string TrimSpaces(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

// "R,G,B" with each part an integer 0..255 (blanks around a part allowed).
std::optional<TColor> ParseRgb(const std::string& text) {
    const std::vector<std::string> parts = SplitAt(text, ",");
    if (parts.size() != 3) {
        return std::nullopt;
    }
    int value[3] = {};
    // Checking the limit after every digit refuses "256" at its last digit, and it keeps the int
    // from overflowing on long input: the value never passes 255 * 10 + 9. Leading zeros are
    // harmless, so "007" reads as 7.
    for (int i = 0; i < 3; ++i) {
        const std::string part = TrimBlanks(parts[static_cast<std::size_t>(i)]);
        if (part.empty()) {
            return std::nullopt;
        }
        for (const char c : part) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            value[i] = value[i] * 10 + (c - '0');
            if (value[i] > 255) {
                return std::nullopt;
            }
        }
    }
    return Rgb(value[0], value[1], value[2]);
}

// The engine's own checks on an empty text tell which name or value it would
// refuse, before any file is touched.
void CheckWritable(const std::string& section, const std::string& key, const std::string& value) {
    // Tries the text on a throwaway IniText, with no file involved. Each call below pairs the part
    // under test with plain fillers ("S", "K", an empty value), so a refusal can only come from
    // that part and the message can name it.
    const auto refused = [](const std::string& s, const std::string& k, const std::string& v) {
        try {
            IniText().Set(s, k, v);
            return false;
        } catch (const IniSyntaxError&) {
            return true;
        }
    };
    if (refused(section, "K", "")) {
        throw UsageError(FormatCtlStr(kCtlBadSectionName, {section}));
    }
    if (refused("S", key, "")) {
        throw UsageError(FormatCtlStr(kCtlBadKeyName, {key}));
    }
    if (refused("S", "K", value)) {
        throw UsageError(CtlStr(kCtlBadValue));
    }
}

// ---- files ---------------------------------------------------------------

std::string Reason(FileError error) {
    // The texts for known reasons begin with a space and stand in parentheses, ready to follow a
    // message directly. None and Other give an empty string, which leaves the message as it is.
    switch (error) {
    case FileError::NotFound:
        return CtlStr(kCtlReasonNotFound);
    case FileError::PathNotFound:
        return CtlStr(kCtlReasonPathNotFound);
    case FileError::AccessDenied:
        return CtlStr(kCtlReasonAccessDenied);
    case FileError::SharingViolation:
        return CtlStr(kCtlReasonSharing);
    case FileError::None:
    case FileError::Other:
        break;
    }
    return "";
}

enum class FileState { Readable, Missing, Unreadable };

// Finds the state by reading the whole file, so Readable means that a read has just succeeded, not
// merely that the name exists. A missing folder counts as a missing file.
FileState StateOf(FilePort& files, const std::string& path) {
    const FileRead read = files.ReadWholeFile(path);
    if (read.Ok()) {
        return FileState::Readable;
    }
    if (read.Error == FileError::NotFound || read.Error == FileError::PathNotFound) {
        return FileState::Missing;
    }
    return FileState::Unreadable;
}

// A file that a read command needs: missing or unreadable is a failure.
void RequireReadableFile(FilePort& files, const std::string& path) {
    // A new FileState needs its own case here: falling out of the switch returns normally, which
    // callers take as "readable".
    switch (StateOf(files, path)) {
    case FileState::Readable:
        return;
    case FileState::Missing:
        throw Failure(FormatCtlStr(kCtlNoFile, {path}));
    case FileState::Unreadable:
        throw Failure(FormatCtlStr(kCtlCannotRead, {path}));
    }
}

// Whether a lookup of the name finds something: the listed names are the
// found ones, compared as the engine compares them.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
    // Only the wanted name is trimmed; the listed names are compared as the profile reader
    // returned them.
    const std::string wanted = TrimSpaces(name);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return SameText(n, wanted); });
}

// The program takes as a colour entry every key of [COLORS] that begins with
// "COLOR" in any case; it never writes another.
bool IsColourEntryKey(const std::string& key) {
    // "color12" and a bare "COLOR" pass, "COLO" does not.
    const std::string name = TrimSpaces(key);
    return name.size() >= 5 && SameText(std::string_view(name).substr(0, 5), "COLOR");
}

// The program carries on without a backup when the snapshot cannot be made;
// so does the tool, but it says so. A file that did not exist has nothing to
// back up, and mode 0 wants none.
void WarnWithoutSnapshot(const Context& ctx, const IniFile& file, bool existed) {
    if (existed && !file.SnapshotReady() && file.BackupMode() != 0) {
        ctx.Warn(FormatCtlStr(kCtlNoSnapshot, {file.FileName()}));
    }
}

// Adds the reason to the exception's own message and ends the command with exit 1. Being noreturn,
// it lets the handlers' catch blocks end without a return.
[[noreturn]] void RefuseWrite(const IniWriteError& error) {
    throw Failure(error.what() + Reason(error.Error()));
}

// ---- commands --------------------------------------------------------------

// The value as the program reads it (ProfileFile cuts it at 2,047 bytes), or
// with --full the whole of it, by the same rules otherwise.
std::string ReadValue(const Context& ctx, const ProfileFile& profile, const std::string& section,
                      const std::string& key, const std::string& defaultValue) {
    if (!ctx.Full) {
        return profile.ReadString(section, key, defaultValue);
    }
    // A file that cannot be read is treated like a missing key: both end in the default.
    const FileRead read = ctx.Files.ReadWholeFile(profile.FileName());
    const std::optional<std::string> value =
        read.Ok() ? IniText(read.Bytes).Value(section, key) : std::nullopt;
    if (value) {
        return *value;
    }
    // The profile functions drop the default's trailing spaces.
    const std::size_t end = defaultValue.find_last_not_of(' ');
    // A default of spaces only gives npos and so an empty text; otherwise "x  " has its last other
    // character at 0 and keeps one character, "x".
    return defaultValue.substr(0, end == std::string::npos ? 0 : end + 1);
}

int IniGet(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    const std::string& section = ctx.Args[1];
    const std::string& key = ctx.Args[2];
    // Decided by the number of arguments, not by the text, so an empty DEFAULT still counts as
    // given and turns a missing key into an empty line with exit 0.
    const bool hasDefault = ctx.Args.size() > 3;
    const std::string defaultValue = hasDefault ? ctx.Args[3] : "";
    const ProfileFile profile(ctx.Files, file);
    switch (StateOf(ctx.Files, file)) {
    case FileState::Readable:
        break;
    case FileState::Missing:
        // A profile read of a missing file gives the default.
        if (!hasDefault) {
            throw Failure(FormatCtlStr(kCtlNoFile, {file}));
        }
        // Even here the default goes through ReadValue, so that it is trimmed, and cut without
        // --full, just as when the file exists but the key does not.
        ctx.Line(ReadValue(ctx, profile, section, key, defaultValue));
        return kExitOk;
    case FileState::Unreadable:
        throw Failure(FormatCtlStr(kCtlCannotRead, {file}));
    }
    // ReadString cannot tell a missing key from an empty value, so without a default the key is
    // looked up by name first. An existing key with an empty value prints an empty line.
    if (!hasDefault && !Contains(profile.ReadSection(section), key)) {
        throw Failure(FormatCtlStr(kCtlNoKey, {section, key}));
    }
    ctx.Line(ReadValue(ctx, profile, section, key, defaultValue));
    return kExitOk;
}

int IniSet(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    const std::string& section = ctx.Args[1];
    const std::string& key = ctx.Args[2];
    const std::string& value = ctx.Args[3];
    CheckWritable(section, key, value);
    // Must be asked before the write, which may create the file; afterwards a new file would look
    // like one that lacks its backup.
    const bool existed = ctx.Files.FileExists(file);
    IniFile ini(ctx.Files, file, ctx.BackupMode, ctx.CareFor(file));
    WarnWithoutSnapshot(ctx, ini, existed);
    WarnUnrecorded(ctx, ini);
    // A refused write leaves through RefuseWrite, so WarnRelease below runs only after a write
    // that succeeded.
    try {
        ini.WriteString(section, key, value);
    } catch (const IniWriteError& error) {
        RefuseWrite(error);
    }
    WarnRelease(ctx, ini);
    return kExitOk;
}

int IniKeys(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    const std::string& section = ctx.Args[1];
    RequireReadableFile(ctx.Files, file);
    const ProfileFile profile(ctx.Files, file);
    // A missing section is told apart from an empty one: the first fails, the second prints
    // nothing and ends with 0.
    if (!Contains(profile.ReadSections(), section)) {
        throw Failure(FormatCtlStr(kCtlNoSection, {section}));
    }
    for (const std::string& key : profile.ReadSection(section)) {
        ctx.Line(key);
    }
    return kExitOk;
}

int IniSections(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    RequireReadableFile(ctx.Files, file);
    for (const std::string& section : ProfileFile(ctx.Files, file).ReadSections()) {
        ctx.Line(section);
    }
    return kExitOk;
}

int ClrList(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    RequireReadableFile(ctx.Files, file);
    // A plain reader: listing must not leave a snapshot behind, even briefly.
    const ProfileFile scheme(ctx.Files, file);
    if (!Contains(scheme.ReadSections(), kColorsSection)) {
        throw Failure(FormatCtlStr(kCtlNoSection, {kColorsSection}));
    }
    for (const std::string& entry : scheme.ReadSectionValues(kColorsSection)) {
        // An entry without "=" has npos here, so the whole entry becomes the key and the value is
        // empty.
        const std::size_t eq = entry.find('=');
        const std::string key = entry.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : entry.substr(eq + 1);
        // Keys that do not begin with COLOR are not parsed at all, so a value that happens to read
        // as a colour is still shown as -1.
        const TColor colour = IsColourEntryKey(key) ? ParseCLRColor(SplitFields(value)) : kNoColour;
        ctx.Line(key + "\t" + value + "\t" + (colour == kNoColour ? "-1" : ColourText(colour)));
    }
    return kExitOk;
}

// The tool only ever writes plain red, green and blue, so no system colour is
// ever looked up.
class NoSystemColours : public SystemColourPort {
public:
    TColor SysColor(int) override { return 0; }
};

int ClrSet(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    const std::string& key = ctx.Args[1];
    const std::optional<TColor> colour = ParseRgb(ctx.Args[2]);
    if (!colour) {
        throw UsageError(FormatCtlStr(kCtlBadRgb, {ctx.Args[2]}));
    }
    RequireReadableFile(ctx.Files, file);
    // The key must already exist, because WriteColor is not to add entries to a scheme. This and
    // the next check use a plain reader and come before ColorFile is opened, so a refused key
    // leaves no snapshot behind.
    if (!Contains(ProfileFile(ctx.Files, file).ReadSection(kColorsSection), key)) {
        throw Failure(FormatCtlStr(kCtlNoColourKey, {kColorsSection, key}));
    }
    if (!IsColourEntryKey(key)) {
        throw Failure(FormatCtlStr(kCtlNotColourKey, {key}));
    }
    // Declared before the ColorFile that is given it, so that it is destroyed after it.
    NoSystemColours system;
    ColorFile scheme(ctx.Files, system, file, ctx.BackupMode, ctx.CareFor(file));
    // RequireReadableFile has already shown that the file exists, hence the fixed true.
    WarnWithoutSnapshot(ctx, scheme, true);
    WarnUnrecorded(ctx, scheme);
    try {
        scheme.WriteColor(key, *colour);
    } catch (const IniWriteError& error) {
        RefuseWrite(error);
    }
    WarnRelease(ctx, scheme);
    return kExitOk;
}

} // namespace

void WriteRefused(const IniWriteError& error) {
    RefuseWrite(error);
}

void RequireReadable(FilePort& files, const std::string& path) {
    RequireReadableFile(files, path);
}

// Warns only where a record was due: the run has a journal, a snapshot was made, and an
// installation holds the file. CareFor passes no journal for files outside an installation, so the
// last test keeps those from being reported as failures.
void WarnUnrecorded(const Context& ctx, const IniFile& file) {
    if (ctx.Journal && !file.SnapshotFile().empty() && !file.JournalRecorded() &&
        !InstallationHolding(ctx.Files, file.FileName()).empty()) {
        ctx.Warn(FormatCtlStr(kCtlJournalRefused, {ctx.Journal->Path(), file.FileName()}));
    }
}

void WarnRelease(const Context& ctx, IniFile& file) {
    // Releasing is the real work here and happens even when there is nothing to tell, so the call
    // must stay if the warning is ever changed.
    const std::string notice = ReleaseNotice(file.Release());
    if (!notice.empty()) {
        ctx.Warn(notice);
    }
}

const std::vector<Command>& Commands() {
    // Built once, on the first call, and never changed afterwards. Pointers to its entries, such
    // as the one a UsageError carries, therefore stay valid until the program ends.
    static const std::vector<Command> table = [] {
        std::vector<Command> commands = {
            {"ini", "get", "ini get FILE SECTION KEY [DEFAULT] [--full]", 3, 4, false, true,
             kCtlHelpIniGet, IniGet},
            {"ini", "set", "ini set FILE SECTION KEY VALUE [--backup-mode N]", 4, 4, true, false,
             kCtlHelpIniSet, IniSet},
            {"ini", "keys", "ini keys FILE SECTION", 2, 2, false, false, kCtlHelpIniKeys, IniKeys},
            {"ini", "sections", "ini sections FILE", 1, 1, false, false, kCtlHelpIniSections,
             IniSections},
        };
        // The order of these insertions is the order of the usage text. The batch command is added
        // here, and the clr entries after it, so that it is listed with the other ini commands.
        commands.push_back(IniBatchCommand());
        const Command colourCommands[] = {
            {"clr", "list", "clr list FILE", 1, 1, false, false, kCtlHelpClrList, ClrList},
            {"clr", "set", "clr set FILE KEY R,G,B [--backup-mode N]", 3, 3, true, false,
             kCtlHelpClrSet, ClrSet},
        };
        commands.insert(commands.end(), std::begin(colourCommands), std::end(colourCommands));
        for (const Command& command : SchemeCommands()) {
            commands.push_back(command);
        }
        for (const Command& command : LibraryCommands()) {
            commands.push_back(command);
        }
        for (const Command& command : ColourCommands()) {
            commands.push_back(command);
        }
        for (const Command& command : FontCommands()) {
            commands.push_back(command);
        }
        for (const Command& command : RecoverCommands()) {
            commands.push_back(command);
        }
        for (const Command& command : BackupCommands()) {
            commands.push_back(command);
        }
        return commands;
    }();
    return table;
}

} // namespace ksr::ctl
