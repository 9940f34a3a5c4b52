// The font record: size and height, reading what the group shows, the six
// records built from a base, the font list.
#include "fonts/FontRecord.h"
#include "AppFakes.h"
#include "base/Fields.h"
#include "FaceNameOrder.h"
#include "resources/Strings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace ksr {
namespace {

using ::testing::ElementsAre;

// What the enumeration reports for the default record's face: its values
// are those of string 3001.
LogicalFont MsPGothic() {
    // The height of 16 never reaches a record. Heights there are computed from the chosen size, so
    // 9 points at 96 gives -12 and not 16.
    LogicalFont font;
    font.Height = 16;
    font.Weight = 400;
    font.CharSet = 128;
    font.OutPrecision = 3;
    font.ClipPrecision = 2;
    font.Quality = 1;
    font.PitchAndFamily = 50;
    font.FaceName = "ＭＳ Ｐゴシック";
    return font;
}

// Joins key and value and keeps the order, so one comparison covers names, values and sequence.
std::vector<std::string> Values(const std::vector<std::pair<std::string, std::string>>& records) {
    std::vector<std::string> values;
    for (const auto& record : records) {
        values.push_back(record.first + "=" + record.second);
    }
    return values;
}

// The size is the negated height times 72 / Ppi, rounded. Several heights can share a size, so not
// every height comes back from its size.
struct SizeCase {
    std::int32_t Height;
    int Ppi;
    std::int32_t Size;
    bool BothWays; // the size also writes back as this height
};

TEST(FontRecordTest, SizeAndHeightFollowThePixelsPerInch) {
    // For example -15 at 120 gives 15 * 72 / 120 = 9. Height -14 at 96 shows as 11, but 11 * 96 /
    // 72 = 14.7 would write -15, so that case is checked in one direction only.
    const SizeCase cases[] = {
        {-12, 96, 9, true},    {-13, 96, 10, true},  {-11, 96, 8, true}, {-15, 120, 9, true},
        {-16, 96, 12, true},   {-14, 96, 11, false}, // 10.5 rounds away from zero
        {12, 96, -9, true},                          // a positive height shows negative
        {-200, 96, 150, true}, {0, 96, 0, true},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Height) + " at " + std::to_string(c.Ppi));
        EXPECT_EQ(c.Size, PointSizeOf(c.Height, c.Ppi));
        if (c.BothWays) {
            EXPECT_EQ(c.Height, HeightOf(c.Size, c.Ppi));
        }
    }
    // Past the 32-bit range: MulDiv's overflow answer, never a wrapped value.
    EXPECT_EQ(1, HeightOf(std::int64_t{1} << 31, 96));
}

// Cases that leave out the face expect an empty one.
struct ReadCase {
    const char* Value;
    FontRecordFault Fault;
    bool Bold = false;
    std::int32_t Size = 0;
    const char* Face = "";
};

// A record that cannot be read whole still gives the height and weight it
// holds; what it does not hold comes from the default record (9, standard),
// and no face is taken from it.
TEST(FontRecordTest, ReadsWhatTheGroupShowsOrTheFault) {
    // The face is the fourteenth field, so thirteen are one too few. Weight 400 reads as standard,
    // while 600, 700 and even 0 read as bold. Numbers may have a leading space or be hexadecimal
    // ($190 is 400), but a trailing space is a fault. Inside a quoted face a doubled quote stands
    // for one quote and a comma does not split the field.
    const ReadCase cases[] = {
        {"-12,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック", FontRecordFault::None, false, 9,
         "ＭＳ Ｐゴシック"},
        {"-13,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ ゴシック", FontRecordFault::None, true, 10,
         "ＭＳ ゴシック"},
        {"-12,0,0,0,600,0,0,0,128,3,2,1,50,X", FontRecordFault::None, true, 9, "X"},
        {"-12,0,0,0,0,0,0,0,128,3,2,1,50,X", FontRecordFault::None, true, 9, "X"},
        {" -12,0,0,0,$190,0,0,0,128,3,2,1,50,X", FontRecordFault::None, false, 9, "X"},
        {"-12,0,0,0,400,0,0,0,128,3,2,1,50,\"A,B \"\"C\"\"\"", FontRecordFault::None, false, 9,
         "A,B \"C\""},
        {"-12,0,0,0,400,0,0,0,128,3,2,1,50", FontRecordFault::TooFewFields, false, 9},
        {"-16,0,0,0,700,0,0,0,128,3,2,1,50", FontRecordFault::TooFewFields, true, 12},
        {"-16,0,0,0,700", FontRecordFault::TooFewFields, true, 12},
        {"-16", FontRecordFault::TooFewFields, false, 12},
        {"", FontRecordFault::TooFewFields, false, 9},
        {"abc,0,0,0,700,0,0,0,128,3,2,1,50,X", FontRecordFault::HeightNotInteger, true, 9},
        {"-12.5,0,0,0,400,0,0,0,128,3,2,1,50,X", FontRecordFault::HeightNotInteger, false, 9},
        {"-16,0,0,0,,0,0,0,128,3,2,1,50,X", FontRecordFault::WeightNotInteger, false, 12},
        {"-12,0,0,0,400 ,0,0,0,128,3,2,1,50,X", FontRecordFault::WeightNotInteger, false, 9},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.Value);
        const FontRecordReading reading = ReadFontRecord(c.Value, 96);
        EXPECT_EQ(c.Fault, reading.Fault);
        EXPECT_EQ(c.Bold, reading.Shown.Bold);
        EXPECT_EQ(c.Size, reading.Shown.Size);
        EXPECT_EQ(c.Face, reading.Shown.Face);
    }
}

