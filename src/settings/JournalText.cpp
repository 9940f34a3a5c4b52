/*
 * Turns the run journal into text and back: tab-separated "name=value" lines, each closed by a
 * checksum, grouped in one block per run. Writing goes from a record to its field list and through
 * LineWriter, which signs each line and refuses what the format cannot carry. Reading takes the
 * bytes line by line, sets aside lines that fail the checksum, and folds the others in file order
 * into the runs, so a later record replaces an earlier one with its id. Lines appended after the
 * blocks name their run by process id and start time, and the next rewrite folds them into its
 * block.
 */
#include "settings/JournalLines.h"
#include "settings/RunJournal.h"

#include "base/Integers.h"
#include "base/Sjis.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace ksr {
namespace {

// Compared as a whole line when reading. With other wording here, the heading of a journal already
// on disk would fail the checksum test and be kept among the damaged lines.
constexpr const char* kHeading = "; Kestrune run journal: what an unfinished run has changed";
// The leading tab belongs to the marker and is not summed: the checksum covers what stands before
// that tab.
constexpr const char* kSumField = "\tsum=";
// Must equal the width SumOf prints, since Checked finds the marker by counting back from the end
// of the line.
constexpr std::size_t kSumDigits = 8;

// The checksum that ends each line: a 32-bit FNV-1a of the line before it.
std::string SumOf(std::string_view text) {
    std::uint32_t sum = 0x811c9dc5u;
    for (const char c : text) {
        // Without the cast a byte of 0x80 or more could be sign-extended where char is signed:
        // 0x83 would enter as 0xFFFFFF83, and the sum would depend on the compiler.
        sum ^= static_cast<unsigned char>(c);
        sum *= 0x01000193u;
    }
    char hex[12];
    // Padded to eight lower-case digits. Checked compares the text, not the number, so the same
    // sum in capitals does not match.
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(sum));
    return hex;
}

// The line without its checksum, or nullopt when it carries none that
// matches.
std::optional<std::string_view> Checked(std::string_view line) {
    const std::size_t field = std::string_view(kSumField).size();
    // The marker is 5 characters and the sum 8, so anything under 13 is refused here; the
    // subtraction below would otherwise wrap around. The marker is looked for only at the very
    // end, so a field that itself reads "sum=" does no harm.
    if (line.size() < field + kSumDigits) {
        return std::nullopt;
    }
    const std::size_t at = line.size() - field - kSumDigits;
    if (line.substr(at, field) != kSumField) {
        return std::nullopt;
    }
    const std::string_view text = line.substr(0, at);
    if (line.substr(at + field) != SumOf(text)) {
        return std::nullopt;
    }
    return text;
}

// Always 16 digits, with leading zeros. ParseBlink and ApplyWrote rely on that width to recognise
// a hash that lost its end.
std::string Hex(ContentHash hash) {
    char text[20];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

// One to 16 hex digits in either case. The characters are checked first because strtoull alone
// would take leading blanks, a sign or "0x" and stop quietly at the first bad character. The "-"
// written for an absent hash gives nullopt here, which is how absence is read back.
std::optional<ContentHash> ReadHex(const std::string& text) {
    if (text.empty() || text.size() > 16 ||
        text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return std::nullopt;
    }
    return std::strtoull(text.c_str(), nullptr, 16);
}

// Decimal digits only, for the reason given at ReadHex; 20 digits is the length of the largest
// 64-bit value.
std::optional<std::uint64_t> ReadUnsigned(const std::string& text) {
    if (text.empty() || text.size() > 20 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::strtoull(text.c_str(), nullptr, 10);
}

std::string Stamp(const LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.Year, t.Month, t.Day,
                  t.Hour, t.Minute, t.Second);
    return text;
}

// A line's fields after its kind, by name.
using Fields = std::map<std::string, std::string>;

// Starts at 1 because part 0 is the kind. The split is at the first '=', so "path=C:\a=b.ini"
// gives the name "path" and the value "C:\a=b.ini". A part without '=' is dropped, and emplace
// keeps the first of two fields with one name, which the search through damaged lines at the end
// of ParseJournal depends on.
Fields FieldsOf(const std::vector<std::string>& parts) {
    Fields fields;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::size_t equals = parts[i].find('=');
        if (equals != std::string::npos) {
            fields.emplace(parts[i].substr(0, equals), parts[i].substr(equals + 1));
        }
    }
    return fields;
}

