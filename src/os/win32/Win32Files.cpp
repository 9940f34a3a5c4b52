#include "os/win32/Win32Files.h"

#include "base/Codepage.h"
#include "os/win32/WideText.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <utility>
#include <windows.h>

// windows.h names these as macros for the A/W pair; the port's members carry
// the plain names.
#undef CopyFile
#undef DeleteFile

namespace ksr {
namespace {

// A reader of the trading tool holds its file only for a moment; waiting a
// little is better than reporting a refusal the user cannot act on.
constexpr int kSharingRetries = 5;
constexpr DWORD kFirstRetryDelayMs = 10;

bool IsSharingError(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

// Runs `attempt` (a call that returns success and leaves GetLastError set)
// again while another process holds the file. `deniedMeansHeld`: access
// denied is taken for holding too, as Windows answers a rename over a file
// that someone holds without sharing its deletion.
template <typename Attempt> bool WithRetries(Attempt attempt, bool deniedMeansHeld = false) {
    DWORD delay = kFirstRetryDelayMs;
    for (int i = 0;; ++i) {
        if (attempt()) {
            return true;
        }
        const DWORD error = GetLastError();
        const bool held =
            IsSharingError(error) || (deniedMeansHeld && error == ERROR_ACCESS_DENIED);
        if (!held || i == kSharingRetries) {
            SetLastError(error);
            return false;
        }
        Sleep(delay);
        delay *= 2;
    }
}

FileError FromWin32(DWORD error) {
    switch (error) {
    case ERROR_SUCCESS:
        return FileError::None;
    case ERROR_FILE_NOT_FOUND:
        return FileError::NotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
        return FileError::PathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return FileError::AccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
        return FileError::SharingViolation;
    default:
        return FileError::Other;
    }
}

// The folder part of a wide path without its delimiter; "." when there is
// none, and a root keeps its delimiter.
std::wstring FolderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        return L".";
    }
    if (slash == 0 || (slash == 2 && path[1] == L':')) {
        return path.substr(0, slash + 1);
    }
    return path.substr(0, slash);
}

// What CopyFile and MoveFileEx refuse to overwrite on Windows. Wine overwrites
// such files; the program runs there too and must behave the same.
bool RefusedTarget(const std::wstring& path, DWORD refused) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & refused) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return true;
    }
    return false;
}

// Whether the file could be renamed away and written now: ReplaceFile needs
// both, a reader that does not share deletion prevents it, and the system's
// access rights decide the rest. Asking first also spares Wine's
// ReplaceFile, which leaves a stray temporary file behind when it finds the
// file held.
bool CanReplace(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), DELETE | FILE_WRITE_DATA,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(h);
    return true;
}

std::wstring NameOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The path GetFinalPathNameByHandle gives for an open handle, without the
// "\\?\" it puts in front; "" when it gives none.
std::wstring FinalPathOf(HANDLE h) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetFinalPathNameByHandleW(h, path.data(), static_cast<DWORD>(path.size()),
                                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0) {
            return {};
        }
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(n);
    }
    if (path.compare(0, 8, L"\\\\?\\UNC\\") == 0) {
        return L"\\" + path.substr(7);
    }
    if (path.compare(0, 4, L"\\\\?\\") == 0) {
        return path.substr(4);
    }
    return path;
}

// The final path of an existing file or folder, links followed.
std::wstring FinalPathOf(const std::wstring& path) {
    // No access to the data is asked, so no sharing mode of another process
    // stands in the way; backup semantics lets a folder be opened.
    HANDLE h = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return {};
    }
    std::wstring final = FinalPathOf(h);
    CloseHandle(h);
    return final;
}

