// A batch of writes to one file, for scripts that want to know how far a
// batch got: each change is a write of its own, said once it is in the file.
#include "base/IniText.h"
#include "base/Sjis.h"
#include "Commands.h"
#include "CtlStrings.h"

namespace ksr::ctl {
namespace {

struct Change {
    std::string Section;
    std::string Key;
    std::string Value;
};

// The changes in file order: each "key=value" line under its "[section]",
// as the engine reads them (names trimmed, the first '=' parting them).
std::vector<Change> ChangesIn(const std::string& bytes) {
    std::vector<Change> changes;
    std::string section;
    bool inSection = false;
    for (const std::string& raw : SplitAt(bytes, "\n")) {
        std::string line = raw;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t begin = line.find_first_not_of(" \t");
        if (begin == std::string::npos || line[begin] == ';') {
            continue;
        }
        if (line[begin] == '[') {
            const std::size_t close = FindText(line, "]");
            section = line.substr(begin + 1,
                                  (close == std::string::npos ? line.size() : close) - begin - 1);
            inSection = true;
            continue;
        }
        const std::size_t equals = FindText(line, "=");
        if (!inSection || equals == std::string::npos) {
            continue;
        }
        auto trim = [](const std::string& text) {
            const std::size_t b = text.find_first_not_of(" \t");
            return b == std::string::npos ? std::string()
                                          : text.substr(b, text.find_last_not_of(" \t") - b + 1);
        };
        changes.push_back(
            {trim(section), trim(line.substr(0, equals)), trim(line.substr(equals + 1))});
    }
    return changes;
}

int IniBatch(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    const FileRead changesFile = ctx.Files.ReadWholeFile(ctx.Args[1]);
    if (!changesFile.Ok()) {
        throw Failure(FormatCtlStr(kCtlChangesUnreadable, {ctx.Args[1]}));
    }
    const std::vector<Change> changes = ChangesIn(changesFile.Bytes);
    IniFile ini(ctx.Files, file, ctx.BackupMode, ctx.CareFor(file));
    WarnUnrecorded(ctx, ini);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Change& change = changes[i];
        try {
            ini.WriteString(change.Section, change.Key, change.Value);
        } catch (const IniWriteError& error) {
            WarnRelease(ctx, ini);
            WriteRefused(error);
        } catch (const IniSyntaxError&) {
            WarnRelease(ctx, ini);
            throw Failure(FormatCtlStr(kCtlChangeRefused,
                                       {std::to_string(i + 1), change.Section, change.Key}));
        }
        // Said only once the value is in the file, and at once, so that a
        // batch cut short tells exactly how far it got.
        ctx.Line(std::to_string(i + 1) + "\t[" + change.Section + "] " + change.Key);
        ctx.Term.Output();
    }
    WarnRelease(ctx, ini);
    return kExitOk;
}

} // namespace

Command IniBatchCommand() {
    return {"ini",
            "batch",
            "ini batch FILE CHANGES [--backup-mode N]",
            2,
            2,
            true,
            false,
            kCtlHelpIniBatch,
            IniBatch};
}

} // namespace ksr::ctl
