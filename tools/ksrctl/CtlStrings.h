#pragma once
// ksrctl's string table: the texts of the tool's own, by number, kept as the
// program keeps its texts (resources/Strings.h), from which the tool takes
// those it shares with KSR.exe. The command words, option names and the
// layout of lines (tabs between fields, indents) stay with the code.
#include <initializer_list>
#include <string>
#include <string_view>

namespace ksr::ctl {

enum CtlStringId : int {
    // The command line.
    kCtlUsageHeading = 100,
    kCtlUsageSeeHelp = 101,       // "%s" what to ask help of
    kCtlUsageAnyCommand = 102,    // the placeholder of a command in that line
    kCtlCommandUsage = 103,       // "%s" the command's synopsis
    kCtlToolHelp = 104,           // "%s" the writing commands, "%s" the terminal's lines
    kCtlListSeparator = 105,      // between the names of a list in a sentence
    kCtlUnmappableArgument = 110, // "%s" the argument's number, "%s" the character
    kCtlNoValue = 111,            // "%s" the option
    kCtlUnknownOption = 112,
    kCtlNoCommand = 113,
    kCtlUnknownCommand = 114,
    kCtlNoVerb = 115, // "%s" the group
    kCtlTooFewArguments = 116,
    kCtlTooManyArguments = 117,
    kCtlFontOptionOnly = 118, // "%s" the option
    kCtlNearOptionOnly = 119, // "%s" the option
    kCtlFullOnly = 120,
    kCtlForceOnly = 121,
    kCtlReplaceOnly = 122,
    kCtlPatchOnly = 123,
    kCtlBackupModeOnly = 124, // "%s" the writing commands
    kCtlBackupModeValue = 125,
    kCtlJournalOnly = 126,
    kCtlOutputFailed = 127,
    // Files, INI files and colour schemes.
    kCtlBadSectionName = 200,
    kCtlBadKeyName = 201,
    kCtlBadValue = 202,
    kCtlReasonNotFound = 203, // after a refused write's message
    kCtlReasonPathNotFound = 204,
    kCtlReasonAccessDenied = 205,
    kCtlReasonSharing = 206,
    kCtlNoFile = 207,
    kCtlCannotRead = 208,
    kCtlNoSnapshot = 209,
    kCtlNoKey = 210, // "%s" the section, "%s" the key
    kCtlNoSection = 211,
    kCtlBadRgb = 212,
    kCtlNoColourKey = 213, // "%s" the section, "%s" the key
    kCtlNotColourKey = 214,
    kCtlJournalRefused = 215, // "%s" the journal, "%s" the file
    kCtlChangesUnreadable = 220,
    kCtlChangeRefused = 221, // "%s" its number, "%s" the section, "%s" the key
    kCtlOldestBackup = 230,  // marks the backup pruning never deletes
    kCtlNotToolFolder = 300,
    kCtlEditable = 301,
    kCtlNotEditable = 302,
    kCtlNoScheme = 303,
    // The scheme library.
    kCtlSchemeInUse = 400,
    kCtlReplaceHint = 401,
    kCtlReplacedKept = 402,
    kCtlFileExists = 403,
    kCtlCannotWriteFile = 404,
    kCtlPatchBadLine = 405,    // "%s" the patch, "%s" the line's number, "%s" its text
    kCtlPatchKeySkipped = 406, // "%s" the line's number, "%s" the key
    // Colours.
    kCtlBadColour = 500,
    kCtlBadDelta = 501,
    kCtlBadMax = 502,
    kCtlBadVision = 503,
    kCtlNoDescriptions = 504,
    kCtlPairLinesSkipped = 505, // "%s" the file, "%s" the section, "%s" the lines
    kCtlPairNotJudged = 506,    // "%s" the pair, "%s" and "%s" its keys
    // Fonts.
    kCtlNoRecord = 602,
    kCtlRecordUnreadable = 603, // "%s" the key
    kCtlBadSize = 604,
    kCtlNoFontOption = 605,
    kCtlBadStyle = 606, // "%s" and "%s" the styles, "%s" the value
    kCtlFontsOnWindows = 607,
    kCtlFaceNeeded = 608, // "%s" the key
    kCtlDidYouMean = 609,
    // Interrupted runs.
    kCtlNoJournalFolder = 700,
    kCtlNoProcessCheck = 701,
    kCtlJournalUnreadable = 702,
    kCtlJournalDamaged = 703,
    kCtlSalvagedHeading = 704,
    kCtlRunHeading = 705,      // "%s" when it began, "%s" the program, "%s" its process
    kCtlRunMayBeRunning = 706, // "%s" the computer
    kCtlWhichFileUnknown = 707,
    kCtlRunBusy = 708,
    kCtlJournalNotUpdated = 709,
    kCtlNotPutBack = 710,
    kCtlUntrustedSkipped = 711, // "%s" the file, "%s" why
    kCtlJournalNotSetAside = 712,
    kCtlJournalSetAside = 713,
    kCtlMayBeRunningSkipped = 714,
    kCtlNoInterruptedRun = 715,
    kCtlUntrustedRecord = 716,
    kCtlRunAlive = 717,
    kCtlPutBack = 718,
    kCtlChangedElsewhereKept = 719,
    kCtlWindowsAtNextStart = 720,
    kCtlWindowsNotBack = 721,
    kCtlKept = 722,
    // How each build's terminal takes arguments and writes text.
    kCtlEncodingUtf8 = 900,
    kCtlEncodingConsole = 901,
    // The commands' help, in the order the usage lists them.
    kCtlHelpIniGet = 1000,
    kCtlHelpIniSet = 1001,
    kCtlHelpIniKeys = 1002,
    kCtlHelpIniSections = 1003,
    kCtlHelpIniBatch = 1004,
    kCtlHelpClrList = 1005,
    kCtlHelpClrSet = 1006,
    kCtlHelpSchemeList = 1007,
    kCtlHelpSchemeShow = 1008,
    kCtlHelpSchemeUse = 1009,
    kCtlHelpSchemeCopy = 1010,
    kCtlHelpSchemeRename = 1011,
    kCtlHelpSchemeDelete = 1012,
    kCtlHelpSchemeImport = 1013,
    kCtlHelpSchemeExport = 1014,
    kCtlHelpSchemeDiff = 1015,
    kCtlHelpSchemeApply = 1016,
    kCtlHelpSchemeNear = 1017,
    kCtlHelpSchemeContrast = 1018,
    kCtlHelpColourCode = 1019,
    kCtlHelpColourSimulate = 1020,
    kCtlHelpFontShow = 1021,
    kCtlHelpFontSet = 1022,
    kCtlHelpRecoverList = 1023,
    kCtlHelpRecoverRestore = 1024,
    kCtlHelpRecoverKeep = 1025,
    kCtlHelpBackupsList = 1026,
};

// The text of a string number in code page 932; empty for an unknown number.
std::string CtlStr(CtlStringId id);
// The text with each "%s" replaced by the next argument, in order.
std::string FormatCtlStr(CtlStringId id, std::initializer_list<std::string_view> arguments);

} // namespace ksr::ctl
