#pragma once
// ksrctl's terminal on Windows: a console gets UTF-16 through WriteConsoleW,
// so Japanese shows whatever the console's code page; a file or a pipe gets
// UTF-8 (the files' own bytes with --raw), with CRLF line ends.
#include "Terminal.h"

namespace ksr::ctl {

class ConsoleTerminal : public Terminal {
public:
    void Out(std::string_view cp932, bool raw) override;
    void Err(std::string_view cp932) override;
    OutState Output() override { return out_; }
    std::string EncodingHelp() const override;

private:
    OutState out_ = OutState::Written;
};

} // namespace ksr::ctl
