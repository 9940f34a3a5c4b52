#pragma once
// The run journal: a plain text file beside the program (KSR.journal) that
// says, while a run works on the trading tool's files, what it has opened
// and what the tool's windows looked like at first, so that a run that ends
// without releasing them (killed, crashed, Windows shut down) can be put back
// or kept by the next one. Each run has a block of its own, headed by its
// process id and start time; the block goes when its last record goes, and
// the file when its last block goes, so a clean exit leaves no journal.
//
//   ; Kestrune run journal
//   run      pid=1234  start=133510...  since=2024/05/01 10:20:30  program=KSR.exe
//   file     id=1  mode=2  existed=1  snapshot=filled  modified=1  released=0  written=9f..,a0..
//            path=C:\Tool\System\Appcfg.ini  copy=C:\Tool\System\KSR1A.tmp
//   windows  folder=C:\Tool\  title=...  edition=...  style=1  toolbar=1  tabbar=0  tickerbar=1
//   file     pid=1234  start=133510...  id=2  mode=2  ...  path=...  copy=...
//   wrote    pid=1234  start=133510...  id=1  hash=9f..
//
// Once a run's block is in the journal, its later records are appended
// after the blocks, each naming its run: a "file" or "windows" line with the
// run's pid and start (a file's record replaces the one with its id), and a
// "wrote" line that adds one content written to a file already marked
// modified. An append costs a short write where a rewrite costs a safe
// replacement of the whole journal. An appended line counts only with its
// line end (an append cut short is no record), and the next rewrite folds it
// into its block.
// One record per line, fields separated by tabs (a tab can be part of no
// path), code page 932 text with CRLF as every file of the program.
#include "os/FilePort.h"
#include "os/ProcessLife.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ksr {

// A value that was never determined (no key, not a number, not running).
inline constexpr int kNotDetermined = -1;

// The window style (0 SDI, 1 MDI) and the bars (0 hidden, other shown) as
// first found, kept exactly as read.
struct FirstStates {
    int Style = kNotDetermined;
    int ToolBar = kNotDetermined;
    int TabBar = kNotDetermined;
    int TickerBar = kNotDetermined;
};

// What a file held, for telling the run's own writes from anyone else's:
// a 64-bit FNV-1a of its bytes.
using ContentHash = std::uint64_t;
ContentHash HashOf(std::string_view bytes);

// One opened file and its snapshot.
struct FileRecord {
    int Id = 0; // unique within its run
    int BackupMode = 2;
    bool Existed = true; // the file was there at opening
    bool Filled = false; // the snapshot holds the file's first content
    bool Modified = false;
    // The run has decided and is releasing the file: what is left of it is
    // settled as that release would have settled it, without asking.
    bool Released = false;
    // The last contents the run wrote, oldest first (at most two: the file
    // holds one of them unless someone else wrote it since).
    std::vector<ContentHash> Written;
    std::string Path;
    std::string Snapshot;
};

// The first window states of the trading tool the run worked on.
struct WindowRecord {
    std::string ToolFolder;
    std::string ToolTitle;
    std::string ToolModule;
    FirstStates States;
};

// One run's block.
struct RunRecord {
    RunOwner Owner;
    std::string Since;   // local time when the block was made, for people
    std::string Program; // which program ran
    std::vector<FileRecord> Files;
    std::optional<WindowRecord> Windows;

    bool Empty() const { return Files.empty() && !Windows; }
};

inline constexpr const char* kJournalName = "KSR.journal";
// The journal in a folder (with or without its final delimiter).
std::string JournalPathIn(const std::string& folder);

// The text of a journal and back. Lines that cannot be read are skipped; a
// record before any run line belongs to none.
std::vector<RunRecord> ParseJournal(std::string_view bytes);
// nullopt when a field holds a tab or a line end, which the format cannot
// carry.
std::optional<std::string> FormatJournal(const std::vector<RunRecord>& runs);

// The journal's blocks; an empty list for a missing file, nullopt for one
// that is there but cannot be read. Callers hold the journal's update lock
// around a read and the write that follows it.
std::optional<std::vector<RunRecord>> ReadJournal(FilePort& files, const std::string& path);
// The record learns one more content written: kept with the one before it,
// since the file holds one of the two unless someone else wrote it since.
void NoteWritten(FileRecord& record, ContentHash written);
// Writes the blocks in one step, or deletes the file when there are none.
bool WriteJournal(FilePort& files, const std::string& path, const std::vector<RunRecord>& runs);

// This run's own block. Each change reads the journal and writes it back
// with this run's block as it now is, holding the journal's update lock, so
// that several programs working at once (KSR.exe, ksrctl) never lose each
// other's records. A change that cannot be written returns false (or 0) and
// leaves the block as it was: the caller decides what to tell.
class RunJournal {
public:
    RunJournal(FilePort& files, std::string path, RunOwner self, std::string program);
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;

    const std::string& Path() const { return path_; }
    const RunRecord& Own() const { return own_; }
    const FileRecord* File(int id) const;

    // The record's id, or 0 when it could not be written.
    int AddFile(FileRecord record);
    // The record of that id replaced (a record not in the journal is not added).
    bool UpdateFile(const FileRecord& record);
    bool RemoveFile(int id);
    // One more content written to the file of that id, which must already be
    // recorded as modified: appended, not rewritten.
    bool AddWritten(int id, ContentHash written);
    bool SetWindows(const WindowRecord& windows);
    bool RemoveWindows();

private:
    // One line of this run's at the journal's end; false when the block is
    // not in the journal yet or the append failed (the caller rewrites).
    bool Append(const std::vector<std::string>& line);
    bool Store(const RunRecord& wanted);
    FileRecord* OwnFile(int id);

    FilePort& files_;
    std::string path_;
    RunRecord own_;
    int nextId_ = 1;
};

} // namespace ksr
