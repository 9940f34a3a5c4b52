#pragma once
// Keys of the program's own settings file (KSR.INI beside KSR.exe, section
// "CONFIG") with their defaults. Each is read at the moment of use.
#include "settings/ProfileFile.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace ksr::config {

inline constexpr const char* kSection = "CONFIG";

struct IntegerKey {
    const char* Name;
    int Default;
};

inline constexpr IntegerKey kTopMost{"TopMost", 0};
inline constexpr IntegerKey kPosTop{"PosTop", -100};
inline constexpr IntegerKey kPosLeft{"PosLeft", -100};
inline constexpr IntegerKey kShowHint{"ShowHint", 1};
inline constexpr IntegerKey kMDINotice{"MDINotice", 1};
inline constexpr IntegerKey kBackupMode{"BackupMode", 2};
inline constexpr IntegerKey kPickMode{"PickMode", 0};
inline constexpr IntegerKey kPickCode{"PickCode", 67};
// How many timestamped backups of each file are kept; 0 keeps all.
inline constexpr IntegerKey kBackupKeep{"BackupKeep", 20};
inline constexpr const char* kTradingTool = "TradingTool";

// PosTop / PosLeft value that asks for the window to be centred.
inline constexpr int kCentred = -100;

inline int Read(const ProfileFile& file, const IntegerKey& key) {
    return file.ReadInteger(kSection, key.Name, key.Default);
}
// Keys used at one moment, in one read of the file; the values in the
// order of the keys.
inline std::vector<int> Read(const ProfileFile& file, std::initializer_list<IntegerKey> keys) {
    std::vector<std::pair<std::string, std::int32_t>> asked;
    for (const IntegerKey& key : keys) {
        asked.emplace_back(key.Name, key.Default);
    }
    return file.ReadIntegers(kSection, asked);
}
inline std::string ReadTradingTool(const ProfileFile& file) {
    return file.ReadString(kSection, kTradingTool, "");
}

} // namespace ksr::config
