// A blink that a stopped run left half way: which of its records belongs
// to a file, what the file held before it, and its value put back.
#include "settings/RecoveryParts.h"

#include "base/IniText.h"

#include <memory>

namespace ksr::recovery {

const BlinkRecord* BlinkOf(const RunRecord& block, const std::string& path) {
    const BlinkRecord* found = nullptr;
    for (const BlinkRecord& blink : block.Blinks) {
        if (SamePath(blink.Path, path)) {
            found = &blink;
        }
    }
    return found;
}

std::optional<std::string> BlinkUndone(std::string_view bytes, const BlinkRecord& blink) {
    if (HashOf(bytes) == blink.Before) {
        return std::nullopt; // the blink had ended, or not begun
    }
    IniText text{std::string(bytes)};
    try {
        text.Set(blink.Section, blink.Key, blink.Value);
    } catch (const IniSyntaxError&) {
        return std::nullopt;
    }
    // Only a file that differs from its content before the blink in that
    // one value is the blink's: anything else is someone else's change.
    if (HashOf(text.Bytes()) != blink.Before) {
        return std::nullopt;
    }
    return std::move(text).TakeBytes();
}

ContentRead ContentBeforeBlink(FilePort& files, const std::string& path, const BlinkRecord* blink,
                               bool& blinkLeft) {
    blinkLeft = false;
    if (blink == nullptr) {
        return ContentOf(files, path);
    }
    const FileRead read = files.ReadWholeFile(path);
    if (!read.Ok()) {
        return ContentOf(files, path);
    }
    if (BlinkUndone(read.Bytes, *blink)) {
        blinkLeft = true;
        return {true, blink->Before};
    }
    return {true, HashOf(read.Bytes)};
}

bool UndoBlink(FilePort& files, const std::string& path, const BlinkRecord& blink) {
    // Not in the middle of another writer's read-modify-write; checked
    // again under the lock, and put back by a safe write.
    const std::unique_ptr<FileLock> lock = files.LockForUpdate(path, kUpdateLockWaitMs);
    if (!lock) {
        return false;
    }
    const FileRead read = files.ReadWholeFile(path);
    if (!read.Ok()) {
        return false;
    }
    if (HashOf(read.Bytes) == blink.Before) {
        return true;
    }
    const std::optional<std::string> undone = BlinkUndone(read.Bytes, blink);
    return undone && files.WriteWholeFile(path, *undone) == FileError::None;
}

} // namespace ksr::recovery
