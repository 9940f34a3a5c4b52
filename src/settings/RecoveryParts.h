#pragma once
// What the two halves of recovery (Recovery.cpp, RecoveryDamage.cpp) share.
#include "base/Sjis.h"
#include "os/FilePort.h"
#include "settings/RunJournal.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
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

// Drops the block's blinks of files it holds no record of.
inline void DropBlinksWithoutFile(RunRecord& block) {
    block.Blinks.erase(std::remove_if(block.Blinks.begin(), block.Blinks.end(),
                                      [&](const BlinkRecord& blink) {
                                          return std::none_of(
                                              block.Files.begin(), block.Files.end(),
                                              [&](const FileRecord& file) {
                                                  return SamePath(file.Path, blink.Path);
                                              });
                                      }),
                       block.Blinks.end());
}

// The run's blink of the file (its last record), or null.
const BlinkRecord* BlinkOf(const RunRecord& block, const std::string& path);
// The bytes with the blink's value put back, when that makes them what the
// file held before the blink and they do not hold it already; nullopt
// otherwise (the blink had ended, or someone else changed the file).
std::optional<std::string> BlinkUndone(std::string_view bytes, const BlinkRecord& blink);
// What the file holds, or held before the blink when it holds one of the
// blink's writes (`blinkLeft` then true).
ContentRead ContentBeforeBlink(FilePort& files, const std::string& path, const BlinkRecord* blink,
                               bool& blinkLeft);
// The blink's value back in the file by a safe write, under the file's
// lock and checked again there; true also when the file holds its content
// from before the blink already.
bool UndoBlink(FilePort& files, const std::string& path, const BlinkRecord& blink);

} // namespace ksr::recovery
