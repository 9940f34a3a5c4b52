// ksrctl through its POSIX entry: UTF-8 arguments and captured output on real
// files in a temporary folder. What matters is what the files hold and what
// is left beside them afterwards, and that every refusal leaves them alone.
//
// Plain literals are code page 932 in this build (file bytes as the trading
// tool writes them); u8 literals are what a UTF-8 terminal types and reads.
#include "base/Codepage.h"
#include "Commands.h"
#include "CtlStrings.h"
#include "FilePortTempFolder.h"
#include "posix/KsrctlPosix.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <sstream>

namespace ksr {
namespace {

using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

struct Result {
    int Code;
    std::string Out;
    std::string Err;
};

// Built so that a wrong lookup shows. GLOBAL occurs twice, in different case, with IsMDI 1 and
// then 0; Size occurs twice, 9 and then 10. Title has blanks around its "=" and quotes around its
// value, and the first line is a comment. Tests compare the whole file with this text byte for
// byte, so a change here alters what many of them expect.
const std::string kIni = "; 設定\r\n"
                         "[GLOBAL]\r\n"
                         "IsMDI=1\r\n"
                         "Title = \"引用 符\"\r\n"
                         "[表示]\r\n"
                         "フォント=ＭＳ ゴシック\r\n"
                         "Size=9\r\n"
                         "Size=10\r\n"
                         "[global]\r\n"
                         "IsMDI=0\r\n";

// Binary mode keeps the CR LF pairs as they are. A file that cannot be opened gives an empty
// string and no error here; it shows only when a later check finds the contents wrong.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(KSR_FIXTURES_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KsrctlTest : public ::testing::Test {
protected:
    // Each test gets a new fixture object and so starts with a.ini in place. Checks that count the
    // names in the folder include it.
    KsrctlTest() { dir.Write("a.ini", kIni); }

    // The streams are local to the call, so Out and Err hold this run's output alone, even when a
    // test runs several commands in turn.
    Result Run(std::vector<std::string> args) const {
        std::ostringstream out;
        std::ostringstream err;
        const int code = ctl::RunUtf8(args, out, err);
        return {code, out.str(), err.str()};
    }
    std::string Path(const std::string& name) const { return dir.Path(name); }

    // The names beside `file` in the folder (snapshots, backups).
    std::vector<std::string> Beside(const std::string& file) const {
        // Everything except `file` itself counts, whatever its name, so an empty result also shows
        // that no other file was created. In KsrctlClrTest the second sample file would be among
        // the names.
        std::vector<std::string> names;
        for (const std::string& name : dir.Names()) {
            if (name != file) {
                names.push_back(name);
            }
        }
        return names;
    }
    // Names that a release can have given a backup of `file`.
    std::vector<std::string> BackupsOf(const std::string& file) const {
        std::vector<std::string> names;
        for (const std::string& name : dir.Names()) {
            // The dot belongs to the prefix: for "a.ini" the first six characters must be
            // "a.ini.", which "a.ini.KSRBACKUP" meets and the five characters of "a.ini" do not.
            // Leftovers whose names start differently are not counted, unlike in Beside.
            if (name.compare(0, file.size() + 1, file + ".") == 0) {
                names.push_back(name);
            }
        }
        return names;
    }

