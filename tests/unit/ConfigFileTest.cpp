// The program's own settings file is a ProfileFile on KSR.INI: no cache, the
// key's default for anything missing or not a number, and a write error that
// names the file.
#include "FilePortTempFolder.h"
#include "os/posix/PosixFiles.h"
#include "settings/ProfileFile.h"

#include <gtest/gtest.h>

namespace ksr {
namespace {

using test::TempFolder;

class ConfigFileTest : public ::testing::Test {
protected:
    TempFolder dir;
    PosixFiles files;
    ProfileFile config{files, dir.Path("KSR.INI")};
};

TEST_F(ConfigFileTest, AFirstRunWithoutAFileReadsEveryDefaultAndCreatesNothing) {
    EXPECT_EQ(config.ReadString("CONFIG", "TradingTool", ""), "");
    EXPECT_EQ(config.ReadInteger("CONFIG", "TopMost", 0), 0);
    EXPECT_EQ(config.ReadInteger("CONFIG", "PosTop", -100), -100);
    EXPECT_EQ(config.ReadInteger("CONFIG", "BackupMode", 2), 2);
    EXPECT_EQ(config.ReadInteger("CONFIG", "PickCode", 67), 67);
    EXPECT_TRUE(dir.Names().empty());
}

TEST_F(ConfigFileTest, AChangeMadeByHandIsSeenAtTheNextRead) {
    dir.Write("KSR.INI", "[CONFIG]\r\nPickMode=0\r\n");
    EXPECT_EQ(config.ReadInteger("CONFIG", "PickMode", 0), 0);
    dir.Write("KSR.INI", "[config]\r\npickmode = 1\r\n");
    EXPECT_EQ(config.ReadInteger("CONFIG", "PickMode", 0), 1);
}

TEST_F(ConfigFileTest, IntegersReadInDecimalOrHexadecimalAndAnythingElseAsTheDefault) {
    dir.Write("KSR.INI",
              "[CONFIG]\r\nPickCode=0x43\r\nMDINotice=$43\r\nBackupMode=two\r\nShowHint=\r\n");
    EXPECT_EQ(config.ReadInteger("CONFIG", "PickCode", 0), 67);
    EXPECT_EQ(config.ReadInteger("CONFIG", "MDINotice", 0), 67);
    EXPECT_EQ(config.ReadInteger("CONFIG", "BackupMode", 2), 2);
    EXPECT_EQ(config.ReadInteger("CONFIG", "ShowHint", 1), 1);
}

TEST_F(ConfigFileTest, TheFourWrittenKeysKeepWhatTheUserAddedByHand) {
    const std::string byHand = "; mine\r\n[CONFIG]\r\nPickMode=1\r\n\r\n[NOTES]\r\nx=y\r\n";
    dir.Write("KSR.INI", byHand);
    config.WriteString("CONFIG", "TradingTool", "C:\\Program Files\\表\\Module\\");
    config.WriteInteger("CONFIG", "PosTop", -100);
    config.WriteInteger("CONFIG", "PosLeft", 20);
    config.WriteInteger("CONFIG", "TopMost", 1);
    EXPECT_EQ(dir.Read("KSR.INI"),
              "; mine\r\n[CONFIG]\r\nPickMode=1\r\nTradingTool=C:\\Program Files\\表\\Module\\\r\n"
              "PosTop=-100\r\nPosLeft=20\r\nTopMost=1\r\n\r\n[NOTES]\r\nx=y\r\n");
    EXPECT_EQ(config.ReadString("CONFIG", "TradingTool", ""), "C:\\Program Files\\表\\Module\\");
}

TEST_F(ConfigFileTest, AFailedWriteNamesTheSettingsFile) {
    dir.Write("KSR.INI", "[CONFIG]\r\n");
    dir.SetMode("KSR.INI", 0444);
    try {
        config.WriteInteger("CONFIG", "TopMost", 1);
        FAIL() << "a read-only settings file was written";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(std::string(e.what()), dir.Path("KSR.INI") + " に書き込めません");
    }
    EXPECT_EQ(dir.Read("KSR.INI"), "[CONFIG]\r\n");
}

} // namespace
} // namespace ksr
