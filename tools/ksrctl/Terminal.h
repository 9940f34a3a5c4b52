#pragma once
// Where ksrctl's text goes. Inside the tool every text is code page 932, as
// the files are; a terminal turns it into what the user's terminal shows.
#include <ostream>
#include <string_view>

namespace ksr::ctl {

class Terminal {
public:
    virtual ~Terminal() = default;
    // Standard output: converted to the terminal's encoding, or the bytes as
    // they are when `raw` (for scripts that want the files' own text).
    virtual void Out(std::string_view cp932, bool raw) = 0;
    // Standard error: always converted, since a person reads it.
    virtual void Err(std::string_view cp932) = 0;
    // False once a write to standard output has failed (a full disk, a
    // closed pipe), so that the exit code can say the output is incomplete.
    virtual bool OutOk() = 0;
};

// A terminal that speaks UTF-8 on two streams (POSIX terminals, and tests).
class Utf8Terminal : public Terminal {
public:
    Utf8Terminal(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    void Out(std::string_view cp932, bool raw) override;
    void Err(std::string_view cp932) override;
    bool OutOk() override;

private:
    std::ostream& out_;
    std::ostream& err_;
};

} // namespace ksr::ctl
