// Colour difference: sRGB to CIELAB against published values, CIEDE2000
// against the 34 pairs of Sharma, Wu and Dalal (2005) (Color Research and
// Application 30(1), table 1), and the near-match find over scheme entries.
#include "colors/ColourDifference.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ksr {
namespace {

using ::testing::DoubleEq;
using ::testing::ElementsAre;
using ::testing::FieldsAre;

TEST(ColourDifferenceTest, TheThirtyFourPublishedPairsToFourDecimals) {
    struct Case {
        Lab First;
        Lab Second;
        double Expected;
    };
    // The table's pairs 1..34 in order: the hue and mean-hue turns near 0
    // and 180 degrees, the neutral axis (pairs 7 to 16), and the blue region
    // where the rotation term matters.
    const Case cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
        {{50.0, 2.8361, -74.0200}, {50.0, 0.0, -82.7485}, 3.4412},
        {{50.0, -1.3802, -84.2814}, {50.0, 0.0, -82.7485}, 1.0000},
        {{50.0, -1.1848, -84.8006}, {50.0, 0.0, -82.7485}, 1.0000},
        {{50.0, -0.9009, -85.5211}, {50.0, 0.0, -82.7485}, 1.0000},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, -1.0, 2.0}, {50.0, 0.0, 0.0}, 2.3669},
        {{50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0009}, 7.1792},
        {{50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0010}, 7.1792},
        {{50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0011}, 7.2195},
        {{50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0012}, 7.2195},
        {{50.0, -0.0010, 2.4900}, {50.0, 0.0009, -2.4900}, 4.8045},
        {{50.0, -0.0010, 2.4900}, {50.0, 0.0010, -2.4900}, 4.8045},
        {{50.0, -0.0010, 2.4900}, {50.0, 0.0011, -2.4900}, 4.7461},
        {{50.0, 2.5000, 0.0}, {50.0, 0.0, -2.5000}, 4.3065},
        {{50.0, 2.5000, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5000, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
        {{50.0, 2.5000, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
        {{50.0, 2.5000, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
        {{50.0, 2.5000, 0.0}, {50.0, 3.1736, 0.5854}, 1.0000},
        {{50.0, 2.5000, 0.0}, {50.0, 3.2972, 0.0}, 1.0000},
        {{50.0, 2.5000, 0.0}, {50.0, 1.8634, 0.5757}, 1.0000},
        {{50.0, 2.5000, 0.0}, {50.0, 3.2592, 0.3350}, 1.0000},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
        {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
        {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
        {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
        {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
        {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    int pair = 0;
    for (const Case& c : cases) {
        ++pair;
        EXPECT_NEAR(Ciede2000(c.First, c.Second), c.Expected, 0.00005) << "pair " << pair;
        // The difference does not depend on which colour comes first.
        EXPECT_NEAR(Ciede2000(c.Second, c.First), c.Expected, 0.00005) << "pair " << pair;
    }
    EXPECT_EQ(pair, 34);
}

TEST(ColourDifferenceTest, SrgbToCielabWithTheD65White) {
    struct Case {
        TColor Colour;
        Lab Expected;
    } cases[] = {
        {Rgb(255, 255, 255), {100.0, 0.0, 0.0}},
        {Rgb(0, 0, 0), {0.0, 0.0, 0.0}},
        {Rgb(128, 128, 128), {53.5850, 0.0, 0.0}}, // every grey lies on the neutral axis
        {Rgb(1, 1, 1), {0.2742, 0.0, 0.0}},        // below epsilon: the linear part
        {Rgb(255, 0, 0), {53.2408, 80.0925, 67.2032}},
        {Rgb(0, 255, 0), {87.7347, -86.1827, 83.1793}},
        {Rgb(0, 0, 255), {32.2970, 79.1875, -107.8602}},
    };
    for (const Case& c : cases) {
        const Lab lab = LabOf(c.Colour);
        EXPECT_NEAR(lab.L, c.Expected.L, 0.0001) << std::hex << c.Colour;
        EXPECT_NEAR(lab.A, c.Expected.A, 0.0001) << std::hex << c.Colour;
        EXPECT_NEAR(lab.B, c.Expected.B, 0.0001) << std::hex << c.Colour;
    }
    // Black against white is the whole lightness scale, weighted 1 at L 50.
    EXPECT_NEAR(ColourDifference(Rgb(0, 0, 0), Rgb(255, 255, 255)), 100.0, 1e-9);
    EXPECT_EQ(ColourDifference(Rgb(30, 144, 255), Rgb(30, 144, 255)), 0.0);
}

TEST(ColourDifferenceTest, LinearLightRoundTripsEveryChannel) {
    for (int channel = 0; channel <= 255; ++channel) {
        EXPECT_EQ(ChannelOf(LinearOf(channel)), channel);
    }
    EXPECT_EQ(ChannelOf(-0.2), 0);
    EXPECT_EQ(ChannelOf(1.3), 255);
}

SchemeEntry Entry(const std::string& key, TColor colour) {
    SchemeEntry entry;
    entry.Key = key;
    entry.Colour = colour;
    entry.Description = key;
    return entry;
}

TEST(ColourDifferenceTest, NearEntriesAreNearestFirstWithTiesInFileOrder) {
    const TColor blue = Rgb(30, 144, 255);
    const std::vector<SchemeEntry> entries = {
        Entry("COLOR000", Rgb(32, 144, 255)), // close
        Entry("COLOR001", kNoColour),         // not editable: -1 is no colour
        Entry("COLOR002", blue),              // exact
        Entry("COLOR003", Rgb(255, 0, 0)),    // far
        Entry("COLOR004", blue),              // exact again, after 002
        Entry("COLOR005", Rgb(30, 150, 255)), // further than 000
    };
    const double close = ColourDifference(blue, Rgb(32, 144, 255));
    const double further = ColourDifference(blue, Rgb(30, 150, 255));
    ASSERT_LT(close, further);
    ASSERT_LT(further, kDefaultNearDelta);
    EXPECT_THAT(FindNearEntries(entries, blue, kDefaultNearDelta),
                ElementsAre(FieldsAre(2, 0.0), FieldsAre(4, 0.0), FieldsAre(0, DoubleEq(close)),
                            FieldsAre(5, DoubleEq(further))));
    // The delta itself is within; zero finds only exact matches.
    EXPECT_THAT(FindNearEntries(entries, blue, close),
                ElementsAre(FieldsAre(2, 0.0), FieldsAre(4, 0.0), FieldsAre(0, DoubleEq(close))));
    EXPECT_THAT(FindNearEntries(entries, blue, 0.0),
                ElementsAre(FieldsAre(2, 0.0), FieldsAre(4, 0.0)));
    // White must not find the entry that cannot be edited (-1 reads as white).
    EXPECT_THAT(FindNearEntries(entries, Rgb(255, 255, 255), 1.0), ::testing::IsEmpty());
}

} // namespace
} // namespace ksr
