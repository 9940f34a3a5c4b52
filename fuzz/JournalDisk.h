#pragma once
// The input of fuzz_journal and the disk it describes, shared by the target
// and by the maker of its seeds: a journal's bytes, then kTrailerBytes that
// say what each file the journal names holds now (an installation's Sys.ini
// among them), which of its runs still live and how the recovery settles. The files can hold only
// the few contents below: a run's own writes are known to the journal by their hashes, so the
// seeds, made by real runs over these contents, carry hashes that the disk can match.
#include "base/Sjis.h"
#include "live/ToolLayout.h"
#include "settings/RunJournal.h"

#include "FaultyFiles.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ksr::fuzz {

inline const std::string kJournalFolder = "C:\\KSR";
inline const std::string kJournalFile = kJournalFolder + "\\KSR.journal";
// Where the seeds' runs find the trading tool.
inline const std::string kToolFolder = "C:\\Tool\\";

// A settings file as a run found it, as the run's write left it, and as
// someone else left it later.
inline const std::string kOpening = "[GLOBAL]\r\nIsMDI=1\r\n";
inline const std::string kWritten = "[GLOBAL]\r\nIsMDI=0\r\n";
inline const std::string kElsewhere = "[GLOBAL]\r\nIsMDI=7\r\n";

// What is at a path the journal names, three bits a path.
enum class Place : unsigned {
    Missing,
    Opening,
    Written,
    Elsewhere,
    TooLarge, // there, but refused for its size: cannot be read
    ReadOnlyOpening,
    ReadOnlyWritten,
    Folder, // a folder of that name
};
inline constexpr int kPlaceBits = 3;
inline constexpr std::size_t kPlacedPaths = 64 / kPlaceBits;

// The places (8 bytes, least significant first), the runs alive (bit n for
// the nth block, the ninth again bit 0), the settlement, the fault during it
// and the settlement's flags (see fuzz_journal).
inline constexpr std::size_t kTrailerBytes = 12;

struct Input {
    std::string_view Journal;
    std::uint64_t Places = 0;
    std::uint8_t Alive = 0;
    std::uint8_t Settle = 0;
    std::uint8_t Fault = 0;
    std::uint8_t Flags = 0;
};

// An input shorter than a trailer is all journal, with a trailer of zeros.
inline Input SplitInput(const std::uint8_t* data, std::size_t size) {
    Input in;
    const char* bytes = reinterpret_cast<const char*>(data);
    if (size < kTrailerBytes) {
        in.Journal = std::string_view(bytes, size);
        return in;
    }
    const std::size_t journal = size - kTrailerBytes;
    in.Journal = std::string_view(bytes, journal);
    for (std::size_t i = 0; i < 8; ++i) {
        in.Places |= std::uint64_t{data[journal + i]} << (8 * i);
    }
    in.Alive = data[journal + 8];
    in.Settle = data[journal + 9];
    in.Fault = data[journal + 10];
    in.Flags = data[journal + 11];
    return in;
}

inline std::string JoinInput(std::string_view journal, std::uint64_t places, std::uint8_t alive,
                             std::uint8_t settle, std::uint8_t fault, std::uint8_t flags) {
    std::string input(journal);
    for (std::size_t i = 0; i < 8; ++i) {
        input += static_cast<char>((places >> (8 * i)) & 0xFFu);
    }
    input += static_cast<char>(alive);
    input += static_cast<char>(settle);
    input += static_cast<char>(fault);
    input += static_cast<char>(flags);
    return input;
}

// The paths the journal names, each once, in journal order: for each run
// the Sys.ini that makes its tool folder an installation, each file's path,
// snapshot and temporary file, each move's two names; then what damaged
// lines still name. The journal itself, the temporary file of its
// rewrites and the names it is set aside under (the journal's name and a
// time, with the disk's clock standing still) are not among them: they are
// the program's own.
inline std::vector<std::string> PathsOf(const JournalText& journal) {
    std::vector<std::string> paths;
    const std::string journalTemp = SafeWriteTempName(kJournalFile);
    auto add = [&](const std::string& path) {
        if (!path.empty() && path.compare(0, kJournalFile.size(), kJournalFile) != 0 &&
            path != journalTemp && std::find(paths.begin(), paths.end(), path) == paths.end()) {
            paths.push_back(path);
        }
    };
    for (const RunRecord& run : journal.Runs) {
        if (!run.ToolFolder.empty()) {
            add(run.ToolFolder + kSysIni);
        }
        for (const FileRecord& file : run.Files) {
            add(file.Path);
            add(file.Snapshot);
            add(file.Temp);
        }
        for (const MoveRecord& move : run.Moves) {
            add(move.From);
            add(move.To);
        }
    }
    for (const SalvagedFile& salvaged : journal.Salvaged) {
        add(salvaged.Path);
        add(salvaged.Snapshot);
    }
    return paths;
}

inline Place PlaceOf(std::uint64_t places, std::size_t n) {
    if (n >= kPlacedPaths) {
        return Place::Missing;
    }
    return static_cast<Place>((places >> (kPlaceBits * n)) & ((1u << kPlaceBits) - 1));
}

// The disk as the places say, every folder of the paths there. A name is
// a file or a folder, never both, and a file lies in a folder: a path
// whose name is a folder already, or whose folder is a file, stays missing.
inline void PlaceFiles(test::FakeFiles& disk, const std::vector<std::string>& paths,
                       std::uint64_t places) {
    for (const std::string& path : paths) {
        const std::string folder = ExtractFileDir(path);
        if (disk.Files.count(folder) == 0) {
            disk.Folders.insert(folder);
        }
    }
    for (std::size_t n = 0; n < paths.size(); ++n) {
        const std::string& path = paths[n];
        if (disk.Folders.count(path) != 0 || disk.Files.count(path) != 0 ||
            disk.Folders.count(ExtractFileDir(path)) == 0) {
            continue;
        }
        switch (PlaceOf(places, n)) {
        case Place::Missing:
            break;
        case Place::Opening:
            disk.Put(path, kOpening);
            break;
        case Place::Written:
            disk.Put(path, kWritten);
            break;
        case Place::Elsewhere:
            disk.Put(path, kElsewhere);
            break;
        case Place::TooLarge:
            disk.Put(path, kOpening);
            disk.TooLarge.insert(path);
            break;
        case Place::ReadOnlyOpening:
            disk.Put(path, kOpening, true);
            break;
        case Place::ReadOnlyWritten:
            disk.Put(path, kWritten, true);
            break;
        case Place::Folder:
            disk.Folders.insert(path);
            break;
        }
    }
}

// The places that describe a disk (the seeds' runs leave only these contents).
inline std::uint64_t PlacesOf(const test::FakeFiles& disk, const std::vector<std::string>& paths) {
    std::uint64_t places = 0;
    for (std::size_t n = 0; n < paths.size() && n < kPlacedPaths; ++n) {
        Place place = Place::Missing;
        const auto it = disk.Files.find(paths[n]);
        if (it != disk.Files.end()) {
            const std::string& bytes = it->second.Bytes;
            const bool readOnly = it->second.ReadOnly;
            if (bytes == kWritten) {
                place = readOnly ? Place::ReadOnlyWritten : Place::Written;
            } else if (bytes == kOpening) {
                place = readOnly ? Place::ReadOnlyOpening : Place::Opening;
            } else {
                place = Place::Elsewhere;
            }
        } else if (disk.Folders.count(paths[n]) != 0) {
            place = Place::Folder;
        }
        places |= std::uint64_t{static_cast<unsigned>(place)} << (kPlaceBits * n);
    }
    return places;
}

} // namespace ksr::fuzz