// One open of the file that a write is to replace tells what the write
// needs: where the file lies (links followed), its attributes, and that it
// can be renamed away and written now; asked one by one, they would be
// several calls into the system on every write. `access` is asked for
// besides. The open handle, which the caller closes, or none, with nothing
// learnt, when the file cannot be opened so or is not one to replace
// (read-only, a folder).
HANDLE OpenToReplace(const std::wstring& path, DWORD access, std::wstring& final,
                     DWORD& attributes) {
    HANDLE h =
        CreateFileW(path.c_str(), access | DELETE | FILE_WRITE_DATA,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return INVALID_HANDLE_VALUE;
    }
    std::wstring found = FinalPathOf(h);
    // Asked by name: any information asked of the handle costs Wine more.
    const DWORD now = found.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(found.c_str());
    if (now == INVALID_FILE_ATTRIBUTES ||
        (now & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        CloseHandle(h);
        return INVALID_HANDLE_VALUE;
    }
    final = std::move(found);
    attributes = now;
    return h;
}

// Whether a write may go to the target: a missing file may be made; a
// read-only file or a folder is refused as the profile writer refuses it.
FileError CheckWriteTarget(const std::wstring& target, DWORD& attributes, bool& exists) {
    attributes = GetFileAttributesW(target.c_str());
    exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? FileError::None : FromWin32(error);
    }
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        return FileError::AccessDenied;
    }
    return FileError::None;
}

FileRead Refused(FileError error, ReadRefusal refusal = ReadRefusal::None) {
    FileRead read;
    read.Error = error;
    read.Refusal = refusal;
    return read;
}

// What a read accepts of an open file, refusing what cannot be held in
// memory: anything but a disk file (a device such as Wine's view of
// /dev/zero), or a file over the limit. On success `size` holds its size.
FileRead CheckOpened(HANDLE h, std::uint64_t& size) {
    FileRead result;
    LARGE_INTEGER bytes{};
    if (GetFileType(h) != FILE_TYPE_DISK) {
        result = Refused(FileError::Other, ReadRefusal::NotAFile);
    } else if (!GetFileSizeEx(h, &bytes)) {
        result = Refused(FileError::Other);
    } else if (static_cast<std::uint64_t>(bytes.QuadPart) > kMaxFileBytes) {
        result = Refused(FileError::Other, ReadRefusal::TooLarge);
    } else {
        size = static_cast<std::uint64_t>(bytes.QuadPart);
    }
    return result;
}

// Opens a file for reading as the trading tool's own reads do, sharing
// everything, and checks it as above. On success h is open.
FileRead OpenForReading(const std::wstring& path, HANDLE& h, std::uint64_t& size) {
    h = INVALID_HANDLE_VALUE;
    WithRetries([&] {
        h = CreateFileW(path.c_str(), GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        return h != INVALID_HANDLE_VALUE;
    });
    if (h == INVALID_HANDLE_VALUE) {
        return Refused(FromWin32(GetLastError()));
    }
    FileRead result = CheckOpened(h, size);
    if (!result.Ok()) {
        CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
    }
    return result;
}

// Reads the whole of an open file of that size into `result`.
void ReadOpened(HANDLE h, std::uint64_t size, FileRead& result) {
    // Read straight into the result, asking for one byte more than the size:
    // the short read then tells the end without another call. A file that
    // grows past the limit while we read it is refused as too large.
    constexpr std::size_t kCap = static_cast<std::size_t>(kMaxFileBytes) + 1;
    std::string& bytes = result.Bytes;
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) + 1 : 4096);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used >= kCap) {
                result = Refused(FileError::Other, ReadRefusal::TooLarge);
                return;
            }
            bytes.resize(std::min(bytes.size() * 2, kCap));
        }
        const std::size_t room = bytes.size() - used;
        const DWORD request = room > 0x10000000 ? 0x10000000 : static_cast<DWORD>(room);
        DWORD read = 0;
        if (!ReadFile(h, bytes.data() + used, request, &read, nullptr)) {
            const FileError error = FromWin32(GetLastError());
            result = Refused(error == FileError::None ? FileError::Other : error);
            return;
        }
        used += read;
        if (read < request) {
            bytes.resize(used);
            return; // a disk file reads short only at its end
        }
    }
}

// ReplaceFile keeps these on Windows; Wine's does not, so they are put back.
void KeepAttributes(const std::wstring& path, DWORD before) {
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE |
                                FILE_ATTRIBUTE_TEMPORARY;
    // The temporary file is made with none of them.
    if ((before & kKept) == 0) {
        return;
    }
    const DWORD now = GetFileAttributesW(path.c_str());
    if (now == INVALID_FILE_ATTRIBUTES || (now & kKept) == (before & kKept)) {
        return;
    }
    const DWORD wanted = (now & kSettable & ~kKept) | (before & kKept);
    SetFileAttributesW(path.c_str(), wanted == 0 ? FILE_ATTRIBUTE_NORMAL : wanted);
}

