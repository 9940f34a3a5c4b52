#pragma once
// The record of what the stand-in was asked and what state it ended in, for
// tests: one line per event, code page 932, LF line ends, appended and handed
// to the system at once so a reader sees every line as soon as it happened.
#include <string>
#include <string_view>
#include <windows.h>

namespace standin {

class EventLog {
public:
    EventLog() = default;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    ~EventLog();

    bool Open(const std::wstring& path);
    void Line(std::wstring_view text);

private:
    HANDLE File = INVALID_HANDLE_VALUE;
};

} // namespace standin
