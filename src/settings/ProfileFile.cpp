/*
 * Reads and changes INI values without keeping the file's text between calls. Reads load the whole
 * file into an IniText and pick values from it; a file that fails to load counts as empty, so
 * lookups fall back to defaults. Typed writes turn their value into text and go through Put to
 * Update, which holds the update lock while the current bytes are read, changed and handed back
 * for storing. A derived class can step in before the change, before the store, and through Saw at
 * value lookups and after successful writes. Failed writes end in IniWriteError.
 */
#include "settings/ProfileFile.h"

#include "base/Integers.h"
#include "base/Sjis.h"
#include "base/Trace.h"
#include "resources/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ksr {
namespace {

// The class library reads a value into a buffer of 2048 characters.
constexpr std::size_t kMaxValueBytes = 2047;

// Only the refusal adds a reason in brackets; a lock timeout or other FileError gives the bare
// message, and the code itself is kept in the exception's Error().
std::string WriteErrorMessage(const std::string& fileName, ReadRefusal refusal) {
    std::string message = FormatStr(kStrCannotWrite, fileName);
    switch (refusal) {
    case ReadRefusal::TooLarge:
        return message + " (" + LoadStr(kStrFileTooLarge) + ")";
    case ReadRefusal::NotAFile:
        return message + " (" + LoadStr(kStrNotAFile) + ")";
    case ReadRefusal::None:
        break;
    }
    return message;
}

// Cut at the byte limit, never inside a double-byte character.
std::string CutValue(std::string value) {
    if (value.size() <= kMaxValueBytes) {
        return value;
    }
    // Walks from the start because a byte alone does not tell whether it begins or ends a
    // character. With 2046 single bytes before a double-byte character, next becomes 2048, over
    // the limit, so the cut falls at 2046.
    std::size_t end = 0;
    while (end < kMaxValueBytes) {
        const std::size_t next = end + CharLength(value, end);
        if (next > kMaxValueBytes) {
            break;
        }
        end = next;
    }
    value.resize(end);
    return value;
}

std::string TrimTrailingSpaces(std::string text) {
    const auto end = text.find_last_not_of(' ');
    // An empty text or one of spaces alone becomes empty. For "ab  " the last other character is
    // at 1, so the text is erased from 2.
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::string DateText(const LocalDateTime& v) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", v.Year, v.Month, v.Day);
    return text;
}

std::string TimeText(const LocalDateTime& v) {
    char text[32];
    // Milliseconds are dropped, not rounded: 09:05:07.900 gives "09:05:07".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", v.Hour, v.Minute, v.Second);
    return text;
}

// The shortest digits that read back to the same double, laid out as the
// class library's general format lays them out: plain decimals while the
// number has at most 15 integer digits and at most 3 zeros right after the
// point, otherwise "1.5E20", "1E-5".
std::string FloatText(double value) {
    // NaN and the infinities must leave before the parsing below, since to_chars writes them
    // without the 'e' it searches for.
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    // Negative zero compares equal as well, so it is written "0" without a sign.
    if (value == 0) {
        return "0";
    }
    char buffer[64];
    // Without a precision to_chars gives the shortest digits that read back the same: 1234.5
    // becomes "1.2345e+03". That is at most 17 digits plus sign, point and exponent, well within
    // the buffer. No NUL is appended, so the string is built up to result.ptr.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    const auto e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string digits;
    bool negative = false;
    for (std::size_t i = 0; i < e; ++i) {
        if (scientific[i] == '-') {
            negative = true;
        } else if (scientific[i] != '.') {
            digits += scientific[i];
        }
    }
    std::string text = negative ? "-" : "";
    // The exponent is one less than the count of integer digits: 123456789012345 has 14 and stays
    // plain, 1e15 becomes "1E15". On the small side 0.00012 has -4 and stays plain, while 0.00001
    // has -5 and becomes "1E-5".
    if (exponent >= 15 || exponent < -4) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) {
            text += "." + digits.substr(1);
        }
        text += "E" + std::to_string(exponent);
        return text;
    }
    if (exponent < 0) {
        // 0.0025 has exponent -3 and digits "25", so two zeros follow the point before the digits.
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        return text;
    }
    // 1200 has digits "12" and four integer digits, so two zeros are added. 1234.5 has digits
    // "12345" and is split after the fourth.
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        text += digits + std::string(integerDigits - digits.size(), '0');
    } else {
        text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
    return text;
}

// The high half of a byte comes first, so 0xA7 gives "A7". More than 1023 bytes make a text longer
// than ReadString returns whole.
std::string BinaryText(const std::vector<std::uint8_t>& data) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(data.size() * 2);
    for (const std::uint8_t b : data) {
        text += kHex[b >> 4];
        text += kHex[b & 0x0F];
    }
    return text;
}

