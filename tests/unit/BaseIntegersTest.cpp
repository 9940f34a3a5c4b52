/*
 * Drives the integer readers and MulDiv through tables of inputs and exact results. The strict and
 * lenient readers report "no number" as an empty optional, while ReadIntegerText hands back the
 * caller's fallback and MulDiv returns -1. The cases sit mostly at the edges: signs, prefixes,
 * blanks and the 32-bit limits.
 */
#include "base/Integers.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace ksr {
namespace {

using Int = std::optional<std::int32_t>;
constexpr std::int32_t kMin = INT32_MIN;
constexpr std::int32_t kMax = INT32_MAX;

// The order is spaces, sign, prefix, digits: " -0x10" is -16, but "0x-5" is refused. The range is
// checked with the sign applied, so "-$80000000" is kMin while "$80000000" is out of range.
TEST(BaseIntegers, StrictReadingAcceptsOnlyTheWholeText) {
    struct Case {
        std::string text;
        Int value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"  42", 42},
        {"+7", 7},
        {"-1", -1},
        {"007", 7},
        {"$FF", 255},
        {"$ff", 255},
        {"x10", 16},
        {"X10", 16},
        {"0x10", 16},
        {"0X1f", 31},
        {"-$10", -16},
        {" -0x10", -16},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"$7FFFFFFF", kMax},
        {"-$80000000", kMin},
        {"0000000000000000000012", 12},
        {"2147483648", std::nullopt},
        {"$80000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"12 ", std::nullopt},
        {"12abc", std::nullopt},
        {"\t12", std::nullopt}, // only spaces lead
        {"- 1", std::nullopt},
        {"1.0", std::nullopt},
        {"$G", std::nullopt},
        {"0x-5", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrToIntStrict(c.text), c.value) << '"' << c.text << '"';
    }
}

// Digits accumulate modulo 2^32 and are then read as signed: 4294967295 gives -1 and 4294967296
// gives 0. Too many digits are therefore no failure here, unlike in the strict reading.
TEST(BaseIntegers, LenientReadingTakesTheLeadingDigitRun) {
    struct Case {
        std::string text;
        Int value;
    } cases[] = {
        {"12 ", 12},           {"34x", 34},           {"\t\n\v\f\r 56", 56}, {"300", 300},
        {"4294967295", -1},   // wraps to all bits set
        {"4294967296", 0},    // wraps past
        {"-1", std::nullopt}, // a sign is not a digit
        {"- 1", std::nullopt}, {"red", std::nullopt}, {"", std::nullopt},    {"$FF", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrToIntLenient(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(BaseIntegers, SettingsReadingTakesHexPrefixesAndFallsBack) {
    EXPECT_EQ(ReadIntegerText("67", 0), 67);
    EXPECT_EQ(ReadIntegerText("0x43", 0), 67);
    EXPECT_EQ(ReadIntegerText("0X43", 0), 67);
    EXPECT_EQ(ReadIntegerText("$43", 0), 67);
    EXPECT_EQ(ReadIntegerText("-100", 5), -100);
    EXPECT_EQ(ReadIntegerText("", -100), -100);
    // The whole text must be a number: the fallback 2 comes back, not the leading 12.
    EXPECT_EQ(ReadIntegerText("12abc", 2), 2);
    EXPECT_EQ(ReadIntegerText("0x", 9), 9);
    EXPECT_EQ(ReadIntegerText("0xZZ", 9), 9);
}

TEST(BaseIntegers, MulDivRoundsHalvesAwayFromZeroAndFlagsFailure) {
    struct Case {
        std::int32_t a, b, c, result;
    } cases[] = {
        {9, 96, 72, 12},    // 12
        {10, 96, 72, 13},   // 13.33
        {8, 96, 72, 11},    // 10.67
        {9, 120, 72, 15},   // 15
        {-12, 72, 96, -9},  // -9
        {-13, 72, 96, -10}, // -9.75
        {-11, 72, 96, -8},  // -8.25
        {1, 1, 2, 1},       // 0.5 -> 1
        {-1, 1, 2, -1},     // -0.5 -> -1
        {1, -3, 2, -2},     // -1.5 -> -2
        {5, 1, -2, -3},     // -2.5 -> -3
        {-5, -1, -2, -3},
        {3, 1, 4, 1}, // 0.75
        {1, 1, 4, 0}, // 0.25
        {0, 5, -3, 0},
        {5, 5, 0, -1}, // zero divisor
        {kMax, kMax, kMax, kMax},
        {kMax, 2, 1, -1}, // overflow
        {kMin, 1, 1, -1}, // -2^31 counts as overflow, as on Windows
        {kMin, 1, -1, -1},
        {kMin, kMin, kMin, -1},
        {kMin + 1, 1, 1, kMin + 1},
        {65536, 65536, 65536, 65536}, // needs the 64-bit intermediate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << " * " << c.b << " / " << c.c;
    }
}

} // namespace
} // namespace ksr
