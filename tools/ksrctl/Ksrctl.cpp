/*
 * Turns UTF-16 arguments into an exit code. Run converts them to code page 932, Dispatch parses
 * them and checks words and options against the table from Commands(), then fills a Context and
 * calls the command's Handler. Problems travel as exceptions up to Run, which prints a synopsis
 * after a UsageError and the message alone after other standard exceptions. The tests Dispatch
 * makes itself come before the journal object is built and the handler called, so a command line
 * they refuse never reaches the command.
 */
#include "Ksrctl.h"

#include "base/Codepage.h"
#include "Commands.h"
#include "CtlStrings.h"
#include "settings/ProgramConfig.h"
#include "settings/RunJournal.h"

#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <optional>

namespace ksr::ctl {
namespace {

// ---- arguments ----------------------------------------------------------

std::string CodePointText(char32_t c) {
    // Sixteen bytes are enough for any 32-bit value: "U+", at most eight hex digits and the
    // terminating zero.
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// The first character (a surrogate pair counting as one) that does not survive
// the trip through code page 932.
std::optional<char32_t> FirstUnmappable(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = 1;
        char32_t c = text[i];
        // A surrogate without its partner fails this test and is tried as a single unit, so the
        // loop still moves on and the message can name it.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            len = 2;
            // Each half carries ten bits above its base. For D83D DE00: 0x3D << 10 is 0xF400, plus
            // 0x200, plus 0x10000 gives U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        }
        const std::u16string_view one = text.substr(i, len);
        if (Cp932ToUtf16(Utf16ToCp932(one)) != one) {
            return c;
        }
        i += len;
    }
    return std::nullopt;
}

// Code page 932 text of every argument; one that cannot be held there is
// refused rather than turned into '?', which would name another key or file.
std::vector<std::string> ToCp932(const std::vector<std::u16string>& args) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string text = Utf16ToCp932(args[i]);
        // The whole argument is compared after the round trip, so a character replaced on the way
        // shows up as a difference. The search for the culprit runs only after that.
        if (Cp932ToUtf16(text) != args[i]) {
            // The fallback U+FFFD covers an argument that fails as a whole although each of its
            // characters passes alone. The argument's number in the message counts from 1.
            const std::optional<char32_t> bad = FirstUnmappable(args[i]);
            throw UsageError(
                FormatCtlStr(kCtlUnmappableArgument,
                             {std::to_string(i + 1), CodePointText(bad.value_or(0xFFFD))}));
        }
        out.push_back(std::move(text));
    }
    return out;
}

// The synopsis of one command, of one group's commands, or of them all.
std::string Usage(const Command* only, const char* group) {
    // With both parameters null every synopsis is listed; Run relies on this for a UsageError that
    // names neither command nor group. A command is matched by address, so the pointer must be one
    // taken from the Commands() table, as FindCommand returns it.
    std::string text = CtlStr(kCtlUsageHeading);
    for (const Command& c : Commands()) {
        if ((only == nullptr || only == &c) &&
            (group == nullptr || std::string_view(group) == c.Group)) {
            text += std::string("  ksrctl [--raw] ") + c.Synopsis + "\n";
        }
    }
    // What to ask help of is as narrow as the caller knows: "font set " for a command, "font " and
    // the placeholder for a group, the placeholder alone otherwise.
    const std::string what = only    ? std::string(only->Group) + " " + only->Verb + " "
                             : group ? std::string(group) + " " + CtlStr(kCtlUsageAnyCommand)
                                     : CtlStr(kCtlUsageAnyCommand);
    return text + FormatCtlStr(kCtlUsageSeeHelp, {what});
}

// "ini set、ini batch、..." from the table, so that a new writing command
// is named wherever the option is explained.
std::string WritingCommands() {
    std::string names;
    for (const Command& c : Commands()) {
        // TakesBackupMode is what marks a command as writing here; Dispatch tests the same flag
        // before it accepts --backup-mode.
        if (c.TakesBackupMode) {
            names += (names.empty() ? "" : CtlStr(kCtlListSeparator)) + std::string(c.Group) + " " +
                     c.Verb;
        }
    }
    return names;
}

