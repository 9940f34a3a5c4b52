// Backups that do not pile up: after a release places a timestamped backup,
// the oldest of that file's own timestamped backups (the file as it was
// before the program first changed it) and the newest BackupKeep of the
// others stay, and nothing else beside it is ever touched.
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
    int Existing; // timestamped backups there before the release, days 1 on
    int KeptFrom; // the days from this one on stay, and day 1 always
};

// The case by its settings in test listings.
void PrintTo(const KeepCase& c, std::ostream* os) {
    *os << "mode " << c.Mode << ", keep " << c.Keep << ", " << c.Existing << " there";
}

class BackupKeepTest : public ::testing::TestWithParam<KeepCase> {};

TEST_P(BackupKeepTest, ReleaseKeepsTheFirstAndTheNewestTimestampedBackupsOfThatFile) {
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
    // Newest first: the one just placed (the fake's clock is in April).
    std::vector<std::string> expected;
    if (c.Mode == 2) {
        expected.push_back(kAppcfg + ".20070413_153012_045");
    }
    for (int day = c.Existing; day >= c.KeptFrom; --day) {
        expected.push_back(Stamped(day));
    }
    if (c.KeptFrom > 1) {
        expected.push_back(Stamped(1));
    }
    EXPECT_EQ(TimestampedBackups(files, kAppcfg), expected);
    for (const char* suffix : kLookalikes) {
        EXPECT_TRUE(files.Has(kAppcfg + suffix)) << suffix;
    }
    EXPECT_TRUE(files.Has(kFolder + "\\Other.ini.20070101_120000_000"));
}

INSTANTIATE_TEST_SUITE_P(Settings, BackupKeepTest,
                         ::testing::Values(KeepCase{2, 20, 20, 1}, // the 21st keeps the first
                                           KeepCase{2, 20, 25, 7}, // days 2 to 6 go
                                           KeepCase{2, 3, 3, 1},   // the first and three more
                                           KeepCase{2, 3, 5, 4},   // days 2 and 3 go
                                           KeepCase{2, 1, 3, 4},   // the first and the new one
                                           KeepCase{2, 0, 25, 1},  // 0 keeps all
                                           KeepCase{2, -5, 4, 1},  // so does nonsense
                                           KeepCase{1, 2, 4, 1})); // a fixed name prunes nothing

} // namespace
} // namespace ksr
