#pragma once
// Where ksrctl's text goes. Inside the tool every text is code page 932, as
// the files are; a terminal turns it into what the user's terminal shows.
#include <ostream>
#include <string>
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
    // What became of standard output so far, once what is buffered is
    // written: a failed write makes the exit code say the output is
    // incomplete; a reader that has gone wanted no more of it.
    enum class OutState {
        Written,
        ReaderGone, // a pipe its reader closed (`| more` that was quit)
        Failed,     // a full disk, a handle that refuses writes
    };
    virtual OutState Output() = 0;
    // The help's lines on how this build takes its arguments and writes its
    // text (code page 932, ending with a line feed).
    virtual std::string EncodingHelp() const = 0;
};

// A terminal that speaks UTF-8 on two streams (POSIX terminals, and tests).
class Utf8Terminal : public Terminal {
public:
    Utf8Terminal(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    void Out(std::string_view cp932, bool raw) override;
    void Err(std::string_view cp932) override;
    // A closed pipe ends a POSIX process quietly by its signal before
    // any write fails, so every failure here is a fault.
    OutState Output() override;
    std::string EncodingHelp() const override;

private:
    std::ostream& out_;
    std::ostream& err_;
};

} // namespace ksr::ctl
