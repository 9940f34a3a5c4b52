// Colour schemes on Windows (or Wine), through the colour group's own code
// on real windows:
//  - opening a 1,000-entry scheme until its rows are in the list and
//    painted, beside reading the file's bytes once;
//  - SaveCLREntries of a 500- and a 1,000-entry scheme (every entry in one
//    write), beside as many WritePrivateProfileStringA calls, a plain read
//    and write of the same bytes, and a safe write of them (a flushed
//    temporary file that replaces the file).
// Cases run side by side in rounds; prints medians and ratios. The platform's
// writer costs seconds a round, so it has a group of few rounds of its own,
// with our saves in the same rounds.
//
//  - one mouse move of the screen colour picker's drag (the 5 by 5 pixels
//    read, magnified into the 20 by 20 surface with its frame, painted),
//    beside its floor (one BitBlt of the 5 by 5 area and one StretchBlt of
//    it to 20 by 20, the device contexts kept for the drag) and beside 26
//    GetPixel calls on the screen, the way it was once read.
//
//   ksr_scheme_bench.exe [ROUNDS] [SLOW_ROUNDS]
#include "../BenchData.h"
#include "base/IniText.h"
#include "colors/ColourPicker.h"
#include "colors/SchemeEditor.h"
#include "Floors.h"
#include "Interleaved.h"
#include "os/win32/Win32Files.h"
#include "os/win32/Win32Ports.h"
#include "os/win32/Win32ProcessLife.h"
#include "os/win32/Win32SystemColours.h"
#include "settings/RunJournal.h"
#include "ui/Widgets.h"
#include "ui/win32/Win32Ui.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <windows.h>

namespace ksr::bench {
namespace {

constexpr const char* kEdition = "NetStockHighSpeed";

// A notice would wait for a user: the benchmark stops instead.
class NoDialogs : public DialogPort {
public:
    int ShowMessage(const std::string& text, const std::string&, unsigned) override {
        throw std::runtime_error("notice: " + text);
    }
    bool AskYesNo(const std::string& text) override {
        throw std::runtime_error("question: " + text);
    }
    std::optional<TColor> ChooseColour(TColor) override { return std::nullopt; }
    std::optional<std::string> BrowseForFolder(const std::string&, const std::string&,
                                               const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseFileToOpen(const FileChoice&) override { return std::nullopt; }
    std::optional<std::string> ChooseFileToSave(const FileChoice&) override { return std::nullopt; }
};

// The colour group as the main window has it, on a window of its own.
class SchemeForm : public ui::Form {
public:
    SchemeForm() {
        SetCaption("scheme bench");
        SetClientSize(300, 420);
        Place(CLRSelectFileList, 8, 8, 200, 21);
        Place(CLRClipColor, 8, 36, 24, 24);
        Place(CLRCopyButton, 40, 36, 24, 24);
        Place(CLRPasteButton, 72, 36, 24, 24);
        Place(CLRUndoButton, 104, 36, 24, 24);
        Place(CLRFindButton, 136, 36, 24, 24);
        Place(CLRList, 8, 68, 280, 300);
        Place(CLRSelectColorList, 8, 376, 200, 21);
        Place(CLRPickArea, 168, 36, 20, 20);
        CLRList.SetItemHeight(16);
        CLRSelectColorList.SetItemHeight(16);
    }

    ui::ComboBox CLRSelectFileList;
    ui::Panel CLRClipColor;
    ui::BitmapButton CLRCopyButton;
    ui::BitmapButton CLRPasteButton;
    ui::BitmapButton CLRUndoButton;
    ui::BitmapButton CLRFindButton;
    ui::ColorListBox CLRList;
    ui::ColorBox CLRSelectColorList;
    ui::Image CLRPickArea;
    // The window settings' controls, which the tool's files need; not shown.
    ui::RadioGroup WindowStyle;
    ui::CheckBox ToolBar;
    ui::CheckBox TabBar;
    ui::CheckBox TickerBar;

private:
    void Place(ui::Control& control, int left, int top, int width, int height) {
        control.SetParent(this);
        control.SetBounds(left, top, width, height);
    }
};

// Everything one colour group needs, for one scheme.
struct Group {
    Group(FilePort& files, SystemColourPort& colours, WindowPort& windows, DialogPort& dialogs,
          const std::string& toolFolder, const std::string& programFolder,
          RunJournal* journal = nullptr)
        : messages(dialogs), link(windows, tool), config(files, programFolder + "KSR.INI"),
          settings(files, tool, messages),
          editor({form.CLRSelectFileList, form.CLRClipColor, form.CLRCopyButton,
                  form.CLRPasteButton, form.CLRUndoButton, form.CLRFindButton, form.CLRList,
                  form.CLRSelectColorList},
                 {files, colours, dialogs, messages, link, tool, config, settings, programFolder,
                  journal}) {
        tool.ToolFolder = toolFolder;
        tool.ToolModule = kEdition;
        form.Create();
        form.Show();
        editor.ListCLRFiles();
    }

