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

constexpr const char* kHeading = "; Kestrune run journal: what an unfinished run has changed";

std::string Hex(ContentHash hash) {
    char text[20];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

std::optional<ContentHash> ReadHex(const std::string& text) {
    if (text.empty() || text.size() > 16 ||
        text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return std::nullopt;
    }
    return std::strtoull(text.c_str(), nullptr, 16);
}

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

std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', begin);
        parts.emplace_back(line.substr(begin, tab - begin));
        if (tab == std::string_view::npos) {
            return parts;
        }
        begin = tab + 1;
    }
}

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

std::optional<RunRecord> ParseRun(const Fields& fields) {
    const auto pid = fields.find("pid");
    const auto start = fields.find("start");
    if (pid == fields.end() || start == fields.end()) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> id = ReadUnsigned(pid->second);
    const std::optional<std::uint64_t> when = ReadUnsigned(start->second);
    if (!id || !when || *id > 0xFFFFFFFFu) {
        return std::nullopt;
    }
    RunRecord run;
    run.Owner = {static_cast<std::uint32_t>(*id), *when};
    run.Since = fields.count("since") ? fields.at("since") : "";
    run.Program = fields.count("program") ? fields.at("program") : "";
    return run;
}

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
    if (written != fields.end() && written->second != "-") {
        for (const std::string& hex : SplitAt(written->second, ",")) {
            if (const std::optional<ContentHash> hash = ReadHex(hex)) {
                file.Written.push_back(*hash);
            }
        }
    }
    file.Path = path->second;
    file.Snapshot = copy->second;
    return file;
}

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

class LineWriter {
public:
    void Line(const std::vector<std::string>& fields) {
        bool first = true;
        for (const std::string& field : fields) {
            if (field.find_first_of("\t\r\n") != std::string::npos) {
                ok_ = false;
            }
            text_ += (first ? "" : "\t") + field;
            first = false;
        }
        text_ += "\r\n";
    }
    std::optional<std::string> Text() const {
        return ok_ ? std::optional<std::string>(text_) : std::nullopt;
    }

private:
    std::string text_;
    bool ok_ = true;
};

std::string WrittenText(const std::vector<ContentHash>& written) {
    std::string text;
    for (const ContentHash hash : written) {
        text += (text.empty() ? "" : ",") + Hex(hash);
    }
    return text.empty() ? "-" : text;
}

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

std::vector<std::string> FileFields(const FileRecord& file) {
    return {"id=" + std::to_string(file.Id),
            "mode=" + std::to_string(file.BackupMode),
            std::string("existed=") + (file.Existed ? "1" : "0"),
            std::string("snapshot=") + (file.Filled ? "filled" : "empty"),
            std::string("modified=") + (file.Modified ? "1" : "0"),
            std::string("released=") + (file.Released ? "1" : "0"),
            "written=" + WrittenText(file.Written),
            "path=" + file.Path,
            "copy=" + file.Snapshot};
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

ContentHash HashOf(std::string_view bytes) {
    ContentHash hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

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
    if (fields.count("pid") == 0) {
        return &current;
    }
    const std::optional<RunRecord> owner = ParseRun(fields);
    if (!ended || !owner) {
        return nullptr;
    }
    const auto it = std::find_if(runs.begin(), runs.end(),
                                 [&](const RunRecord& r) { return r.Owner == owner->Owner; });
    return it == runs.end() ? nullptr : &*it;
}

// A record of a file takes the place of an earlier one with its id.
void PutFile(RunRecord& run, FileRecord file) {
    const auto it = std::find_if(run.Files.begin(), run.Files.end(),
                                 [&](const FileRecord& f) { return f.Id == file.Id; });
    if (it == run.Files.end()) {
        run.Files.push_back(std::move(file));
    } else {
        *it = std::move(file);
    }
}

} // namespace

std::vector<RunRecord> ParseJournal(std::string_view bytes) {
    std::vector<RunRecord> runs;
    std::size_t current = 0;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", begin);
        const bool ended = end != std::string_view::npos;
        if (!ended) {
            end = bytes.size();
        }
        const std::vector<std::string> parts = SplitTabs(bytes.substr(begin, end - begin));
        begin = end + 1;
        const Fields fields = FieldsOf(parts);
        const std::string& kind = parts[0];
        if (kind == "run") {
            // A run has one block: a run line of a run that has one already
            // (the block written again, as a damaged disk may hold it) goes
            // on with that block, its records taking the place of those with
            // their ids as appended records do.
            if (std::optional<RunRecord> run = ParseRun(fields)) {
                const auto same = std::find_if(runs.begin(), runs.end(), [&](const RunRecord& r) {
                    return r.Owner == run->Owner;
                });
                current = static_cast<std::size_t>(same - runs.begin());
                if (same == runs.end()) {
                    runs.push_back(std::move(*run));
                }
            }
        } else if (runs.empty()) {
            continue;
        } else if (kind == "file") {
            RunRecord* run = BlockOf(runs, runs[current], fields, ended);
            if (std::optional<FileRecord> file = ParseFile(fields); run && file) {
                PutFile(*run, std::move(*file));
            }
        } else if (kind == "windows") {
            RunRecord* run = BlockOf(runs, runs[current], fields, ended);
            if (std::optional<WindowRecord> windows = ParseWindows(fields); run && windows) {
                run->Windows = std::move(*windows);
            }
        } else if (kind == "wrote" && ended) {
            ApplyWrote(runs, fields);
        }
    }
    return runs;
}

