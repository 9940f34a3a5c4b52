#include "fonts/FontRecord.h"

#include "base/Fields.h"
#include "base/Integers.h"
#include "base/Sjis.h"
#include "resources/Strings.h"

#include <algorithm>
#include <limits>

namespace ksr {
namespace {

enum Field : std::size_t {
    kHeight = 0,
    kWidth = 1,
    kEscapement = 2,
    kOrientation = 3,
    kWeight = 4,
    kItalic = 5,
    kUnderline = 6,
    kStrikeOut = 7,
    kCharSet = 8,
    kOutPrecision = 9,
    kClipPrecision = 10,
    kQuality = 11,
    kPitchAndFamily = 12,
    kFace = 13,
};

// FF0..FF5: the size step of each record; the odd ones are always bold.
constexpr int kSizeSteps[kFontRecordCount] = {0, 0, +1, +1, -1, -1};

// MulDiv's answer negated; its most negative value has no negation and
// stays at the far end.
std::int32_t Negated(std::int32_t value) {
    return value == std::numeric_limits<std::int32_t>::min()
               ? std::numeric_limits<std::int32_t>::max()
               : -value;
}

std::optional<std::int32_t> IntegerField(const std::vector<std::string>& fields, std::size_t at) {
    return at < fields.size() ? StrToIntStrict(fields[at]) : std::nullopt;
}

std::string Byte(std::uint8_t value) {
    return std::to_string(static_cast<unsigned>(value));
}

// The sort key of a face name: ASCII and full-width Latin letters in upper
// case, every other character as it is, a double-byte character as a unit.
std::string CaseFolded(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = CharLength(text, i);
        auto c = static_cast<unsigned char>(text[i]);
        if (length == 2) {
            auto trail = static_cast<unsigned char>(text[i + 1]);
            // Full-width a..z (82 81..82 9A) sort as A..Z (82 60..82 79).
            if (c == 0x82 && trail >= 0x81 && trail <= 0x9A) {
                trail = static_cast<unsigned char>(trail - 0x21);
            }
            folded += static_cast<char>(c);
            folded += static_cast<char>(trail);
        } else {
            folded += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        i += length;
    }
    return folded;
}

} // namespace

std::string FontKey(int record) {
    return "FF" + std::to_string(record);
}

std::int32_t PointSizeOf(std::int32_t height, int ppi) {
    return Negated(MulDiv(height, 72, ppi));
}

std::int32_t HeightOf(std::int64_t pointSize, int ppi) {
    // A size past the 32-bit range (a stored size stepped by one) gives
    // MulDiv's overflow answer rather than wrapping.
    if (pointSize > std::numeric_limits<std::int32_t>::max() ||
        pointSize < std::numeric_limits<std::int32_t>::min()) {
        return Negated(-1);
    }
    return Negated(MulDiv(static_cast<std::int32_t>(pointSize), ppi, 72));
}

FontRecordReading ReadFontRecord(std::string_view value, int ppi) {
    const std::vector<std::string> fields = SplitFields(value);
    const std::optional<std::int32_t> height = IntegerField(fields, kHeight);
    const std::optional<std::int32_t> weight = IntegerField(fields, kWeight);
    FontRecordReading reading;
    if (fields.size() < kFontFieldCount) {
        reading.Fault = FontRecordFault::TooFewFields;
    } else if (!height) {
        reading.Fault = FontRecordFault::HeightNotInteger;
    } else if (!weight) {
        reading.Fault = FontRecordFault::WeightNotInteger;
    } else {
        reading.Shown.Face = fields[kFace];
    }
    // What the record holds of the size and the style is kept even when the
    // rest cannot be read: a write after the user picks a face must not put
    // the default's 9 pt standard over them.
    const std::vector<std::string> standard = SplitFields(DefaultFontRecord());
    reading.Shown.Size =
        PointSizeOf(height ? *height : IntegerField(standard, kHeight).value_or(0), ppi);
    reading.Shown.Bold =
        (weight ? *weight : IntegerField(standard, kWeight).value_or(kRegularWeight)) !=
        kRegularWeight;
    return reading;
}

std::string DefaultFontRecord() {
    return LoadStr(kStrDefaultFontRecord);
}

std::optional<LogicalFont> RecordSource(const std::vector<LogicalFont>& family) {
    if (family.empty()) {
        return std::nullopt;
    }
    // A family's italic style is usually reported last; the user chooses
    // only standard or bold, so an italic face must not slip into the
    // records through it.
    auto upright = std::find_if(family.rbegin(), family.rend(),
                                [](const LogicalFont& font) { return font.Italic == 0; });
    return upright != family.rend() ? *upright : family.back();
}

std::vector<std::pair<std::string, std::string>> BuildFontRecords(std::string_view base,
                                                                  const LogicalFont& source,
                                                                  const FontChoice& choice,
                                                                  int ppi) {
    std::vector<std::string> fields = SplitFields(base);
    // A short base contributes nothing: fields 0..13 are all set below.
    if (fields.size() < kFontFieldCount) {
        fields.resize(kFontFieldCount);
    }
    fields[kWidth] = "0";
    fields[kEscapement] = std::to_string(source.Escapement);
    fields[kOrientation] = std::to_string(source.Orientation);
    fields[kItalic] = Byte(source.Italic);
    fields[kUnderline] = Byte(source.Underline);
    fields[kStrikeOut] = Byte(source.StrikeOut);
    fields[kCharSet] = std::to_string(kShiftJisFontCharset);
    fields[kOutPrecision] = Byte(source.OutPrecision);
    fields[kClipPrecision] = Byte(source.ClipPrecision);
    fields[kQuality] = Byte(source.Quality);
    fields[kPitchAndFamily] = Byte(source.PitchAndFamily);
    fields[kFace] = choice.Face;

    const int chosenWeight = choice.Bold ? kBoldWeight : kRegularWeight;
    std::vector<std::pair<std::string, std::string>> records;
    for (int n = 0; n < kFontRecordCount; ++n) {
        fields[kHeight] =
            std::to_string(HeightOf(static_cast<std::int64_t>(choice.Size) + kSizeSteps[n], ppi));
        fields[kWeight] = std::to_string(n % 2 == 1 ? kBoldWeight : chosenWeight);
        records.emplace_back(FontKey(n), JoinFields(fields));
    }
    return records;
}

bool SameFaceName(std::string_view a, std::string_view b) {
    return CaseFolded(a) == CaseFolded(b);
}

std::vector<std::string> FontListOf(std::vector<std::string> reported, FontPort& fonts) {
    reported.emplace_back(kDefaultFaceEntry);
    // Names the platform counts as equal (they differ only in case) keep a
    // fixed order between them: by their bytes.
    std::sort(reported.begin(), reported.end(), [&](const std::string& a, const std::string& b) {
        const int order = fonts.CompareFaceNames(a, b);
        return order < 0 || (order == 0 && a < b);
    });
    reported.erase(std::unique(reported.begin(), reported.end()), reported.end());
    return reported;
}

} // namespace ksr
