#pragma once
// What the two halves of recovery (Recovery.cpp, RecoveryDamage.cpp) share.
#include "base/Sjis.h"
#include "os/FilePort.h"
#include "settings/RunJournal.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace ksr::recovery {

// What a file holds: its hash, or nothing when it is not there.
using Content = std::optional<ContentHash>;

struct ContentRead {
    bool Readable = false;
    Content What;
};

inline ContentRead ContentOf(FilePort& files, const std::string& path) {
    const FileRead read = files.ReadWholeFile(path);
    if (read.Ok()) {
        return {true, HashOf(read.Bytes)};
    }
    if (read.Error == FileError::NotFound || read.Error == FileError::PathNotFound) {
        return {true, std::nullopt};
    }
    return {};
}

// Removes the temporary file of a write of the file that a kill cut short.
inline void RemoveLeftTemp(FilePort& files, const std::string& temp) {
    if (!temp.empty() && files.FileExists(temp)) {
        files.DeleteFile(temp);
    }
}

// A move as the program makes one: both names inside the run's tool
// folder, in one folder.
inline bool IsOwnMove(const RunRecord& block, const MoveRecord& move) {
    return LiesIn(move.From, block.ToolFolder) && LiesIn(move.To, block.ToolFolder) &&
           SamePath(ExtractFileDir(move.From), ExtractFileDir(move.To));
}

// The block's window record is of the tool the run worked on.
inline bool IsOwnWindows(const RunRecord& block) {
    return block.Windows &&
           SamePath(WithFinalDelimiter(block.Windows->ToolFolder), block.ToolFolder);
}

inline bool Holds(const std::vector<std::string>& paths, const std::string& path) {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const std::string& p) { return SameText(p, path); });
}

} // namespace ksr::recovery
