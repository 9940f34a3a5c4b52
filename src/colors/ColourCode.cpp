/*
 * Turns colours into text codes and text codes back into colours. Parsing makes one forward pass
 * with a CodeReader: the opening character or word picks the form, HexCode or Triple builds the
 * colour, and a last check that only blanks remain decides whether the result stands. Failure
 * travels as an empty optional from the reader's steps up to the caller. Formatting needs no
 * reader and shares no state with parsing.
 */
#include "colors/ColourCode.h"

#include <cstdio>

namespace ksr {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The -1 for a character that is no hex digit is what ends the run in TakeHexRun, so HexCode can
// use the values without checking them again.
int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads the text from the front; each step skips the blanks before what it
// reads, and a step that fails leaves the reader where it was.
class CodeReader {
public:
    // Only a view is kept, so the characters must outlive the reader.
    explicit CodeReader(std::string_view text) : text_(text) {}

    bool AtEnd() {
        SkipBlanks();
        return at_ == text_.size();
    }
    bool Take(char c) {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // A word in any ASCII case, `word` given in lower case.
    bool TakeWord(std::string_view word) {
        SkipBlanks();
        // at_ never passes the end of the text, so this unsigned subtraction cannot wrap.
        if (text_.size() - at_ < word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = text_[at_ + i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            if (c != word[i]) {
                return false;
            }
        }
        at_ += word.size();
        return true;
    }
    // Decimal digits of value 0..255.
    std::optional<int> TakeChannel() {
        SkipBlanks();
        std::size_t end = at_;
        int value = 0;
        while (end < text_.size() && IsDigit(text_[end])) {
            value = value * 10 + (text_[end] - '0');
            // Checked after each digit, so a long run of digits cannot overflow the int: "256" is
            // refused when 25 becomes 256, while "0007" still gives 7.
            if (value > 255) {
                return std::nullopt;
            }
            ++end;
        }
        if (end == at_) {
            return std::nullopt;
        }
        at_ = end;
        return value;
    }
    // The run of hexadecimal digits here, without blanks inside.
    std::string_view TakeHexRun() {
        SkipBlanks();
        const std::size_t begin = at_;
        while (at_ < text_.size() && HexValue(text_[at_]) >= 0) {
            ++at_;
        }
        return text_.substr(begin, at_ - begin);
    }

private:
    void SkipBlanks() {
        while (at_ < text_.size() && IsBlank(text_[at_])) {
            ++at_;
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

std::optional<TColor> HexCode(std::string_view digits) {
    if (digits.size() == 3) {
        const int r = HexValue(digits[0]);
        const int g = HexValue(digits[1]);
        const int b = HexValue(digits[2]);
        // Times 17 repeats the digit: F gives 15 * 17 = 255, and 1 gives 17, which is 0x11.
        return Rgb(r * 17, g * 17, b * 17);
    }
    if (digits.size() == 6) {
        int channel[3] = {};
        for (std::size_t i = 0; i < 3; ++i) {
            channel[i] = HexValue(digits[2 * i]) * 16 + HexValue(digits[2 * i + 1]);
        }
        return Rgb(channel[0], channel[1], channel[2]);
    }
    return std::nullopt;
}

// "R,G,B", the three channels and the commas between them.
std::optional<TColor> Triple(CodeReader& reader) {
    int channel[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && !reader.Take(',')) {
            return std::nullopt;
        }
        const std::optional<int> value = reader.TakeChannel();
        if (!value) {
            return std::nullopt;
        }
        channel[i] = *value;
    }
    return Rgb(channel[0], channel[1], channel[2]);
}

} // namespace

CodeFormat CodeFormatOf(int setting) {
    switch (setting) {
    case static_cast<int>(CodeFormat::Decimal):
        return CodeFormat::Decimal;
    case static_cast<int>(CodeFormat::Function):
        return CodeFormat::Function;
    default:
        return CodeFormat::Hex;
    }
}

std::string FormatColourCode(TColor colour, CodeFormat format) {
    // The longest form, "RGB(255, 255, 255)", takes 18 characters and the closing null.
    char text[24];
    const int r = RedOf(colour);
    const int g = GreenOf(colour);
    const int b = BlueOf(colour);
    switch (format) {
    case CodeFormat::Decimal:
        std::snprintf(text, sizeof text, "%d,%d,%d", r, g, b);
        break;
    case CodeFormat::Function:
        std::snprintf(text, sizeof text, "RGB(%d, %d, %d)", r, g, b);
        break;
    case CodeFormat::Hex:
    default:
        std::snprintf(text, sizeof text, "#%02X%02X%02X", r, g, b);
        break;
    }
    return text;
}

std::optional<TColor> ParseColourCode(std::string_view text) {
    CodeReader reader(text);
    std::optional<TColor> colour;
    // Once '#' is taken the other forms are not tried, so "#30,144,255" fails on its two-digit
    // run.
    if (reader.Take('#')) {
        colour = HexCode(reader.TakeHexRun());
    } else if (reader.TakeWord("rgb")) {
        if (reader.Take('(')) {
            colour = Triple(reader);
            if (colour && !reader.Take(')')) {
                colour.reset();
            }
        }
    } else {
        colour = Triple(reader);
    }
    // AtEnd also skips trailing blanks, so "#1E90FF " passes but "#1E90FF;" does not.
    if (!colour || !reader.AtEnd()) {
        return std::nullopt;
    }
    return colour;
}

} // namespace ksr
