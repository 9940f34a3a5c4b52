// Backups that do not pile up: after a release places a timestamped backup,
// only the newest BackupKeep of that file's own timestamped backups stay, and
// nothing else beside it is ever touched.
#include "settings/IniFile.h"

#include "FilePortFake.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace ksr {
namespace {

using test::FakeFiles;

const std::string kFolder = "C:\\Tool\\System";
const std::string kAppcfg = kFolder + "\\Appcfg.ini";

std::string Stamped(int day) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".200701%02d_120000_000", day);
    return kAppcfg + suffix;
}

// Names beside the file that look like backups but are not the program's
// timestamped backups of it, and must survive every pruning.
const char* const kLookalikes[] = {
    ".KSRBACKUP",           ".20070101_120000_00",  ".20070101_120000_0000",
    ".2007010a_120000_000", ".20070101-120000_000", ".20070101_120000_000.old",
};

struct KeepCase {
    int Mode;
    int Keep;
    int Existing;   // timestamped backups there before the release
    int Left;       // timestamped backups after it, the new one included
    int OldestLeft; // day of the oldest one left
};

// The case by its settings in test listings.
void PrintTo(const KeepCase& c, std::ostream* os) {
    *os << "mode " << c.Mode << ", keep " << c.Keep << ", " << c.Existing << " there";
}

class BackupKeepTest : public ::testing::TestWithParam<KeepCase> {};

TEST_P(BackupKeepTest, ReleaseKeepsOnlyTheNewestTimestampedBackupsOfThatFile) {
    const KeepCase& c = GetParam();
    FakeFiles files({kFolder});
    files.Put(kAppcfg, "[GLOBAL]\r\nIsMDI=1\r\n");
    files.Put(kFolder + "\\Other.ini.20070101_120000_000", "other file's");
    for (int day = 1; day <= c.Existing; ++day) {
        files.Put(Stamped(day), "old");
    }
    for (const char* suffix : kLookalikes) {
        files.Put(kAppcfg + suffix, "not ours to delete");
    }
    {
        IniFile ini(files, kAppcfg, c.Mode, {nullptr, c.Keep});
        ini.WriteInteger("GLOBAL", "IsMDI", 0);
        EXPECT_EQ(ini.Release().What, ReleaseOutcome::Kind::BackupPlaced);
    }
    const std::vector<std::string> left = TimestampedBackups(files, kAppcfg);
    ASSERT_EQ(static_cast<int>(left.size()), c.Left);
    // Newest first: the one just placed (the fake's clock is in April).
    if (c.Mode == 2) {
        EXPECT_EQ(left.front(), kAppcfg + ".20070413_153012_045");
    }
    EXPECT_EQ(left.back(), Stamped(c.OldestLeft));
    for (const char* suffix : kLookalikes) {
        EXPECT_TRUE(files.Has(kAppcfg + suffix)) << suffix;
    }
    EXPECT_TRUE(files.Has(kFolder + "\\Other.ini.20070101_120000_000"));
}

INSTANTIATE_TEST_SUITE_P(Settings, BackupKeepTest,
                         ::testing::Values(KeepCase{2, 20, 25, 20, 7}, // five oldest go
                                           KeepCase{2, 3, 3, 3, 2},    // just one goes
                                           KeepCase{2, 0, 25, 26, 1},  // 0 keeps all
                                           KeepCase{2, -5, 4, 5, 1},   // so does nonsense
                                           KeepCase{1, 2, 4, 4, 1})); // a fixed name prunes nothing

} // namespace
} // namespace ksr
