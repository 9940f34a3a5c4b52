/*
 * Writes the tool's code page 932 text to two streams as UTF-8, or byte for byte when raw output
 * is asked for.
 */
#include "Terminal.h"

#include "base/Codepage.h"
#include "CtlStrings.h"

#include <string>

namespace ksr::ctl {

void Utf8Terminal::Out(std::string_view cp932, bool raw) {
    if (raw) {
        out_.write(cp932.data(), static_cast<std::streamsize>(cp932.size()));
        return;
    }
    const std::string text = Cp932ToUtf8(cp932);
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void Utf8Terminal::Err(std::string_view cp932) {
    const std::string text = Cp932ToUtf8(cp932);
    err_.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushed at once, so a message is not held back in a buffer.
    err_.flush();
}

Terminal::OutState Utf8Terminal::Output() {
    // Buffered text can fail as late as this, so the state is tested after the flush.
    out_.flush();
    return out_.fail() ? OutState::Failed : OutState::Written;
}

std::string Utf8Terminal::EncodingHelp() const {
    return CtlStr(kCtlEncodingUtf8);
}

} // namespace ksr::ctl
