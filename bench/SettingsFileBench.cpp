// The settings files through our engine and the POSIX file port, beside the
// floor of reading and writing the same bytes once with plain file I/O. Each
// write of ours reads the file, edits it, writes a temporary file, flushes it
// to disk and renames it over the old one; the "Floor" writes do the least
// that could be done (and the "FloorAtomic" one the same steps without our
// engine), so the difference shows what the engine itself costs.
#include "base/IniText.h"
#include "BenchData.h"
#include "colors/ColorFile.h"
#include "os/posix/PosixFiles.h"
#include "settings/ProfileFile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ksr::bench {
namespace {

// Reports 0 for every colour index, so the ColorFile in WriteScheme gets the port it asks for
// without a desktop to query.
class NoSystemColours : public SystemColourPort {
public:
    TColor SysColor(int) override { return 0; }
};

// A fresh folder holding the two files, removed at the end.
class Files {
public:
    Files() {
        // mkdtemp overwrites the six X characters in place, so the template has to be a writable
        // string; on success the same string holds the new folder's name.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ksr-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        dir_ = pattern;
        Put("Appcfg.ini", AppcfgText());
        Put("Default.CLR", SchemeText());
    }
    ~Files() {
        // The error_code overload reports a failed removal through its argument instead of
        // throwing, which matters inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    void Put(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anyone opens the file by its path.
        std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
    }

private:
    std::string dir_;
};

std::string PlainRead(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    // Zeroed so that a failed open ends in the abort below: fstat leaves the size 0, and read on a
    // bad descriptor returns -1, which is not 0.
    struct stat st {};
    ::fstat(fd, &st);
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    if (::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        std::abort();
    }
    ::close(fd);
    return bytes;
}

// With atomic set, the bytes go to a neighbour named path + ".new", which then takes the old
// file's name; otherwise the file is truncated and rewritten in place. A short or failed write
// aborts the run, so no timing comes from partial work.
void PlainWrite(const std::string& path, const std::string& bytes, bool atomic) {
    const std::string target = atomic ? path + ".new" : path;
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        std::abort();
    }
    // The flush comes before the rename, so the final name is not given to bytes that may not have
    // reached the disk yet.
    if (atomic && ::fsync(fd) != 0) {
        std::abort();
    }
    ::close(fd);
    if (atomic) {
        std::rename(target.c_str(), path.c_str());
    }
}

void ReadOneKey(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count, and
    // each call starts from a new folder. Declared first, the folder is also removed last, after
    // the objects that use it.
    Files files;
    PosixFiles port;
    ProfileFile appcfg(port, files.Path("Appcfg.ini"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(appcfg.ReadString(kProbeSection, kProbeKey, ""));
    }
}
BENCHMARK(ReadOneKey)->Name("Appcfg3000/ReadOneKey");

void ReadOneKeyFloor(benchmark::State& state) {
    Files files;
    const std::string path = files.Path("Appcfg.ini");
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainRead(path));
    }
}
BENCHMARK(ReadOneKeyFloor)->Name("Appcfg3000/ReadFloor");

void ReadOneKeyEngineOnly(benchmark::State& state) {
    const std::string bytes = AppcfgText();
    for (auto _ : state) {
        // The text is built anew in each pass, so the cost of taking in all the lines is timed
        // along with the lookup, but no file access is.
        benchmark::DoNotOptimize(IniText(bytes).Value(kProbeSection, kProbeKey));
    }
}
BENCHMARK(ReadOneKeyEngineOnly)->Name("Appcfg3000/ReadEngineOnly");

void WriteOneKey(benchmark::State& state) {
    Files files;
    PosixFiles port;
    ProfileFile appcfg(port, files.Path("Appcfg.ini"));
    int i = 0;
    for (auto _ : state) {
        // The file starts with DOCKING=1 and the first pass has i = 1, so it writes "0", the
        // second "1", and so on: each pass changes the value.
        appcfg.WriteString(kProbeSection, kProbeKey, (++i & 1) ? "0" : "1");
    }
}
BENCHMARK(WriteOneKey)->Name("Appcfg3000/WriteOneKey");

void WriteOneKeyFloor(benchmark::State& state) {
    Files files;
    const std::string path = files.Path("Appcfg.ini");
    const std::string bytes = AppcfgText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainRead(path));
        // The argument given at registration picks the kind of write: 0 overwrites in place, 1
        // goes through the flushed neighbour file.
        PlainWrite(path, bytes, state.range(0) != 0);
    }
}
BENCHMARK(WriteOneKeyFloor)->Name("Appcfg3000/WriteFloor")->Arg(0);
BENCHMARK(WriteOneKeyFloor)->Name("Appcfg3000/WriteFloorAtomic")->Arg(1);

void WriteOneKeyEngineOnly(benchmark::State& state) {
    const std::string bytes = AppcfgText();
    int i = 0;
    for (auto _ : state) {
        IniText text(bytes);
        text.Set(kProbeSection, kProbeKey, (++i & 1) ? "0" : "1");
        benchmark::DoNotOptimize(text.Bytes());
    }
}
BENCHMARK(WriteOneKeyEngineOnly)->Name("Appcfg3000/WriteEngineOnly");

void WriteScheme(benchmark::State& state) {
    Files files;
    PosixFiles port;
    NoSystemColours system;
    ColorFile scheme(port, system, files.Path("Default.CLR"), 0);
    // Both value sets are built before the loop, so formatting them is not timed. They differ in
    // every entry: COLOR001 starts as 1,3,7 in the file, becomes 2,6,11 with the odd set, then
    // 1,5,11 with the even one.
    const auto even = SchemeValues(0);
    const auto odd = SchemeValues(1);
    int i = 0;
    for (auto _ : state) {
        scheme.WriteStrings(kColorsSection, (++i & 1) ? odd : even);
    }
}
BENCHMARK(WriteScheme)->Name("Scheme500/WriteAllEntries");

void WriteSchemeEngineOnly(benchmark::State& state) {
    const std::string bytes = SchemeText();
    // One set is enough here, since each pass starts again from the original bytes, and the first
    // number of each entry is one higher than there (255 wraps to 0).
    const auto odd = SchemeValues(1);
    for (auto _ : state) {
        IniText text(bytes);
        text.Set(kColorsSection, odd);
        benchmark::DoNotOptimize(text.Bytes());
    }
}
BENCHMARK(WriteSchemeEngineOnly)->Name("Scheme500/WriteEngineOnly");

void WriteSchemeFloor(benchmark::State& state) {
    Files files;
    const std::string path = files.Path("Default.CLR");
    const std::string bytes = SchemeText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainRead(path));
        PlainWrite(path, bytes, state.range(0) != 0);
    }
}
BENCHMARK(WriteSchemeFloor)->Name("Scheme500/WriteFloor")->Arg(0);
BENCHMARK(WriteSchemeFloor)->Name("Scheme500/WriteFloorAtomic")->Arg(1);

} // namespace
} // namespace ksr::bench
