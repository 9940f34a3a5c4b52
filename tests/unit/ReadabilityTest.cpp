// Readability: WCAG contrast against its published examples, the simulated
// colour visions against colours worked by hand from the published
// matrices, the verdicts at their edges, and the pairs a description file
// names.
#include "colors/Readability.h"

#include "colors/ColourDifference.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>

namespace ksr {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::FieldsAre;
using ::testing::IsEmpty;

TEST(ReadabilityTest, ContrastRatiosOfThePublishedExamples) {
    struct Case {
        TColor First;
        TColor Second;
        double Ratio; // to two decimals
        Verdict Text;
    } cases[] = {
        {Rgb(0, 0, 0), Rgb(255, 255, 255), 21.00, Verdict::Good},
        {Rgb(255, 255, 255), Rgb(0, 0, 0), 21.00, Verdict::Good}, // either order
        {Rgb(0x77, 0x77, 0x77), Rgb(255, 255, 255), 4.48, Verdict::Weak},
        {Rgb(0x76, 0x76, 0x76), Rgb(255, 255, 255), 4.54, Verdict::Good},
        {Rgb(255, 0, 0), Rgb(255, 255, 255), 4.00, Verdict::Weak},
        {Rgb(0, 0, 255), Rgb(0, 0, 0), 2.44, Verdict::Poor},
        {Rgb(30, 144, 255), Rgb(30, 144, 255), 1.00, Verdict::Poor},
    };
    for (const Case& c : cases) {
        const double ratio = ContrastRatio(c.First, c.Second);
        // Half a unit of the second decimal, so the computed ratio has to agree with the table to
        // the places it gives.
        EXPECT_NEAR(ratio, c.Ratio, 0.005) << std::hex << c.First << " on " << c.Second;
        EXPECT_EQ(TextVerdict(ratio), c.Text) << std::hex << c.First << " on " << c.Second;
    }
    EXPECT_DOUBLE_EQ(RelativeLuminance(Rgb(255, 255, 255)), 1.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(Rgb(0, 0, 0)), 0.0);
}

// An edge belongs to the better verdict: 4.5 is good and 3.0 weak for text, while 20 is good and
// 10 weak for two colours to be told apart. The verdict takes the exact value; rounding it first
// would lift 4.4999 to good.
TEST(ReadabilityTest, VerdictsAtTheirEdges) {
    EXPECT_EQ(TextVerdict(4.5), Verdict::Good);
    EXPECT_EQ(TextVerdict(4.4999), Verdict::Weak); // below, though it rounds to 4.50
    EXPECT_EQ(TextVerdict(3.0), Verdict::Weak);
    EXPECT_EQ(TextVerdict(2.9999), Verdict::Poor);
    // The smallest of the four differences decides, whichever vision it is.
    EXPECT_EQ(ApartVerdict({40, 20, 35, 30}), Verdict::Good);
    EXPECT_EQ(ApartVerdict({40, 30, 19.99, 30}), Verdict::Weak);
    EXPECT_EQ(ApartVerdict({10, 30, 30, 30}), Verdict::Weak);
    EXPECT_EQ(ApartVerdict({40, 30, 30, 9.99}), Verdict::Poor);
}

// A figure is rounded as usual, but never up onto an edge of the verdicts
// it stays below: "4.50 weak" would read as a fault.
TEST(ReadabilityTest, FiguresAgreeWithTheirVerdicts) {
    // One value goes through both formatters because their edges differ. 19.96 is "19.96" as a
    // ratio but "19.9" as a difference, where "20.0" would claim the good verdict it misses.
    // 4.4999 is the reverse: "4.49" as a ratio, but "4.5" as a difference, since 4.5 is no edge
    // there. 4.5049 is past the edge and rounds as usual.
    struct Case {
        double Value;
        const char* Ratio;
        const char* Difference;
    } cases[] = {
        {21.0, "21.00", "21.0"},    {4.4781, "4.48", "4.5"},  {4.4999, "4.49", "4.5"},
        {4.5, "4.50", "4.5"},       {4.5049, "4.50", "4.5"},  {2.9951, "2.99", "3.0"},
        {3.0, "3.00", "3.0"},       {19.96, "19.96", "19.9"}, {19.94, "19.94", "19.9"},
        {20.0, "20.00", "20.0"},    {9.951, "9.95", "9.9"},   {9.949, "9.95", "9.9"},
        {100.0, "100.00", "100.0"}, {0.0, "0.00", "0.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RatioText(c.Value), c.Ratio) << c.Value;
        EXPECT_EQ(DifferenceText(c.Value), c.Difference) << c.Value;
    }
}

// Pure red and pure green pick out single columns of a matrix, so a swapped row or column shows at
// once; Rgb(30, 144, 255) mixes the three. The expected bytes are compared exactly: 108.78 must
// become 109 and 95.03 must become 95.
TEST(ReadabilityTest, SimulatedVisionsOfColoursWorkedByHand) {
    // Red in protanopia: linear (1, 0, 0) times the first column gives
    // (0.152286, 0.114503, -0.003882); blue clamps to 0, and 1.055 x^(1/2.4)
    // - 0.055 of the others is 108.78 and 95.03 of 255.
    struct Case {
        TColor Colour;
        Vision Seen;
        TColor Expected;
    } cases[] = {
        {Rgb(255, 0, 0), Vision::Protan, Rgb(109, 95, 0)},
        {Rgb(255, 0, 0), Vision::Deutan, Rgb(163, 144, 0)},
        {Rgb(255, 0, 0), Vision::Tritan, Rgb(255, 0, 15)},
        {Rgb(0, 255, 0), Vision::Protan, Rgb(255, 229, 0)}, // 1.052583 clamps to 1
        {Rgb(0, 255, 0), Vision::Deutan, Rgb(239, 214, 58)},
        {Rgb(0, 255, 0), Vision::Tritan, Rgb(0, 247, 217)},
        {Rgb(30, 144, 255), Vision::Protan, Rgb(85, 153, 255)},
        {Rgb(30, 144, 255), Vision::Tritan, Rgb(0, 171, 187)},
        {Rgb(128, 128, 128), Vision::Deutan, Rgb(128, 128, 128)}, // greys stay
        {Rgb(255, 255, 255), Vision::Tritan, Rgb(255, 255, 255)},
        {Rgb(30, 144, 255), Vision::Normal, Rgb(30, 144, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SimulateVision(c.Colour, c.Seen), c.Expected)
            << std::hex << c.Colour << " in " << static_cast<int>(c.Seen);
    }
}

TEST(ReadabilityTest, RedAndGreenThatLookAlikeWithoutRedConesArePoor) {
    // A rise and a fall that anyone with normal vision tells apart at once.
    const TColor rise = Rgb(255, 0, 0);
    const TColor fall = Rgb(0, 160, 0);
    const std::array<double, 4> d = ApartDifferences(rise, fall);
    EXPECT_DOUBLE_EQ(d[0], ColourDifference(rise, fall));
    EXPECT_GT(d[0], kGoodApart);
    // Red in protanopia is written out from the table above, so this shows that both colours pass
    // through the simulation before they are compared. d[0] above takes them as they are.
    EXPECT_DOUBLE_EQ(d[1], ColourDifference(Rgb(109, 95, 0), SimulateVision(fall, Vision::Protan)));
    EXPECT_LT(std::min(d[1], d[2]), kWeakApart);
    EXPECT_EQ(ApartVerdict(d), Verdict::Poor);
    // Black and white stay apart in every vision.
    EXPECT_EQ(ApartVerdict(ApartDifferences(Rgb(0, 0, 0), Rgb(255, 255, 255))), Verdict::Good);
}

SchemeEntry Entry(const std::string& key, TColor colour) {
    SchemeEntry entry;
    entry.Key = key;
    entry.Colour = colour;
    entry.Description = key;
    return entry;
}

TEST(ReadabilityTest, JudgesAPairOnTheSchemesEntries) {
    // The grey is stored under a lower-case key and the pairs ask for COLOR001, so the lookup has
    // to ignore case. The white under the same key must lose to it: if it won, the ratio on black
    // would be 21.
    const std::vector<SchemeEntry> entries = {
        Entry("COLOR000", Rgb(0, 0, 0)), Entry("color001", Rgb(0x77, 0x77, 0x77)),
        Entry("COLOR001", Rgb(255, 255, 255)), // a key again: the first counts
        Entry("COLOR002", kNoColour)};
    const std::optional<JudgedPair> text =
        JudgePair({"P001", "COLOR001", "COLOR000", PairKind::Text}, entries);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->First, Rgb(0x77, 0x77, 0x77));
    // The grey has a luminance of about 0.184, so on black it gives 0.234 / 0.05 = 4.69, which is
    // good; the same grey on white is weak at 4.48.
    EXPECT_NEAR(text->Ratio, 4.69, 0.005);
    EXPECT_EQ(text->Result, Verdict::Good);
    const std::optional<JudgedPair> apart =
        JudgePair({"P002", "COLOR000", "COLOR001", PairKind::Apart}, entries);
    ASSERT_TRUE(apart.has_value());
    EXPECT_EQ(apart->Differences, ApartDifferences(Rgb(0, 0, 0), Rgb(0x77, 0x77, 0x77)));
    EXPECT_EQ(apart->Result, ApartVerdict(apart->Differences));
    // COLOR002 has an entry without a colour and COLOR099 has no entry. Either way there is
    // nothing to judge, and the pair yields no value.
    EXPECT_EQ(JudgePair({"P003", "COLOR002", "COLOR000", PairKind::Text}, entries), std::nullopt);
    EXPECT_EQ(JudgePair({"P004", "COLOR000", "COLOR099", PairKind::Apart}, entries), std::nullopt);
}

TEST(ColourPairsTest, ReadsThePairsAndListsEveryLineThatNamesNone) {
    // Some lines must show up in neither list: P900 of the other section, the comment, the second
    // P001 and P012. P013 stands last to show that reading goes on after them.
    const IniText file("[COLORS]\r\n"
                       "COLOR000=株価ボード背景\r\n"
                       "P900=COLOR000,COLOR001,text\r\n" // another section's key
                       "[PAIRS]\r\n"
                       "; 文字と背景\r\n"
                       "P001=COLOR001,COLOR000,text\r\n"
                       "p002 = color005 , COLOR006 , APART\r\n"
                       "P003=COLOR001,COLOR000\r\n"
                       "P004=COLOR001,COLOR000,text,apart\r\n"
                       "P005=COLOR001,COLOR000,contrast\r\n"
                       "P006=COLOR001,COLOR001,text\r\n"
                       "P007=COLOR001,color001,apart\r\n"
                       "P008=NAME,COLOR000,text\r\n"
                       "P009=,COLOR000,text\r\n"
                       "P010=\r\n"
                       "PAIR11=COLOR001,COLOR000,text\r\n"
                       "P=COLOR001,COLOR000,text\r\n"
                       "P001=COLOR013,COLOR012,text\r\n" // the first P001 counts
                       "P012 COLOR013,COLOR012,text\r\n" // no '=': no line to the engine
                       "P013=COLOR013,COLOR012,text\r\n");
    const ColourPairs pairs = ReadColourPairs(file);
    // Blanks round the fields go and the kind matches in any case, but names and keys keep the
    // case they were written in: " color005 " becomes "color005". ElementsAre also fixes the order
    // and the count.
    EXPECT_THAT(pairs.Pairs,
                ElementsAre(FieldsAre("P001", "COLOR001", "COLOR000", PairKind::Text),
                            FieldsAre("p002", "color005", "COLOR006", PairKind::Apart),
                            FieldsAre("P013", "COLOR013", "COLOR012", PairKind::Text)));
    // P003 and P004 have the wrong number of fields, P005 an unknown kind, P006 and P007 the same
    // entry twice, the latter in another case. P008 to P010 lack a proper key, and PAIR11 and P
    // are not a P followed by digits. The lines come back as name=value, in file order.
    EXPECT_THAT(pairs.BadLines,
                ElementsAre("P003=COLOR001,COLOR000", "P004=COLOR001,COLOR000,text,apart",
                            "P005=COLOR001,COLOR000,contrast", "P006=COLOR001,COLOR001,text",
                            "P007=COLOR001,color001,apart", "P008=NAME,COLOR000,text",
                            "P009=,COLOR000,text", "P010=", "PAIR11=COLOR001,COLOR000,text",
                            "P=COLOR001,COLOR000,text"));
}

TEST(ColourPairsTest, AFileWithoutTheSectionHasNoPairs) {
    for (const char* text : {"", "[COLORS]\r\nCOLOR000=x\r\n", "[PAIRS]\r\n"}) {
        const ColourPairs pairs = ReadColourPairs(IniText(text));
        EXPECT_THAT(pairs.Pairs, IsEmpty()) << text;
        EXPECT_THAT(pairs.BadLines, IsEmpty()) << text;
    }
}

// The description files we ship: every pair reads, and names two entries of
// the edition that can be edited; the pairs every board needs are there.
TEST(ColourPairsTest, TheShippedDescriptionFilesNameEditableEntries) {
    for (const std::string edition :
         {"NetStockHighSpeed", "VadazAdazeDovuvo", "Zavaz-Ozi", "didivuziVezozur"}) {
        // Binary keeps the bytes and line ends as shipped. A file that cannot be opened reads as
        // empty text without bad lines; the Contains checks below then fail, so a missing file
        // does not pass unnoticed.
        std::ifstream in(std::string(KSR_CLRINFO_DIR) + "/CLRINFO." + edition, std::ios::binary);
        const IniText file{
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
        const ColourPairs pairs = ReadColourPairs(file);
        EXPECT_THAT(pairs.BadLines, IsEmpty()) << edition;
        for (const ColourPair& pair : pairs.Pairs) {
            for (const std::string& key : {pair.First, pair.Second}) {
                const std::optional<std::string> described = file.Value("COLORS", key);
                ASSERT_TRUE(described.has_value()) << edition << " " << pair.Name << " " << key;
                // A leading '-' in the description marks an entry that cannot be edited, and a
                // pair naming one would judge a colour the user cannot change.
                EXPECT_NE(described->front(), '-') << edition << " " << pair.Name << " " << key;
            }
        }
        // The wildcard leaves the pair's name free in each edition, but keys, their order and the
        // kind are fixed: the same pair the other way round would not match.
        EXPECT_THAT(pairs.Pairs,
                    Contains(FieldsAre(::testing::_, "COLOR001", "COLOR000", PairKind::Text)))
            << edition;
        EXPECT_THAT(pairs.Pairs,
                    Contains(FieldsAre(::testing::_, "COLOR004", "COLOR003", PairKind::Text)))
            << edition;
        EXPECT_THAT(pairs.Pairs,
                    Contains(FieldsAre(::testing::_, "COLOR005", "COLOR006", PairKind::Apart)))
            << edition;
        EXPECT_THAT(pairs.Pairs,
                    Contains(FieldsAre(::testing::_, "COLOR021", "COLOR023", PairKind::Apart)))
            << edition;
    }
}

} // namespace
} // namespace ksr