std::string ToolHelp(const Terminal& terminal) {
    return Usage(nullptr, nullptr) + "\n" +
           FormatCtlStr(kCtlToolHelp, {WritingCommands(), terminal.EncodingHelp()});
}

std::string CommandHelp(const Command& c) {
    return FormatCtlStr(kCtlCommandUsage, {c.Synopsis}) + CtlStr(c.Description);
}

// What Parse found, not yet checked against any command. The optional members keep an option not
// given apart from an empty value: "--backup-mode=" arrives as an empty string, which Dispatch
// refuses as a mode.
struct CommandLine {
    bool Raw = false;
    bool Help = false;
    bool Full = false;
    bool Force = false;
    bool Replace = false;
    bool PatchOut = false;
    std::optional<std::string> BackupMode;
    std::optional<std::string> JournalFolder;
    // Keyed by the option's name with its dashes, as FontSet looks it up; a repeated option keeps
    // its last value.
    std::map<std::string, std::string> FontOptions;
    std::map<std::string, std::string> NearOptions;
    // The group, the verb and then the command's own arguments, in the order given, with options
    // and their values taken out.
    std::vector<std::string> Words;
};

// The options of font set, each with a value.
bool IsFontOption(std::string_view name) {
    return name == "--face" || name == "--style" || name == "--size";
}

// The options of scheme near, each with a value.
bool IsNearOption(std::string_view name) {
    return name == "--delta" || name == "--max";
}

// Options may stand anywhere; after "--" nothing is an option. Only "--name"
// and "-h" are options, so a value such as "-1" needs no "--".
CommandLine Parse(const std::vector<std::string>& args) {
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool isOption = !optionsEnded && ((arg.size() > 2 && arg.compare(0, 2, "--") == 0) ||
                                                arg == "--" || arg == "-h");
        if (!isOption) {
            line.Words.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--raw") {
            line.Raw = true;
        } else if (arg == "--full") {
            line.Full = true;
        } else if (arg == "--force") {
            line.Force = true;
        } else if (arg == "--replace") {
            line.Replace = true;
        } else if (arg == "--patch") {
            line.PatchOut = true;
        } else if (arg == "--help" || arg == "-h") {
            line.Help = true;
        } else if (arg == "--backup-mode") {
            if (i + 1 == args.size()) {
                throw UsageError(FormatCtlStr(kCtlNoValue, {arg}));
            }
            // The next argument is taken as the value whatever it looks like, and stepping i past
            // it keeps it from being read again as an option or a word.
            line.BackupMode = args[++i];
        } else if (arg.compare(0, 14, "--backup-mode=") == 0) {
            // 14 is the length of "--backup-mode=", as 10 below is that of "--journal=". Both
            // numbers must change with the names.
            line.BackupMode = arg.substr(14);
        } else if (arg == "--journal") {
            if (i + 1 == args.size()) {
                throw UsageError(FormatCtlStr(kCtlNoValue, {arg}));
            }
            line.JournalFolder = args[++i];
        } else if (arg.compare(0, 10, "--journal=") == 0) {
            line.JournalFolder = arg.substr(10);
        } else if (const std::string name = arg.substr(0, arg.find('='));
                   IsFontOption(name) || IsNearOption(name)) {
            // "--size=12" stores "12" under "--size"; "--size 12" stores the next argument there.
            // "--size=" counts as given, with an empty value that is left for the command to
            // judge.
            const std::size_t equals = arg.find('=');
            if (equals == std::string::npos && i + 1 == args.size()) {
                throw UsageError(FormatCtlStr(kCtlNoValue, {arg}));
            }
            (IsFontOption(name) ? line.FontOptions : line.NearOptions)[name] =
                equals == std::string::npos ? args[++i] : arg.substr(equals + 1);
        } else {
            throw UsageError(FormatCtlStr(kCtlUnknownOption, {arg}));
        }
    }
    return line;
}