// The temporary file of a safe write of `target` (SafeWriteTempName's name
// for the file as given, in the folder it lies in), open for writing. One
// that a write cut short left behind is written over: writers of the file
// hold its update lock. Fails, with the last error set, when the folder
// takes no new file.
HANDLE CreateTempForWriting(const std::wstring& folder, const std::wstring& given,
                            std::wstring& name) {
    name = folder +
           (folder.empty() || folder.back() == L'\\' || folder.back() == L'/' ? L"" : L"\\") +
           NameOf(Wide(SafeWriteTempName(Narrow(NameOf(given)))));
    return CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Writes the bytes through the handle of a new file and closes it.
bool FillFile(HANDLE h, std::string_view bytes) {
    bool ok = true;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (ok && left > 0) {
        const DWORD chunk = left > 0x10000000 ? 0x10000000 : static_cast<DWORD>(left);
        DWORD written = 0;
        ok = WriteFile(h, p, chunk, &written, nullptr) && written == chunk;
        p += written;
        left -= written;
    }
    // On disk before it replaces the old file: a crash must leave one of the
    // two contents, never a file of zeros.
    ok = ok && FlushFileBuffers(h);
    const DWORD error = GetLastError();
    CloseHandle(h);
    SetLastError(error);
    return ok;
}

// The bytes on disk in a new temporary file of the folder; nothing is left
// behind when that fails.
FileError WriteTempFile(const std::wstring& folder, const std::wstring& given,
                        std::string_view bytes, std::wstring& temp) {
    HANDLE h = CreateTempForWriting(folder, given, temp);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_DIRECTORY ? FileError::PathNotFound : FromWin32(error);
    }
    if (!FillFile(h, bytes)) {
        const DWORD error = GetLastError();
        DeleteFileW(temp.c_str());
        return FromWin32(error) == FileError::None ? FileError::Other : FromWin32(error);
    }
    return FileError::None;
}

// Renames the temporary file over the target in one step, waiting a little
// for another process that holds the target (a target already found
// writable: `deniedMeansHeld`).
bool MoveIn(const wchar_t* temp, const std::wstring& target, bool deniedMeansHeld = false) {
    return WithRetries(
        [&] {
            return MoveFileExW(temp, target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        },
        deniedMeansHeld);
}

// The bytes in place of the target (as WriteWholeFile found it): through a
// temporary file of its folder that replaces it. `replaceable` says that it
// was just found replaceable, which the first try relies on.
FileError ReplaceWith(const std::wstring& given, const std::wstring& target, DWORD attributes,
                      bool exists, bool replaceable, std::string_view bytes) {
    std::wstring tempName;
    if (const FileError error = WriteTempFile(FolderOf(target), given, bytes, tempName);
        error != FileError::None) {
        return error;
    }
    const wchar_t* temp = tempName.c_str();

    if (exists) {
        // ReplaceFile keeps the old file's attributes, owner and access rights.
        const bool replaced = WithRetries([&] {
            const bool can = std::exchange(replaceable, false) || CanReplace(target);
            return can && ReplaceFileW(target.c_str(), temp, nullptr,
                                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
        });
        if (replaced) {
            KeepAttributes(target, attributes);
            return FileError::None;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT && error != ERROR_FILE_NOT_FOUND) {
            DeleteFileW(temp);
            return FromWin32(error);
        }
        // The old file is gone (removed by ReplaceFile or by someone else) and
        // the new bytes are still under the temporary name: move them in.
    }
    if (MoveIn(temp, target)) {
        return FileError::None;
    }
    const DWORD error = GetLastError();
    if (!exists) {
        DeleteFileW(temp);
    }
    // Otherwise the temporary file holds the only copy of the content; it stays.
    return FromWin32(error) == FileError::None ? FileError::Other : FromWin32(error);
}

// An existing file of the program's own that may be written: neither a
// folder nor read-only (refused also where the system would let it through).
FileError CheckOwnFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return FromWin32(GetLastError());
    }
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0
               ? FileError::AccessDenied
               : FileError::None;
}

} // namespace

