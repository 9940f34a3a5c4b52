#pragma once
// The run journal: a plain text file beside the program (KSR.journal) that
// says, while a run works on the trading tool's files, what it has opened
// and what the tool's windows looked like at first, so that a run that ends
// without releasing them (killed, crashed, Windows shut down) can be put back
// or kept by the next one. Each run has a block of its own, headed by its
// process id and start time and by where that process lives; the block goes
// when its last record goes, and the file when its last block goes, so a
// clean exit leaves no journal.
//
//   ; Kestrune run journal
//   journal  version=2  program=C:\KSR\  sum=..
//   run      pid=1234  start=133510...  computer=PC  space=windows:..
//            tool=C:\Tool\  since=2024/05/01 10:20:30  program=KSR.exe  sum=..
//   file     path=C:\Tool\System\Appcfg.ini  id=1  copy=C:\Tool\System\KSR1A.tmp
//            copyhash=9f..  temp=C:\Tool\System\KSW0C1D2E3F.tmp  mode=2  existed=1
//            snapshot=filled  modified=1  released=0  written=9f..,a0..  sum=..
//   windows  folder=C:\Tool\  title=...  edition=...  style=1  toolbar=1  ...  sum=..
//   file     pid=1234  start=133510...  path=...  id=2  ...  sum=..
//   wrote    pid=1234  start=133510...  id=1  hash=9f..  sum=..
//
// Once a run's block is in the journal, its later records are appended
// after the blocks, each naming its run: a "file" or "windows" line with the
// run's pid and start (a file's record replaces the one with its id), and a
// "wrote" line that adds one content written to a file already marked
// modified. An append costs a short write where a rewrite costs a safe
// replacement of the whole journal; a "file", "windows" or "moved" line is
// on disk before the call returns, since it vouches for a snapshot or a
// first state the next write relies on. A "wrote" line is in the journal
// before its content is written, but not waited for on the disk (see
// AddWritten). The next rewrite folds appended lines into their block.
//
// Nothing read back is trusted blindly: every line ends with a checksum of
// itself, so a line cut short, merged with the next or changed is known as
// such (and kept as it is by a rewrite, for recovery to look at); the
// journal says its version and the program folder it was written in, and
// each run where its process lives and the tool folder its files lie in.
// One record per line, fields separated by tabs (a tab can be part of no
// path), code page 932 text with CRLF as every file of the program.
#include "base/ContentHash.h"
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
    // The snapshot's bytes as they were made, for a filled snapshot: a copy
    // that no longer matches is never put back or kept as a backup.
    std::optional<ContentHash> SnapshotHash;
    // Where a safe write of the file puts its new bytes first, named before
    // any is made, so that one cut short leaves nothing that stays.
    std::string Temp;
};

// A file the run renamed, or set aside as a backup (a deleted scheme): put
// back, it gets its name again.
struct MoveRecord {
    int Id = 0; // unique within its run, shared with the file records
    std::string From;
    std::string To;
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
    RunPlace Place;
    // The installation the run worked on (ending with a delimiter): every
    // file of the run lies in it.
    std::string ToolFolder;
    std::string Since;   // local time when the block was made, for people
    std::string Program; // which program ran
    std::vector<FileRecord> Files;
    std::vector<MoveRecord> Moves;
    std::optional<WindowRecord> Windows;

    bool Empty() const { return Files.empty() && Moves.empty() && !Windows; }
};

inline constexpr const char* kJournalName = "KSR.journal";
inline constexpr int kJournalVersion = 2;
// The journal in a folder (with or without its final delimiter).
std::string JournalPathIn(const std::string& folder);

// What a line that could not be read whole still says of a file: its path
// and, when they follow it, its snapshot and the snapshot's hash.
struct SalvagedFile {
    std::string Path;
    std::string Snapshot;
    std::optional<ContentHash> SnapshotHash;
};

// A journal as read.
struct JournalText {
    int Version = 0; // 0: the journal says none
    // The folder of the program that wrote it, ending with a delimiter.
    std::string ProgramFolder;
    std::vector<RunRecord> Runs;
    // Lines that could not be read (a wrong checksum, cut short, unknown),
    // as they are, without their line ends; a rewrite keeps them.
    std::vector<std::string> Damaged;
    // What the damaged lines still say of files.
    std::vector<SalvagedFile> Salvaged;