TEST(FontRecordTest, TheDefaultRecordIsWrittenBackUnchangedInForm) {
    const std::string standard = DefaultFontRecord();
    // The other tests use this record as their base and expect its literal values, so the text is
    // pinned first and a mismatch stops the test.
    ASSERT_EQ("-12,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック", standard);
    const auto records = BuildFontRecords(standard, MsPGothic(), {"ＭＳ Ｐゴシック", false, 9}, 96);
    ASSERT_EQ(6u, records.size());
    EXPECT_EQ("FF0", records[0].first);
    EXPECT_EQ(standard, records[0].second);
}

TEST(FontRecordTest, SixRecordsStepTheSizeAndMakeTheOddOnesBold) {
    const auto base = DefaultFontRecord();
    // Sizes go in pairs: the chosen one, one point more, one point less. From 9 at 96 that is 9,
    // 10 and 8 points, or -12, -13 and -11. A bold choice makes the even records bold too, so here
    // all six have 700.
    EXPECT_THAT(Values(BuildFontRecords(base, MsPGothic(), {"ＭＳ Ｐゴシック", true, 9}, 96)),
                ElementsAre("FF0=-12,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック",
                            "FF1=-12,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック",
                            "FF2=-13,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック",
                            "FF3=-13,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック",
                            "FF4=-11,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック",
                            "FF5=-11,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック"));
    // At 120 the same sizes give 15, 16.7 and 13.3, rounded to -15, -17 and -13. With the standard
    // style only the odd records are bold.
    EXPECT_THAT(Values(BuildFontRecords(base, MsPGothic(), {"ＭＳ Ｐゴシック", false, 9}, 120)),
                ElementsAre("FF0=-15,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック",
                            "FF1=-15,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック",
                            "FF2=-17,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック",
                            "FF3=-17,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック",
                            "FF4=-13,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック",
                            "FF5=-13,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック"));
}

TEST(FontRecordTest, FieldsOneToTwelveComeFromTheEnumeratedFontAndTheRestFromTheBase) {
    // The values differ from those of the base, so a field taken from the wrong side shows up in
    // the result. The weight of 300 is not used either: the record gets 400 from the chosen style.
    LogicalFont source;
    source.Height = 20;
    source.Width = 8; // never taken: the width is always 0
    source.Escapement = 900;
    source.Orientation = -900;
    source.Weight = 300;
    source.Italic = 1;
    source.Underline = 1;
    source.StrikeOut = 255;
    source.CharSet = 1; // never taken: always Shift-JIS
    source.OutPrecision = 7;
    source.ClipPrecision = 16;
    source.Quality = 5;
    source.PitchAndFamily = 0xF2;
    // Seventeen fields: the fourteen of a record, then "extra", a quoted field with a comma in it,
    // and an empty one after the last comma. Everything behind the face must pass through
    // unchanged, quotes included.
    const std::string base = "-20,5,1,1,400,0,0,0,0,0,0,0,0,Old,extra,\"x,y\",";
    const auto records = BuildFontRecords(base, source, {"新", false, 10}, 96);
    EXPECT_EQ("-13,0,900,-900,400,1,1,255,128,7,16,5,242,新,extra,\"x,y\",", records[0].second);
    for (const auto& record : records) {
        // A plain split at commas would count eighteen here. Seventeen shows that the quoted field
        // stayed whole in all six records.
        EXPECT_EQ(17u, SplitFields(record.second).size()) << record.first;
        EXPECT_EQ("extra", SplitFields(record.second)[14]) << record.first;
    }
}

