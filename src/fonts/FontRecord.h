#pragma once
// The trading tool's font records: keys FF0..FF5 of section FONT in
// Appcfg.ini, each a logical font written as comma-separated fields (height,
// width, escapement, orientation, weight, italic, underline, strike-out,
// character set, output precision, clip precision, quality, pitch and family,
// face; anything after is kept). The six are one face in three sizes, each
// regular and bold. Pure rules, shared by the font editor and ksrctl.
#include "live/ToolLayout.h"
#include "os/FontPort.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ksr {

// The record read and shown, and the base of every write.
inline constexpr const char* kBaseFontKey = "FF0";
inline constexpr int kFontRecordCount = 6;
// Fields 0..13 are the logical font's; a record needs all of them.
inline constexpr std::size_t kFontFieldCount = 14;
inline constexpr int kRegularWeight = 400;
inline constexpr int kBoldWeight = 700;
// Shift-JIS, written into every record whatever the enumeration says.
inline constexpr int kShiftJisFontCharset = 128;
// The entry the platform's font list adds; it names no installed font.
inline constexpr const char* kDefaultFaceEntry = "Default";
// The point sizes the size box and ksrctl accept.
inline constexpr int kMinFontSize = 1;
inline constexpr int kMaxFontSize = 99;
// The styles as the font group lists them and ksrctl reads them: item 0
// regular, item 1 bold.
inline constexpr const char* kRegularStyleName = "標準";
inline constexpr const char* kBoldStyleName = "太字";

// "FF0".."FF5".
std::string FontKey(int record);

// Point size <-> height in logical units at the screen's pixels per inch.
std::int32_t PointSizeOf(std::int32_t height, int ppi);
std::int32_t HeightOf(std::int64_t pointSize, int ppi);

// What the font group shows of a record: face, style and point size.
struct FontChoice {
    std::string Face;
    bool Bold = false;
    std::int32_t Size = 0;
};

enum class FontRecordFault {
    None,
    TooFewFields,     // fewer than 14 fields
    HeightNotInteger, // field 0
    WeightNotInteger, // field 4
};

struct FontRecordReading {
    // The first fault found.
    FontRecordFault Fault = FontRecordFault::None;
    // Bold: any weight but 400. With a fault, no face; the size and style
    // are those the record holds, the default record's where it holds none.
    FontChoice Shown;
};

// Reads a stored record as the font group shows it.
FontRecordReading ReadFontRecord(std::string_view value, int ppi);

// String 3001: the record used when FF0 is missing.
std::string DefaultFontRecord();

// Of the fonts the family's enumeration reported, the one whose values go
// into the records: the last upright one, else the last one; none when
// nothing was reported.
std::optional<LogicalFont> RecordSource(const std::vector<LogicalFont>& family);

// The six records, key and value, for the choice: the base record's fields
// (FF0 as stored; fields after the 14th kept), fields 1..12 from `source`
// with the Shift-JIS character set, the face, and for each record its size
// step and weight.
std::vector<std::pair<std::string, std::string>> BuildFontRecords(std::string_view base,
                                                                  const LogicalFont& source,
                                                                  const FontChoice& choice,
                                                                  int ppi);

// The font list as the group shows it: every face reported once, with the
// platform's "Default" entry, in the order `fonts` compares names (the
// Japanese locale's, without regard to case).
std::vector<std::string> FontListOf(std::vector<std::string> reported, FontPort& fonts);
// Whether two face names differ at most in the case of their ASCII and
// full-width Latin letters (the list's order puts them side by side).
bool SameFaceName(std::string_view a, std::string_view b);

} // namespace ksr