// The group's name as the command table spells it.
const char* FindGroup(const std::string& word) {
    for (const Command& c : Commands()) {
        if (word == c.Group) {
            // The table's own pointer is returned rather than one into the parsed words, because a
            // UsageError carries it out to Run after those words are gone.
            return c.Group;
        }
    }
    return nullptr;
}

const Command* FindCommand(const char* group, const std::string& verb) {
    for (const Command& c : Commands()) {
        if (std::string_view(group) == c.Group && verb == c.Verb) {
            // The address is used after this loop and again in Usage, so the table must be one
            // lasting object and not a copy made for each call.
            return &c;
        }
    }
    return nullptr;
}

int Dispatch(const std::vector<std::string>& args, FilePort& files, Terminal& terminal,
             const std::string& programFolder, const FontPlatform& fonts, ProcessLifePort* lives) {
    const CommandLine line = Parse(args);
    // Both lookups may end in null without an error yet, because the help below needs only as much
    // as was recognised. The tests after it refuse what is missing, and their errors name the
    // group or command once it is known.
    const char* group = line.Words.empty() ? nullptr : FindGroup(line.Words[0]);
    const Command* command =
        group != nullptr && line.Words.size() > 1 ? FindCommand(group, line.Words[1]) : nullptr;
    if (line.Help) {
        // Help for the most precise thing named, whatever else is wrong.
        terminal.Out(command ? CommandHelp(*command)
                     : group ? Usage(nullptr, group)
                             : ToolHelp(terminal),
                     false);
        return kExitOk;
    }
    if (line.Words.empty()) {
        throw UsageError(CtlStr(kCtlNoCommand));
    }
    if (group == nullptr) {
        throw UsageError(FormatCtlStr(kCtlUnknownCommand, {line.Words[0]}));
    }
    if (line.Words.size() == 1) {
        throw UsageError(FormatCtlStr(kCtlNoVerb, {group}), nullptr, group);
    }
    if (command == nullptr) {
        throw UsageError(
            FormatCtlStr(kCtlUnknownCommand, {std::string(group) + " " + line.Words[1]}), nullptr,
            group);
    }
    // At least two words are certain here, so the subtraction cannot wrap. "font show X" gives 3 -
    // 2 = 1, which fits that command's limits of 1 and 1.
    const std::size_t count = line.Words.size() - 2;
    if (count < command->MinArgs) {
        throw UsageError(CtlStr(kCtlTooFewArguments), command);
    }
    if (count > command->MaxArgs) {
        throw UsageError(CtlStr(kCtlTooManyArguments), command);
    }
    if (!line.FontOptions.empty() && !command->TakesFontOptions) {
        throw UsageError(FormatCtlStr(kCtlFontOptionOnly, {line.FontOptions.begin()->first}),
                         command);
    }
    if (!line.NearOptions.empty() && !command->TakesNearOptions) {
        throw UsageError(FormatCtlStr(kCtlNearOptionOnly, {line.NearOptions.begin()->first}),
                         command);
    }
    if (line.Full && !command->TakesFull) {
        throw UsageError(CtlStr(kCtlFullOnly), command);
    }
    // Only the recover commands other than list accept --force.
    const bool settles =
        std::string_view(command->Group) == "recover" && std::string_view(command->Verb) != "list";
    if (line.Force && !settles) {
        throw UsageError(CtlStr(kCtlForceOnly), command);
    }
    if (line.Replace && !command->TakesReplace) {
        throw UsageError(CtlStr(kCtlReplaceOnly), command);
    }
    if (line.PatchOut && !command->TakesPatch) {
        throw UsageError(CtlStr(kCtlPatchOnly), command);
    }
    // Without the option, the program's own default for its BackupMode setting.
    int backupMode = config::kBackupMode.Default;
    if (line.BackupMode) {
        if (!command->TakesBackupMode) {
            throw UsageError(FormatCtlStr(kCtlBackupModeOnly, {WritingCommands()}), command);
        }
        // The settings file's reading would take 256 as 0 (only its low byte
        // counts) and so silently make no backup: the command line names one
        // of the three modes itself.
        const std::string& mode = *line.BackupMode;
        if (mode != "0" && mode != "1" && mode != "2") {
            throw UsageError(FormatCtlStr(kCtlBackupModeValue, {mode}), command);
        }
        backupMode = mode[0] - '0';
    }
    // The group and verb are dropped, so Args[0] is the command's first own argument. FontShow and
    // FontSet index it untested, relying on the MinArgs test above.
    Context ctx{files,        terminal,
                line.Raw,     line.Full,
                backupMode,   std::vector<std::string>(line.Words.begin() + 2, line.Words.end()),
                programFolder};
    ctx.FontOptions = line.FontOptions;
    ctx.NearOptions = line.NearOptions;
    ctx.Force = line.Force;
    ctx.Replace = line.Replace;
    ctx.PatchOut = line.PatchOut;
    ctx.Fonts = fonts;
    // The run journal lies where KSR.exe keeps its own (ksrctl is installed
    // beside it), unless --journal names another folder.
    const bool recovers = std::string_view(command->Group) == "recover";
    // The recover commands may name a journal folder without being journalled themselves: the
    // folder then only sets JournalPath.
    const bool journals = command->TakesBackupMode || command->Journals;
    if (line.JournalFolder && !journals && !recovers) {
        throw UsageError(CtlStr(kCtlJournalOnly), command);
    }
    const std::string journalFolder = line.JournalFolder.value_or(programFolder);
    // Owns the journal until the handler has returned; the Context gets a bare pointer. That
    // pointer is null when there is no folder, no process port or a command that keeps no journal,
    // so handlers must allow for it.
    std::unique_ptr<RunJournal> journal;
    if (!journalFolder.empty()) {
        ctx.JournalPath = JournalPathIn(journalFolder);
        if (lives != nullptr && journals) {
            journal = std::make_unique<RunJournal>(files, ctx.JournalPath, lives->Self(),
                                                   lives->Here(), "ksrctl");
        }
    }
    ctx.Journal = journal.get();
    ctx.Lives = lives;
    ctx.BackupKeep = config::kBackupKeep.Default;
    // The file name is appended directly, so programFolder must end in a separator. An empty
    // folder keeps the default, since the bare name would be looked up as a relative path.
    if (!programFolder.empty()) {
        // KSR.exe's own setting, when ksrctl lies beside it.
        ctx.BackupKeep =
            config::Read(ProfileFile(files, programFolder + "KSR.INI"), config::kBackupKeep);
    }
    try {
        return command->Handler(ctx);
    } catch (const UsageError& error) {
        // A handler's UsageError, such as FontSet's for a bad size, carries only a message; it is
        // thrown anew with the command so that Run prints that command's synopsis. Other
        // exceptions pass through unchanged.
        throw UsageError(error.what(), command);
    }
}

} // namespace

int Run(const std::vector<std::u16string>& args, FilePort& files, Terminal& terminal,
        const std::string& programFolder, const FontPlatform& fonts, ProcessLifePort* lives) {
    int code = kExitOk;
    try {
        // The conversion stands inside the try, so an argument that code page 932 cannot hold is
        // reported like any other usage error.
        code = Dispatch(ToCp932(args), files, terminal, programFolder, fonts, lives);
    } catch (const UsageError& error) {
        terminal.Err(kPrefix + std::string(error.what()) + "\n" + Usage(error.Cmd, error.Group));
        return kExitUsage;
    } catch (const Failure& error) {
        terminal.Err(kPrefix + std::string(error.what()) + "\n");
        code = kExitFailure;
    } catch (const std::exception& error) {
        terminal.Err(kPrefix + std::string(error.what()) + "\n");
        code = kExitFailure;
    }
    // Lost output turns even a successful command into a failure, so that a script does not take
    // cut-off text for the whole. After a failed command both messages appear; a usage error has
    // already returned.
    if (terminal.Output() == Terminal::OutState::Failed) {
        terminal.Err(kPrefix + CtlStr(kCtlOutputFailed) + "\n");
        return kExitFailure;
    }
    return code;
}

} // namespace ksr::ctl