// What a read of the file gives for a value written so: seen up to a NUL,
// blanks around it dropped and one pair of enclosing quotes, as the engine
// reads a value.
// A save notes a thousand values: the searches are made here, as the
// library's would call the C runtime once for each character looked at, and
// the result is a part of the value, not a copy.
std::string_view AsRead(std::string_view value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    std::size_t end = 0;
    while (end < value.size() && value[end] != '\0') {
        ++end;
    }
    std::size_t begin = 0;
    while (begin < end && blank(value[begin])) {
        ++begin;
    }
    // If the value is all blanks, begin has already reached end, and the result is empty.
    while (end > begin && blank(value[end - 1])) {
        --end;
    }
    // A lone quote is both first and last character, so the length test keeps it. Blanks inside
    // the quotes survive because trimming is done before: ' "a " ' gives 'a ' with its space.
    if (end - begin >= 2 && (value[begin] == '"' || value[begin] == '\'') &&
        value[end - 1] == value[begin]) {
        ++begin;
        --end;
    }
    // The view points into the caller's string and must not outlive it.
    return value.substr(begin, end - begin);
}

} // namespace

IniWriteError::IniWriteError(const std::string& fileName, FileError error, ReadRefusal refusal)
    : ShownError(WriteErrorMessage(fileName, refusal)), fileName_(fileName), error_(error),
      refusal_(refusal) {}

// The port is held by reference and must outlive this object.
ProfileFile::ProfileFile(FilePort& files, std::string fileName)
    : files_(files), fileName_(std::move(fileName)) {}

// Takes no update lock and drops the reason of a failed read, unlike Update, which must tell a
// missing file from an unreadable one.
IniText ProfileFile::LoadForRead() const {
    FileRead read = files_.ReadWholeFile(fileName_);
    if (!read.Ok()) {
        return IniText();
    }
    return IniText(std::move(read.Bytes));
}

std::unique_ptr<FileLock> ProfileFile::LockForUpdate() const {
    std::unique_ptr<FileLock> lock = files_.LockForUpdate(fileName_, kUpdateLockWaitMs);
    if (!lock) {
        throw IniWriteError(fileName_, FileError::SharingViolation);
    }
    return lock;
}

void ProfileFile::Update(const std::function<void(IniText& text)>& change) {
    KSR_TRACE_MARK("T update");
    const auto lock = LockForUpdate();
    KSR_TRACE_MARK("T locked");
    // Whatever throws inside this callback does so before the new bytes are returned for writing,
    // so a failed check or change stores nothing.
    const FileError error = files_.UpdateFile(fileName_, [&](FileRead& read) {
        KSR_TRACE_MARK("T read");
        if (read.Error != FileError::NotFound && !read.Ok()) {
            throw IniWriteError(fileName_, read.Error, read.Refusal);
        }
        IniText text(read.Error == FileError::NotFound ? std::string() : std::move(read.Bytes));
        BeforeChange(text);
        KSR_TRACE_MARK("T guarded");
        change(text);
        KSR_TRACE_MARK("T changed");
        // Must come after the change, to show the final bytes, and before TakeBytes, which moves
        // them out of the text.
        BeforeStore(text.Bytes());
        KSR_TRACE_MARK("T journalled");
        return std::optional<std::string>(std::move(text).TakeBytes());
    });
    KSR_TRACE_MARK("T written");
    // A failed store is reported by return value; throwing here keeps the callers from reaching
    // Saw for values that were not written.
    if (error != FileError::None) {
        throw IniWriteError(fileName_, error);
    }
}

void ProfileFile::Put(const std::string& section, const std::string& key,
                      const std::string& value) {
    Update([&](IniText& text) { text.Set(section, key, value); });
    // Reached only when the write succeeded, and after Update has let go of its lock. Quotes and
    // outer blanks are taken off so that the value matches what a later lookup reports.
    Saw(section, key, AsRead(value));
}

std::string ProfileFile::StringIn(const IniText& text, const std::string& section,
                                  const std::string& key, const std::string& defaultValue) {
    const std::optional<std::string> value = text.Value(section, key);
    // A key that is present with an empty value gives the empty text, not the default. Only the
    // default loses its trailing spaces.
    return CutValue(value ? *value : TrimTrailingSpaces(defaultValue));
}

std::string ProfileFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const {
    const IniText text = LoadForRead();
    // Saw gets the value before the length cut, and nullopt for an absent key rather than the
    // default.
    Saw(section, key, text.Value(section, key));
    return StringIn(text, section, key, defaultValue);
}

std::int32_t ProfileFile::ReadInteger(const std::string& section, const std::string& key,
                                      std::int32_t defaultValue) const {
    // The empty default makes an absent key look like an empty value, and ReadIntegerText then
    // settles on the integer default.
    return ReadIntegerText(ReadString(section, key, ""), defaultValue);
}

