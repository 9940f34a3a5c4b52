// The scheme library from the command line, through the same code as the
// window's page: schemes copied, renamed, deleted (kept as a backup),
// imported and exported, the differences between two schemes, and patches.
#include "base/Sjis.h"
#include "colors/ColorFile.h"
#include "colors/SchemeLibrary.h"
#include "colors/SchemeNames.h"
#include "Commands.h"
#include "CtlStrings.h"
#include "Ksrctl.h"
#include "live/ToolLayout.h"
#include "resources/Strings.h"

#include <algorithm>

namespace ksr::ctl {
namespace {

// Callers append a bare file name straight to this, so the result has to end with a path
// delimiter.
std::string ColorFolder(const ToolIdentity& tool) {
    return tool.ToolFolder + kColorFolder;
}

// A scheme of the catalogue by its file name, as the catalogue spells it.
std::string SchemeNamed(const Context& ctx, const ToolIdentity& tool, const std::string& name) {
    for (const std::string& scheme : SchemeCatalogue(ctx.Files, tool)) {
        // Only the file name part of the argument counts: given "old\A.CLR", the search is for
        // A.CLR in the tool's own colour folder. The catalogue's spelling is returned, so later
        // paths and messages use the name as it is on disk.
        if (SameText(scheme, ExtractFileName(name))) {
            return scheme;
        }
    }
    throw Failure(FormatCtlStr(kCtlNoScheme, {ColorFolder(tool) + ExtractFileName(name)}));
}

// Reads Appcfg.ini afresh on each call and drops the folder, so the result can be compared
// directly with catalogue names.
std::string ActiveSchemeName(const Context& ctx, const ToolIdentity& tool) {
    return ExtractFileName(
        ActiveSchemeFile(tool, ProfileFile(ctx.Files, tool.ToolFolder + kAppcfgIni)));
}

// Has to run before the library touches the file. The commands here don't rewrite Appcfg.ini, so
// moving or deleting the active scheme would leave its entry naming a file that is gone.
void RefuseActive(const Context& ctx, const ToolIdentity& tool, const std::string& name) {
    if (SameText(name, ActiveSchemeName(ctx, tool))) {
        throw Failure(FormatCtlStr(kCtlSchemeInUse, {name}));
    }
}

// The new scheme's file name, checked as the window checks it; a name that
// exists is taken only with --replace.
std::string NewName(const Context& ctx, const ToolIdentity& tool, const std::string& name) {
    const NameCheck check = CheckSchemeName(ctx.Files, tool, name);
    // --replace forgives a name clash and nothing else; any other problem still throws below. The
    // name returned is the existing file's, not the one typed, so the caller goes on with the file
    // that is really there.
    if (check.Problem == NameProblem::Exists && ctx.Replace) {
        return check.Existing;
    }
    if (check.Problem != NameProblem::None) {
        // The hint about --replace is added only for a clash, as the option would not cure any
        // other problem.
        throw Failure(NameProblemText(check.Problem) + " " + name +
                      (check.Problem == NameProblem::Exists ? CtlStr(kCtlReplaceHint) : ""));
    }
    return check.FileName;
}

std::string BytesOf(const Context& ctx, const std::string& path) {
    FileRead read = ctx.Files.ReadWholeFile(path);
    if (!read.Ok()) {
        throw Failure(FormatCtlStr(kCtlCannotRead, {path}));
    }
    // A member of a local object is not moved implicitly on return; without the move the whole
    // file's bytes would be copied.
    return std::move(read.Bytes);
}

// A scheme of the catalogue by name, or any .CLR file by its path.
std::string SchemeOrFile(const Context& ctx, const ToolIdentity& tool, const std::string& given) {
    // Any delimiter makes the argument a path: "A.CLR" is looked up in the catalogue, while
    // ".\A.CLR" and "C:A.CLR" are read as files.
    if (LastDelimiter(given, "\\/:") == std::string::npos) {
        return BytesOf(ctx, ColorFolder(tool) + SchemeNamed(ctx, tool, given));
    }
    return BytesOf(ctx, given);
}

// The common end of the library commands. A failed outcome becomes a Failure with the library's
// own message; otherwise the resulting path is printed for scripts to pick up.
int Done(const Context& ctx, SchemeLibrary& library, const LibraryOutcome& outcome) {
    if (!outcome.Done) {
        throw Failure(outcome.Message);
    }
    // Reached only on success: after a failed outcome the library is destroyed without Keep having
    // been called.
    library.Keep();
    ctx.Line(outcome.Path);
    return kExitOk;
}

SchemeLibrary LibraryFor(const Context& ctx, const ToolIdentity& tool) {
    // The x only makes a file path out of the colour folder, since CareFor is given the path of a
    // file elsewhere; a library works on several names in that folder, so no single scheme is
    // named.
    return SchemeLibrary(ctx.Files, tool, ctx.CareFor(ColorFolder(tool) + "x"), ctx.BackupMode);
}

// Both names are settled and the source is read whole before Create is entered, so a wrong name or
// an unreadable source ends the command with nothing written.
int SchemeCopy(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string from = SchemeNamed(ctx, tool, ctx.Args[1]);
    const std::string to = NewName(ctx, tool, ctx.Args[2]);
    SchemeLibrary library = LibraryFor(ctx, tool);
    try {
        return Done(ctx, library,
                    library.Create(to, BytesOf(ctx, ColorFolder(tool) + from), ctx.Replace));
    } catch (const IniWriteError& error) {
        // No return follows, so this relies on WriteRefused leaving by an exception.
        WriteRefused(error);
    }
}

int SchemeRename(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string from = SchemeNamed(ctx, tool, ctx.Args[1]);
    RefuseActive(ctx, tool, from);
    const std::string to = NewName(ctx, tool, ctx.Args[2]);
    SchemeLibrary library = LibraryFor(ctx, tool);
    // When both names are the same to SameText, the file found under the new name is the scheme
    // being renamed; without the first test it would be deleted here before Rename could use it.
    if (!SameText(from, to) && ctx.Files.FileExists(ColorFolder(tool) + to)) {
        // --replace: what the new name held is kept as a backup first.
        RefuseActive(ctx, tool, to);
        // The target has to go before Rename, and a refused deletion stops the command while the
        // old name is still untouched.
        const LibraryOutcome kept = library.Delete(to);
        if (!kept.Done) {
            throw Failure(kept.Message);
        }
        ctx.Warn(FormatCtlStr(kCtlReplacedKept, {kept.Path}));
    }
    return Done(ctx, library, library.Rename(from, to));
}

int SchemeDelete(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string name = SchemeNamed(ctx, tool, ctx.Args[1]);
    RefuseActive(ctx, tool, name);
    SchemeLibrary library = LibraryFor(ctx, tool);
    return Done(ctx, library, library.Delete(name));
}

// With a NAME the checks are made here and the bytes go to Create; without one the library's
// Import gets the path and does the whole work.
int SchemeImport(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string& path = ctx.Args[1];
    SchemeLibrary library = LibraryFor(ctx, tool);
    try {
        if (ctx.Args.size() > 2) {
            const std::string name = NewName(ctx, tool, ctx.Args[2]);
            const std::string bytes = BytesOf(ctx, path);
            // Tested before Create, so that with --replace a file of another kind cannot take the
            // place of an existing scheme.
            if (!LooksLikeScheme(bytes)) {
                throw Failure(FormatStr(kStrImportNotAScheme, path));
            }
            return Done(ctx, library, library.Create(name, bytes, ctx.Replace));
        }
        return Done(ctx, library, library.Import(path, ""));
    } catch (const IniWriteError& error) {
        WriteRefused(error);
    }
}

int SchemeExport(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string name = SchemeNamed(ctx, tool, ctx.Args[1]);
    const std::string& path = ctx.Args[2];
    // The destination is the user's own path and is written directly, not through the library, so
    // this test is what keeps an existing file from being overwritten without --replace.
    if (ctx.Files.FileExists(path) && !ctx.Replace) {
        throw Failure(FormatCtlStr(kCtlFileExists, {path}));
    }
    // The scheme is read while the arguments are evaluated, so an unreadable source throws before
    // the destination is opened for writing.
    const FileError error = ctx.Files.WriteWholeFile(path, BytesOf(ctx, ColorFolder(tool) + name));
    if (error != FileError::None) {
        throw Failure(FormatCtlStr(kCtlCannotWriteFile, {path}));
    }
    ctx.Line(path);
    return kExitOk;
}

// Either side may be a catalogue name or a path, so a scheme can be compared with a file from
// elsewhere. Equal schemes are no failure: the exit code does not tell whether differences were
// found.
int SchemeDiff(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string a = SchemeOrFile(ctx, tool, ctx.Args[1]);
    const std::string b = SchemeOrFile(ctx, tool, ctx.Args[2]);
    if (ctx.PatchOut) {
        const std::string patch = PatchFrom(a, b);
        // The patch text has its own line ends, while Line takes text without them. For
        // "a\r\nb\r\n" the pieces are "a\r" and "b\r", printed as a and b; an empty piece is
        // skipped.
        for (const std::string& line : SplitAt(patch, "\n")) {
            if (!line.empty()) {
                ctx.Line(line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
            }
        }
        return kExitOk;
    }
    for (const SchemeDifference& difference : DiffSchemes(a, b)) {
        ctx.Line(difference.Key + "\t" + difference.A + "\t" + difference.B);
    }
    return kExitOk;
}

int SchemeApply(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string name = SchemeNamed(ctx, tool, ctx.Args[1]);
    const Patch patch = ParsePatch(BytesOf(ctx, ctx.Args[2]));
    // One bad line refuses the whole patch, before the scheme is even read, so a patch is never
    // applied up to its first error.
    if (patch.BadLine != 0) {
        throw Failure(FormatCtlStr(kCtlPatchBadLine,
                                   {ctx.Args[2], std::to_string(patch.BadLine), patch.BadText}));
    }
    const std::string path = ColorFolder(tool) + name;
    const std::vector<SchemeColour> colours = ColoursOf(BytesOf(ctx, path));
    std::vector<std::pair<std::string, TColor>> writes;
    for (const PatchLine& line : patch.Lines) {
        // Only keys the scheme already has are written; others get a warning and the rest goes on.
        // Of three patch lines with one unknown key, two are written and the last line printed
        // starts with 2.
        const auto has = std::find_if(colours.begin(), colours.end(), [&](const SchemeColour& c) {
            return SameText(c.Key, line.Key);
        });
        if (has == colours.end()) {
            ctx.Warn(FormatCtlStr(kCtlPatchKeySkipped, {std::to_string(line.Line), line.Key}));
            continue;
        }
        // The scheme's own spelling of the key is used, so the write addresses the entry that was
        // found.
        writes.emplace_back(has->Key, line.Colour);
    }
    // ColorFile asks for a source of system colours. It is declared before the file object so that
    // it outlives it.
    class NoSystemColours : public SystemColourPort {
    public:
        TColor SysColor(int) override { return 0; }
    } system;
    ColorFile scheme(ctx.Files, system, path, ctx.BackupMode, ctx.CareFor(path));
    WarnUnrecorded(ctx, scheme);
    try {
        // With no matching key the file is not written, yet the command still succeeds and reports
        // a count of 0.
        if (!writes.empty()) {
            scheme.WriteColors(writes);
        }
    } catch (const IniWriteError& error) {
        WriteRefused(error);
    }
    WarnRelease(ctx, scheme);
    // The count is of entries handed to WriteColors, including those that already had the patch's
    // colour.
    ctx.Line(std::to_string(writes.size()) + "\t" + path);
    return kExitOk;
}

// Takes and returns the command by value, so it can wrap a braced entry of the table below and be
// nested with Journalled.
Command WithReplace(Command command) {
    command.TakesReplace = true;
    return command;
}

Command Journalled(Command command) {
    command.Journals = true;
    return command;
}

} // namespace

// The two numbers after the usage text are the fewest and most arguments. The handlers index
// ctx.Args without checking its size, so these limits must match them: import has 2 and 3 because
// it tests for its optional NAME itself.
std::vector<Command> LibraryCommands() {
    Command diff{
        "scheme",           "diff",    "scheme diff TOOLFOLDER A B [--patch]", 3, 3, false, false,
        kCtlHelpSchemeDiff, SchemeDiff};
    diff.TakesPatch = true;
    return {
        WithReplace({"scheme", "copy",
                     "scheme copy TOOLFOLDER FROM NEW [--replace] [--backup-mode N]", 3, 3, true,
                     false, kCtlHelpSchemeCopy, SchemeCopy}),
        Journalled(WithReplace({"scheme", "rename", "scheme rename TOOLFOLDER OLD NEW [--replace]",
                                3, 3, false, false, kCtlHelpSchemeRename, SchemeRename})),
        Journalled({"scheme", "delete", "scheme delete TOOLFOLDER NAME", 2, 2, false, false,
                    kCtlHelpSchemeDelete, SchemeDelete}),
        Journalled(
            WithReplace({"scheme", "import", "scheme import TOOLFOLDER PATH [NAME] [--replace]", 2,
                         3, false, false, kCtlHelpSchemeImport, SchemeImport})),
        WithReplace({"scheme", "export", "scheme export TOOLFOLDER NAME PATH [--replace]", 3, 3,
                     false, false, kCtlHelpSchemeExport, SchemeExport}),
        diff,
        {"scheme", "apply", "scheme apply TOOLFOLDER NAME PATCH [--backup-mode N]", 3, 3, true,
         false, kCtlHelpSchemeApply, SchemeApply},
    };
}

} // namespace ksr::ctl