std::optional<std::string> FormatJournal(const std::vector<RunRecord>& runs) {
    LineWriter out;
    out.Line({kHeading});
    for (const RunRecord& run : runs) {
        out.Line(RecordLine("run", &run.Owner, {"since=" + run.Since, "program=" + run.Program}));
        for (const FileRecord& file : run.Files) {
            out.Line(RecordLine("file", nullptr, FileFields(file)));
        }
        if (run.Windows) {
            out.Line(RecordLine("windows", nullptr, WindowsFields(*run.Windows)));
        }
    }
    return out.Text();
}

std::optional<std::vector<RunRecord>> ReadJournal(FilePort& files, const std::string& path) {
    FileRead read = files.ReadWholeFile(path);
    if (read.Error == FileError::NotFound) {
        return std::vector<RunRecord>{};
    }
    if (!read.Ok()) {
        return std::nullopt;
    }
    return ParseJournal(read.Bytes);
}

bool WriteJournal(FilePort& files, const std::string& path, const std::vector<RunRecord>& runs) {
    if (runs.empty()) {
        return !files.FileExists(path) || files.DeleteFile(path);
    }
    const std::optional<std::string> text = FormatJournal(runs);
    return text && files.WriteOwnFile(path, *text) == FileError::None;
}

RunJournal::RunJournal(FilePort& files, std::string path, RunOwner self, std::string program)
    : files_(files), path_(std::move(path)) {
    own_.Owner = self;
    own_.Program = std::move(program);
}

const FileRecord* RunJournal::File(int id) const {
    return const_cast<RunJournal*>(this)->OwnFile(id);
}

FileRecord* RunJournal::OwnFile(int id) {
    const auto it = std::find_if(own_.Files.begin(), own_.Files.end(),
                                 [id](const FileRecord& f) { return f.Id == id; });
    return it == own_.Files.end() ? nullptr : &*it;
}

int RunJournal::AddFile(FileRecord record) {
    record.Id = nextId_;
    if (Append(RecordLine("file", &own_.Owner, FileFields(record)))) {
        own_.Files.push_back(std::move(record));
        return nextId_++;
    }
    RunRecord wanted = own_;
    wanted.Files.push_back(std::move(record));
    if (!Store(wanted)) {
        return 0;
    }
    return nextId_++;
}

bool RunJournal::UpdateFile(const FileRecord& record) {
    RunRecord wanted = own_;
    const auto it = std::find_if(wanted.Files.begin(), wanted.Files.end(),
                                 [&](const FileRecord& f) { return f.Id == record.Id; });
    if (it == wanted.Files.end()) {
        return false;
    }
    *it = record;
    return Store(wanted);
}

void NoteWritten(FileRecord& record, ContentHash written) {
    if (record.Written.empty() || record.Written.back() != written) {
        record.Written.push_back(written);
    }
    if (record.Written.size() > 2) {
        record.Written.erase(record.Written.begin(), record.Written.end() - 2);
    }
}

bool RunJournal::AddWritten(int id, ContentHash written) {
    FileRecord* record = OwnFile(id);
    if (record == nullptr || !record->Modified) {
        return false;
    }
    if (!Append(RecordLine("wrote", &own_.Owner,
                           {"id=" + std::to_string(id), "hash=" + Hex(written)}))) {
        return false;
    }
    NoteWritten(*record, written);
    return true;
}

bool RunJournal::RemoveFile(int id) {
    RunRecord wanted = own_;
    const auto it = std::remove_if(wanted.Files.begin(), wanted.Files.end(),
                                   [id](const FileRecord& f) { return f.Id == id; });
    if (it == wanted.Files.end()) {
        return true;
    }
    wanted.Files.erase(it, wanted.Files.end());
    return Store(wanted);
}

bool RunJournal::SetWindows(const WindowRecord& windows) {
    if (Append(RecordLine("windows", &own_.Owner, WindowsFields(windows)))) {
        own_.Windows = windows;
        return true;
    }
    RunRecord wanted = own_;
    wanted.Windows = windows;
    return Store(wanted);
}

bool RunJournal::RemoveWindows() {
    if (!own_.Windows) {
        return true;
    }
    RunRecord wanted = own_;
    wanted.Windows.reset();
    return Store(wanted);
}

bool RunJournal::Append(const std::vector<std::string>& line) {
    // Only after this run's block is in the journal: the line then lands
    // after it, and a journal gone meanwhile takes none.
    if (own_.Empty()) {
        return false;
    }
    LineWriter out;
    out.Line(line);
    const std::optional<std::string> text = out.Text();
    if (!text) {
        return false;
    }
    const std::unique_ptr<FileLock> lock = files_.LockForUpdate(path_, kUpdateLockWaitMs);
    return lock && files_.AppendToFile(path_, *text) == FileError::None;
}

bool RunJournal::Store(const RunRecord& wanted) {
    const std::unique_ptr<FileLock> lock = files_.LockForUpdate(path_, kUpdateLockWaitMs);
    if (!lock) {
        return false;
    }
    // The other runs' blocks as they are now; a journal that is there but
    // cannot be read is never replaced by one that lacks them.
    std::optional<std::vector<RunRecord>> runs = ReadJournal(files_, path_);
    if (!runs) {
        return false;
    }
    RunRecord block = wanted;
    if (block.Since.empty()) {
        block.Since = Stamp(files_.Now());
    }
    const auto mine = std::find_if(runs->begin(), runs->end(),
                                   [&](const RunRecord& r) { return r.Owner == block.Owner; });
    if (mine == runs->end()) {
        if (!block.Empty()) {
            runs->push_back(block);
        }
    } else if (block.Empty()) {
        runs->erase(mine);
    } else {
        *mine = block;
    }
    if (!WriteJournal(files_, path_, *runs)) {
        return false;
    }
    own_ = std::move(block);
    return true;
}

} // namespace ksr