// Empty parts are kept, and even an empty line yields one part, so a caller may read parts[0]
// without a check.
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', begin);
        // For the last part tab is npos; the length is then far too large and substr cuts it at
        // the end of the line.
        parts.emplace_back(line.substr(begin, tab - begin));
        if (tab == std::string_view::npos) {
            return parts;
        }
        begin = tab + 1;
    }
}

// A missing field and one that is not an integer both give nullopt, so the caller picks the
// default for both at once.
std::optional<int> IntegerField(const Fields& fields, const char* name) {
    const auto it = fields.find(name);
    if (it == fields.end()) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> value = StrToIntStrict(it->second);
    if (!value) {
        return std::nullopt;
    }
    return *value;
}

bool Flag(const Fields& fields, const char* name, bool otherwise) {
    const std::optional<int> value = IntegerField(fields, name);
    return value ? *value != 0 : otherwise;
}

// Missing and empty look alike here. Where the difference counts, as for a blink's value, the
// caller searches the map itself.
std::string Field(const Fields& fields, const char* name) {
    const auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
}

// Only the process id and start time are required. BlockOf and ApplyWrote also call this on
// appended lines, just to learn the owner, and those lines carry no computer, space or tool
// folder.
std::optional<RunRecord> ParseRun(const Fields& fields) {
    const auto pid = fields.find("pid");
    const auto start = fields.find("start");
    if (pid == fields.end() || start == fields.end()) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> id = ReadUnsigned(pid->second);
    const std::optional<std::uint64_t> when = ReadUnsigned(start->second);
    // The id is narrowed to 32 bits below; without this limit 4294967297 would turn into process
    // 1.
    if (!id || !when || *id > 0xFFFFFFFFu) {
        return std::nullopt;
    }
    RunRecord run;
    run.Owner = {static_cast<std::uint32_t>(*id), *when};
    run.Place = {Field(fields, "computer"), Field(fields, "space")};
    run.ToolFolder = Field(fields, "tool");
    run.Since = Field(fields, "since");
    run.Program = Field(fields, "program");
    return run;
}

// Needs an id, a path that is not empty and a copy field, which may be empty. The rest has
// defaults: a record that leaves them out counts as a file that existed, was modified and is not
// yet released, with mode 2 and an unfilled snapshot.
std::optional<FileRecord> ParseFile(const Fields& fields) {
    const std::optional<int> id = IntegerField(fields, "id");
    const auto path = fields.find("path");
    const auto copy = fields.find("copy");
    if (!id || path == fields.end() || copy == fields.end() || path->second.empty()) {
        return std::nullopt;
    }
    FileRecord file;
    file.Id = *id;
    file.BackupMode = IntegerField(fields, "mode").value_or(2);
    file.Existed = Flag(fields, "existed", true);
    file.Filled = fields.count("snapshot") && fields.at("snapshot") == "filled";
    file.Modified = Flag(fields, "modified", true);
    file.Released = Flag(fields, "released", false);
    const auto written = fields.find("written");
    // "-" is how WrittenText spells an empty list. Otherwise the hashes are comma-separated,
    // oldest first, and an entry that is not hex is left out without losing the record.
    if (written != fields.end() && written->second != "-") {
        for (const std::string& hex : SplitAt(written->second, ",")) {
            if (const std::optional<ContentHash> hash = ReadHex(hex)) {
                file.Written.push_back(*hash);
            }
        }
    }
    file.Path = path->second;
    file.Snapshot = copy->second;
    file.SnapshotHash = ReadHex(Field(fields, "copyhash"));
    file.Temp = Field(fields, "temp");
    return file;
}

// Only the folder is required. A state that is missing or unreadable becomes kNotDetermined, so it
// cannot be mistaken for a recorded one.
std::optional<WindowRecord> ParseWindows(const Fields& fields) {
    const auto folder = fields.find("folder");
    if (folder == fields.end() || folder->second.empty()) {
        return std::nullopt;
    }
    WindowRecord windows;
    windows.ToolFolder = folder->second;
    windows.ToolTitle = fields.count("title") ? fields.at("title") : "";
    windows.ToolModule = fields.count("edition") ? fields.at("edition") : "";
    windows.States = {IntegerField(fields, "style").value_or(kNotDetermined),
                      IntegerField(fields, "toolbar").value_or(kNotDetermined),
                      IntegerField(fields, "tabbar").value_or(kNotDetermined),
                      IntegerField(fields, "tickerbar").value_or(kNotDetermined)};
    return windows;
}

