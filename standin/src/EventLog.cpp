#include "EventLog.h"

#include "Text.h"

namespace standin {

EventLog::~EventLog() {
    if (File != INVALID_HANDLE_VALUE)
        CloseHandle(File);
}

bool EventLog::Open(const std::wstring& path) {
    // Append access alone makes every write land at the end, even when a test
    // reads or truncates the file meanwhile.
    File = CreateFileW(path.c_str(), FILE_APPEND_DATA,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    return File != INVALID_HANDLE_VALUE;
}

void EventLog::Line(std::wstring_view text) {
    if (File == INVALID_HANDLE_VALUE)
        return;
    std::string bytes = ToCp932(text);
    bytes += '\n';
    DWORD written = 0;
    WriteFile(File, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

} // namespace standin
