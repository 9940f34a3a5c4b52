// ProfileFile: reads at the moment of use with the class library's rules on
// top of the profile reader, writes that read and write the file once, and a
// refused write that names the file.
#include "settings/ProfileFile.h"

#include "FilePortFake.h"
#include "FilePortTempFolder.h"
#include "os/posix/PosixFiles.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ksr {
namespace {

using test::FakeFiles;
using ::testing::ElementsAre;

// A key into the fake's in-memory files, so no test that uses the fixture touches the disk. The
// two-process test uses a real temporary folder instead.
const std::string kPath = "C:\\Tool\\System\\Appcfg.ini";

// `files` must stay declared before `ini`, because members are built in order of declaration and
// `ini` is constructed from it. Google Test makes a new fixture for each test, so files and
// counters do not carry over from one test to the next.
class ProfileFileTest : public ::testing::Test {
protected:
    FakeFiles files;
    ProfileFile ini{files, kPath};
};

// Only spaces at the very end are cut from a default: leading spaces stay, and in "tab\t " the cut
// stops at the tab. The default counts in three situations, checked in turn: no file, a section
// without the key, and no such section. A key that is there wins over it.
TEST_F(ProfileFileTest, MissingFileSectionOrKeyGivesTheDefaultWithoutTrailingSpaces) {
    EXPECT_EQ(ini.ReadString("GLOBAL", "COLOR", "Default  "), "Default");
    EXPECT_EQ(ini.ReadString("GLOBAL", "COLOR", "  lead"), "  lead");
    EXPECT_EQ(ini.ReadString("GLOBAL", "COLOR", "tab\t "), "tab\t");
    files.Put(kPath, "[GLOBAL]\r\nIsMDI=1\r\n");
    EXPECT_EQ(ini.ReadString("GLOBAL", "COLOR", "x "), "x");
    EXPECT_EQ(ini.ReadString("OTHER", "IsMDI", "x "), "x");
    EXPECT_EQ(ini.ReadString("GLOBAL", "IsMDI", "x "), "1");
}

// A read does not throw when the file is there but locked by someone else: the stored 1 is ignored
// and the caller's 7 comes back, and the section list is empty.
TEST_F(ProfileFileTest, AnUnreadableFileReadsAsDefaults) {
    files.Put(kPath, "[GLOBAL]\r\nIsMDI=1\r\n");
    files.FailRead = FileError::SharingViolation;
    EXPECT_EQ(ini.ReadInteger("GLOBAL", "IsMDI", 7), 7);
    EXPECT_THAT(ini.ReadSections(), ElementsAre());
}

// One `ini` object is used throughout, so a value kept from an earlier read would show up here as
// a stale 0 or 1.
TEST_F(ProfileFileTest, EveryReadSeesTheFileAsItIsNow) {
    files.Put(kPath, "[CONFIG]\r\nPickMode=0\r\n");
    EXPECT_EQ(ini.ReadInteger("CONFIG", "PickMode", 5), 0);
    files.Put(kPath, "[CONFIG]\r\nPickMode=1\r\n");
    EXPECT_EQ(ini.ReadInteger("CONFIG", "PickMode", 5), 1);
    files.Files.erase(kPath);
    EXPECT_EQ(ini.ReadInteger("CONFIG", "PickMode", 5), 5);
}

// The limit is in bytes. In `mixed`, byte 2047 would be the first half of a double-byte character,
// so the result ends at 2046 instead. The same cut applies to a default that is too long and to
// each value of a section listing.
TEST_F(ProfileFileTest, LongValuesAreCutAt2047BytesNeverInsideACharacter) {
    const std::string ascii(3000, 'a');
    // 2046 single bytes and then a double-byte character that would end at 2048.
    const std::string mixed = std::string(2046, 'b') + "表表";
    files.Put(kPath, "[S]\r\nA=" + ascii + "\r\nM=" + mixed + "\r\n");
    EXPECT_EQ(ini.ReadString("S", "A", ""), ascii.substr(0, 2047));
    EXPECT_EQ(ini.ReadString("S", "M", ""), std::string(2046, 'b'));
    EXPECT_EQ(ini.ReadString("S", "none", ascii), ascii.substr(0, 2047));
    EXPECT_THAT(ini.ReadSectionValues("S"),
                ElementsAre("A=" + ascii.substr(0, 2047), "M=" + std::string(2046, 'b')));
}

// The default of -1 is the expected result of none of the valid texts, so it marks a text that was
// refused.
TEST_F(ProfileFileTest, IntegersReadAsDecimalOrHexadecimalElseTheDefault) {
    struct Case {
        const char* Text;
        std::int32_t Expected;
    };
    // Conversion is all or nothing: "12abc" gives the default, not 12. 0x, 0X, $ and a bare x
    // introduce hexadecimal, so 0x43 is 4 * 16 + 3 = 67. 2147483648 is one above the 32-bit
    // maximum and gives the default, while -2147483648 still fits. Quotes round a value are
    // dropped before it is converted.
    const Case cases[] = {
        {"67", 67},     {"0x43", 67},   {"0X43", 67},       {"$43", 67},
        {"-100", -100}, {"+5", 5},      {"12abc", -1},      {"", -1},
        {"0x", -1},     {"1.5", -1},    {"2147483648", -1}, {"-2147483648", INT32_MIN},
        {"x10", 16},    {"\"42\"", 42},
    };
    for (const Case& c : cases) {
        files.Put(kPath, std::string("[CONFIG]\r\nKey=") + c.Text + "\r\n");
        EXPECT_EQ(ini.ReadInteger("CONFIG", "Key", -1), c.Expected) << c.Text;
    }
    // A number other than 0 is true. "yes" is not a number, so the true expected for it is the
    // default passed in, not a reading of the word.
    files.Put(kPath, "[CONFIG]\r\nKey=2\r\nZero=0\r\nText=yes\r\n");
    EXPECT_TRUE(ini.ReadBool("CONFIG", "Key", false));
    EXPECT_FALSE(ini.ReadBool("CONFIG", "Zero", true));
    EXPECT_TRUE(ini.ReadBool("CONFIG", "Text", true));
    EXPECT_FALSE(ini.ReadBool("CONFIG", "Missing", false));
}

// Keys used at one moment come from one read, each as its own read gives it:
// a long value is cut before it is converted, a key given again is its first.
TEST_F(ProfileFileTest, SeveralIntegersOfASectionComeFromOneReadAsEachAlone) {
    // Long is 2048 bytes: a 7, 2046 zeros and a 9, so the cut at 2047 drops the 9. Missing exists
    // only in [OTHER] and must not be found from [CONFIG].
    files.Put(kPath, "[CONFIG]\r\nPosTop=-100\r\nHex=0x43\r\nText=yes\r\nLong=7" +
                         std::string(2046, '0') + "9\r\nPosTop=5\r\n[OTHER]\r\nMissing=3\r\n");
    const std::vector<std::pair<std::string, std::int32_t>> keys = {
        {"PosTop", 1}, {"Hex", 1}, {"Text", 2}, {"Long", 3}, {"Missing", 4}, {"postop", 6}};
    // The count is compared before the loop below, whose single reads would add to it.
    const int readsBefore = files.Reads;
    const std::vector<std::int32_t> values = ini.ReadIntegers("CONFIG", keys);
    EXPECT_EQ(files.Reads, readsBefore + 1);
    ASSERT_EQ(values.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(values[i], ini.ReadInteger("CONFIG", keys[i].first, keys[i].second))
            << keys[i].first;
    }
    // Fixed values as well, so that two reads that are wrong in the same way do not pass by
    // agreeing with each other.
    EXPECT_EQ(values[0], -100);
    EXPECT_EQ(values[4], 4);
}

TEST_F(ProfileFileTest, SectionListsFollowTheFile) {
    // Section names match without regard to case and the first match is used, so "a" reads [A],
    // and z of the later [a] is not listed. Comment lines and lines without an equals sign are
    // left out, and the spaces round the 4 are trimmed.
    files.Put(kPath, "[A]\r\nk=1\r\n;c=2\r\nK=3\r\nnoequals\r\nj= 4 \r\n[B]\r\n[a]\r\nz=9\r\n");
    EXPECT_THAT(ini.ReadSections(), ElementsAre("A", "B", "a"));
    EXPECT_THAT(ini.ReadSection("a"), ElementsAre("k", "K", "j"));
    // A duplicated key shows the value a lookup of it gives: the first.
    EXPECT_THAT(ini.ReadSectionValues("A"), ElementsAre("k=1", "K=1", "j=4"));
    EXPECT_THAT(ini.ReadSectionValues("none"), ElementsAre());
}

TEST_F(ProfileFileTest, EachWriteReadsAndWritesTheFileOnce) {
    files.Put(kPath, "[FONT]\r\nFF0=a\r\n");
    ini.WriteString("FONT", "FF0", "b");
    EXPECT_EQ(files.Reads, 1);
    EXPECT_EQ(files.Writes, 1);

    // The single write above has already counted, so both counters start again for the batch.
    files.Reads = files.Writes = 0;
    ini.WriteStrings("FONT", {{"FF0", "0"}, {"FF1", "1"}, {"FF2", "2"}, {"FF3", "3"}});
    EXPECT_EQ(files.Reads, 1);
    EXPECT_EQ(files.Writes, 1);
    // FF0 is replaced where it stands, and the new keys follow it in the order given.
    EXPECT_EQ(files.BytesOf(kPath), "[FONT]\r\nFF0=0\r\nFF1=1\r\nFF2=2\r\nFF3=3\r\n");
}

TEST_F(ProfileFileTest, AMissingFileIsCreatedByTheFirstWrite) {
    ini.WriteInteger("CONFIG", "PosTop", -100);
    EXPECT_EQ(files.BytesOf(kPath), "[CONFIG]\r\nPosTop=-100\r\n");
}

// A caught exception, rather than EXPECT_THROW, lets the message, file name and error code be
// checked. FAIL ends the test if nothing is thrown.
TEST_F(ProfileFileTest, ARefusedWriteThrowsAnErrorNamingTheFile) {
    files.Put(kPath, "[S]\r\nK=old\r\n", /*readOnly=*/true);
    try {
        ini.WriteString("S", "K", "new");
        FAIL() << "a read-only file was written";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(std::string(e.what()), kPath + " に書き込めません");
        EXPECT_EQ(e.FileName(), kPath);
        EXPECT_EQ(e.Error(), FileError::AccessDenied);
    }
    EXPECT_EQ(files.BytesOf(kPath), "[S]\r\nK=old\r\n");

    // A missing file is created by a write, but a missing folder is not: the write is refused with
    // PathNotFound.
    ProfileFile nowhere(files, "C:\\Missing\\a.ini");
    try {
        nowhere.WriteStrings("S", {{"K", "v"}});
        FAIL() << "a file in a missing folder was written";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(e.Error(), FileError::PathNotFound);
    }
}

// Here a write differs from a read, which takes an unreadable file as empty. Writing on that basis
// would leave only A=9 and lose B, so the write must throw first. Only a file that does not exist
// may start from nothing.
TEST_F(ProfileFileTest, AFileThatExistsButCannotBeReadIsNeverRewrittenFromNothing) {
    files.Put(kPath, "[S]\r\nA=1\r\nB=2\r\n");
    files.FailRead = FileError::SharingViolation;
    EXPECT_THROW(ini.WriteString("S", "A", "9"), IniWriteError);
    EXPECT_EQ(files.Writes, 0);
    EXPECT_EQ(files.BytesOf(kPath), "[S]\r\nA=1\r\nB=2\r\n");
}

// Both the read and the write must fall inside the one lock. Were the lock taken only for the
// write, another writer could change the file after the read and have its change overwritten.
TEST_F(ProfileFileTest, EveryWriteHoldsTheUpdateLockFromItsReadToItsWrite) {
    const std::vector<std::function<void(ProfileFile&)>> writes = {
        [](ProfileFile& f) { f.WriteString("S", "K", "v"); },
        [](ProfileFile& f) { f.WriteInteger("S", "K", 1); },
        [](ProfileFile& f) {
            f.WriteStrings("S", {{"K", "v"}, {"L", "w"}});
        },
        [](ProfileFile& f) {
            f.WriteValues({{"S", "K", "v"}, {"T", "L", "w"}});
        },
    };
    // A new fake for each kind of write, so each count is for that call alone. HeldLocks back at 0
    // shows that the lock was released.
    for (std::size_t i = 0; i < writes.size(); ++i) {
        FakeFiles fresh;
        ProfileFile file(fresh, kPath);
        writes[i](file);
        EXPECT_EQ(fresh.Locks, 1) << i;
        EXPECT_EQ(fresh.LockedReads, 1) << i;
        EXPECT_EQ(fresh.LockedWrites, 1) << i;
        EXPECT_EQ(fresh.HeldLocks, 0) << i;
    }
    // Reads take no lock: a writer never keeps a reader waiting.
    ini.ReadString("S", "K", "");
    EXPECT_EQ(files.Locks, 0);
}

// A lock timeout reaches the caller as the same exception type as any other refused write, with
// SharingViolation as its error.
TEST_F(ProfileFileTest, ALockNotHadInTimeRefusesTheWriteAndWritesNothing) {
    files.Put(kPath, "[S]\r\nK=old\r\n");
    files.FailLock = true;
    try {
        ini.WriteStrings("S", {{"K", "new"}});
        FAIL() << "written without the lock";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(e.Error(), FileError::SharingViolation);
    }
    EXPECT_THROW(ini.WriteString("S", "K", "new"), IniWriteError);
    EXPECT_EQ(files.Writes, 0);
    EXPECT_EQ(files.BytesOf(kPath), "[S]\r\nK=old\r\n");
}

// A read hides the reason behind the default, but a write reports it twice: as a suffix to the
// usual message and as Refusal().
TEST_F(ProfileFileTest, AFileTooLargeToReadGivesDefaultsAndAWriteErrorThatSaysWhy) {
    files.Put(kPath, "[S]\r\nK=old\r\n");
    files.TooLarge.insert(kPath);
    EXPECT_EQ(ini.ReadString("S", "K", "default"), "default");
    try {
        ini.WriteString("S", "K", "new");
        FAIL() << "a file too large to read was rewritten";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  kPath + " に書き込めません (ファイルが大きすぎるため読み込めません)");
        EXPECT_EQ(e.Refusal(), ReadRefusal::TooLarge);
    }
    EXPECT_EQ(files.Writes, 0);
}