// Gathers lines into one text. A field that cannot be carried spoils the whole text, not just its
// line: once ok_ is false it stays so and Text gives nullopt, so a caller never gets a journal
// with a record quietly missing.
class LineWriter {
public:
    void Line(const std::vector<std::string>& fields) {
        const std::size_t begin = text_.size();
        bool first = true;
        for (const std::string& field : fields) {
            // A tab would read back as a second field and a line end as a second line. The field
            // is still appended, which does not matter because Text no longer hands the result
            // out.
            if (field.find_first_of("\t\r\n") != std::string::npos) {
                ok_ = false;
            }
            text_ += (first ? "" : "\t") + field;
            first = false;
        }
        // Only the part from begin on is summed, so each line can be checked without the ones
        // before it. The right side is complete before text_ grows, so the view into text_ is
        // still valid while SumOf reads it.
        text_ += kSumField + SumOf(std::string_view(text_).substr(begin)) + "\r\n";
    }
    // A line as it is, with no checksum of its own: the heading, or a
    // damaged line kept for recovery to look at.
    void Verbatim(const std::string& line) { text_ += line + "\r\n"; }
    std::optional<std::string> Text() const {
        return ok_ ? std::optional<std::string>(text_) : std::nullopt;
    }

private:
    std::string text_;
    bool ok_ = true;
};

// Two hashes give 33 characters: 16, a comma and 16. An empty list is spelt "-".
std::string WrittenText(const std::vector<ContentHash>& written) {
    std::string text;
    for (const ContentHash hash : written) {
        text += (text.empty() ? "" : ",") + Hex(hash);
    }
    return text.empty() ? "-" : text;
}

// The pair that identifies a run. The start time is needed as well because the system can give a
// finished process's id to a new one.
std::vector<std::string> OwnerFields(const RunOwner& owner) {
    return {"pid=" + std::to_string(owner.ProcessId), "start=" + std::to_string(owner.StartTime)};
}

// A record line: its kind, the run it names (appended lines only), then its
// own fields.
std::vector<std::string> RecordLine(const char* kind, const RunOwner* owner,
                                    std::vector<std::string> fields) {
    std::vector<std::string> line{kind};
    if (owner != nullptr) {
        const std::vector<std::string> named = OwnerFields(*owner);
        line.insert(line.end(), named.begin(), named.end());
    }
    line.insert(line.end(), fields.begin(), fields.end());
    return line;
}

// The field names are the ones ParseFile looks up, and a change to one needs the same change in
// the other. Salvage also needs path to stand before copy and copyhash, since it gives those to
// the last path it met.
std::vector<std::string> FileFields(const FileRecord& file) {
    // The path first: in a line that lost its end, it starts what can still
    // be read of the file.
    return {"path=" + file.Path,
            "id=" + std::to_string(file.Id),
            "copy=" + file.Snapshot,
            "copyhash=" + (file.SnapshotHash ? Hex(*file.SnapshotHash) : std::string("-")),
            "temp=" + file.Temp,
            "mode=" + std::to_string(file.BackupMode),
            std::string("existed=") + (file.Existed ? "1" : "0"),
            std::string("snapshot=") + (file.Filled ? "filled" : "empty"),
            std::string("modified=") + (file.Modified ? "1" : "0"),
            std::string("released=") + (file.Released ? "1" : "0"),
            "written=" + WrittenText(file.Written)};
}

std::vector<std::string> MoveFields(const MoveRecord& move) {
    return {"id=" + std::to_string(move.Id), "from=" + move.From, "to=" + move.To};
}

// A move without an id or without either end is dropped as a whole.
std::optional<MoveRecord> ParseMove(const Fields& fields) {
    const std::optional<int> id = IntegerField(fields, "id");
    const std::string from = Field(fields, "from");
    const std::string to = Field(fields, "to");
    if (!id || from.empty() || to.empty()) {
        return std::nullopt;
    }
    return MoveRecord{*id, from, to};
}