    TempFolder dir;
};

TEST_F(KsrctlTest, IniGetReadsAsTheProfileFunctionsAndFailsOnlyWithoutADefault) {
    struct Case {
        std::vector<std::string> Args; // after FILE
        int Code;
        std::string Out;
    };
    // Section and key are matched without regard to case, and blanks around the section name are
    // ignored. The first Size wins, giving 9. An empty DEFAULT is still a default: it prints an
    // empty line and exits with 0, where leaving it out exits with 1.
    const Case cases[] = {
        {{"GLOBAL", "IsMDI"}, 0, "1\n"},
        {{" global ", "ismdi"}, 0, "1\n"}, // first section of the name wins
        {{"GLOBAL", "Title"}, 0, u8"引用 符\n"},
        {{u8"表示", u8"フォント"}, 0, u8"ＭＳ ゴシック\n"},
        {{u8"表示", "size"}, 0, "9\n"},
        {{"GLOBAL", "Missing"}, 1, ""},
        {{"Missing", "IsMDI"}, 1, ""},
        {{"GLOBAL", "Missing", u8"既定  "}, 0, u8"既定\n"}, // trailing blanks go
        {{"GLOBAL", "IsMDI", "default"}, 0, "1\n"},
        {{"GLOBAL", "Missing", ""}, 0, "\n"},
    };
    for (const Case& c : cases) {
        // Three words come before the case's own arguments, so args[3] is the section and args[4]
        // the key in the failure texts below.
        std::vector<std::string> args = {"ini", "get", Path("a.ini")};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const Result r = Run(args);
        EXPECT_EQ(r.Code, c.Code) << args[3] << " " << args[4];
        EXPECT_EQ(r.Out, c.Out) << args[3] << " " << args[4];
        if (c.Code == 1) {
            // A missing section gives the same message as a missing key; only "ini keys" reports
            // the section itself.
            EXPECT_THAT(r.Err, StartsWith(u8"ksrctl: キーがありません: ["));
        }
    }
}

// The program reads values as the class library does, cut at 2,047 bytes
// (never inside a double-byte character); --full shows what the file holds.
TEST_F(KsrctlTest, IniGetCutsLongValuesAsTheProgramReadsThemUnlessFull) {
    // With 2,046 single bytes in front, byte 2,047 is the first half of 表. A plain cut would leave
    // half a character, so the value expected ends at 2,046 bytes. The default made of "d" has no
    // such character and keeps all 2,047.
    const std::string head(2046, 'a');
    const std::string value = head + "表示" + std::string(1000, 'b');
    dir.Write("long.ini", "[S]\r\nK=" + value + "\r\n");
    const std::string longDefault = std::string(3000, 'd');
    struct Case {
        std::vector<std::string> Args; // after "ini get FILE"
        std::string Out;
    };
    // --full is accepted before or after the operands and together with --raw. The limit applies
    // to a DEFAULT from the command line as well, and --full lifts it there too.
    const Case cases[] = {
        {{"S", "K"}, head + "\n"},
        {{"S", "K", "--full"}, Cp932ToUtf8(value) + "\n"},
        {{"--full", "S", "K", "--raw"}, value + "\n"},
        {{"S", "none", longDefault}, std::string(2047, 'd') + "\n"},
        {{"S", "none", longDefault, "--full"}, longDefault + "\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"ini", "get", Path("long.ini")};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const Result r = Run(args);
        EXPECT_EQ(r.Code, 0) << r.Err;
        // The sizes are compared first so that a failure states two lengths, which say more than
        // two texts of thousands of characters.
        EXPECT_EQ(r.Out.size(), c.Out.size()) << c.Args.size();
        EXPECT_EQ(r.Out, c.Out);
    }
    // The default for a missing file must obey --full in the same way as the default for a missing
    // key.
    const Result missing = Run({"ini", "get", Path("none.ini"), "S", "K", longDefault, "--full"});
    EXPECT_EQ(missing.Out, longDefault + "\n");
    EXPECT_THAT(Run({"ini", "get", "--help"}).Out, HasSubstr("2047"));
}

TEST_F(KsrctlTest, IniGetOnAMissingFileGivesTheDefaultOnlyWhenOneIsGiven) {
    const Result withDefault = Run({"ini", "get", Path("none.ini"), "S", "K", "7"});
    EXPECT_EQ(withDefault.Code, 0);
    EXPECT_EQ(withDefault.Out, "7\n");

    const Result without = Run({"ini", "get", Path("none.ini"), "S", "K"});
    EXPECT_EQ(without.Code, 1);
    EXPECT_EQ(without.Out, "");
    // Without a default the message names the missing file, not the key that could not be looked
    // up in it.
    EXPECT_EQ(without.Err, u8"ksrctl: ファイルがありません: " + Path("none.ini") + "\n");
    // Nothing may stand beside a.ini, so this also shows that reading none.ini did not create it.
    EXPECT_TRUE(Beside("a.ini").empty());
}

TEST_F(KsrctlTest, RawOutputIsTheFilesOwnBytes) {
    const Result utf8 = Run({"ini", "get", Path("a.ini"), u8"表示", u8"フォント"});
    // --raw is taken in front of the command words and, in the next run, after the operands; both
    // must print the same bytes.
    const Result raw = Run({"--raw", "ini", "get", Path("a.ini"), u8"表示", u8"フォント"});
    const Result rawAfter = Run({"ini", "get", Path("a.ini"), u8"表示", u8"フォント", "--raw"});
    EXPECT_EQ(utf8.Out, u8"ＭＳ ゴシック\n");
    EXPECT_EQ(raw.Out, "ＭＳ ゴシック\n");
    EXPECT_EQ(rawAfter.Out, raw.Out);
    // Guards the test itself: if plain literals were compiled as UTF-8, the two expected texts
    // would be equal and the checks above would prove nothing about --raw.
    EXPECT_NE(raw.Out, utf8.Out);
}

TEST_F(KsrctlTest, IniKeysAndSectionsListEveryOccurrenceInFileOrder) {
    const Result sections = Run({"ini", "sections", Path("a.ini")});
    EXPECT_EQ(sections.Code, 0);
    // The listing keeps the second section of the same name, in its own spelling, though lookups
    // by name stop at the first.
    EXPECT_EQ(sections.Out, u8"GLOBAL\n表示\nglobal\n");

    const Result keys = Run({"ini", "keys", Path("a.ini"), u8"表示"});
    EXPECT_EQ(keys.Code, 0);
    EXPECT_EQ(keys.Out, u8"フォント\nSize\nSize\n");

    // The first section of a name, as every lookup sees it.
    EXPECT_EQ(Run({"ini", "keys", Path("a.ini"), "Global"}).Out, "IsMDI\nTitle\n");

    // A section that is not there is an error with code 1, so a caller can tell it from a section
    // without keys.
    const Result missing = Run({"ini", "keys", Path("a.ini"), "NONE"});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_EQ(missing.Err, u8"ksrctl: セクションがありません: [NONE]\n");
}

TEST_F(KsrctlTest, ReadCommandsFailOnAMissingFile) {
    // "clr set" belongs here although it writes: it changes entries that exist and does not create
    // a file, whereas "ini set" does.
    const std::vector<std::vector<std::string>> commands = {
        {"ini", "keys", Path("none.ini"), "S"},
        {"ini", "sections", Path("none.ini")},
        {"clr", "list", Path("none.ini")},
        {"clr", "set", Path("none.ini"), "COLOR000", "1,2,3"},
    };
    for (const auto& args : commands) {
        const Result r = Run(args);
        EXPECT_EQ(r.Code, 1) << args[1];
        EXPECT_EQ(r.Err, u8"ksrctl: ファイルがありません: " + Path("none.ini") + "\n") << args[1];
    }
    // Checked once after the loop, since none of the four commands may have made the file.
    EXPECT_FALSE(dir.Exists("none.ini"));
}

TEST_F(KsrctlTest, IniSetChangesOnlyTheKeysLineAndKeepsATimestampedBackupByDefault) {
    const Result r = Run({"ini", "set", Path("a.ini"), u8"表示", u8"フォント", u8"ＭＳ 明朝"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "");
    // The expected text is the original with only the value exchanged. Comparing whole files
    // therefore also catches a lost comment, a changed line end, tidied blanks or a touched
    // duplicate section.
    std::string expected = kIni;
    expected.replace(expected.find("ＭＳ ゴシック"), std::string("ＭＳ ゴシック").size(),
                     "ＭＳ 明朝");
    EXPECT_EQ(dir.Read("a.ini"), expected);

    const std::vector<std::string> backups = Beside("a.ini");
    // This must stop the test when it fails, because the next lines use backups[0].
    ASSERT_EQ(backups.size(), 1u);
    // regex_match has to cover the whole name: eight, six and three digits joined by underscores
    // after "a.ini.". A snapshot left under a longer or different name fails here.
    EXPECT_TRUE(std::regex_match(backups[0], std::regex(R"(a\.ini\.\d{8}_\d{6}_\d{3})")))
        << backups[0];
    EXPECT_EQ(dir.Read(backups[0]), kIni);
}

TEST_F(KsrctlTest, BackupModeDecidesWhatTheSnapshotBecomes) {
    struct Case {
        const char* Mode;
        const char* Backup; // regular expression of the one name left, or "" for none
    };
    const Case cases[] = {
        {"2", R"(a\.ini\.\d{8}_\d{6}_\d{3})"},
        {"1", R"(a\.ini\.KSRBACKUP)"},
        {"0", ""},
    };
    for (const Case& c : cases) {
        // Each mode gets a folder of its own; in the shared one, the backup of an earlier mode
        // would be counted for the next. Run and Beside work on the fixture's folder, so their
        // steps are written out here.
        TempFolder folder;
        folder.Write("a.ini", kIni);
        std::ostringstream out, err;
        const int code = ctl::RunUtf8(
            {"ini", "set", folder.Path("a.ini"), "GLOBAL", "IsMDI", "0", "--backup-mode", c.Mode},
            out, err);
        EXPECT_EQ(code, 0) << c.Mode << err.str();
        std::vector<std::string> left;
        for (const std::string& name : folder.Names()) {
            if (name != "a.ini") {
                left.push_back(name);
            }
        }
        // Mode 0 leaves no backup, so there is no left[0] to look at and the case ends here.
        if (*c.Backup == '\0') {
            EXPECT_TRUE(left.empty()) << c.Mode;
            continue;
        }
        ASSERT_EQ(left.size(), 1u) << c.Mode;
        EXPECT_TRUE(std::regex_match(left[0], std::regex(c.Backup))) << c.Mode << " " << left[0];
        EXPECT_EQ(folder.Read(left[0]), kIni) << c.Mode;
    }
}

// The settings file's reading keeps only the low 8 bits, so 256 would mean
// "no backup" there; a command line names the mode itself.
TEST_F(KsrctlTest, BackupModesOtherThanZeroOneAndTwoAreRefused) {
    // Several of these would pass a lenient number parser: "01" and " 1" read as 1, and 256 keeps
    // 0 in its low 8 bits. Only the exact texts 0, 1 and 2 are accepted. The empty string tests an
    // option given without any mode text.
    for (const char* mode : {"256", "258", "3", "-1", "01", " 1", "two", ""}) {
        // The mode is given once as a separate argument and once joined with "=". For the first
        // form it is appended below; the second already contains it.
        for (const std::string& form :
             {std::string("--backup-mode"), std::string("--backup-mode=") + mode}) {
            std::vector<std::string> args = {"ini",   "set", Path("a.ini"), "GLOBAL",
                                             "IsMDI", "0",   form};
            if (form == "--backup-mode") {
                args.push_back(mode);
            }
            const Result r = Run(args);
            EXPECT_EQ(r.Code, 2) << "[" << mode << "]";
            // The message repeats the mode exactly as typed, and the line break after it shows
            // that nothing was cut off or added. For the empty mode the line ends right after the
            // colon and blank.
            EXPECT_THAT(r.Err, StartsWith(u8"ksrctl: --backup-mode は 0、1、2 のどれかです: " +
                                          std::string(mode) + "\n"))
                << "[" << mode << "]";
            EXPECT_EQ(dir.Read("a.ini"), kIni);
            EXPECT_TRUE(Beside("a.ini").empty()) << "[" << mode << "]";
        }
    }
}

TEST_F(KsrctlTest, TheFixedBackupKeepsTheStateBeforeTheLatestWrite) {
    EXPECT_EQ(Run({"ini", "set", Path("a.ini"), "GLOBAL", "IsMDI", "5", "--backup-mode=1"}).Code,
              0);
    // IsMDI goes from 1 to 5 and then to 6. The fixed name holds one backup, so after the second
    // write it must contain the file with 5, not the original with 1.
    const std::string afterFirst = dir.Read("a.ini");
    EXPECT_EQ(Run({"ini", "set", Path("a.ini"), "GLOBAL", "IsMDI", "6", "--backup-mode=1"}).Code,
              0);
    EXPECT_EQ(Beside("a.ini"), std::vector<std::string>{"a.ini.KSRBACKUP"});
    EXPECT_EQ(dir.Read("a.ini.KSRBACKUP"), afterFirst);
}

TEST_F(KsrctlTest, IniSetAddsKeysAndSectionsAndCreatesAMissingFileWithoutComplaint) {
    // Mode 0 keeps this first write from leaving a backup, which the count of names at the end of
    // the test would include.
    EXPECT_EQ(Run({"ini", "set", Path("a.ini"), "GLOBAL", "New", "x", "--backup-mode", "0"}).Code,
              0);
    EXPECT_EQ(Run({"ini", "get", Path("a.ini"), "GLOBAL", "New"}).Out, "x\n");

    const Result created = Run({"ini", "set", Path("new.ini"), u8"節", u8"鍵", u8"値"});
    EXPECT_EQ(created.Code, 0);
    EXPECT_EQ(created.Err, ""); // nothing to back up, nothing to warn about
    // The new file is in code page 932 with CR LF line ends, though the arguments came in as
    // UTF-8.
    EXPECT_EQ(dir.Read("new.ini"), "[節]\r\n鍵=値\r\n");
    EXPECT_FALSE(dir.Exists("new.ini.KSRBACKUP"));
    // Just a.ini and new.ini. The line above rules out only the fixed backup name; the count also
    // rules out a timestamped one or a leftover snapshot, as this run used the default mode.
    EXPECT_EQ(dir.Names().size(), 2u);
}

// The snapshot of a read-only file is a read-only copy that the release
// cannot delete; that is IniFile's affair, so these tests look at the file
// and its backups only.
TEST_F(KsrctlTest, ARefusedWriteNamesTheFileAndLeavesItAndItsBackupsAlone) {
    // With mode 0444 the file can be read but not written, so the command gets as far as the write
    // before it fails.
    dir.SetMode("a.ini", 0444);
    const Result readOnly = Run({"ini", "set", Path("a.ini"), "GLOBAL", "IsMDI", "0"});
    EXPECT_EQ(readOnly.Code, 1);
    EXPECT_EQ(readOnly.Err,
              u8"ksrctl: " + Path("a.ini") +
                  u8" に書き込めません (読み取り専用か、書き込みが許されていません)\n");
    EXPECT_EQ(dir.Read("a.ini"), kIni);
    EXPECT_TRUE(BackupsOf("a.ini").empty());

    // A missing folder has its own reason in the message, and the command must not create the
    // folder to get round it.
    const Result noFolder = Run({"ini", "set", Path("none/a.ini"), "GLOBAL", "IsMDI", "0"});
    EXPECT_EQ(noFolder.Code, 1);
    EXPECT_EQ(noFolder.Err,
              u8"ksrctl: " + Path("none/a.ini") + u8" に書き込めません (フォルダーがありません)\n");
    EXPECT_FALSE(dir.Exists("none"));
}

TEST_F(KsrctlTest, NamesAndValuesThatWouldBreakLinesAreRefusedBeforeAnythingIsTouched) {
    struct Case {
        std::string Section, Key, Value, Message;
    };
    // Each text would change the structure of the file if written. The line break in the first
    // value would start a section [Evil]; "Is=MDI" would read back as the key Is; a leading ";"
    // makes the line a comment; "]" would end the section name early.
    const Case cases[] = {
        {"GLOBAL", "IsMDI", "1\r\n[Evil]", u8"値に改行や NUL は使えません"},
        {"GLOBAL", "IsMDI", "1\n", u8"値に改行や NUL は使えません"},
        {"GLOBAL", "Is=MDI", "1", u8"キー名として使えません: \"Is=MDI\""},
        {"GLOBAL", ";IsMDI", "1", u8"キー名として使えません"},
        {"GLOBAL", "  ", "1", u8"キー名として使えません"},
        {"GLO]BAL", "IsMDI", "1", u8"セクション名に使えない文字があります: [GLO]BAL]"},
        {"GLOBAL\nX", "IsMDI", "1", u8"セクション名に使えない文字があります"},
    };
    for (const Case& c : cases) {
        const Result r = Run({"ini", "set", Path("a.ini"), c.Section, c.Key, c.Value});
        // Exit code 2 marks these as faults of the command line, in contrast to the 1 of a write
        // that the file system refuses.
        EXPECT_EQ(r.Code, 2) << c.Message;
        EXPECT_THAT(r.Err, StartsWith(u8"ksrctl: " + c.Message)) << c.Message;
        EXPECT_EQ(dir.Read("a.ini"), kIni);
        EXPECT_TRUE(Beside("a.ini").empty());
    }
}

class KsrctlClrTest : public KsrctlTest {
protected:
    // The base constructor has already run, so the folder holds a.ini and Sample.CLR. That is why
    // the tests below expect two names when nothing was left behind.
    KsrctlClrTest() { dir.Write("Sample.CLR", Fixture("clr/Sample.CLR")); }
};

TEST_F(KsrctlClrTest, ListShowsEachEntryAsStoredAndAsTheProgramReadsIt) {
    const Result r = Run({"clr", "list", Path("Sample.CLR")});
    EXPECT_EQ(r.Code, 0);
    // The columns are the key, the stored text and the colour as the program reads it. Numbers may
    // be hexadecimal with "$" or "0x", and only the low 8 bits count: 300 becomes 44 and -1
    // becomes 255. Fewer than three numbers, as in "12,34", read as -1.
    EXPECT_EQ(r.Out, u8"COLOR000\t255,255,255\t255,255,255\n"
                     u8"COLOR001\t0,0,0\t0,0,0\n"
                     u8"COLOR002\t12, 34, 56\t12,34,56\n"
                     u8"Title\t表示\t-1\n" // not a colour entry to the program
                     u8"color003\t$FF,0x10,16\t255,16,16\n"
                     u8"COLOR004\t12,34,56\t12,34,56\n" // the quotes are the reader's
                     u8"COLOR005\t12,34\t-1\n"
                     u8"COLOR006\t300,-1,0\t44,255,0\n");
    EXPECT_EQ(r.Err, "");
    // With --raw the same line comes out in code page 932, which is why a plain literal is
    // expected here and a u8 one above.
    EXPECT_THAT(Run({"--raw", "clr", "list", Path("Sample.CLR")}).Out,
                HasSubstr("\nTitle\t表示\t-1\n"));
    EXPECT_EQ(dir.Names().size(), 2u); // listing leaves no snapshot behind
}

TEST_F(KsrctlClrTest, ListOfAFileWithoutColoursFails) {
    // a.ini is a readable file without a [COLORS] section, so the error names the section and not
    // the file.
    const Result r = Run({"clr", "list", Path("a.ini")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Err, u8"ksrctl: セクションがありません: [COLORS]\n");
}

TEST_F(KsrctlClrTest, SetWritesTheEntryInTheProgramsFormAndLeavesItsBackup) {
    const std::string before = dir.Read("Sample.CLR");
    // The blanks typed around the numbers must not reach the file: " 0, 128 ,255" is stored as
    // "0,128,255".
    const Result r =
        Run({"clr", "set", Path("Sample.CLR"), "COLOR002", " 0, 128 ,255", "--backup-mode", "1"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    std::string expected = before;
    // 10 is the length of "12, 34, 56". COLOR004 holds the same numbers without blanks, so the
    // search cannot hit that entry.
    expected.replace(expected.find("12, 34, 56"), 10, "0,128,255");
    EXPECT_EQ(dir.Read("Sample.CLR"), expected);
    EXPECT_EQ(dir.Read("Sample.CLR.KSRBACKUP"), before);

    // A key is found in any case and keeps its own spelling in the file.
    EXPECT_EQ(Run({"clr", "set", Path("Sample.CLR"), "COLOR003", "1,2,3"}).Code, 0);
    EXPECT_NE(dir.Read("Sample.CLR").find("color003=1,2,3\r\n"), std::string::npos);
}

TEST_F(KsrctlClrTest, SetRefusesBadColoursAndKeysTheProgramWouldNeverWrite) {
    struct Case {
        std::string Key, Colour;
        int Code;
        std::string Message;
    };
    const std::string badColour = u8"色は R,G,B の形で";
    // "set" is stricter than the reading: 256, -1 and $FF are refused here although "list" would
    // show a value for them. A badly formed colour exits with 2. A key that is absent or no colour
    // entry exits with 1, as that depends on the file, and unlike "ini set" the command does not
    // add a missing key.
    const Case cases[] = {
        {"COLOR000", "256,0,0", 2, badColour},
        {"COLOR000", "-1,0,0", 2, badColour},
        {"COLOR000", "1,2", 2, badColour},
        {"COLOR000", "1,2,3,4", 2, badColour},
        {"COLOR000", "1,,3", 2, badColour},
        {"COLOR000", "$FF,0,0", 2, badColour},
        {"COLOR000", "red", 2, badColour},
        {"COLOR000", "", 2, badColour},
        {"COLOR999", "1,2,3", 1, u8"[COLORS] にキーがありません: COLOR999"},
        {"Title", "1,2,3", 1, u8"色の項目ではありません"},
        {"Name", "1,2,3", 1, u8"[COLORS] にキーがありません: Name"}, // in [INFO] only
    };
    const std::string before = dir.Read("Sample.CLR");
    for (const Case& c : cases) {
        const Result r = Run({"clr", "set", Path("Sample.CLR"), c.Key, c.Colour});
        EXPECT_EQ(r.Code, c.Code) << c.Key << " " << c.Colour;
        EXPECT_THAT(r.Err, StartsWith(u8"ksrctl: " + c.Message)) << c.Key << " " << c.Colour;
    }
    // Compared once after all cases: a single refused call that wrote something would show here,
    // and one that left a backup would show in the count below.
    EXPECT_EQ(dir.Read("Sample.CLR"), before);
    EXPECT_EQ(dir.Names().size(), 2u);
}

TEST_F(KsrctlClrTest, SetOnAReadOnlySchemeFailsAndLeavesItAlone) {
    dir.SetMode("Sample.CLR", 0444);
    const Result r = Run({"clr", "set", Path("Sample.CLR"), "COLOR000", "1,2,3"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_THAT(r.Err, StartsWith(u8"ksrctl: " + Path("Sample.CLR") + u8" に書き込めません"));
    EXPECT_EQ(dir.Read("Sample.CLR"), Fixture("clr/Sample.CLR"));
    // Only names starting with "Sample.CLR." are looked at, because a snapshot of a read-only file
    // may remain under another name.
    EXPECT_TRUE(BackupsOf("Sample.CLR").empty());
}

TEST_F(KsrctlTest, JapaneseFileNamesAreFoundUnderTheirUtf8Names) {
    // What a UTF-8 file system holds for "色.CLR".
    dir.Write(u8"色.CLR", "[COLORS]\r\nCOLOR000=1,2,3\r\n");
    // Both the scheme and its backup must be reached under UTF-8 names. The same name in code page
    // 932 bytes would be a different file to the system.
    EXPECT_EQ(Run({"clr", "set", Path(u8"色.CLR"), "COLOR000", "4,5,6", "--backup-mode", "1"}).Code,
              0);
    EXPECT_EQ(dir.Read(u8"色.CLR"), "[COLORS]\r\nCOLOR000=4,5,6\r\n");
    EXPECT_EQ(dir.Read(u8"色.CLR.KSRBACKUP"), "[COLORS]\r\nCOLOR000=1,2,3\r\n");
}

TEST_F(KsrctlTest, ArgumentsCodePage932CannotHoldAreRefusedNamingTheArgument) {
    struct Case {
        std::vector<std::string> Args;
        std::string Message;
    };
    // Arguments are counted from 1, beginning with "ini", so the section is 4, the key 5 and the
    // value 6. The byte 0xFF is not valid UTF-8 and is reported as U+FFFD, the replacement
    // character. The checks cover names as well as values, and reading as well as writing
    // commands.
    const Case cases[] = {
        {{"ini", "set", Path("a.ini"), "GLOBAL", "IsMDI", u8"10€"},
         u8"引数 6 に Shift-JIS で表せない文字 (U+20AC) があります"},
        {{"ini", "set", Path("a.ini"), "GLOBAL", u8"キー😀", "1"},
         u8"引数 5 に Shift-JIS で表せない文字 (U+1F600) があります"},
        {{"ini", "set", Path("a.ini"), "GLOBAL", "IsMDI", "\xff"}, // not UTF-8
         u8"引数 6 に Shift-JIS で表せない文字 (U+FFFD) があります"},
        {{"ini", "get", Path("a.ini"), u8"¥", "IsMDI"}, // never the path delimiter 0x5C
         u8"引数 4 に Shift-JIS で表せない文字 (U+00A5) があります"},
    };
    for (const Case& c : cases) {
        const Result r = Run(c.Args);
        EXPECT_EQ(r.Code, 2) << c.Message;
        EXPECT_THAT(r.Err, StartsWith(u8"ksrctl: " + c.Message + "\n")) << r.Err;
        EXPECT_EQ(dir.Read("a.ini"), kIni);
        EXPECT_TRUE(Beside("a.ini").empty());
    }
}

TEST_F(KsrctlTest, UsageErrorsShowTheUsageOnStandardErrorAndExitWithTwo) {
    struct Case {
        std::vector<std::string> Args;
        std::string Message;
        std::string Usage; // a line the usage shown must hold
    };
    const std::string get = "ksrctl [--raw] ini get FILE SECTION KEY [DEFAULT]";
    const std::string clrSet = "ksrctl [--raw] clr set FILE KEY R,G,B [--backup-mode N]";
    // Each file here is just "f", which no test creates; exit code 2 instead of 1 shows that the
    // command line is judged before the file is looked for. Command words are case-sensitive, so
    // "INI" is unknown, while section and key names are not. "ini get" takes at most four
    // operands, which makes "e" one too many.
    const Case cases[] = {
        {{}, u8"コマンドを指定してください", clrSet},
        {{"frobnicate"}, u8"不明なコマンドです: frobnicate", get},
        {{"ini"}, u8"ini のコマンドを指定してください", get},
        {{"ini", "put", "f"}, u8"不明なコマンドです: ini put", get},
        {{"INI", "get", "f", "s", "k"}, u8"不明なコマンドです: INI", get},
        {{"ini", "get", "f", "s"}, u8"引数が足りません", get},
        {{"ini", "get", "f", "s", "k", "d", "e"}, u8"引数が多すぎます", get},
        {{"ini", "get", "f", "s", "k", "--backup-mode", "1"},
         u8"--backup-mode は書き込むコマンド (ini set、ini batch、clr set、scheme use、scheme "
         u8"copy、scheme apply、font set) だけに使えます",
         get},
        {{"clr", "set", "f", "k", "1,2,3", "--backup-mode", "two"},
         u8"--backup-mode は 0、1、2 のどれかです: two",
         clrSet},
        {{"ini", "keys", "f", "s", "--full"},
         u8"--full は ini get だけに使えます",
         "ksrctl [--raw] ini keys FILE SECTION"},
        {{"clr", "set", "f", "k", "1,2,3", "--backup-mode"},
         u8"--backup-mode に値がありません",
         clrSet},
        {{"--verbose", "ini", "sections", "f"}, u8"不明なオプションです: --verbose", get},
    };
    for (const Case& c : cases) {
        const Result r = Run(c.Args);
        EXPECT_EQ(r.Code, 2) << c.Message;
        EXPECT_EQ(r.Out, "") << c.Message;
        // The message fills the first line and the usage follows directly, so a script can take
        // the first line as the reason.
        EXPECT_THAT(r.Err, StartsWith(u8"ksrctl: " + c.Message + u8"\n使い方:\n")) << c.Message;
        EXPECT_THAT(r.Err, HasSubstr(c.Usage)) << c.Message;
    }
}

TEST_F(KsrctlTest, HelpGoesToStandardOutputForTheMostPreciseCommandNamed) {
    struct Case {
        std::vector<std::string> Args;
        std::string Holds;
        std::string Lacks;
    };
    // The more command words are named, the narrower the help: "ini" leaves out the clr commands,
    // and "ini get" shows that command alone. The third case spans two lines to fix the place of
    // "ini batch" after "ini sections".
    const Case cases[] = {
        {{"--help"}, u8"終了コード:\n  0  成功", ""},
        {{"-h", "ini"}, "ksrctl [--raw] ini keys FILE SECTION", "clr list"},
        // The batch stands with the other ini commands.
        {{"ini", "--help"},
         "ini sections FILE\n  ksrctl [--raw] ini batch FILE CHANGES [--backup-mode N]\n",
         "backups"},
        // Every writing command takes the backup mode; this build is no Windows one.
        {{"--help"},
         u8"どれにも使えます:\n                   ini set、ini batch、clr set、scheme use、scheme "
         u8"copy、scheme apply、font set\n",
         "Windows"},
        {{"clr", "set", "--help"}, u8"使い方: ksrctl [--raw] clr set FILE KEY R,G,B", "ini get"},
        {{"ini", "get", "-h"}, u8"DEFAULT を省略していればエラー", "clr"},
        // Help wins over whatever else is wrong on the line.
        {{"ini", "set", "only-a-file", "--help"}, u8"FILE.KSRBACKUP", "clr"},
    };
    for (const Case& c : cases) {
        const Result r = Run(c.Args);
        EXPECT_EQ(r.Code, 0) << c.Holds;
        EXPECT_EQ(r.Err, "") << c.Holds;
        EXPECT_THAT(r.Out, HasSubstr(c.Holds));
        // An empty text is contained in every string, so without this test the check would fail
        // for each case that has nothing to exclude.
        if (!c.Lacks.empty()) {
            EXPECT_THAT(r.Out, ::testing::Not(HasSubstr(c.Lacks))) << c.Holds;
        }
    }
}

TEST_F(KsrctlTest, ValuesThatLookLikeOptionsAreValues) {
    // "-1" passes as a value without further marking, although it starts with a dash like -h.
    EXPECT_EQ(Run({"ini", "set", Path("a.ini"), "GLOBAL", "IsMDI", "-1"}).Code, 0);
    EXPECT_EQ(Run({"ini", "get", Path("a.ini"), "GLOBAL", "IsMDI"}).Out, "-1\n");
    // After "--" the rest are operands. Without it, "--help" would print the help and nothing
    // would be written.
    EXPECT_EQ(Run({"ini", "set", "--", Path("a.ini"), "GLOBAL", "IsMDI", "--help"}).Code, 0);
    EXPECT_EQ(Run({"ini", "get", Path("a.ini"), "GLOBAL", "IsMDI"}).Out, "--help\n");
}

TEST_F(KsrctlTest, OutputThatCannotBeWrittenIsAFailure) {
    std::ostream broken(nullptr); // every write fails, as on a full disk
    std::ostringstream err;
    // The command itself succeeds; the exit code must still be 1, or a caller would take the
    // missing output for an empty list.
    EXPECT_EQ(ctl::RunUtf8({"ini", "sections", Path("a.ini")}, broken, err), 1);
    EXPECT_EQ(err.str(), u8"ksrctl: 標準出力に書き込めません\n");
}

// The texts come from ksrctl's table: a command whose help number has no
// text would show its usage line alone.
TEST(KsrctlStringsTest, EveryCommandHasItsHelpText) {
    for (const ctl::Command& c : ctl::Commands()) {
        // An expectation that does not stop the loop, so one run names every command without a
        // text.
        EXPECT_FALSE(ctl::CtlStr(c.Description).empty()) << c.Synopsis;
    }
}

// The places are filled in order, each once: an argument that holds "%s"
// (a key, a path) is shown as it is.
TEST(KsrctlStringsTest, PlacesAreFilledInOrderWithTheArgumentsAsTheyAre) {
    // The second argument itself contains "%s". If the filled text were searched again, "K" would
    // land inside the brackets as [SK] and the last place would get nothing.
    EXPECT_EQ(ctl::FormatCtlStr(ctl::kCtlChangeRefused, {"3", "S%s", "K"}),
              "3 番目の変更は書き込めません: [S%s] K");
    EXPECT_EQ(ctl::FormatCtlStr(ctl::kCtlNoValue, {"--journal"}), "--journal に値がありません");
}

} // namespace
} // namespace ksr
