#pragma once
// The floors the Windows-side benchmarks compare with: the least that
// reading a file, writing it, and writing it safely can cost, with plain
// file calls and nothing of ours.
#include "base/Trace.h"
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ksr::bench {

inline void Put(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (h == INVALID_HANDLE_VALUE ||
        !WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    CloseHandle(h);
}

// Open, size, one read, close.
inline std::string PlainRead(const std::string& path) {
    KSR_TRACE_MARK("R begin");
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER size{};
    GetFileSizeEx(h, &size);
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(h);
    KSR_TRACE_MARK("R end");
    return bytes;
}

// Overwrites the file in place: fast, and torn by a crash half way.
inline void PlainWrite(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

// What a write that never leaves a torn file must do at the least: the new
// bytes into a temporary file beside it, on disk, then put in the file's
// place in one step (ReplaceFile, which keeps the file's attributes and
// access rights as a safe writer must).
inline void SafeWrite(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".floor";
    KSR_TRACE_MARK("S begin");
    HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    KSR_TRACE_MARK("S created");
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    KSR_TRACE_MARK("S filled");
    FlushFileBuffers(h);
    KSR_TRACE_MARK("S flushed");
    CloseHandle(h);
    KSR_TRACE_MARK("S closed");
    if (!ReplaceFileA(path.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                      nullptr)) {
        std::fprintf(stderr, "cannot replace %s (%lu)\n", path.c_str(), GetLastError());
        std::exit(1);
    }
    KSR_TRACE_MARK("S replaced");
}

// The folder the benchmark works in: %TEMP%\ksr-bench-<process id>.
inline std::string BenchFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string dir =
        std::string(temp) + "ksr-bench-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

} // namespace ksr::bench
