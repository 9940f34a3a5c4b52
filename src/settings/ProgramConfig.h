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

// Whether a PickCode names a key the hot key can be made of: a virtual-key
// code of the keyboard (1..254), not a mouse button, not a modifier (Shift,
// Ctrl, Alt, the Windows keys, in either hand) and not one of the codes the
// system leaves unassigned or reserved.
inline bool IsKeyCode(int code) {
    if (code < 0x08 || code > 0xFE) {
        return false; // none, the mouse buttons (1, 2, 4, 5, 6) and 7
    }
    const auto within = [code](int from, int to) { return code >= from && code <= to; };
    const bool notAKey = within(0x0A, 0x0B) || within(0x0E, 0x0F) || within(0x10, 0x12) ||
                         within(0x3A, 0x40) || within(0x5B, 0x5C) || code == 0x5E ||
                         within(0x88, 0x8F) || within(0x97, 0x9F) || within(0xA0, 0xA5) ||
                         within(0xB8, 0xB9) || within(0xC3, 0xDA) || code == 0xE0 || code == 0xE8;
    return !notAKey;
}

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
// What a file's release does with its first content, read in one go.
struct BackupSettings {
    int Mode = kBackupMode.Default;
    int Keep = kBackupKeep.Default;
};
inline BackupSettings ReadBackup(const ProfileFile& file) {
    const std::vector<int> values = Read(file, {kBackupMode, kBackupKeep});
    return {values[0], values[1]};
}
inline std::string ReadTradingTool(const ProfileFile& file) {
    return file.ReadString(kSection, kTradingTool, "");
}

} // namespace ksr::config