std::vector<std::int32_t> ProfileFile::ReadIntegers(
    const std::string& section,
    const std::vector<std::pair<std::string, std::int32_t>>& keysAndDefaults) const {
    // One text serves all keys, so the values belong to the same state of the file. There is one
    // result for each key, in order, and callers may index by position.
    const IniText text = LoadForRead();
    std::vector<std::int32_t> values;
    values.reserve(keysAndDefaults.size());
    for (const auto& [key, defaultValue] : keysAndDefaults) {
        Saw(section, key, text.Value(section, key));
        values.push_back(ReadIntegerText(StringIn(text, section, key, ""), defaultValue));
    }
    return values;
}

bool ProfileFile::ReadBool(const std::string& section, const std::string& key,
                           bool defaultValue) const {
    // Any nonzero integer counts as true, such as 2 or -1; text that is no integer gives the
    // default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

std::vector<std::string> ProfileFile::ReadSection(const std::string& section) const {
    return LoadForRead().Keys(section);
}

std::vector<std::string> ProfileFile::ReadSections() const {
    return LoadForRead().Sections();
}

std::vector<std::string> ProfileFile::ReadSectionValues(const std::string& section) const {
    std::vector<std::string> lines;
    for (const auto& [key, value] : LoadForRead().SectionValues(section)) {
        Saw(section, key, value);
        // The limit applies to the value alone, so the whole line can be longer than 2047 bytes.
        lines.push_back(key + "=" + CutValue(value));
    }
    return lines;
}

void ProfileFile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
    Put(section, key, value);
}

void ProfileFile::WriteInteger(const std::string& section, const std::string& key,
                               std::int32_t value) {
    Put(section, key, std::to_string(value));
}

void ProfileFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    Put(section, key, value ? "1" : "0");
}

void ProfileFile::WriteBinaryStream(const std::string& section, const std::string& key,
                                    const std::vector<std::uint8_t>& data) {
    Put(section, key, BinaryText(data));
}

void ProfileFile::WriteDate(const std::string& section, const std::string& key,
                            const LocalDateTime& value) {
    Put(section, key, DateText(value));
}

void ProfileFile::WriteDateTime(const std::string& section, const std::string& key,
                                const LocalDateTime& value) {
    // Milliseconds count here although they are not written: 00:00:00.500 is not midnight and
    // keeps its " 00:00:00".
    const bool midnight =
        value.Hour == 0 && value.Minute == 0 && value.Second == 0 && value.Millisecond == 0;
    Put(section, key, midnight ? DateText(value) : DateText(value) + " " + TimeText(value));
}

void ProfileFile::WriteFloat(const std::string& section, const std::string& key, double value) {
    Put(section, key, FloatText(value));
}

void ProfileFile::WriteTime(const std::string& section, const std::string& key,
                            const LocalDateTime& value) {
    Put(section, key, TimeText(value));
}

void ProfileFile::WriteStrings(const std::string& section,
                               const std::vector<std::pair<std::string, std::string>>& keyValues) {
    // Nothing to write means no lock is taken and a missing file is not created.
    if (keyValues.empty()) {
        return;
    }
    Update([&](IniText& text) { text.Set(section, keyValues); });
    for (const auto& [key, value] : keyValues) {
        Saw(section, key, AsRead(value));
    }
}

void ProfileFile::WriteBytes(const std::string& bytes) {
    // The old content is still read first: BeforeChange sees it, and an existing file that cannot
    // be read stops the replacement. Saw is not called for the new values.
    Update([&](IniText& text) { text = IniText(bytes); });
}

void ProfileFile::WriteValues(const std::vector<IniValue>& values) {
    if (values.empty()) {
        return;
    }
    // The early return above makes front() valid. Names that SameText treats as equal count as one
    // section, and the first spelling is the one passed on.
    const bool oneSection = std::all_of(values.begin(), values.end(), [&](const IniValue& v) {
        return v.Section == values.front().Section || SameText(v.Section, values.front().Section);
    });
    Update([&](IniText& text) {
        if (oneSection) {
            // One pass over the file for all of them, as WriteStrings.
            std::vector<std::pair<std::string_view, std::string_view>> keyValues;
            // The pairs are views into the caller's values, which stay alive throughout the
            // update.
            keyValues.reserve(values.size());
            for (const IniValue& value : values) {
                keyValues.emplace_back(value.Key, value.Value);
            }
            text.SetViews(values.front().Section, keyValues);
            return;
        }
        // Values are set one by one in memory, yet stored together; if a later one throws, the
        // earlier ones do not reach the file either.
        for (const IniValue& value : values) {
            text.Set(value.Section, value.Key, value.Value);
        }
    });
    for (const IniValue& value : values) {
        Saw(value.Section, value.Key, AsRead(value.Value));
    }
    KSR_TRACE_MARK("T saw");
}

} // namespace ksr