std::wstring ResolvedPath(const std::wstring& path) {
    std::wstring final = FinalPathOf(path);
    if (!final.empty()) {
        return final;
    }
    // Not there yet: the folder resolved, the name as given.
    const std::wstring folder = FinalPathOf(FolderOf(path));
    if (!folder.empty()) {
        const wchar_t last = folder.back();
        return folder + (last == L'\\' || last == L'/' ? L"" : L"\\") + NameOf(path);
    }
    return FullPath(path);
}

std::wstring FullPath(const std::wstring& path) {
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) {
        return path;
    }
    std::wstring full(n, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    full.resize(written < n ? written : 0);
    return full.empty() ? path : full;
}

bool Win32Files::FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32Files::DirectoryExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32Files::CopyFile(const std::string& from, const std::string& to) {
    const std::wstring source = Wide(from);
    const std::wstring target = Wide(to);
    if (RefusedTarget(target, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN)) {
        return false;
    }
    // CopyFile would copy a device for ever or a huge file in full: only what
    // a read accepts is copied.
    if (!ProbeRead(from).Ok()) {
        return false;
    }
    return WithRetries([&] { return CopyFileW(source.c_str(), target.c_str(), FALSE) != 0; });
}

bool Win32Files::MoveFileReplace(const std::string& from, const std::string& to) {
    const std::wstring source = Wide(from);
    const std::wstring target = Wide(to);
    if (RefusedTarget(target, FILE_ATTRIBUTE_READONLY)) {
        return false;
    }
    return WithRetries([&] {
        return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    });
}

bool Win32Files::DeleteFile(const std::string& path) {
    const std::wstring wide = Wide(path);
    return WithRetries([&] { return DeleteFileW(wide.c_str()) != 0; });
}

bool Win32Files::ClearReadOnly(const std::string& path) {
    const std::wstring wide = Wide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) == 0) {
        return true;
    }
    const DWORD rest = attributes & ~FILE_ATTRIBUTE_READONLY;
    return SetFileAttributesW(wide.c_str(), rest == 0 ? FILE_ATTRIBUTE_NORMAL : rest) != 0;
}

std::optional<std::string> Win32Files::CreateTempFile(const std::string& folder,
                                                      const std::string& prefix) {
    wchar_t name[MAX_PATH + 1] = {};
    const std::wstring wideFolder = folder.empty() ? std::wstring(L".") : Wide(folder);
    if (GetTempFileNameW(wideFolder.c_str(), Wide(prefix).c_str(), 0, name) == 0) {
        return std::nullopt;
    }
    return Narrow(std::wstring(name));
}

std::vector<std::u16string> Win32Files::FindFileNames(const std::string& pattern) {
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW found{};
    HANDLE h = FindFirstFileExW(Wide(pattern).c_str(), FindExInfoBasic, &found,
                                FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        names.emplace_back(reinterpret_cast<const char16_t*>(found.cFileName));
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return names;
}

std::vector<std::string> Win32Files::FindFiles(const std::string& pattern) {
    std::vector<std::string> names;
    for (const std::u16string& name : FindFileNames(pattern)) {
        names.push_back(Utf16ToCp932(name));
    }
    return names;
}

FileRead Win32Files::ReadWholeFile(const std::string& path) {
    HANDLE h = INVALID_HANDLE_VALUE;
    std::uint64_t size = 0;
    FileRead result = OpenForReading(Wide(path), h, size);
    if (!result.Ok()) {
        return result;
    }
    ReadOpened(h, size, result);
    CloseHandle(h);
    return result;
}

FileRead Win32Files::ProbeRead(const std::string& path) {
    HANDLE h = INVALID_HANDLE_VALUE;
    std::uint64_t size = 0;
    FileRead result = OpenForReading(Wide(path), h, size);
    if (result.Ok()) {
        CloseHandle(h);
    }
    return result;
}

FileError Win32Files::AppendTo(const std::string& path, std::string_view bytes, bool flush) {
    const std::wstring wide = Wide(path);
    if (const FileError error = CheckOwnFile(wide); error != FileError::None) {
        return error;
    }
    HANDLE h = CreateFileW(wide.c_str(), FILE_APPEND_DATA,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return FromWin32(GetLastError());
    }
    DWORD written = 0;
    const bool ok =
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size() && (!flush || FlushFileBuffers(h));
    const DWORD error = GetLastError();
    CloseHandle(h);
    if (ok) {
        return FileError::None;
    }
    return FromWin32(error) == FileError::None ? FileError::Other : FromWin32(error);
}

FileError Win32Files::WriteDurably(const std::string& path, std::string_view bytes) {
    const std::wstring wide = Wide(path);
    if (const FileError error = CheckOwnFile(wide); error != FileError::None) {
        return error;
    }
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, TRUNCATE_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return FromWin32(GetLastError());
    }
    // FillFile flushes before it closes.
    if (!FillFile(h, bytes)) {
        const FileError error = FromWin32(GetLastError());
        return error == FileError::None ? FileError::Other : error;
    }
    return FileError::None;
}

