#pragma once
// The string table: every text the program shows, loaded by number.
#include <string>

namespace ksr {

enum StringId : int {
    kStrCancelled = 1000,        // the user cancelled the identification
    kStrNoToolInstalled = 1005,  // no installation found
    kStrHotKeyTaken = 1006,      // the picker hot key could not be registered
    kStrBrowsePrompt = 1100,     // prompt of the folder browser
    kStrBrowseRoot = 1101,       // root folder of the folder browser
    kStrNoBackup = 1200,         // the snapshot of a file could not be made
    kStrBackupSuffix = 1201,     // fixed backup name suffix
    kStrBackupTimeFormat = 1202, // timestamped backup name suffix
    kStrBackupNotPlaced = 1203,  // release could not place the backup; a path follows
    kStrFileTooLarge = 1204,     // reason: a file over the size limit
    kStrNotAFile = 1205,         // reason: a device or other special file
    kStrSnapshotLeft = 1206,     // release could not delete the snapshot; a path follows
    kStrNotRunning = 2000,
    kStrRunningSdi = 2001,
    kStrRunningMdi = 2002,
    kStrRestoreIncomplete = 2100, // the tool did not answer during the restore
    kStrSettingStyle = 2101,      // names of the window settings in that notice
    kStrSettingToolBar = 2102,
    kStrSettingTabBar = 2103,
    kStrSettingTickerBar = 2104,
    kStrFontMissing = 3000,
    kStrDefaultFontRecord = 3001,
    kStrFontRecordUnreadable = 3002, // FF0 cannot be read; the key follows
    kStrNoFontChosen = 3003,         // no face selected: nothing written
    kStrCustomColour = 4000,
    kStrColourBefore = 4001,
    kStrCannotEdit = 4002,
    kStrNotFound = 4003,
    kStrOnlyOnePlace = 4004,
    kStrClrMissing = 4101,
    kStrSaveClr = 4102,
    kStrNoSchemeOpen = 4103,    // the colour list's hint while no scheme is open
    kStrNoColourEntries = 4104, // the colour list's hint for a scheme without entries
    kStrSdiNotice = 5000,
};

// The text of a string number in code page 932; empty for an unknown number.
std::string LoadStr(int id);
// The text with its "%s" replaced by `argument`, as the messages that name a
// file or a font are shown.
std::string FormatStr(int id, const std::string& argument);

} // namespace ksr