std::vector<std::string> BlinkFields(const BlinkRecord& blink) {
    return {"id=" + std::to_string(blink.Id), "path=" + blink.Path,
            "section=" + blink.Section,       "key=" + blink.Key,
            "value=" + blink.Value,           "before=" + Hex(blink.Before)};
}

std::optional<BlinkRecord> ParseBlink(const Fields& fields) {
    const std::optional<int> id = IntegerField(fields, "id");
    const auto value = fields.find("value");
    // Must be the full 16 digits: a shorter hash would still read as a number, but as the wrong
    // one. The section is the one text field not tested, so it may be empty.
    const std::string before = Field(fields, "before");
    BlinkRecord blink;
    blink.Path = Field(fields, "path");
    blink.Section = Field(fields, "section");
    blink.Key = Field(fields, "key");
    const std::optional<ContentHash> hash = ReadHex(before);
    // Every field, the value too (it may be empty, but is there): a blink
    // that says less cannot be undone.
    if (!id || blink.Path.empty() || blink.Key.empty() || value == fields.end() ||
        before.size() != 16 || !hash) {
        return std::nullopt;
    }
    blink.Id = *id;
    blink.Value = value->second;
    blink.Before = *hash;
    return blink;
}

// The process id and start time are not among these; RecordLine puts them in front.
std::vector<std::string> RunFields(const RunRecord& run) {
    return {"computer=" + run.Place.Computer, "space=" + run.Place.Space, "tool=" + run.ToolFolder,
            "since=" + run.Since, "program=" + run.Program};
}

std::vector<std::string> WindowsFields(const WindowRecord& w) {
    return {"folder=" + w.ToolFolder,
            "title=" + w.ToolTitle,
            "edition=" + w.ToolModule,
            "style=" + std::to_string(w.States.Style),
            "toolbar=" + std::to_string(w.States.ToolBar),
            "tabbar=" + std::to_string(w.States.TabBar),
            "tickerbar=" + std::to_string(w.States.TickerBar)};
}

} // namespace

// A test on the text of the path. The folder must end with a delimiter, or "C:\Tool" would also
// match "C:\Toolbox\a.ini". With "C:\Tool\", the path "C:\Tool\sub\a.ini" leaves "sub\a.ini" and
// passes, while "C:\Tool\..\a.ini" fails on its first element. The folder itself does not lie in
// itself, as the path must be longer.
bool LiesIn(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.size() <= folder.size() || !EndsWithPathDelimiter(folder) ||
        !SamePath(std::string_view(path).substr(0, folder.size()), folder)) {
        return false;
    }
    // Nothing that climbs out of the folder, names a stream or starts again
    // at a root.
    for (const std::string& element : SplitAt(path.substr(folder.size()), "\\/")) {
        if (element.empty() || element == "." || element == ".." ||
            element.find(':') != std::string::npos) {
            return false;
        }
    }
    return true;
}

// An empty folder gives the bare name, a path relative to the current directory; JournalFolderOf
// turns such a name back into ".\".
std::string JournalPathIn(const std::string& folder) {
    if (folder.empty()) {
        return kJournalName;
    }
    return (EndsWithPathDelimiter(folder) ? folder : folder + "\\") + kJournalName;
}

