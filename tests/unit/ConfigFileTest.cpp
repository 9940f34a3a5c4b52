// The program's own settings as the program reads them: config::Read and
// ReadTradingTool on a real KSR.INI, from no file at all to values a user
// typed by hand. Writing the file is checked with the main window
// (AppLifecycleTest), the reading rules themselves in ProfileFileTest.
#include "FilePortTempFolder.h"
#include "os/posix/PosixFiles.h"
#include "settings/ProgramConfig.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace ksr {
namespace {

using test::TempFolder;

struct Settings {
    int TopMost, PosTop, PosLeft, ShowHint, MDINotice, BackupMode, PickMode, PickCode;
    std::string TradingTool;

    bool operator==(const Settings& o) const {
        return TopMost == o.TopMost && PosTop == o.PosTop && PosLeft == o.PosLeft &&
               ShowHint == o.ShowHint && MDINotice == o.MDINotice && BackupMode == o.BackupMode &&
               PickMode == o.PickMode && PickCode == o.PickCode && TradingTool == o.TradingTool;
    }
};

void PrintTo(const Settings& s, std::ostream* os) {
    *os << "TopMost=" << s.TopMost << " PosTop=" << s.PosTop << " PosLeft=" << s.PosLeft
        << " ShowHint=" << s.ShowHint << " MDINotice=" << s.MDINotice
        << " BackupMode=" << s.BackupMode << " PickMode=" << s.PickMode
        << " PickCode=" << s.PickCode << " TradingTool=" << s.TradingTool;
}

Settings ReadAll(const ProfileFile& file) {
    return {config::Read(file, config::kTopMost),   config::Read(file, config::kPosTop),
            config::Read(file, config::kPosLeft),   config::Read(file, config::kShowHint),
            config::Read(file, config::kMDINotice), config::Read(file, config::kBackupMode),
            config::Read(file, config::kPickMode),  config::Read(file, config::kPickCode),
            config::ReadTradingTool(file)};
}

// A first run: not on top, centred, hints shown, the MDI notice given,
// timestamped backups, the picker's hot key on Ctrl+Shift+C, no trading
// tool remembered.
const Settings kFirstRun = {0, -100, -100, 1, 1, 2, 0, 67, ""};

TEST(ConfigFileTest, EachSettingReadsTheFileOrItsDefault) {
    struct Case {
        const char* Name;
        const char* File; // null: no KSR.INI at all
        Settings Expected;
    };
    const Case cases[] = {
        {"no file", nullptr, kFirstRun},
        {"empty section", "[CONFIG]\r\n", kFirstRun},
        {"every key set by hand",
         "[CONFIG]\r\nTopMost=1\r\nPosTop=20\r\nPosLeft=-5\r\nShowHint=0\r\nMDINotice=0\r\n"
         "BackupMode=1\r\nPickMode=1\r\nPickCode=0x51\r\n"
         "TradingTool=C:\\Program Files\\表\\Module\\\r\n",
         {1, 20, -5, 0, 0, 1, 1, 81, "C:\\Program Files\\表\\Module\\"}},
        {"values that are not numbers",
         "[CONFIG]\r\nTopMost=yes\r\nPosTop=\r\nBackupMode=two\r\nPickCode=C\r\n", kFirstRun},
        {"section in other case, keys elsewhere ignored",
         "[config]\r\npickmode = 1\r\n[OTHER]\r\nTopMost=1\r\n",
         {0, -100, -100, 1, 1, 2, 1, 67, ""}},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        if (c.File != nullptr) {
            dir.Write("KSR.INI", c.File);
        }
        PosixFiles files;
        const ProfileFile config(files, dir.Path("KSR.INI"));
        EXPECT_EQ(ReadAll(config), c.Expected) << c.Name;
        // Reading never creates or changes the file.
        EXPECT_EQ(dir.Names().size(), c.File != nullptr ? 1u : 0u) << c.Name;
    }
}

} // namespace
} // namespace ksr