TEST(FontRecordTest, AFaceWithACommaOrAQuoteReadsBackAsWritten) {
    // These faces would break the field layout if written bare, so the writer has to quote them
    // and the reader has to undo it.
    for (const char* face : {"Face, Inc", "The \"Face\"", "\"", ","}) {
        SCOPED_TRACE(face);
        const auto records =
            BuildFontRecords(DefaultFontRecord(), MsPGothic(), {face, false, 9}, 96);
        const FontRecordReading reading = ReadFontRecord(records[0].second, 96);
        ASSERT_EQ(FontRecordFault::None, reading.Fault);
        EXPECT_EQ(face, reading.Shown.Face);
    }
    const auto records =
        BuildFontRecords(DefaultFontRecord(), MsPGothic(), {"a \"b\",c", false, 9}, 96);
    // Pins the stored form as well, since a writer and reader with the same mistake would still
    // agree with each other.
    EXPECT_EQ("-12,0,0,0,400,0,0,0,128,3,2,1,50,\"a \"\"b\"\",c\"", records[0].second);
}

TEST(FontRecordTest, AShortBaseIsMadeWhole) {
    // Only three fields are given. The result still equals the full default record, because
    // height, weight, font fields and face come from the other arguments.
    const auto records =
        BuildFontRecords("-12,0,0", MsPGothic(), {"ＭＳ Ｐゴシック", false, 9}, 96);
    EXPECT_EQ(DefaultFontRecord(), records[0].second);
}

TEST(FontRecordTest, TheRecordTakesTheLastUprightFontOfTheFamily) {
    // Only weight and italic are set; they are enough to tell the fonts of a family apart.
    auto font = [](std::int32_t weight, std::uint8_t italic) {
        LogicalFont f;
        f.Weight = weight;
        f.Italic = italic;
        return f;
    };
    EXPECT_FALSE(RecordSource({}).has_value());
    EXPECT_EQ(700, RecordSource({font(400, 0), font(700, 0)})->Weight);
    // Order decides: the second font is the last upright one, and the two italic fonts after it
    // are passed over.
    EXPECT_EQ(700, RecordSource({font(400, 0), font(700, 0), font(400, 1), font(700, 1)})->Weight);
    // An italic family has nothing upright: its last font.
    EXPECT_EQ(1, RecordSource({font(400, 1), font(700, 1)})->Italic);
}

TEST(FontRecordTest, TheListHasEveryFaceOnceWithDefaultSortedWithoutRegardToCase) {
    test::FakeFonts fonts;
    // Only exact repeats are dropped: the three "b" become one, while "A" and "a" both stay.
    // "Default" is added by the function itself, so it appears for an empty input too.
    EXPECT_THAT(FontListOf({"b", "A", "Ｂ", "a", "ａ", "b", "@x", "ＭＳ Ｐゴシック", "b"}, fonts),
                ElementsAre("@x", "A", "a", "ａ", "b", "Ｂ", "Default", "ＭＳ Ｐゴシック"));
    EXPECT_THAT(FontListOf({}, fonts), ElementsAre("Default"));
}

// Full-width Latin letters sort with the half-width ones, kana by the
// syllabary, ideographs after kana: ＭＳ Ｐゴシック comes long before
// Wingdings.
TEST(FontRecordTest, TheListIsInTheOrderOfTheJapaneseLocale) {
    test::FakeFonts fonts;
    std::vector<std::string> reported = FaceNamesInOrder();
    // "Default" is taken out because FontListOf adds it. The erase needs a valid position, so the
    // expected list has to contain that name.
    reported.erase(std::find(reported.begin(), reported.end(), "Default"));
    // Reversing the names means the expected order can come only from the sorting, not from the
    // input.
    std::reverse(reported.begin(), reported.end());
    EXPECT_EQ(FaceNamesInOrder(), FontListOf(reported, fonts));
}

} // namespace
} // namespace ksr