    // Written by this version of the program in `folder` (the journal's own).
    bool OursIn(const std::string& folder) const;
};

// A journal line: its tab-separated fields and the checksum that ends it.
std::string SignedJournalLine(std::string_view fields);

// The text of a journal and back. A record before any run line belongs to
// none.
JournalText ParseJournal(std::string_view bytes);
// nullopt when a field holds a tab or a line end, which the format cannot
// carry.
std::optional<std::string> FormatJournal(const JournalText& journal);

// The journal; an empty one (of this version, in the journal's folder) for
// a missing file, nullopt for one that is there but cannot be read. Callers
// hold the journal's update lock around a read and the write that follows.
std::optional<JournalText> ReadJournal(FilePort& files, const std::string& path);
// The record learns one more content written: kept with the one before it,
// since the file holds one of the two unless someone else wrote it since.
void NoteWritten(FileRecord& record, ContentHash written);
// Writes the journal in one step, or deletes the file when it holds neither
// a block nor a damaged line.
bool WriteJournal(FilePort& files, const std::string& path, const JournalText& journal);
// The folder the journal lies in, ending with a delimiter.
std::string JournalFolderOf(const std::string& path);
// True when the path names something inside the folder (which ends with a
// delimiter), compared as the file system compares names, with no element
// that climbs out of it (".."), names a stream or a drive (':').
bool LiesIn(const std::string& path, const std::string& folder);

// This run's own block. Each change reads the journal and writes it back
// with this run's block as it now is, holding the journal's update lock, so
// that several programs working at once (KSR.exe, ksrctl) never lose each
// other's records. A change that cannot be written returns false (or 0) and
// leaves the block as it was: the caller decides what to tell. A journal of
// another version or another program folder is never written over.
class RunJournal {
public:
    RunJournal(FilePort& files, std::string path, RunOwner self, RunPlace place,
               std::string program);
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;

    const std::string& Path() const { return path_; }
    const RunRecord& Own() const { return own_; }
    const FileRecord* File(int id) const;

    // The installation the run works on from now (ending with a delimiter);
    // set while the block holds no file. A file outside it is not recorded.
    void SetToolFolder(const std::string& folder);
    // The record's id, or 0 when it could not be written (or lies outside
    // the tool folder).
    int AddFile(FileRecord record);
    // The record of that id replaced (a record not in the journal is not added).
    bool UpdateFile(const FileRecord& record);
    bool RemoveFile(int id);
    // One more content written to the file of that id, which must already be
    // recorded as modified: appended, not rewritten, and not flushed.
    bool AddWritten(int id, ContentHash written);
    // A file about to be renamed within the tool folder (both names inside
    // it): recorded before the rename. The id, or 0.
    int AddMove(const std::string& from, const std::string& to);
    bool RemoveMove(int id);
    bool SetWindows(const WindowRecord& windows);
    bool RemoveWindows();

    // From Hold until WriteHeld, the records of files opened and of the
    // windows are only kept here, and WriteHeld writes them in one step: a
    // load writes the journal once. Every other change writes what is held
    // with it, so whatever a write of a file depends on is in the journal
    // before that write. False when the held records could not be written;
    // they stay held, and the next change tries them again.
    void Hold();
    bool WriteHeld();
    // Records kept here that the journal does not hold yet.
    bool HasUnwritten() const { return unwritten_; }

private:
    // One line of this run's at the journal's end, on disk when `flush`;
    // false when the block is not in the journal yet or the append failed
    // (the caller rewrites).
    bool Append(const char* kind, const std::vector<std::string>& fields, bool flush = true);
    bool Store(const RunRecord& wanted);
    FileRecord* OwnFile(int id);

    FilePort& files_;
    std::string path_;
    RunRecord own_;
    std::string toolFolder_;
    int nextId_ = 1;
    bool holding_ = false;
    bool unwritten_ = false;
};

} // namespace ksr
