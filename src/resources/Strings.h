#pragma once
// The string table: every text the program shows, loaded by number.
#include <string>

namespace ksr {

enum StringId : int {
    kStrCancelled = 1000,             // the user cancelled the identification
    kStrNoToolInstalled = 1005,       // no installation found
    kStrHotKeyTaken = 1006,           // the picker hot key could not be registered
    kStrPickCodeNotAKey = 1007,       // "%s" PickCode, "%s" its default: no hot key
    kStrMessageCaption = 1010,        // caption of the notices and of the error box
    kStrQuestionCaption = 1011,       // caption of the Yes/No question
    kStrToolInUse = 1020,             // another running copy works on the installation
    kStrToolInUseBusy = 1021,         // and waits for an answer in one of its boxes
    kStrGuideFile = 1030,             // the guide beside the program, opened by the About link
    kStrBrowsePrompt = 1100,          // prompt of the folder browser
    kStrBrowseRoot = 1101,            // root folder of the folder browser
    kStrNoBackup = 1200,              // the snapshot of a file could not be made
    kStrBackupSuffix = 1201,          // fixed backup name suffix
    kStrBackupTimeFormat = 1202,      // timestamped backup name suffix
    kStrBackupNotPlaced = 1203,       // release could not place the backup; a path follows
    kStrFileTooLarge = 1204,          // reason: a file over the size limit
    kStrNotAFile = 1205,              // reason: a device or other special file
    kStrSnapshotLeft = 1206,          // release could not delete the snapshot; a path follows
    kStrCannotWrite = 1207,           // a settings file refused a write; "%s" is its name
    kStrAskOverwriteElsewhere = 1208, // "%s" a file; the keys another program changed follow
    kStrAskOverwriteQuestion = 1209,
    kStrAskPutBackChanged = 1210, // "%s" a file changed elsewhere since this run wrote it
    kStrNotPutBack = 1211,        // "%s" a file that could not be put back
    kStrFirstContentAt = 1212,    // where the first content is kept follows
    // The widget layer's own texts: those the class library would show.
    kStrIndexOutOfRange = 1300, // a list or panel index out of range; "%s" is the index
    kStrCannotShowModal = 1301, // a form already shown cannot become modal
    kStrColourNames = 1310,     // 1310..1359: the colour drop-down's names, in its order
    kStrInternalError = 1360,   // a fault of the program stopped an action
    kStrErrorDetail = 1361,     // "%s" the error's own text, after what was done
    kStrToolWorkFailed = 1362,  // "%s" the tool's folder: a fault while keeping or leaving
    // The run journal and the recovery of an interrupted run.
    kStrJournalNotWritten = 1400, // "%s" the journal; what cannot be put back follows
    kStrWindowStates = 1401,      // the trading tool's window states, as a thing
    kStrStateShown = 1402,        // a bar's state
    kStrStateHidden = 1403,
    kStrStateUnknown = 1404,
    kStrListSeparator = 1405, // between the items of a list in a sentence
    kStrFileUnchanged = 1406, // states of a file of an interrupted run
    kStrFileChangedByRun = 1407,
    kStrFileChangedElsewhere = 1408,
    kStrFileCannotPutBack = 1409,
    kStrRecoverIntro = 1410,      // "%s" when that run began
    kStrRecoverWindowsRow = 1411, // the window states follow
    kStrRecoverWindowsNote = 1412,
    kStrAskPutBackElsewhere = 1413, // "%s" a file changed by someone else
    kStrRecoverNotPutBack = 1414,   // the files follow, one a line
    kStrRecoverBusy = 1415,
    kStrJournalUnreadable = 1416, // "%s" the journal
    kStrRecoverJournalLeft = 1417,
    kStrFileSalvaged = 1418,    // a snapshot found beside a file a damaged journal names
    kStrDistrustVersion = 1419, // why a record of the journal is not the program's own
    kStrDistrustFolder = 1420,
    kStrDistrustNoTool = 1421,
    kStrDistrustOutside = 1422,
    kStrDistrustSnapshotName = 1423,
    kStrDistrustSnapshotBytes = 1424,
    kStrDistrustTemp = 1425,
    kStrJournalUntrusted = 1426, // "%s" the journal; the records follow, one a line
    kStrJournalSetAside = 1427,  // "%s" where the journal was kept
    kStrJournalDamaged = 1428,   // "%s" the journal
    kStrRecoverMayRun = 1429,
    kStrAskSettleMayRun = 1430,
    kStrRecoverSalvagedIntro = 1431,
    kStrRecoverWhichFile = 1432, // a snapshot whose file cannot be told; its path follows
    kStrNotRunning = 2000,
    kStrRunningSdi = 2001,
    kStrRunningMdi = 2002,
    kStrRestoreIncomplete = 2100, // the tool did not answer during the restore
    kStrSettingStyle = 2101,      // names of the window settings in that notice
    kStrSettingToolBar = 2102,
    kStrSettingTabBar = 2103,
    kStrSettingTickerBar = 2104,
    kStrWindowWorkFailed = 2110, // "%s" Appcfg.ini: a fault in the window settings
    kStrFontMissing = 3000,
    kStrDefaultFontRecord = 3001,
    kStrFontRecordUnreadable = 3002, // FF0 cannot be read; the key follows
    kStrNoFontChosen = 3003,         // no face selected: nothing written
    kStrFontFileNotCp932 = 3004,     // "%s" Appcfg.ini, "%s" FF0's face read as UTF-8
    kStrFontWorkFailed = 3010,       // "%s" Appcfg.ini: a fault in the font group
    kStrCustomColour = 4000,
    kStrColourBefore = 4001,
    kStrCannotEdit = 4002,
    kStrNotFound = 4003,
    kStrOnlyOnePlace = 4004,
    kStrClrMissing = 4101,
    kStrSaveClr = 4102,
    kStrNoSchemeOpen = 4103,    // the colour list's hint while no scheme is open
    kStrNoColourEntries = 4104, // the colour list's hint for a scheme without entries
    kStrLockedEntryMark = 4105, // in front of a colour entry that may not be edited
    // "%s" a scheme picked, which Appcfg.ini refused to name as the active one
    kStrSchemeChoiceNotStored = 4106,
    // The colour list's hint when the scheme could not be opened, and why.
    kStrSchemeEmptyHint = 4110,
    kStrSchemeNotASchemeHint = 4111,
    kStrSchemeHeldHint = 4112,
    kStrSchemeNameOutsideCp932 = 4120, // "%s" the name as listed, "%s" the characters
    kStrSchemeIsDevice = 4121,         // "%s" the path
    kStrSchemeFileEmpty = 4122,        // "%s" the path
    kStrSchemeFileNotAScheme = 4123,   // "%s" the path
    kStrSchemeFileHeld = 4124,         // "%s" the path
    kStrSchemeWorkFailed = 4130,       // "%s" the open scheme: a fault in the colour group
    kStrSchemeGroupFailed = 4131,      // the same with no scheme open
    // The scheme library.
    kStrNameEmpty = 4200,
    kStrNameSeparator = 4201,
    kStrNameBadCharacter = 4202,
    kStrNameDevice = 4203,
    kStrNameEndsInBlankOrDot = 4204,
    kStrNameTooLong = 4205,
    kStrNameExists = 4206,
    kStrCannotRename = 4207,     // "%s" the scheme
    kStrImportUnreadable = 4208, // "%s" the file chosen
    kStrImportNotAScheme = 4209, // "%s" the file chosen
    // The scheme library's page.
    kStrLibraryWorkFailed = 4220, // a fault of the program in the page's events
    kStrActiveSchemeMark = 4221,  // after the name of the active scheme
    kStrSaveAsCaption = 4222,     // the name box for a copy of the open scheme
    kStrSaveAsPrompt = 4223,
    kStrRenameCaption = 4224,      // the name box for a new name
    kStrRenamePrompt = 4225,       // "%s" the scheme
    kStrNameRules = 4226,          // the rules, under the name
    kStrCannotReplaceInUse = 4227, // a name of the open or the active scheme
    kStrAskReplaceScheme = 4228,   // "%s" the scheme a new one would replace
    kStrAskUseNewScheme = 4229,    // "%s" the scheme just made
    kStrNoSchemeSelected = 4230,
    kStrSchemeOpenRefused = 4231,   // "%s" the scheme open in the colour group
    kStrSchemeActiveRefused = 4232, // "%s" the scheme the tool uses
    kStrAskDeleteScheme = 4233,     // "%s" the scheme
    kStrImportTitle = 4234,
    kStrSchemeFilter = 4235, // the file dialogs' kinds of file, name|patterns|...
    kStrImported = 4236,     // "%s" the scheme made
    kStrExportTitle = 4237,
    kStrExportIntoColor = 4238,
    kStrNoChanges = 4239,
    kStrPatchWriteTitle = 4240,
    kStrPatchFilter = 4241,
    kStrPatchApplyTitle = 4242,
    kStrPatchBadLine = 4243, // "%s" the patch, "%s" the line number; its text follows
    kStrPatchMissing = 4244, // the keys follow, one a line
    kStrPatchLocked = 4245,  // the keys follow, one a line
    kStrPatchNothing = 4246,
    kStrLibraryNotPutBack = 4247, // the files follow, one a line
    kStrChangeArrow = 4248,       // between an entry's colour before and after
    // The readability page.
    kStrVerdictGood = 4300, // the verdicts of a pair
    kStrVerdictWeak = 4301,
    kStrVerdictPoor = 4302,
    kStrPairNotJudgedShort = 4303, // in the row of a pair that cannot be judged
    kStrPairNotJudged = 4304,      // why, under the pair's names
    kStrPairTextNames = 4305,      // "%s" the text's entry, "%s" its background's
    kStrPairApartNames = 4306,     // "%s" and "%s" the two entries
    kStrPairTextDetail = 4307,     // the same as a sentence
    kStrPairApartDetail = 4308,
    kStrContrastDetail = 4309,   // "%s" the ratio, "%s" the verdict
    kStrDifferenceDetail = 4310, // "%s" the differences by vision, "%s" the verdict
    kStrVisionNames = 4311,      // 4311..4314: the visions, in the order of kVisions
    kStrSimulatedView = 4315,    // "%s" the vision chosen
    kStrPairLinesSkipped = 4316, // "%s" the description file, "%s" the section; lines follow
    kStrNoPairs = 4317,
    kStrChoosePair = 4318,
    kStrReadabilityWorkFailed = 4319, // a fault of the program in the page's events
    kStrSdiNotice = 5000,
};

// The text of a string number in code page 932; empty for an unknown number.
std::string LoadStr(int id);
// The text with its "%s" replaced by `argument`, as the messages that name a
// file or a font are shown.
std::string FormatStr(int id, const std::string& argument);
// The text with its first "%s" replaced by `first` and its second by `second`.
std::string FormatStr(int id, const std::string& first, const std::string& second);

} // namespace ksr