    SchemeForm form;
    ToolIdentity tool;
    Notices messages;
    ToolLink link;
    ProfileFile config;
    SnapshottedFiles settings;
    SchemeEditor editor;
};

// Lets the windows take every message that is waiting, painting included.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A description for every entry, as the edition's description file has them.
std::string Descriptions(int entries) {
    std::string text = "[COLORS]\r\n";
    char line[64];
    for (int i = 0; i < entries; ++i) {
        std::snprintf(line, sizeof line, "COLOR%03d=表示領域 %d の色\r\n", i, i);
        text += line;
    }
    return text;
}

// Removes the folder and everything in it (the schemes' backups included).
void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found{};
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") {
                continue;
            }
            const std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
    RemoveDirectoryA(folder.c_str());
}

void Check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(what);
    }
}

int Run(int rounds, int slowRounds) {
    const std::string dir = BenchFolder();
    const std::string toolFolder = dir + "\\Tool\\";
    CreateDirectoryA(toolFolder.c_str(), nullptr);
    CreateDirectoryA((toolFolder + "Color").c_str(), nullptr);
    const std::string colorFolder = toolFolder + "Color\\";
    const std::string text500 = SchemeText(500);
    const std::string text1000 = SchemeText(1000);
    Put(colorFolder + "Open1000.CLR", text1000);
    Put(colorFolder + "Save500.CLR", text500);
    Put(colorFolder + "Save1000.CLR", text1000);
    Put(colorFolder + "Journal1000.CLR", text1000);
    Put(dir + "\\Platform500.CLR", text500);
    Put(dir + "\\Platform1000.CLR", text1000);
    Put(dir + "\\Floor500.CLR", text500);
    Put(dir + "\\Floor1000.CLR", text1000);
    Put(dir + "\\Part1000.CLR", text1000);
    Put(dir + "\\CLRINFO." + kEdition, Descriptions(1000));

    ui::win32::Install("scheme bench");
    Win32Files files;
    Win32SystemColours colours;
    Win32Windows windows;
    NoDialogs dialogs;
    const std::string programFolder = dir + "\\";
    Group opening(files, colours, windows, dialogs, toolFolder, programFolder);
    Group saving500(files, colours, windows, dialogs, toolFolder, programFolder);
    Group saving1000(files, colours, windows, dialogs, toolFolder, programFolder);
    // The same save with the run's journal, which learns what each write
    // brings before it is made.
    Win32ProcessLife lives;
    RunJournal journal(files, JournalPathIn(programFolder), lives.Self(), lives.Here(), "KSR.exe");
    journal.SetToolFolder(toolFolder);
    Group journalled(files, colours, windows, dialogs, toolFolder, programFolder, &journal);
    Check(saving500.editor.OpenCLRFile("Save500.CLR"), "Save500.CLR does not open");
    Check(saving1000.editor.OpenCLRFile("Save1000.CLR"), "Save1000.CLR does not open");
    Check(journalled.editor.OpenCLRFile("Journal1000.CLR"), "Journal1000.CLR does not open");
    Check(saving1000.editor.CLREntries().size() == 1000, "Save1000.CLR has not 1,000 entries");
    Pump();

    std::printf("schemes of 500 and 1,000 entries (%zu and %zu bytes); medians of rounds, each "
                "case once a round\n",
                text500.size(), text1000.size());
    const std::string floor500 = dir + "\\Floor500.CLR";
    const std::string floor1000 = dir + "\\Floor1000.CLR";
    Interleaved run;
    run.Add(
        "open 1,000 entries to a painted list",
        [&](int) {
            opening.editor.OpenCLRFile("Open1000.CLR");
            Pump();
        },
        [&](int) {
            opening.editor.CloseCLRFile(false);
            // The emptied list is painted here, not in the pump of the next
            // case that has one (the picker's painted move).
            Pump();
        });
    run.Add("open floor: read the file once",
            [&](int) { PlainRead(colorFolder + "Open1000.CLR"); });
    run.Add("save 500: SaveCLREntries", [&](int) { saving500.editor.SaveCLREntries(); });
    run.Add("save 500 floor: plain read and write", [&](int) {
        PlainRead(floor500);
        PlainWrite(floor500, text500);
    });
    run.Add("save 500 floor: safe write", [&](int) {
        PlainRead(floor500);
        SafeWrite(floor500, text500);
    });
    run.Add("save 1,000: SaveCLREntries", [&](int) { saving1000.editor.SaveCLREntries(); });
    run.Add("save 1,000 with the run journal", [&](int) { journalled.editor.SaveCLREntries(); });
    // What one rewrite of the journal is made of.
    const std::string journalPath = JournalPathIn(programFolder);
    run.Add("journal part: update lock", [&](int) {
        Check(files.LockForUpdate(journalPath, kUpdateLockWaitMs) != nullptr, "journal lock");
    });
    run.Add("journal part: read", [&](int) { files.ReadWholeFile(journalPath); });
    run.Add("journal part: safe write", [&](int) {
        const FileRead now = files.ReadWholeFile(journalPath);
        files.WriteWholeFile(journalPath, now.Bytes);
    });
    // What a save of 1,000 entries is made of besides the journal: the file
    // port's update of the file (its lock, one read, the safe write) with
    // the bytes as they are, the engine's edit of the bytes in memory, and
    // the line the journal gains.
    const std::string part1000 = dir + "\\Part1000.CLR";
    const std::vector<std::pair<std::string, std::string>> values1000 = SchemeValues(0, 1000);
    run.Add("save part: the file port's update, bytes as they are", [&](int) {
        const auto lock = files.LockForUpdate(part1000, kUpdateLockWaitMs);
        files.UpdateFile(part1000, [](FileRead& read) {
            return std::optional<std::string>(std::move(read.Bytes));
        });
    });
    run.Add("save part: the engine's write of 1,000 keys in memory", [&](int) {
        IniText text(text1000);
        text.Set(kColorsSection, values1000);
        Check(text.Bytes().size() > text1000.size() / 2, "engine");
    });
    // (The record of the scheme the journalled group saves, which its first
    // save marks modified.)
    const auto journalledId = [&] {
        for (const FileRecord& file : journal.Own().Files) {
            if (file.Path == colorFolder + "Journal1000.CLR") {
                return file.Id;
            }
        }
        throw std::runtime_error("Journal1000.CLR is not in the journal");
    };
    run.Add("save part: a content written, in the journal", [&](int round) {
        Check(journal.AddWritten(journalledId(), static_cast<ContentHash>(round)), "wrote");
    });
    run.Add("save 1,000 floor: plain read and write", [&](int) {
        PlainRead(floor1000);
        PlainWrite(floor1000, text1000);
    });
    run.Add("save 1,000 floor: safe write", [&](int) {
        PlainRead(floor1000);
        SafeWrite(floor1000, text1000);
    });

    // The picker on the opening group: a drag in progress, the pointer
    // wherever it is; each move reads and paints anew.
    Win32ScreenPixels pixels;
    ColourPicker picker(opening.form.CLRPickArea, opening.form.CLRClipColor, pixels, opening.editor,
                        opening.config);
    picker.BeginPick();
    run.Add("picker: one move of a drag", [&](int) { picker.UpdateMagnifier(); });
    run.Add("picker: area read alone", [&](int) {
        const ScreenPoint at = pixels.CursorPos();
        Check(pixels.ReadArea(at.X - 2, at.Y - 2, 5, 5).size() == 25, "not 25 pixels");
    });
    run.Add("picker: one move of a drag, painted", [&](int) {
        picker.UpdateMagnifier();
        Pump();
    });
    run.Add("picker floor: 26 GetPixel on the screen", [&](int) {
        POINT at{};
        GetCursorPos(&at);
        HDC screen = GetDC(nullptr);
        COLORREF sum = 0;
        for (int i = 0; i < 26; ++i) {
            sum ^= GetPixel(screen, at.x - 2 + i % 5, at.y - 2 + (i / 5) % 5);
        }
        ReleaseDC(nullptr, screen);
        Check(sum != 0x7FFFFFFF, "unreachable");
    });
    // The least a move can cost: one copy of the area from the screen, one
    // stretch of it to the magnifier's size, with what a drag keeps made once.
    HDC screenDc = GetDC(nullptr);
    HDC areaDc = CreateCompatibleDC(screenDc);
    HDC magnifiedDc = CreateCompatibleDC(screenDc);
    HBITMAP areaBitmap = CreateCompatibleBitmap(screenDc, 5, 5);
    HBITMAP magnifiedBitmap = CreateCompatibleBitmap(screenDc, 20, 20);
    HGDIOBJ areaOld = SelectObject(areaDc, areaBitmap);
    HGDIOBJ magnifiedOld = SelectObject(magnifiedDc, magnifiedBitmap);
    run.Add("picker floor: one BitBlt and one StretchBlt, DCs kept", [&](int) {
        POINT at{};
        GetCursorPos(&at);
        Check(BitBlt(areaDc, 0, 0, 5, 5, screenDc, at.x - 2, at.y - 2, SRCCOPY) != 0, "BitBlt");
        Check(StretchBlt(magnifiedDc, 0, 0, 20, 20, areaDc, 0, 0, 5, 5, SRCCOPY) != 0,
              "StretchBlt");
    });
    run.Run(rounds);
    SelectObject(areaDc, areaOld);
    SelectObject(magnifiedDc, magnifiedOld);
    DeleteObject(areaBitmap);
    DeleteObject(magnifiedBitmap);
    DeleteDC(areaDc);
    DeleteDC(magnifiedDc);
    ReleaseDC(nullptr, screenDc);
    std::printf("%d rounds:\n", rounds);
    run.Report();
    std::printf("ratios (medians of this run):\n");
    run.Ratio("open 1,000 entries to a painted list", "open floor: read the file once");
    for (const char* n : {"500", "1,000"}) {
        const std::string save = std::string("save ") + n + ": SaveCLREntries";
        run.Ratio(save, std::string("save ") + n + " floor: plain read and write");
        run.Ratio(save, std::string("save ") + n + " floor: safe write");
    }
    for (const char* move : {"picker: one move of a drag", "picker: area read alone",
                             "picker: one move of a drag, painted"}) {
        run.Ratio(move, "picker floor: one BitBlt and one StretchBlt, DCs kept");
        run.Ratio(move, "picker floor: 26 GetPixel on the screen");
    }
    run.Ratio("save 1,000 with the run journal", "save 1,000: SaveCLREntries");
    run.Ratio("save 1,000 with the run journal", "save 1,000 floor: safe write");
    for (const char* part : {"save part: the file port's update, bytes as they are",
                             "save part: the engine's write of 1,000 keys in memory",
                             "save part: a content written, in the journal"}) {
        run.Ratio(part, "save 1,000 floor: safe write");
    }

    // The platform's writer, one call per entry, on copies of its own (it
    // rewrites the whole file in its own way under Wine).
    Interleaved slow;
    const auto platformWrite = [&](const std::string& path, int entries, int round) {
        for (const auto& [key, value] : SchemeValues(round, entries)) {
            WritePrivateProfileStringA(kColorsSection, key.c_str(), value.c_str(), path.c_str());
        }
    };
    slow.Add("save 500: SaveCLREntries", [&](int) { saving500.editor.SaveCLREntries(); });
    slow.Add("save 500: 500 x WritePrivateProfileStringA",
             [&](int round) { platformWrite(dir + "\\Platform500.CLR", 500, round); });
    slow.Add("save 1,000: SaveCLREntries", [&](int) { saving1000.editor.SaveCLREntries(); });
    slow.Add("save 1,000: 1,000 x WritePrivateProfileStringA",
             [&](int round) { platformWrite(dir + "\\Platform1000.CLR", 1000, round); });
    slow.Run(slowRounds, 0);
    std::printf("%d rounds:\n", slowRounds);
    slow.Report();
    std::printf("ratios (medians of this run):\n");
    slow.Ratio("save 500: 500 x WritePrivateProfileStringA", "save 500: SaveCLREntries");
    slow.Ratio("save 1,000: 1,000 x WritePrivateProfileStringA", "save 1,000: SaveCLREntries");

    saving500.editor.CloseCLRFile(false);
    saving1000.editor.CloseCLRFile(false);
    journalled.editor.CloseCLRFile(false);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, (dir + "\\Platform500.CLR").c_str());
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, (dir + "\\Platform1000.CLR").c_str());
    RemoveTree(dir);
    return 0;
}

} // namespace
} // namespace ksr::bench

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 40;
    const int slowRounds = argc > 2 ? std::atoi(argv[2]) : 3;
    try {
        return ksr::bench::Run(rounds > 0 ? rounds : 40, slowRounds > 0 ? slowRounds : 3);
    } catch (const std::exception& e) {
        std::printf("scheme bench stopped: %s\n", e.what());
        return 1;
    }
}
