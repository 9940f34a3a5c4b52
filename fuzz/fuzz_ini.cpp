// A write of one key into arbitrary file bytes: either refused with the bytes
// untouched, or it changes the one line of that key (or adds its lines) and
// nothing else, the section list grows at most by the new section, and the
// key reads back as written whenever the value can come back unchanged.
#include "base/Codepage.h"
#include "base/IniText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ksr::IniText;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_ini: %s\n", what);
        std::abort();
    }
}

bool IsBlank(unsigned u) {
    return u == ' ' || u == '\t' || u == '\v' || u == '\f';
}

// The file as units (bytes, or 16-bit units after the UTF-16LE mark).
struct Units {
    bool utf16 = false;
    std::size_t begin = 0, end = 0;
    const std::string* bytes = nullptr;

    explicit Units(const std::string& b) : bytes(&b) {
        utf16 = b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFF &&
                static_cast<unsigned char>(b[1]) == 0xFE;
        begin = utf16 ? 2 : 0;
        end = utf16 ? begin + (b.size() - begin) / 2 * 2 : b.size();
    }
    std::size_t Step() const { return utf16 ? 2 : 1; }
    unsigned At(std::size_t p) const {
        auto byte = [&](std::size_t i) { return static_cast<unsigned char>((*bytes)[i]); };
        return utf16 ? byte(p) | (byte(p + 1) << 8) : byte(p);
    }
};

// Lines with their line ends (CR, LF or CRLF), as raw bytes.
std::vector<std::string> LinesOf(const std::string& bytes) {
    Units u(bytes);
    std::vector<std::string> lines;
    std::size_t p = u.begin;
    while (p < u.end) {
        std::size_t start = p;
        while (p < u.end && u.At(p) != '\r' && u.At(p) != '\n') {
            p += u.Step();
        }
        if (p < u.end) {
            bool cr = u.At(p) == '\r';
            p += u.Step();
            if (cr && p < u.end && u.At(p) == '\n') {
                p += u.Step();
            }
        }
        lines.push_back(bytes.substr(start, p - start));
    }
    return lines;
}

std::string Encoded(bool utf16, std::string_view cp932) {
    if (!utf16) {
        return std::string(cp932);
    }
    std::string out;
    for (char16_t c : ksr::Cp932ToUtf16(cp932)) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

unsigned UnitAt(bool utf16, const std::string& line, std::size_t p) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(line[i]); };
    return utf16 ? byte(p) | (byte(p + 1) << 8) : byte(p);
}

// Bytes of the line end at the end of a line (0 when it has none).
std::size_t LineEndBytes(bool utf16, const std::string& line) {
    std::size_t step = utf16 ? 2 : 1;
    std::size_t n = 0;
    while (n + step <= line.size()) {
        unsigned u = UnitAt(utf16, line, line.size() - n - step);
        if (u != '\r' && u != '\n') {
            break;
        }
        n += step;
    }
    return n;
}

bool EndsWithLineEnd(bool utf16, const std::string& line) {
    return LineEndBytes(utf16, line) > 0;
}