namespace {

// A "wrote" line folded into the block and record it names; one that names
// none, or that was cut short, changes nothing.
void ApplyWrote(std::vector<RunRecord>& runs, const Fields& fields) {
    const std::optional<RunRecord> owner = ParseRun(fields);
    const std::optional<int> id = IntegerField(fields, "id");
    const auto hash = fields.find("hash");
    if (!owner || !id || hash == fields.end() || hash->second.size() != 16) {
        return;
    }
    const std::optional<ContentHash> written = ReadHex(hash->second);
    for (RunRecord& run : runs) {
        if (run.Owner != owner->Owner) {
            continue;
        }
        for (FileRecord& file : run.Files) {
            if (file.Id == *id && written) {
                // Set whatever the file record said: a "wrote" line is by itself the sign that the
                // run changed the file. Lines are applied in file order, so NoteWritten sees the
                // hashes from oldest to newest.
                file.Modified = true;
                NoteWritten(file, *written);
            }
        }
    }
}

// The block a record line belongs to: the current one (the last run
// line's), or for a line appended after the blocks, the run it names, and
// only when the line is whole. nullptr for none.
RunRecord* BlockOf(std::vector<RunRecord>& runs, RunRecord& current, const Fields& fields,
                   bool ended) {
    // Lines inside a block carry no pid, because their place after the run line already tells
    // whose they are.
    if (fields.count("pid") == 0) {
        return &current;
    }
    const std::optional<RunRecord> owner = ParseRun(fields);
    if (!ended || !owner) {
        return nullptr;
    }
    const auto it = std::find_if(runs.begin(), runs.end(),
                                 [&](const RunRecord& r) { return r.Owner == owner->Owner; });
    // Points into runs, so it holds only until a run is added; ParseJournal uses it within the
    // same line.
    return it == runs.end() ? nullptr : &*it;
}

// A record of a file takes the place of an earlier one with its id.
void PutFile(RunRecord& run, FileRecord file) {
    // The record is replaced whole, its Written list included. Hashes folded in from earlier
    // "wrote" lines stay only if the new record lists them too.
    const auto it = std::find_if(run.Files.begin(), run.Files.end(),
                                 [&](const FileRecord& f) { return f.Id == file.Id; });
    if (it == run.Files.end()) {
        run.Files.push_back(std::move(file));
    } else {
        *it = std::move(file);
    }
}

// What a damaged line still says of files: each path and the snapshot
// fields after it, up to the next path.
void Salvage(const std::vector<std::string>& parts, std::vector<SalvagedFile>& salvaged) {
    // Stays null until a path is met, so a copy whose path was lost is not credited to any file.
    // For two merged lines, "path=A, copy=B, path=C, copy=D" gives two entries, A with B and C
    // with D.
    SalvagedFile* current = nullptr;
    for (const std::string& part : parts) {
        const std::size_t equals = part.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string name = part.substr(0, equals);
        const std::string value = part.substr(equals + 1);
        if (name == "path" && !value.empty()) {
            salvaged.push_back({value, {}, {}});
            // Taken anew after each push_back, which may move the elements; nothing is added
            // between here and the uses below.
            current = &salvaged.back();
        } else if (current != nullptr && name == "copy") {
            current->Snapshot = value;
        } else if (current != nullptr && name == "copyhash") {
            current->SnapshotHash = ReadHex(value);
        }
    }
}

} // namespace

// Ends a line just as LineWriter::Line does, but adds no line end and does not look for tabs or
// line breaks in the fields.
std::string SignedJournalLine(std::string_view fields) {
    return std::string(fields) + kSumField + SumOf(fields);
}

// Both must hold: the version this code writes, and a program folder that is the one asked about.
// The final delimiter is added to match the form JournalFolderOf gives.
bool JournalText::OursIn(const std::string& folder) const {
    return Version == kJournalVersion && SamePath(ProgramFolder, WithFinalDelimiter(folder));
}