// Two processes writing different keys of one file, as two ksrctl loops do:
// without the lock each one's read-modify-write drops keys the other has
// just written.
TEST(ProfileFileWritersTest, TwoProcessesWritingOneFileLoseNoKey) {
    constexpr int kKeys = 100;
    // Real files are needed here: after a fork each process has its own copy of memory, so an
    // in-memory fake would not be shared.
    test::TempFolder dir;
    const std::string path = dir.Path("Appcfg.ini");
    const auto writeKeys = [&](const char* prefix) {
        PosixFiles files;
        ProfileFile ini(files, path);
        // Each key is a read-modify-write of its own, which gives the two processes many chances
        // to overlap. One batched write would give hardly any.
        for (int i = 0; i < kKeys; ++i) {
            ini.WriteString("S", prefix + std::to_string(i), "v");
        }
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit. Returning would run the remaining tests a second time
    // and the destructor of `dir`, which the parent is still using. A failure travels back as exit
    // status 1.
    if (child == 0) {
        try {
            writeKeys("Child");
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    writeKeys("Parent");
    int status = 0;
    // The file is judged only after the child has ended, since until then its keys may still be on
    // their way.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    PosixFiles files;
    const std::vector<std::string> keys = ProfileFile(files, path).ReadSection("S");
    // 100 keys from each process make 200. The count rules out extra or repeated keys, and the
    // loop names any that was lost.
    EXPECT_EQ(keys.size(), 2u * kKeys);
    for (int i = 0; i < kKeys; ++i) {
        for (const char* prefix : {"Parent", "Child"}) {
            const std::string key = prefix + std::to_string(i);
            EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
        }
    }
}

TEST_F(ProfileFileTest, AValueThatWouldBreakLinesIsRefusedBeforeAnythingIsWritten) {
    files.Put(kPath, "[S]\r\nK=old\r\n");
    // The explicit length of 3 keeps the NUL and the b; without it the string would end at "a".
    for (const std::string& bad :
         std::vector<std::string>{"a\rb", "a\nb", std::string("a\0b", 3)}) {
        EXPECT_THROW(ini.WriteString("S", "K", bad), IniSyntaxError);
        // The valid J comes before the bad K, so this fails if pairs are written as they are
        // checked: one bad value refuses the whole batch.
        EXPECT_THROW(ini.WriteStrings("S", {{"J", "fine"}, {"K", bad}}), IniSyntaxError);
    }
    EXPECT_EQ(files.Writes, 0);
    EXPECT_EQ(files.BytesOf(kPath), "[S]\r\nK=old\r\n");
}

TEST_F(ProfileFileTest, WritesUseTheClassLibrarysJapaneseForms) {
    // The 45 milliseconds do not appear in the text that is written.
    const LocalDateTime morning{2007, 4, 13, 9, 5, 3, 45};
    const LocalDateTime midnight{2007, 4, 13, 0, 0, 0, 0};
    // One millisecond past midnight decides the form: exact midnight is written as a date alone,
    // while this value gets its time although it prints as 00:00:00.
    const LocalDateTime justAfter{2007, 4, 13, 0, 0, 0, 1};
    struct Case {
        std::function<void(ProfileFile&)> Write;
        const char* Expected;
    };
    // The lowest integer is spelled as a subtraction because 2147483648 does not fit an int before
    // the minus applies. Floats switch to an exponent between 0.0001 and 0.00001, and the exponent
    // has neither a plus sign nor padding zeros. Bytes become two upper-case hexadecimal digits
    // each, and an empty stream still writes its key.
    const Case cases[] = {
        {[](ProfileFile& f) { f.WriteInteger("S", "K", -2147483647 - 1); }, "-2147483648"},
        {[](ProfileFile& f) { f.WriteBool("S", "K", true); }, "1"},
        {[](ProfileFile& f) { f.WriteBool("S", "K", false); }, "0"},
        {[&](ProfileFile& f) { f.WriteDate("S", "K", morning); }, "2007/04/13"},
        {[&](ProfileFile& f) { f.WriteTime("S", "K", morning); }, "09:05:03"},
        {[&](ProfileFile& f) { f.WriteDateTime("S", "K", morning); }, "2007/04/13 09:05:03"},
        {[&](ProfileFile& f) { f.WriteDateTime("S", "K", midnight); }, "2007/04/13"},
        {[&](ProfileFile& f) { f.WriteDateTime("S", "K", justAfter); }, "2007/04/13 00:00:00"},
        {[](ProfileFile& f) { f.WriteFloat("S", "K", 1.5); }, "1.5"},
        {[](ProfileFile& f) { f.WriteFloat("S", "K", 0.1); }, "0.1"},
        {[](ProfileFile& f) { f.WriteFloat("S", "K", 1.0 / 3); }, "0.3333333333333333"},
        {[](ProfileFile& f) { f.WriteFloat("S", "K", -250); }, "-250"},
        {[](ProfileFile& f) { f.WriteFloat("S", "K", 0.0001); }, "0.0001"},
        {[](ProfileFile& f) { f.WriteFloat("S", "K", 0.00001); }, "1E-5"},
        {[](ProfileFile& f) { f.WriteFloat("S", "K", 123456789012345.0); }, "123456789012345"},
        {[](ProfileFile& f) { f.WriteFloat("S", "K", 1.5e20); }, "1.5E20"},
        {[](ProfileFile& f) { f.WriteFloat("S", "K", 0.0); }, "0"},
        {[](ProfileFile& f) {
             f.WriteBinaryStream("S", "K", {0x0A, 0xFF, 0x00, 0x5C});
         },
         "0AFF005C"},
        {[](ProfileFile& f) { f.WriteBinaryStream("S", "K", {}); }, ""},
    };
    for (const Case& c : cases) {
        // With the files cleared, each case creates the file anew, so the whole content can be
        // compared and nothing of the case before remains.
        files.Files.clear();
        c.Write(ini);
        EXPECT_EQ(files.BytesOf(kPath), std::string("[S]\r\nK=") + c.Expected + "\r\n");
    }
}

} // namespace
} // namespace ksr