std::size_t FindUnit(bool utf16, const std::string& line, unsigned unit) {
    std::size_t step = utf16 ? 2 : 1;
    for (std::size_t p = 0; p + step <= line.size(); p += step) {
        if (UnitAt(utf16, line, p) == unit) {
            return p;
        }
    }
    return std::string::npos;
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

// A name that the reader gives back as the caller passes it.
bool NameComesBack(std::string_view name) {
    return name.empty() || (!IsBlank(static_cast<unsigned char>(name.front())) &&
                            !IsBlank(static_cast<unsigned char>(name.back())));
}

bool ValueComesBack(std::string_view v) {
    if (!v.empty() && (IsBlank(static_cast<unsigned char>(v.front())) ||
                       IsBlank(static_cast<unsigned char>(v.back())))) {
        return false;
    }
    return !(v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front());
}

bool SurvivesUtf16(std::string_view s) {
    return ksr::Utf16ToCp932(ksr::Cp932ToUtf16(s)) == s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    bool markUtf16 = in.ConsumeBool();
    std::string section = in.ConsumeRandomLengthString(16);
    std::string key = in.ConsumeRandomLengthString(16);
    std::string value = in.ConsumeRandomLengthString(32);
    std::string file = in.ConsumeRemainingBytesAsString();
    if (markUtf16) {
        file = "\xFF\xFE" + file;
    }
    const bool utf16 = Units(file).utf16;

    const std::string before = file;
    IniText text(before);
    const std::vector<std::string> sectionsBefore = text.Sections();
    bool hadSection = text.HasSection(section);
    try {
        text.Set(section, key, value);
    } catch (const ksr::IniSyntaxError&) {
        Check(text.Bytes() == before, "a refused write changed the bytes");
        return 0;
    }
    const std::string& after = text.Bytes();

    // Everything but the lines of the key is the same, line end included.
    std::vector<std::string> a = LinesOf(before);
    std::vector<std::string> b = LinesOf(after);
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
        ++suffix;
    }
    std::vector<std::string> oldMid(a.begin() + prefix, a.end() - suffix);
    std::vector<std::string> newMid(b.begin() + prefix, b.end() - suffix);
    const std::string crlf = Encoded(utf16, "\r\n");
    std::string name(TrimSpaces(key));
    std::string keyLine = Encoded(utf16, name + "=" + value) + crlf;
    if (oldMid.empty() && newMid.empty()) {
        // The same value written over itself.
    } else if (oldMid.size() == 1 && newMid.size() == 1) {
        // The key's line: same start up to '=', a line end only where it had none.
        std::size_t eq = FindUnit(utf16, oldMid[0], '=');
        Check(eq != std::string::npos, "the changed line was no key line");
        std::size_t upToEq = eq + (utf16 ? 2 : 1);
        Check(newMid[0].compare(0, upToEq, oldMid[0], 0, upToEq) == 0,
              "the key's spelling changed");
        std::size_t oldEnd = LineEndBytes(utf16, oldMid[0]);
        std::size_t newEnd = LineEndBytes(utf16, newMid[0]);
        if (oldEnd == 0) {
            Check(newMid[0].size() >= crlf.size() &&
                      newMid[0].compare(newMid[0].size() - crlf.size(), crlf.size(), crlf) == 0,
                  "the last line did not get CRLF");
        } else {
            Check(newEnd == oldEnd &&
                      newMid[0].compare(newMid[0].size() - newEnd, newEnd, oldMid[0],
                                        oldMid[0].size() - oldEnd, oldEnd) == 0,
                  "the line end changed");
        }
    } else {
        // Added lines, after a CRLF given to a last line that had no line end.
        if (oldMid.size() == 1 && !newMid.empty() && newMid[0] == oldMid[0] + crlf &&
            !EndsWithLineEnd(utf16, oldMid[0])) {
            oldMid.clear();
            newMid.erase(newMid.begin());
        }
        Check(oldMid.empty(), "lines other than the key's changed");
        std::vector<std::string> added;
        if (!hadSection) {
            added.push_back(Encoded(utf16, "[" + std::string(TrimSpaces(section)) + "]") + crlf);
        }
        added.push_back(keyLine);
        Check(newMid == added, "the added lines are not the key's");
    }
    // Bytes after the last whole unit of a UTF-16 file stay last.
    if (utf16 && (before.size() % 2) == 1) {
        Check(after.back() == before.back(), "the odd last byte moved");
    }

    std::vector<std::string> sectionsAfter = text.Sections();
    if (!hadSection) {
        Check(!sectionsAfter.empty(), "the new section is not listed");
        bool listedAsGiven =
            NameComesBack(TrimSpaces(section)) && (!utf16 || SurvivesUtf16(section));
        Check(sectionsAfter.back() == TrimSpaces(section) || !listedAsGiven,
              "the new section is not last");
        sectionsAfter.pop_back();
    }
    Check(sectionsAfter == sectionsBefore, "the section list changed");

    if (NameComesBack(TrimSpaces(section)) && NameComesBack(name) && ValueComesBack(value) &&
        (!utf16 || (SurvivesUtf16(section) && SurvivesUtf16(key) && SurvivesUtf16(value)))) {
        Check(text.Value(section, key) == value, "the key does not read back as written");
    }
    return 0;
}
