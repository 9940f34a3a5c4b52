#include "win32/ConsoleTerminal.h"

#include "base/Codepage.h"

#include <climits>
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

// The text in the code page that a console program's redirected output is
// read in; without a console, the ANSI code page.
std::string InOutputCodePage(std::string_view cp932) {
    const std::u16string wide = Cp932ToUtf16(cp932);
    if (wide.empty()) {
        return {};
    }
    UINT codePage = GetConsoleOutputCP();
    if (codePage == 0) {
        codePage = GetACP();
    }
    const auto* w = reinterpret_cast<const wchar_t*>(wide.data());
    const int length = wide.size() > INT_MAX ? INT_MAX : static_cast<int>(wide.size());
    const int need = WideCharToMultiByte(codePage, 0, w, length, nullptr, 0, nullptr, nullptr);
    if (need <= 0) {
        return std::string(cp932);
    }
    std::string out(static_cast<std::size_t>(need), '\0');
    WideCharToMultiByte(codePage, 0, w, length, out.data(), need, nullptr, nullptr);
    return out;
}

bool Write(DWORD which, std::string_view cp932, bool raw) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD mode = 0;
    if (!raw && GetConsoleMode(handle, &mode)) {
        return WriteToConsole(handle, Cp932ToUtf16(cp932));
    }
    return WriteBytes(handle, WithCrLf(raw ? std::string(cp932) : InOutputCodePage(cp932)));
}

} // namespace

void ConsoleTerminal::Out(std::string_view cp932, bool raw) {
    if (outOk_ && !Write(STD_OUTPUT_HANDLE, cp932, raw)) {
        outOk_ = false;
    }
}

void ConsoleTerminal::Err(std::string_view cp932) {
    Write(STD_ERROR_HANDLE, cp932, false);
}

} // namespace ksr::ctl
