// Opening schemes that cannot be used as they are, and what the user is told:
// names outside Shift-JIS, devices, files that are empty, no scheme or held,
// description files in other encodings, long paths and faults of the program.
#include "base/Sjis.h"
#include "SchemeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;

// The trading tool names its schemes in Shift-JIS: a file whose name holds
// a character outside it is listed, and picking it says why it cannot be
// used and keeps the open scheme as it is.
TEST_F(SchemeTest, ANameOutsideShiftJisIsListedAndRefusedWithTheReason) {
    Schemes({{"Default.CLR", kFive}, {"Blue.CLR", kFive}});
    Files.ForeignNames[kColor] = {u"Pink\u2661.CLR", u"Wave\u301C.clr", u"\uD55C\uAD6D.CLR",
                                  u"Smile\U0001F600.CLR", u"Note\u2661.txt"};
    Load();
    EXPECT_THAT(Catalogue(), ElementsAre("Default.CLR", "Blue.CLR", "Pink?.CLR", "Wave?.clr",
                                         "??.CLR", "Smile?.CLR"));
    const std::string before = Files.BytesOf(kAppcfg);
    const struct {
        int Item;
        const char* Characters;
    } cases[] = {{2, "U+2661"}, {3, "U+301C"}, {4, "U+D55C U+AD6D"}, {5, "U+1F600"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Characters);
        Dialogs.Messages.clear();
        FileList.UserSelect(c.Item);
        Editor.FileListChanged();
        EXPECT_THAT(Dialogs.Texts(),
                    ElementsAre("CLRファイル\n[" + FileList.ItemText(c.Item) +
                                "]\nの名前には Shift-JIS で表せない文字 (" + c.Characters +
                                ") があるため、トレーディングツールはこのファイルを使えません。\n"
                                "Shift-JIS の文字だけの名前に変更すると使えるようになります。"));
        ASSERT_NE(Editor.CLRFile(), nullptr);
        EXPECT_EQ("Default.CLR", Editor.CLRFile()->ShortName());
        EXPECT_EQ("Default.CLR", FileList.Text());
        EXPECT_EQ(5, List.Count());
    }
    EXPECT_EQ(before, Files.BytesOf(kAppcfg));
}

// COLOR naming a device (the system takes CON, NUL, COM1 in any folder, with
// any extension, for the device) names no scheme: nothing is opened.
TEST_F(SchemeTest, AColorNamingADeviceIsNoScheme) {
    for (const char* device : {"CON", "nul.CLR", "COM1.CLR", "Lpt9.clr", "CON .CLR", "AUX"}) {
        SCOPED_TRACE(device);
        Dialogs.Messages.clear();
        Editor.CloseCLRFile(false);
        // What a system that takes the name for the device would answer.
        Files.Put(std::string(kColor) + "\\" + device, Lines({"[COLORS]", "COLOR000=1,2,3"}));
        Files.Put(kAppcfg, Lines({"[GLOBAL]", std::string("COLOR=Color\\") + device}));
        Load();
        EXPECT_EQ(Editor.CLRFile(), nullptr);
        EXPECT_EQ(0, List.Count());
        EXPECT_EQ("開こうとしたファイルはCLRファイルではありません。", List.Hint());
        EXPECT_THAT(Dialogs.Texts(),
                    ElementsAre("CLRファイル\n[C:\\T\\Color\\" + std::string(device) +
                                "]\nは装置の名前 (CON、NUL、COM1 など) のため、"
                                "CLRファイルとして使えません。"));
    }
    // Names that only begin like one are schemes.
    Schemes({{"CONSOLE.CLR", kFive}, {"COM10.CLR", kFive}});
    for (const char* scheme : {"CONSOLE.CLR", "COM10.CLR"}) {
        Files.Put(kAppcfg, Lines({"[GLOBAL]", std::string("COLOR=Color\\") + scheme}));
        Editor.CloseCLRFile(false);
        Load();
        ASSERT_NE(Editor.CLRFile(), nullptr) << scheme;
    }
}

// A fault of the program in one of the colour group's events names the
// scheme it worked on (or the group, with none open) in the error box.
TEST_F(SchemeTest, AFaultInTheColourGroupNamesTheScheme) {
    Schemes({{"Default.CLR", kFive}});
    Load();
    List.OnClick = [] { std::vector<int>().at(0); };
    List.UserSelect(1);
    Editor.CloseCLRFile(false);
    Box.OnChange = [] { throw std::invalid_argument("INI value holds a line end or NUL"); };
    Box.SetEnabled(true);
    Box.UserSelect(3);
    ASSERT_EQ(2u, ui::RecordedErrors().size());
    EXPECT_EQ(0u, ui::RecordedErrors()[0].find(
                      "CLRファイル\n[C:\\T\\Color\\Default.CLR]\nの操作を、KSRの内部エラーのため"
                      "最後まで行えませんでした。\n(詳細: vector::_M_range_check"));
    EXPECT_EQ(ui::RecordedErrors()[1],
              "CLRファイルの操作を、KSRの内部エラーのため最後まで行えませんでした。\n"
              "(詳細: INI value holds a line end or NUL)");
}

