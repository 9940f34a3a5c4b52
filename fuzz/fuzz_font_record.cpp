// The font records of an Appcfg.ini from any bytes, read as the font group
// reads them (FF0, or the default record when it is missing), and the six
// records built from them: saving what is shown (with a face picked when
// the record's cannot be read), or a chosen face, style and size, gives
// records that read back as that choice, keep the base record's fields
// after the fourteenth, and, written to the file, read back from it as
// written.
//
// Layout: from the back, the screen's pixels per inch, the chosen size and
// style, the enumerated font's values; from the front, the chosen face; the
// rest is the file.
#include "fonts/FontRecord.h"

#include "base/Fields.h"
#include "settings/ProfileFile.h"

#include "FilePortFake.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace ksr;

const std::string kAppcfg = "C:\\Tool\\System\\Appcfg.ini";
// FF0..FF5: the size step of each record.
constexpr int kSteps[kFontRecordCount] = {0, 0, +1, +1, -1, -1};
// What the profile reader gives of a value at most, as the tool's does.
constexpr std::size_t kLongestValue = 2047;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_font_record: %s\n", what);
        std::abort();
    }
}

// Whether a size goes to a height and back unchanged: at 72 pixels per inch
// or more a height is at least as fine as a point, and the height must fit.
bool SizeRoundTrips(std::int64_t size, int ppi) {
    const std::int64_t magnitude = size < 0 ? -size : size;
    return ppi >= 72 &&
           magnitude * ppi < std::int64_t{std::numeric_limits<std::int32_t>::max()} * 72 - 72;
}

// The six records for the choice, each checked as the font group and the
// trading tool will read it.
std::vector<std::pair<std::string, std::string>>
CheckBuilt(const std::string& base, const LogicalFont& source, const FontChoice& choice, int ppi) {
    const std::vector<std::pair<std::string, std::string>> records =
        BuildFontRecords(base, source, choice, ppi);
    Check(records.size() == kFontRecordCount, "not six records");
    const std::vector<std::string> baseFields = SplitFields(base);
    for (int n = 0; n < kFontRecordCount; ++n) {
        const auto& [key, value] = records[static_cast<std::size_t>(n)];
        Check(key == FontKey(n), "a record under another key");
        const std::vector<std::string> fields = SplitFields(value);
        Check(fields.size() >= kFontFieldCount, "a record with too few fields");
        Check(fields[1] == "0" && fields[2] == std::to_string(source.Escapement) &&
                  fields[3] == std::to_string(source.Orientation) &&
                  fields[8] == std::to_string(kShiftJisFontCharset) &&
                  fields[12] == std::to_string(source.PitchAndFamily),
              "a record does not hold the font's values");
        for (std::size_t i = kFontFieldCount; i < baseFields.size() || i < fields.size(); ++i) {
            Check(i < baseFields.size() && i < fields.size() && fields[i] == baseFields[i],
                  "a record lost or changed a field after the face");
        }
        const FontRecordReading reading = ReadFontRecord(value, ppi);
        Check(reading.Fault == FontRecordFault::None, "a record built cannot be read");
        Check(reading.Shown.Face == choice.Face, "a record reads back another face");
        Check(reading.Shown.Bold == (n % 2 == 1 || choice.Bold),
              "a record reads back another style");
        const std::int64_t size = std::int64_t{choice.Size} + kSteps[n];
        if (SizeRoundTrips(size, ppi)) {
            Check(reading.Shown.Size == size, "a record reads back another size");
        }
    }
    return records;
}

// What the file cannot carry as written: a value the profile writer refuses
// (a line end or NUL), one longer than the reader gives back, one whose last
// character is a blank that the reader trims from the line. A file in
// UTF-16 holds only what code page 932 converts both ways.
bool Storable(const std::string& file,
              const std::vector<std::pair<std::string, std::string>>& records) {
    if (file.size() >= 2 && static_cast<unsigned char>(file[0]) == 0xFF &&
        static_cast<unsigned char>(file[1]) == 0xFE) {
        return false;
    }
    for (const auto& [key, value] : records) {
        if (value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos ||
            value.size() > kLongestValue ||
            (!value.empty() && std::string(" \t\v\f").find(value.back()) != std::string::npos)) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int ppi = in.ConsumeIntegralInRange(0, 1200);
    FontChoice choice;
    choice.Size = in.ConsumeIntegral<std::int32_t>();
    choice.Bold = in.ConsumeBool();
    LogicalFont source;
    source.Escapement = in.ConsumeIntegral<std::int32_t>();
    source.Orientation = in.ConsumeIntegral<std::int32_t>();
    source.Italic = in.ConsumeIntegral<std::uint8_t>();
    source.Underline = in.ConsumeIntegral<std::uint8_t>();
    source.StrikeOut = in.ConsumeIntegral<std::uint8_t>();
    source.CharSet = in.ConsumeIntegral<std::uint8_t>();
    source.OutPrecision = in.ConsumeIntegral<std::uint8_t>();
    source.ClipPrecision = in.ConsumeIntegral<std::uint8_t>();
    source.Quality = in.ConsumeIntegral<std::uint8_t>();
    source.PitchAndFamily = in.ConsumeIntegral<std::uint8_t>();
    choice.Face = in.ConsumeRandomLengthString(40);
    const std::string file = in.ConsumeRemainingBytesAsString();

    test::FakeFiles disk;
    disk.Put(kAppcfg, file);
    ProfileFile appcfg(disk, kAppcfg);
    const std::string base = appcfg.ReadString(kFontSection, kBaseFontKey, DefaultFontRecord());
    for (int n = 1; n < kFontRecordCount; ++n) {
        ReadFontRecord(appcfg.ReadString(kFontSection, FontKey(n), ""), ppi);
    }

    // Saving what the group shows. A record that cannot be read whole
    // shows no face but the size and style it holds, which a write keeps
    // once the user has picked a face.
    const FontRecordReading shown = ReadFontRecord(base, ppi);
    FontChoice kept = shown.Shown;
    if (shown.Fault != FontRecordFault::None) {
        Check(kept.Face.empty(), "a record that cannot be read shows a face");
        kept.Face = choice.Face;
    }
    CheckBuilt(base, source, kept, ppi);

    const std::vector<std::pair<std::string, std::string>> records =
        CheckBuilt(base, source, choice, ppi);
    if (!Storable(file, records)) {
        return 0;
    }
    appcfg.WriteStrings(kFontSection, records);
    for (const auto& [key, value] : records) {
        Check(appcfg.ReadString(kFontSection, key, "") == value,
              "a record written to the file reads back otherwise");
    }
    return 0;
}
