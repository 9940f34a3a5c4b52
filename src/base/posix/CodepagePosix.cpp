// Code page 932 <-> UTF-16 through iconv, for the native build. The answers
// match the Windows side: an invalid character becomes U+FFFD, and a character
// that code page 932 cannot hold becomes '?' (no best fit: glibc would turn
// U+00A5 into 0x5C, a path delimiter).
#include "base/Codepage.h"
#include "base/Sjis.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace ksr {

namespace {

class Iconv {
public:
    Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error("iconv cannot convert between code page 932 and UTF-16");
        }
    }
    ~Iconv() { iconv_close(handle_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts as much as it can; returns the number of input bytes used.
    std::size_t Convert(const char* in, std::size_t inSize, std::string& out) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in);
        std::size_t left = inSize;
        char buffer[1024];
        for (;;) {
            char* dst = buffer;
            std::size_t room = sizeof buffer;
            std::size_t rc = iconv(handle_, &src, &left, &dst, &room);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (rc != static_cast<std::size_t>(-1)) {
                // Flush any pending shift state.
                dst = buffer;
                room = sizeof buffer;
                iconv(handle_, nullptr, nullptr, &dst, &room);
                out.append(buffer, static_cast<std::size_t>(dst - buffer));
                return inSize;
            }
            if (errno != E2BIG) {
                return inSize - left;
            }
        }
    }

private:
    iconv_t handle_;
};

Iconv& FromCp932() {
    thread_local Iconv converter("UTF-16LE", "CP932");
    return converter;
}

Iconv& ToCp932() {
    thread_local Iconv converter("CP932", "UTF-16LE");
    return converter;
}

void AppendLittleEndian(std::u16string& out, std::string_view bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
}

// Code page 932 bytes of one UTF-16 character when it maps there and back
// unchanged; "?" otherwise.
std::string OneCharToCp932(std::u16string_view ch) {
    std::string utf16 = Utf16LeBytes(ch);
    std::string sjis;
    if (ToCp932().Convert(utf16.data(), utf16.size(), sjis) != utf16.size() || sjis.empty()) {
        return "?";
    }
    std::string back;
    if (FromCp932().Convert(sjis.data(), sjis.size(), back) != sjis.size() || back != utf16) {
        return "?";
    }
    return sjis;
}

} // namespace

std::u16string Cp932ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::string utf16;
        pos += FromCp932().Convert(text.data() + pos, text.size() - pos, utf16);
        AppendLittleEndian(out, utf16);
        if (pos < text.size()) {
            // The same unit the rest of the program sees: a lead byte with a
            // trail byte, or one byte.
            out.push_back(0xFFFD);
            pos += CharLength(text, pos);
        }
    }
    return out;
}

std::string Utf16ToCp932(std::u16string_view text) {
    std::string utf16 = Utf16LeBytes(text);
    std::string whole;
    if (ToCp932().Convert(utf16.data(), utf16.size(), whole) == utf16.size()) {
        std::string back;
        if (FromCp932().Convert(whole.data(), whole.size(), back) == whole.size() &&
            back == utf16) {
            return whole;
        }
    }
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t len = 1;
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
            text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            len = 2;
        }
        out += OneCharToCp932(text.substr(i, len));
        i += len - 1;
    }
    return out;
}

} // namespace ksr
