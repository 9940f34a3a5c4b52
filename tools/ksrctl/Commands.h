#pragma once
// ksrctl's commands and what they share with the command line around them:
// the context a command runs in, its entry in the command table, and the two
// ways a command ends badly.
#include "base/IniText.h"
#include "colors/SchemeEntries.h"
#include "CtlStrings.h"
#include "discovery/ToolIdentity.h"
#include "Ksrctl.h"
#include "os/FilePort.h"
#include "os/ProcessLife.h"
#include "settings/IniFile.h"
#include "settings/Recovery.h"
#include "settings/RunJournal.h"
#include "Terminal.h"

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ksr::ctl {

inline constexpr const char* kPrefix = "ksrctl: ";

struct Context {
    FilePort& Files;
    Terminal& Term;
    bool Raw;
    bool Full; // ini get: the whole value, not cut where the program cuts it
    int BackupMode;
    std::vector<std::string> Args; // after the command's two words
    // The folder of ksrctl's own executable, ending with '\' (where the
    // colour entries' description files lie, as beside KSR.exe); may be empty.
    std::string ProgramFolder;
    // font set: --face, --style and --size as given.
    std::map<std::string, std::string> FontOptions{};
    // scheme near: --delta and --max as given.
    std::map<std::string, std::string> NearOptions{};
    FontPlatform Fonts{};

    // The run's journal, where a write command records its file (none: not
    // recorded), and how many timestamped backups of a file are kept.
    RunJournal* Journal = nullptr;
    int BackupKeep = 0;
    // The journal the recover commands work on, and whether processes live.
    std::string JournalPath{};
    ProcessLifePort* Lives = nullptr;
    // recover: also settle runs that may still be running elsewhere.
    bool Force = false;
    // A name that exists is replaced (a backup kept); diff prints a patch.
    bool Replace = false;
    bool PatchOut = false;

    // What a write of the file records: in the journal, as a file of the
    // installation that holds it (a file of none is not recorded, since
    // recovery would not trust its record).
    SnapshotCare CareFor(const std::string& file) const {
        const std::string tool = InstallationHolding(Files, file);
        if (Journal == nullptr || tool.empty()) {
            return {nullptr, BackupKeep};
        }
        Journal->SetToolFolder(tool);
        return {Journal, BackupKeep};
    }
    void Line(const std::string& text) const { Term.Out(text + "\n", Raw); }
    void Warn(const std::string& text) const { Term.Err(kPrefix + text + "\n"); }
};

struct Command {
    const char* Group;
    const char* Verb;
    std::string Synopsis; // what follows "ksrctl [--raw] "
    std::size_t MinArgs;
    std::size_t MaxArgs;
    bool TakesBackupMode;
    bool TakesFull;
    CtlStringId Description; // the help's text
    int (*Handler)(const Context&);
    bool TakesFontOptions = false;
    // scheme copy, rename, import, export: --replace; scheme diff: --patch.
    bool TakesReplace = false;
    bool TakesPatch = false;
    // Changes the tool's files without taking a backup mode (scheme rename,
    // delete, import): recorded in the journal as every writing command is.
    bool Journals = false;
    bool TakesNearOptions = false;
};

// A wrong command line: the message, then the usage of `command` (or of the
// whole tool), exit 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message, const Command* command = nullptr,
                        const char* group = nullptr)
        : std::runtime_error(message), Cmd(command), Group(command ? command->Group : group) {}
    const Command* Cmd;
    const char* Group;
};

// The command could not do its work: the message alone, exit 1.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every command, in the order the usage lists them.
const std::vector<Command>& Commands();
// The commands over a trading tool's colour schemes (SchemeCommands.cpp).
std::vector<Command> SchemeCommands();
// Colour codes, and the scheme's near matches and readability
// (ColourCommands.cpp).
std::vector<Command> ColourCommands();
// The commands over a trading tool's font records (FontCommands.cpp).
std::vector<Command> FontCommands();
// A batch of writes to one INI file (BatchCommand.cpp), listed with the
// other ini commands.
Command IniBatchCommand();
// Interrupted runs of the journal (RecoverCommands.cpp) and the backups of a
// file (BackupCommands.cpp).
std::vector<Command> RecoverCommands();
std::vector<Command> BackupCommands();
// The scheme library: copy, rename, delete, import, export, diff, apply
// (LibraryCommands.cpp).
std::vector<Command> LibraryCommands();

// Shared by the command files.
// The installation named on the command line, with its edition: the folder
// that holds System\Sys.ini, or the one KSR asks for (whose Module folder
// holds it, as KSR appends it); any other folder fails.
ToolIdentity ToolAt(const Context& ctx, const std::string& named);
[[noreturn]] void WriteRefused(const IniWriteError& error);
// A scheme of the installation at `folder`: FILE as named (its file-name
// part), or the active scheme; a scheme that cannot be read fails. Its
// entries carry the descriptions of the edition's description file in
// ksrctl's folder, read once.
struct SchemeOnDisk {
    ToolIdentity Tool;
    std::string Path;
    std::string DescriptionPath; // empty: ksrctl's folder is unknown
    bool Described = false;      // the description file was read
    IniText Descriptions;
    std::vector<SchemeEntry> Entries;
};
SchemeOnDisk ReadScheme(const Context& ctx, const std::string& folder,
                        const std::optional<std::string>& file);
void RequireReadable(FilePort& files, const std::string& path);
// Tells what release did with the file's first content when there is
// something to tell (a backup that could not be placed).
void WarnRelease(const Context& ctx, IniFile& file);
// Tells when the journal was meant to record a file and could not.
void WarnUnrecorded(const Context& ctx, const IniFile& file);

} // namespace ksr::ctl
