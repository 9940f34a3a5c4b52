// The commands over a trading tool's colour schemes, through the same code
// as the colour group of KSR.exe: the catalogue, the entries with their
// descriptions, and choosing the active scheme.
#include "base/Sjis.h"
#include "colors/ColorFile.h"
#include "colors/SchemeEntries.h"
#include "colors/SchemeLibrary.h"
#include "colors/SchemeNames.h"
#include "Commands.h"
#include "CtlStrings.h"
#include "discovery/Identification.h"
#include "Ksrctl.h"
#include "live/ToolLayout.h"
#include "settings/IniFile.h"

#include <algorithm>
#include <optional>

namespace ksr::ctl {

// Resolves the folder argument for the scheme and library commands, trying it as given and then
// the installation folder below it. A Failure is thrown when neither is a tool's folder, so
// callers can use the identity without further checks.
ToolIdentity ToolAt(const Context& ctx, const std::string& named) {
    std::string folder = named;
    // File names are appended directly to the folder, so "C:\Tool" has to become "C:\Tool\" before
    // the first test.
    if (!EndsWithPathDelimiter(folder)) {
        folder += '\\';
    }
    // The folder KSR asks for is the product folder, whose Module folder is
    // the installation (Zavaz-Ozi's is its own); scripts may name either.
    if (!IsToolFolder(ctx.Files, folder)) {
        folder = InstallationFolderOf(folder);
    }
    if (!IsToolFolder(ctx.Files, folder)) {
        // Names the folder as the user typed it, not the one derived from it.
        throw Failure(FormatCtlStr(kCtlNotToolFolder, {named}));
    }
    ToolIdentity tool;
    SetToolPath(tool, folder);
    return tool;
}

namespace {

std::string ActiveScheme(const Context& ctx, const ToolIdentity& tool) {
    return ExtractFileName(
        ActiveSchemeFile(tool, ProfileFile(ctx.Files, tool.ToolFolder + kAppcfgIni)));
}

int SchemeList(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string active = ActiveScheme(ctx, tool);
    for (const std::string& name : SchemeCatalogue(ctx.Files, tool)) {
        // Both marks are two characters wide, so the names line up and a script can cut a fixed
        // prefix. If the active scheme is not in the catalogue, no line is marked.
        ctx.Line((SameText(name, active) ? "* " : "  ") + name);
    }
    return kExitOk;
}

// The tool only ever shows plain red, green and blue from the files.
class NoSystemColours : public SystemColourPort {
public:
    TColor SysColor(int) override { return 0; }
};

int SchemeShow(const Context& ctx) {
    // Without a second argument ReadScheme gets no name and takes the active scheme.
    const std::optional<std::string> file =
        ctx.Args.size() > 1 ? std::optional<std::string>(ctx.Args[1]) : std::nullopt;
    const SchemeOnDisk scheme = ReadScheme(ctx, ctx.Args[0], file);
    NoSystemColours system;
    for (const SchemeEntry& entry : scheme.Entries) {
        // Each line has four columns: key, description, colour and whether it can be edited. An
        // entry that cannot be edited shows its raw value in the third, so the number of columns
        // stays the same.
        ctx.Line(entry.Key + "\t" + entry.Description + "\t" +
                 (entry.Editable()
                      ? FormatColourText(entry.Colour, system) + "\t" + CtlStr(kCtlEditable)
                      : entry.Value + "\t" + CtlStr(kCtlNotEditable)));
    }
    return kExitOk;
}

int SchemeUse(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string name = ExtractFileName(ctx.Args[1]);
    const std::vector<std::string> names = SchemeCatalogue(ctx.Files, tool);
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&](const std::string& n) { return SameText(n, name); });
    // Being in the catalogue is not enough: the file is checked too, so that Appcfg.ini is not
    // made to name a scheme that is missing from the colour folder.
    if (found == names.end() || !ctx.Files.FileExists(tool.ToolFolder + kColorFolder + *found)) {
        throw Failure(FormatCtlStr(kCtlNoScheme, {tool.ToolFolder + kColorFolder + name}));
    }
    IniFile appcfg(ctx.Files, tool.ToolFolder + kAppcfgIni, ctx.BackupMode,
                   ctx.CareFor(tool.ToolFolder + kAppcfgIni));
    WarnUnrecorded(ctx, appcfg);
    try {
        // Written from the catalogue's spelling, not from what was typed, and in the form
        // ColorValueOf gives for this tool.
        appcfg.WriteString(kGlobalSection, kColorKey, ColorValueOf(tool, *found));
    } catch (const IniWriteError& error) {
        WriteRefused(error);
    }
    // Reached only after the write went through, as SchemeApply does it too.
    WarnRelease(ctx, appcfg);
    return kExitOk;
}

} // namespace

// Gathers what a command needs to show a scheme. The steps build on each other: the tool gives the
// folder, the folder the path, and the descriptions must be there before the entries are loaded
// with them.
SchemeOnDisk ReadScheme(const Context& ctx, const std::string& folder,
                        const std::optional<std::string>& file) {
    SchemeOnDisk scheme;
    scheme.Tool = ToolAt(ctx, folder);
    // Any folder in the given name is dropped, so the scheme always comes from the tool's own
    // colour folder.
    scheme.Path = scheme.Tool.ToolFolder + kColorFolder +
                  ExtractFileName(file ? *file : ActiveScheme(ctx, scheme.Tool));
    RequireReadable(ctx.Files, scheme.Path);
    // With no program folder known, the description fields keep their initial values and the
    // entries are loaded without descriptions.
    if (!ctx.ProgramFolder.empty()) {
        // Read in whatever encoding it was saved in, as the colour group reads it.
        scheme.DescriptionPath = DescriptionFileOf(ctx.ProgramFolder, scheme.Tool.ToolModule);
        // Recorded separately, since empty descriptions alone would not tell a missing file from
        // one with nothing in it.
        scheme.Described = ctx.Files.FileExists(scheme.DescriptionPath);
        scheme.Descriptions =
            ReadDescriptions(ctx.Files, ctx.ProgramFolder, scheme.Tool.ToolModule);
    }
    scheme.Entries = LoadSchemeEntries(
        ProfileFile(ctx.Files, scheme.Path).ReadSectionValues(kColorsSection), scheme.Descriptions);
    return scheme;
}

// Show allows one or two arguments, which is why SchemeShow tests the size before it reads the
// second.
std::vector<Command> SchemeCommands() {
    return {
        {"scheme", "list", "scheme list TOOLFOLDER", 1, 1, false, false, kCtlHelpSchemeList,
         SchemeList},
        {"scheme", "show", "scheme show TOOLFOLDER [FILE]", 1, 2, false, false, kCtlHelpSchemeShow,
         SchemeShow},
        {"scheme", "use", "scheme use TOOLFOLDER FILE [--backup-mode N]", 2, 2, true, false,
         kCtlHelpSchemeUse, SchemeUse},
    };
}

} // namespace ksr::ctl
