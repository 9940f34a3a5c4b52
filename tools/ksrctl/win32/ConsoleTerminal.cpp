#include "win32/ConsoleTerminal.h"

#include "base/Codepage.h"
#include "CtlStrings.h"

#include <string>
#include <windows.h>

namespace ksr::ctl {
namespace {

bool WriteBytes(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 65536 ? 65536 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool WriteToConsole(HANDLE handle, const std::u16string& text) {
    std::u16string_view rest = text;
    while (!rest.empty()) {
        // Small pieces: old consoles refuse large writes.
        const DWORD chunk = rest.size() > 8192 ? 8192 : static_cast<DWORD>(rest.size());
        DWORD written = 0;
        if (!WriteConsoleW(handle, rest.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        rest.remove_prefix(written);
    }
    return true;
}

std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

bool Write(DWORD which, std::string_view cp932, bool raw) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    DWORD mode = 0;
    if (!raw && GetConsoleMode(handle, &mode)) {
        return WriteToConsole(handle, Cp932ToUtf16(cp932));
    }
    // Not a console: a file or a pipe, or Wine's output when it is not a
    // terminal. UTF-8 there, as the native tool writes, so that text read
    // back on a UTF-8 system or by a UTF-8 aware program is right whatever
    // the console's code page.
    return WriteBytes(handle, WithCrLf(raw ? std::string(cp932) : Cp932ToUtf8(cp932)));
}

} // namespace

void ConsoleTerminal::Out(std::string_view cp932, bool raw) {
    if (out_ != OutState::Written || Write(STD_OUTPUT_HANDLE, cp932, raw)) {
        return;
    }
    // Windows has no signal for a pipe whose reader went away: the write
    // fails with one of these (Wine gives the last for a Unix pipe), and
    // nothing more is written to it.
    const DWORD error = GetLastError();
    out_ = error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED
               ? OutState::ReaderGone
               : OutState::Failed;
}

void ConsoleTerminal::Err(std::string_view cp932) {
    Write(STD_ERROR_HANDLE, cp932, false);
}

std::string ConsoleTerminal::EncodingHelp() const {
    return CtlStr(kCtlEncodingConsole);
}

} // namespace ksr::ctl