std::optional<LocalDateTime> Win32Files::LastWriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    FILETIME local{};
    SYSTEMTIME st{};
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
        !FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) ||
        !FileTimeToSystemTime(&local, &st)) {
        return std::nullopt;
    }
    return LocalDateTime{st.wYear,   st.wMonth,  st.wDay,         st.wHour,
                         st.wMinute, st.wSecond, st.wMilliseconds};
}

FileError Win32Files::WriteWholeFile(const std::string& path, std::string_view bytes) {
    // Through a link, the file it names is replaced and the link stays: the
    // temporary file goes to the target's folder and replaces the target.
    // ReplaceFile on the link itself would lose the target under Wine.
    const std::wstring given = Wide(path);
    std::wstring target;
    DWORD attributes = 0;
    // The open that finds the file also finds that it can be replaced now,
    // which the first try to replace it relies on (a retry asks again). A
    // file that cannot be opened so is looked at the slow way, which tells
    // why, or that it is not there.
    HANDLE h = OpenToReplace(given, FILE_READ_ATTRIBUTES, target, attributes);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return ReplaceWith(given, target, attributes, true, true, bytes);
    }
    target = ResolvedPath(given);
    bool exists = false;
    if (const FileError error = CheckWriteTarget(target, attributes, exists);
        error != FileError::None) {
        return error;
    }
    return ReplaceWith(given, target, attributes, exists, false, bytes);
}

FileError Win32Files::UpdateFile(const std::string& path, const FileEdit& edit) {
    // One open for the read and for what the write needs to know: where the
    // file lies (links followed), and that it can be renamed away and
    // written now. A file that cannot be opened so, or read, is updated the
    // slow way, which tells why (before `edit` has seen anything).
    std::wstring target;
    DWORD attributes = 0;
    const std::wstring given = Wide(path);
    HANDLE h = OpenToReplace(given, GENERIC_READ, target, attributes);
    if (h == INVALID_HANDLE_VALUE) {
        return FilePort::UpdateFile(path, edit);
    }
    std::uint64_t size = 0;
    FileRead read = CheckOpened(h, size);
    if (read.Ok()) {
        ReadOpened(h, size, read);
    }
    CloseHandle(h);
    if (!read.Ok()) {
        return FilePort::UpdateFile(path, edit);
    }
    const std::optional<std::string> bytes = edit(read);
    if (!bytes) {
        return FileError::None;
    }
    return ReplaceWith(given, target, attributes, true, true, *bytes);
}

FileError Win32Files::WriteOwnFile(const std::string& path, std::string_view bytes) {
    const std::wstring target = Wide(path);
    DWORD attributes = 0;
    bool exists = false;
    if (const FileError error = CheckWriteTarget(target, attributes, exists);
        error != FileError::None) {
        return error;
    }
    std::wstring temp;
    if (const FileError error = WriteTempFile(FolderOf(target), target, bytes, temp);
        error != FileError::None) {
        return error;
    }
    // Found neither read-only nor a folder: a refusal now is another
    // process holding the file (a virus scanner, an indexer).
    if (MoveIn(temp.c_str(), target, true)) {
        return FileError::None;
    }
    // The file, if there was one, is as it was.
    const DWORD error = GetLastError();
    DeleteFileW(temp.c_str());
    return FromWin32(error) == FileError::None ? FileError::Other : FromWin32(error);
}

LocalDateTime Win32Files::Now() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return LocalDateTime{st.wYear,   st.wMonth,  st.wDay,         st.wHour,
                         st.wMinute, st.wSecond, st.wMilliseconds};
}

std::unique_ptr<FilePort> MakePlatformFiles() {
    return std::make_unique<Win32Files>();
}

} // namespace ksr