// Never fails as a whole: a line that cannot be used is kept as damaged or passed over, and
// reading goes on with the next.
JournalText ParseJournal(std::string_view bytes) {
    JournalText journal;
    std::vector<RunRecord>& runs = journal.Runs;
    // An index and not a pointer, because runs may move its elements when it grows.
    std::size_t current = 0;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        // CR and LF each end a line, so the usual CR LF pair leaves an empty line between them,
        // which is skipped below.
        std::size_t end = bytes.find_first_of("\r\n", begin);
        const bool ended = end != std::string_view::npos;
        if (!ended) {
            end = bytes.size();
        }
        const std::string_view line = bytes.substr(begin, end - begin);
        begin = end + 1;
        // The heading is the one line without a checksum; a line that only
        // starts with it has lost the line ends after it.
        if (line.empty() || line == kHeading) {
            continue;
        }
        const std::optional<std::string_view> text = Checked(line);
        if (!text || !ended) {
            // Cut short, merged with another or changed: kept as it is,
            // with what it still says of files.
            journal.Damaged.emplace_back(line);
            Salvage(SplitTabs(line), journal.Salvaged);
            continue;
        }
        const std::vector<std::string> parts = SplitTabs(*text);
        const Fields fields = FieldsOf(parts);
        const std::string& kind = parts[0];
        if (kind == "journal") {
            // A missing or unreadable version becomes 0, the sign for the search through the
            // damaged lines after the loop.
            journal.Version = IntegerField(fields, "version").value_or(0);
            journal.ProgramFolder = Field(fields, "program");
        } else if (kind == "run") {
            // A run has one block: a run line of a run that has one already
            // (the block written again, as a damaged disk may hold it) goes
            // on with that block, its records taking the place of those with
            // their ids as appended records do.
            if (std::optional<RunRecord> run = ParseRun(fields)) {
                const auto same = std::find_if(runs.begin(), runs.end(), [&](const RunRecord& r) {
                    return r.Owner == run->Owner;
                });
                // When the run is new, same is the end, and the distance equals the old size: with
                // two runs it is 2, the index the run gets from the push_back below.
                current = static_cast<std::size_t>(same - runs.begin());
                if (same == runs.end()) {
                    runs.push_back(std::move(*run));
                }
            }
        } else if (runs.empty()) {
            // A record before the first run line has no block to go to; this also keeps
            // runs[current] below from indexing an empty vector.
            continue;
        } else if (kind == "file") {
            RunRecord* run = BlockOf(runs, runs[current], fields, ended);
            // Both can be missing: run when the line names a run without a block, file when a
            // required field is absent. Either way the line changes nothing.
            if (std::optional<FileRecord> file = ParseFile(fields); run && file) {
                PutFile(*run, std::move(*file));
            }
        } else if (kind == "moved") {
            RunRecord* run = BlockOf(runs, runs[current], fields, ended);
            if (std::optional<MoveRecord> move = ParseMove(fields); run && move) {
                const auto same =
                    std::find_if(run->Moves.begin(), run->Moves.end(),
                                 [&](const MoveRecord& m) { return m.Id == move->Id; });
                if (same == run->Moves.end()) {
                    run->Moves.push_back(std::move(*move));
                } else {
                    *same = std::move(*move);
                }
            }
        } else if (kind == "blink") {
            RunRecord* run = BlockOf(runs, runs[current], fields, ended);
            if (std::optional<BlinkRecord> blink = ParseBlink(fields); run && blink) {
                const auto same =
                    std::find_if(run->Blinks.begin(), run->Blinks.end(),
                                 [&](const BlinkRecord& b) { return b.Id == blink->Id; });
                if (same == run->Blinks.end()) {
                    run->Blinks.push_back(std::move(*blink));
                } else {
                    *same = std::move(*blink);
                }
            }
        } else if (kind == "windows") {
            RunRecord* run = BlockOf(runs, runs[current], fields, ended);
            if (std::optional<WindowRecord> windows = ParseWindows(fields); run && windows) {
                // A run has one windows record, so there is no id to match and the last one read
                // stands.
                run->Windows = std::move(*windows);
            }
        } else if (kind == "wrote") {
            // A kind that matches none of these branches is ignored, though its checksum was
            // right.
            ApplyWrote(runs, fields);
        }
    }
    if (journal.Version == 0) {
        // A journal line merged into others still says which version and
        // folder wrote the journal; what it names is checked as strictly.
        for (const std::string& damaged : journal.Damaged) {
            // When the heading lost its line end, the line starts "; Kestrune ... journal" and
            // then a tab; that glued first part is skipped, and version and program still stand as
            // fields of their own. If a run line was merged in behind, its program field comes
            // second and loses to the journal's own.
            const Fields fields = FieldsOf(SplitTabs(damaged));
            if (fields.count("version") != 0 && fields.count("program") != 0) {
                journal.Version = IntegerField(fields, "version").value_or(0);
                journal.ProgramFolder = Field(fields, "program");
                break;
            }
        }
    }
    return journal;
}

// Nullopt when some field holds a tab or a line break; nothing has been written at that point.
// Everything is put in blocks here, so a journal read with appended lines comes out without them.
std::optional<std::string> FormatJournal(const JournalText& journal) {
    LineWriter out;
    out.Verbatim(kHeading);
    out.Line({"journal", "version=" + std::to_string(journal.Version),
              "program=" + journal.ProgramFolder});
    for (const std::string& damaged : journal.Damaged) {
        // Not signed anew: with a fresh checksum the line would pass as whole at the next reading
        // instead of being known as damaged.
        out.Verbatim(damaged);
    }
    for (const RunRecord& run : journal.Runs) {
        // The run line carries the owner and opens the block; the lines after it pass nullptr
        // because they belong to it by position.
        out.Line(RecordLine("run", &run.Owner, RunFields(run)));
        for (const FileRecord& file : run.Files) {
            out.Line(RecordLine("file", nullptr, FileFields(file)));
        }
        for (const MoveRecord& move : run.Moves) {
            out.Line(RecordLine("moved", nullptr, MoveFields(move)));
        }
        for (const BlinkRecord& blink : run.Blinks) {
            out.Line(RecordLine("blink", nullptr, BlinkFields(blink)));
        }
        if (run.Windows) {
            out.Line(RecordLine("windows", nullptr, WindowsFields(*run.Windows)));
        }
    }
    return out.Text();
}

