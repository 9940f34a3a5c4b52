/*
 * Builds one scheme editor over fakes, so that a test can act as the user and then read files,
 * controls and notices back as plain values. A test lays schemes, and descriptions if it needs
 * them, into the fake file system before it loads; loading opens the tool's settings, fills the
 * file list and then opens the active scheme. The editor and the test share the same fakes, so
 * what one changes the other sees.
 */
#pragma once
// The colour group's work alone: the scheme editor on headless controls, an
// in-memory file system and a simulated trading tool, and the schemes and
// descriptions the tests lay out in it.
#include "AppFakes.h"
#include "colors/SchemeEditor.h"
#include "resources/Strings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ksr::test {

inline constexpr const char* kFolder = "C:\\T\\";
// Has no closing backslash, unlike kFolder and kProgram, so the helpers add one before a file
// name.
inline constexpr const char* kColor = "C:\\T\\Color";
inline constexpr const char* kAppcfg = "C:\\T\\System\\Appcfg.ini";
inline constexpr const char* kProgram = "C:\\K\\";
inline constexpr const char* kTitle = "Tool";
inline constexpr TColor kOrange = 0x0080FF; // red 255, green 128, blue 0

// The last line gets its CRLF too: two lines "a" and "b" become six bytes.
inline std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// A file of tests/fixtures, as its bytes.
inline std::string Fixture(const std::string& name) {
    // Binary mode keeps line ends as they lie on disk. A file that cannot be opened gives an empty
    // string and no failure, so callers must check for that.
    std::ifstream in(std::string(KSR_FIXTURES_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SchemeTest : public ::testing::Test {
protected:
    // Members are built from top to bottom and several are handed earlier ones, so their order
    // must hold. Editor stands last and is therefore destroyed first, while all it was given still
    // exists.
    FakeFiles Files{{"C:\\T", kColor, "C:\\T\\System", "C:\\K"}};
    FakeSystemColours System;
    FakeDialogs Dialogs;
    FakeWindows Windows;
    Notices Messages{Dialogs};
    ToolIdentity Tool{kFolder, kTitle, "VadazAdazeDovuvo"};
    ToolLink Link{Windows, Tool};
    ProfileFile Config{Files, "C:\\K\\KSR.INI"};
    ui::RadioGroup Style;
    ui::CheckBox ToolBar, TabBar, TickerBar;
    SnapshottedFiles Settings{Files, Tool, Messages};
    ui::ComboBox FileList;
    ui::Panel Clip;
    ui::BitmapButton Copy, Paste, Undo, Find;
    ui::ColorListBox List;
    ui::ColorBox Box;
    SchemeEditor Editor{{FileList, Clip, Copy, Paste, Undo, Find, List, Box},
                        {Files, System, Dialogs, Messages, Link, Tool, Config, Settings, kProgram}};

    void SetUp() override {
        // The record is not part of the fixture, so errors from an earlier test would be counted
        // in this one.
        ui::ClearRecordedErrors();
        Box.InsertItem(0, LoadStr(kStrCustomColour), ui::kClWhite);
        Box.InsertItem(1, LoadStr(kStrColourBefore), ui::kClWhite);
        Paste.SetEnabled(false);
        Undo.SetEnabled(false);
        Find.SetEnabled(false);
        Files.Put(kAppcfg, Lines({"[GLOBAL]", "COLOR=Color\\Default.CLR"}));
    }

    // Schemes in the Color folder, listed in the given order.
    void Schemes(std::initializer_list<std::pair<std::string, std::string>> schemes) {
        for (const auto& [name, text] : schemes) {
            Files.Put(std::string(kColor) + "\\" + name, text);
        }
    }
    void Describe(const std::string& text) {
        // With the module name set above, the path is C:\K\CLRINFO.VadazAdazeDovuvo.
        Files.Put(std::string(kProgram) + "CLRINFO." + Tool.ToolModule, text);
    }
    // Opens the tool's files and the active scheme, as loading does.
    void Load() {
        Settings.Open(2);
        Editor.ListCLRFiles();
        Editor.OpenCLRFile("");
    }
    // Snapshots lying in the Color folder now.
    int Snapshots() const {
        int count = 0;
        for (const auto& [path, entry] : Files.Files) {
            // Searching back from position 0 can match only at the start, so this is a prefix
            // test, and its result adds 1 or 0.
            count += path.rfind(std::string(kColor) + "\\KSR", 0) == 0;
        }
        return count;
    }
    std::vector<std::string> Catalogue() const {
        std::vector<std::string> items;
        for (int i = 0; i < FileList.Count(); ++i) {
            items.push_back(FileList.ItemText(i));
        }
        return items;
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < List.Count(); ++i) {
            rows.push_back(List.ItemText(i));
        }
        return rows;
    }
    std::string Scheme(const std::string& name = "Default.CLR") const {
        return Files.BytesOf(std::string(kColor) + "\\" + name);
    }
    void Run() { Windows.StartTool(kTitle, false, true, true, true, true); }
};

// COLOR001 and COLOR003 hold the same colour, the one kOrange stands for, so tests have a repeated
// value among distinct ones.
inline const std::string kFive = Lines({"[COLORS]", "COLOR000=0,0,0", "COLOR001=255,128,0",
                                        "COLOR002=1,2,3", "COLOR003=255,128,0", "COLOR004=9,9,9"});

} // namespace ksr::test
