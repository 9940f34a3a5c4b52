#pragma once
// The scheme library: schemes made (save as, import), renamed, deleted and
// exported in the tool's Color folder, and the differences between two
// schemes as text and as patches. Every file made, renamed or deleted is in
// the run's journal and goes back with the rest: put back removes what was
// made, names back what was renamed and brings back what was deleted.
#include "base/Colour.h"
#include "discovery/ToolIdentity.h"
#include "os/FilePort.h"
#include "settings/IniFile.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ksr {

// The scheme files of the installation's Color folder, in the file system's
// order (names only): what the colour group lists and ksrctl shows.
std::vector<std::string> SchemeCatalogue(FilePort& files, const ToolIdentity& tool);
// The same names as the file system holds them, so that one code page 932
// cannot hold can be listed and refused with the reason.
std::vector<std::u16string> SchemeCatalogueNames(FilePort& files, const ToolIdentity& tool);

// Why a name typed for a new scheme cannot be used.
enum class NameProblem {
    None,
    Empty,
    Separator,        // '\' or '/'
    BadCharacter,     // : * ? " < > | or a control character (a '?' also stands for
                      // a character that Shift-JIS cannot hold)
    Device,           // CON, PRN, AUX, NUL, COM1..9, LPT1..9, with or without extension
    EndsInBlankOrDot, // the file system would drop it
    TooLong,          // more than the folder allows
    Exists,           // a scheme of that name exists, compared without regard to case
};

struct NameCheck {
    NameProblem Problem = NameProblem::None;
    // The scheme's file name (".CLR" added when missing).
    std::string FileName;
    // For Exists: the existing scheme's name as the catalogue spells it.
    std::string Existing;
};

// The name as the user gave it (code page 932).
NameCheck CheckSchemeName(FilePort& files, const ToolIdentity& tool, const std::string& name);
// The reason for the user (code page 932); "" for None.
std::string NameProblemText(NameProblem problem);

// A scheme's colour entries: every key of "COLORS" whose name starts with
// COLOR (any case), in file order, its text as written and its colour when
// the text reads as one.
struct SchemeColour {
    std::string Key;
    std::string Text;
    std::optional<TColor> Colour;
};
std::vector<SchemeColour> ColoursOf(std::string_view bytes);
// A scheme the program can use: a [COLORS] section with at least one entry
// that reads as a colour.
bool LooksLikeScheme(std::string_view bytes);

// One colour key whose colour differs between scheme A and scheme B: the
// colour as "R,G,B" (the text as written for an entry that is no colour),
// "-" for a key that one side lacks.
struct SchemeDifference {
    std::string Key;
    std::string A;
    std::string B;
};
// In the order of B, then the keys only A has, in A's order.
std::vector<SchemeDifference> DiffSchemes(std::string_view a, std::string_view b);

// A patch: "KEY=R,G,B" lines; blank lines and ';' comments allowed, UTF-8
// (with or without a byte-order mark) or Shift-JIS, CRLF or LF.
struct PatchLine {
    int Line = 0;
    std::string Key;
    TColor Colour = 0;
};
struct Patch {
    std::vector<PatchLine> Lines;
    // The first line that is not a colour entry, by number (0: none), and its text.
    int BadLine = 0;
    std::string BadText;
};
Patch ParsePatch(std::string_view bytes);
// The patch that turns A into B (UTF-8 text with CRLF): a line for every
// key whose colour B gives differently; a comment for what a patch cannot
// carry (a key B lacks, an entry of B that is no colour).
std::string PatchFrom(std::string_view a, std::string_view b);

// What a library operation did, or why it was refused.
struct LibraryOutcome {
    bool Done = false;
    std::string Path;    // the file made, the new name, the backup of a deleted scheme
    std::string Message; // why it was refused (code page 932)
};

class SchemeLibrary {
public:
    // `care`: the run's journal, the timestamped backups kept; `backupMode`
    // for a file an operation replaces.
    SchemeLibrary(FilePort& files, const ToolIdentity& tool, const SnapshotCare& care,
                  int backupMode);
    ~SchemeLibrary();
    SchemeLibrary(const SchemeLibrary&) = delete;
    SchemeLibrary& operator=(const SchemeLibrary&) = delete;

    // A new scheme of the Color folder with these bytes; a scheme of that
    // name (its checked file name) is replaced only with `replace`, and keeps
    // a backup. A refused write throws IniWriteError.
    LibraryOutcome Create(const std::string& fileName, const std::string& bytes, bool replace);
    // Another name for a scheme; never over an existing one.
    LibraryOutcome Rename(const std::string& from, const std::string& to);
    // The scheme becomes a timestamped backup beside it: nothing is destroyed.
    LibraryOutcome Delete(const std::string& name);
    // A file from anywhere that is a scheme, copied in under `name` (its own
    // name when empty), or the first free "name (2).CLR", "name (3).CLR"...
    LibraryOutcome Import(const std::string& path, const std::string& name);

    // Leaving with keep: the files made or replaced are released (a replaced
    // one leaves its backup); renames and deletions stay.
    void Keep();
    // Leaving with put back: every deletion and rename undone, newest first,
    // every file made removed and every file replaced put back. The files
    // that could not be, with where their content is.
    std::vector<std::string> PutBack();

private:
    LibraryOutcome Move(const std::string& from, const std::string& to);

    // One operation, in the order they were made: a file written (made or
    // replaced), or a file moved (renamed, set aside as a backup).
    struct Operation {
        std::unique_ptr<IniFile> Written;
        std::string From;
        std::string To;
        int JournalId = 0;
    };

    FilePort& files_;
    const ToolIdentity& tool_;
    SnapshotCare care_;
    int backupMode_;
    std::vector<Operation> done_;
};

} // namespace ksr