std::string JournalFolderOf(const std::string& path) {
    const std::string folder = ExtractFilePath(path);
    return folder.empty() ? std::string(".\\") : folder;
}

std::optional<JournalText> ReadJournal(FilePort& files, const std::string& path) {
    FileRead read = files.ReadWholeFile(path);
    // No journal is a normal state and gives an empty one of the current version, so OursIn
    // accepts it for its own folder. Other read errors give nullopt, so that a journal that is
    // there but cannot be read is not taken for an empty one.
    if (read.Error == FileError::NotFound) {
        JournalText empty;
        empty.Version = kJournalVersion;
        empty.ProgramFolder = JournalFolderOf(path);
        return empty;
    }
    if (!read.Ok()) {
        return std::nullopt;
    }
    return ParseJournal(read.Bytes);
}

bool WriteJournal(FilePort& files, const std::string& path, const JournalText& journal) {
    // Damaged lines alone keep the file in existence, as they may still name files to recover.
    // With neither runs nor damaged lines the file is deleted, and success means that it is gone
    // or was not there.
    if (journal.Runs.empty() && journal.Damaged.empty()) {
        // A rewrite of the journal cut short left its new bytes beside it.
        const std::string temp = SafeWriteTempName(path);
        if (files.FileExists(temp)) {
            files.DeleteFile(temp);
        }
        return !files.FileExists(path) || files.DeleteFile(path);
    }
    const std::optional<std::string> text = FormatJournal(journal);
    // The text is made first, so a field that cannot be carried leaves the journal on disk as it
    // was.
    return text && files.WriteOwnFile(path, *text) == FileError::None;
}

// Keeps the last two hashes, newest last, without repeating the newest. Noting A, A, B, C gives
// [A], [A], [A, B], [B, C]. Two are needed because a write is noted before the file holds it:
// after a crash the file may have the new content or still the one before.
void NoteWritten(FileRecord& record, ContentHash written) {
    if (record.Written.empty() || record.Written.back() != written) {
        record.Written.push_back(written);
    }
    if (record.Written.size() > 2) {
        record.Written.erase(record.Written.begin(), record.Written.end() - 2);
    }
}

namespace journal {

std::optional<std::string> AppendedLine(const char* kind, const RunOwner& owner,
                                        const std::vector<std::string>& fields) {
    // The result is a line end, the signed line and a line end. When the journal already ended
    // properly, the first one only makes an empty line, which ParseJournal skips.
    LineWriter out;
    // A line of its own even after one that a crash cut short.
    out.Verbatim("");
    out.Line(RecordLine(kind, &owner, fields));
    return out.Text();
}

// The same fields as in a block's line, so one parser reads both; only the owner that AppendedLine
// puts in front differs.
std::vector<std::string> FieldsOf(const FileRecord& file) {
    return FileFields(file);
}

std::vector<std::string> FieldsOf(const MoveRecord& move) {
    return MoveFields(move);
}

std::vector<std::string> FieldsOf(const BlinkRecord& blink) {
    return BlinkFields(blink);
}

std::vector<std::string> FieldsOf(const WindowRecord& windows) {
    return WindowsFields(windows);
}

// Short enough to append before each write in place of the whole file record. ApplyWrote finds the
// record by owner and id, and Hex gives the 16 digits it insists on.
std::vector<std::string> WroteFields(int id, ContentHash written) {
    return {"id=" + std::to_string(id), "hash=" + Hex(written)};
}

// ParseRun keeps this text as it stands and never turns it back into a time.
std::string Since(const LocalDateTime& when) {
    return Stamp(when);
}

} // namespace journal
} // namespace ksr
