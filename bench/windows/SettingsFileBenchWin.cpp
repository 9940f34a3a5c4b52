// The settings files on Windows (or Wine): one key of a 3,000-line
// Appcfg.ini read and written by our engine through the Win32 file port
// (also as KSR.exe writes it: the file opened with its snapshot and recorded
// in the run journal, which learns each content before it is written),
// beside the platform's own profile functions and beside the floors: a
// plain read of the file, a plain read and write, and a safe write (the
// same bytes through a flushed temporary file that replaces the file). All
// cases run side by side in rounds; prints medians and ratios.
//
//   ksr_bench_win.exe [ROUNDS]
//
// The platform's functions take ANSI (code page 932) names; every name used
// here is ASCII so the comparison does not depend on the locale.
#include "../BenchData.h"
#include "base/IniText.h"
#include "Floors.h"
#include "Interleaved.h"
#include "os/win32/Win32Files.h"
#include "os/win32/Win32ProcessLife.h"
#include "settings/IniFile.h"
#include "settings/ProfileFile.h"
#include "settings/RunJournal.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <windows.h>

namespace ksr::bench {
namespace {

int Run(int rounds) {
    const std::string dir = BenchFolder();
    const std::string appcfg = dir + "\\Appcfg.ini";
    const std::string platformCopy = dir + "\\Platform.ini";
    const std::string appcfgBytes = AppcfgText();
    Put(appcfg, appcfgBytes);
    Put(platformCopy, appcfgBytes);

    Win32Files files;
    ProfileFile ours(files, appcfg);
    // As the program has it: an installation around the file, the journal
    // beside the program (here: the bench's folder).
    const std::string tool = dir + "\\Tool\\";
    CreateDirectoryA(tool.c_str(), nullptr);
    CreateDirectoryA((tool + "System").c_str(), nullptr);
    Put(tool + "System\\Sys.ini", "[INFO]\r\nTitle=Bench\r\n");
    Put(tool + "System\\Appcfg.ini", appcfgBytes);
    Win32ProcessLife lives;
    RunJournal journal(files, JournalPathIn(dir), lives.Self(), lives.Here(), "KSR.exe");
    journal.SetToolFolder(tool);
    auto journalled = std::make_unique<IniFile>(files, tool + "System\\Appcfg.ini", 2,
                                                SnapshotCare{&journal, 20});
    const IniText inMemory(appcfgBytes);
    std::printf("Appcfg.ini: %d lines, %zu bytes; %d rounds, each case once a round; medians\n",
                kAppcfgLines, appcfgBytes.size(), rounds);

    Interleaved run;
    run.Add("read one key: ours", [&](int) { ours.ReadString(kProbeSection, kProbeKey, ""); });
    run.Add("read one key: GetPrivateProfileStringA", [&](int) {
        char value[2048];
        GetPrivateProfileStringA(kProbeSection, kProbeKey, "", value, sizeof value,
                                 platformCopy.c_str());
    });
    run.Add("read floor: plain read", [&](int) { PlainRead(appcfg); });
    run.Add("read: the file port's whole-file read", [&](int) { files.ReadWholeFile(appcfg); });
    run.Add("read: the engine alone, bytes in memory",
            [&](int) { inMemory.Value(kProbeSection, kProbeKey); });
    run.Add("write one key: ours", [&](int round) {
        ours.WriteString(kProbeSection, kProbeKey, (round & 1) ? "0" : "1");
    });
    run.Add("write one key: as KSR.exe, with the run journal", [&](int round) {
        journalled->WriteString(kProbeSection, kProbeKey, (round & 1) ? "0" : "1");
    });
    run.Add("write one key: WritePrivateProfileStringA", [&](int round) {
        WritePrivateProfileStringA(kProbeSection, kProbeKey, (round & 1) ? "0" : "1",
                                   platformCopy.c_str());
    });
    run.Add("write floor: plain read and write", [&](int) {
        PlainRead(appcfg);
        PlainWrite(appcfg, appcfgBytes);
    });
    run.Add("write floor: safe write", [&](int) {
        PlainRead(appcfg);
        SafeWrite(appcfg, appcfgBytes);
    });
    run.Run(rounds);
    run.Report();
    std::printf("ratios (medians of this run):\n");
    run.Ratio("read one key: ours", "read floor: plain read");
    run.Ratio("read: the engine alone, bytes in memory", "read floor: plain read");
    run.Ratio("read one key: GetPrivateProfileStringA", "read one key: ours");
    run.Ratio("write one key: ours", "write floor: plain read and write");
    run.Ratio("write one key: ours", "write floor: safe write");
    run.Ratio("write one key: as KSR.exe, with the run journal", "write floor: safe write");
    run.Ratio("write floor: safe write", "write floor: plain read and write");
    run.Ratio("write one key: WritePrivateProfileStringA", "write one key: ours");

    journalled->Restore();
    journalled.reset();
    DeleteFileA((tool + "System\\Appcfg.ini").c_str());
    DeleteFileA((tool + "System\\Sys.ini").c_str());
    RemoveDirectoryA((tool + "System").c_str());
    RemoveDirectoryA(tool.c_str());
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, platformCopy.c_str()); // flush its cache
    DeleteFileA(appcfg.c_str());
    DeleteFileA(platformCopy.c_str());
    RemoveDirectoryA(dir.c_str());
    return 0;
}

} // namespace
} // namespace ksr::bench

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    return ksr::bench::Run(rounds > 0 ? rounds : 200);
}