// A notice naming a path longer than a screen is wide gives it in lines the
// screen holds, broken after its folders.
TEST_F(SchemeTest, ANoticeNamingAVeryLongPathBreaksItIntoLines) {
    std::string folder = "C:\\";
    while (folder.size() < 300) {
        folder += "フォルダ" + std::to_string(folder.size()) + "\\";
    }
    Tool.ToolFolder = folder;
    Editor.OpenCLRFile("Blue.CLR");
    ASSERT_EQ(1u, Dialogs.Messages.size());
    std::string joined;
    for (const std::string& line : SplitAt(Dialogs.Messages[0].Text, "\n")) {
        for (const std::string& word : SplitAt(line, " ")) {
            EXPECT_LE(word.size(), kMessageLineWidth) << word;
        }
        joined += line;
    }
    EXPECT_EQ("CLRファイル[" + folder + "Color\\Blue.CLR]が存在しません。", joined);
}

// An active scheme that is empty, is no scheme or is held by another
// program is not opened: one notice and the list's hint say why, no snapshot
// or backup is made of it, and picking such a scheme does not make it the
// tool's active one.
TEST_F(SchemeTest, AnEmptyBinaryOrHeldSchemeIsSaidWhyAndNotOpened) {
    const std::string path = std::string(kColor) + "\\Bad.CLR";
    const struct {
        const char* Name;
        std::string Bytes;
        bool TooLarge;
        bool Held;
        StringId Hint;
        StringId Notice;
    } cases[] = {
        {"empty", Fixture("clr/Empty.CLR"), false, false, kStrSchemeEmptyHint, kStrSchemeFileEmpty},
        {"blank lines", "\r\n \r\n", false, false, kStrSchemeEmptyHint, kStrSchemeFileEmpty},
        {"binary", Fixture("clr/Binary.CLR"), false, false, kStrSchemeNotASchemeHint,
         kStrSchemeFileNotAScheme},
        {"text without COLORS", Lines({"[OTHER]", "COLOR000=1,2,3"}), false, false,
         kStrSchemeNotASchemeHint, kStrSchemeFileNotAScheme},
        {"too large", kFive, true, false, kStrSchemeNotASchemeHint, kStrSchemeFileNotAScheme},
        {"held", kFive, false, true, kStrSchemeHeldHint, kStrSchemeFileHeld},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Editor.CloseCLRFile(false);
        Files.Files.clear();
        Files.Listing.clear();
        Files.TooLarge.clear();
        Files.HeldFiles.clear();
        Schemes({{"Default.CLR", kFive}, {"Bad.CLR", c.Bytes}});
        if (c.TooLarge) {
            Files.TooLarge.insert(path);
        }
        if (c.Held) {
            Files.HeldFiles.insert(path);
        }
        for (const bool atLoad : {true, false}) {
            Dialogs.Messages.clear();
            Editor.CloseCLRFile(false);
            const std::string color = atLoad ? "Color\\Bad.CLR" : "Color\\Default.CLR";
            Files.Put(kAppcfg, Lines({"[GLOBAL]", "COLOR=" + color}));
            Settings.Open(2);
            Editor.ListCLRFiles();
            int snapshots = Snapshots();
            Editor.OpenCLRFile("");
            if (!atLoad) {
                snapshots = Snapshots() - 1; // Default.CLR's goes at its closing
                FileList.UserSelect(1);
                Editor.FileListChanged();
            }
            EXPECT_EQ(snapshots, Snapshots());
            EXPECT_EQ(Editor.CLRFile(), nullptr);
            EXPECT_EQ(0, List.Count());
            EXPECT_EQ(LoadStr(c.Hint), List.Hint());
            EXPECT_FALSE(Box.Enabled());
            EXPECT_THAT(Dialogs.Texts(), ElementsAre(FormatStr(c.Notice, path)));
            EXPECT_EQ(Lines({"[GLOBAL]", "COLOR=" + color}), Files.BytesOf(kAppcfg));
        }
    }
}

// Description files are edited in today's editors, which save UTF-8 (with
// or without its mark) or UTF-16 as readily as Shift-JIS.
TEST_F(SchemeTest, DescriptionFilesAreReadInTheEncodingTheyAreSavedIn) {
    Schemes({{"Default.CLR", Lines({"[COLORS]", "COLOR000=1,2,3", "COLOR001=4,5,6",
                                    "COLOR002=7,8,9", "COLOR003=1,1,1"})}});
    for (const char* file : {"CLRINFO-cp932", "CLRINFO-utf8", "CLRINFO-utf8-bom", "CLRINFO-utf16le",
                             "CLRINFO-utf16be", "CLRINFO-utf16le-no-bom"}) {
        SCOPED_TRACE(file);
        const std::string bytes = Fixture(std::string("clrinfo/") + file);
        ASSERT_FALSE(bytes.empty());
        Describe(bytes);
        Editor.CloseCLRFile(false);
        Load();
        EXPECT_THAT(Rows(), ElementsAre(" 株価ボード背景", "■-予約", " 値上がり", " COLOR003"));
    }
}

} // namespace
} // namespace ksr::test
