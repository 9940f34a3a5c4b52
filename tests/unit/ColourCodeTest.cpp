// Colour codes: every form a colour is copied in, and the table of texts a
// paste takes or refuses. Plain literals are code page 932, as the clipboard's
// text reaches the program.
#include "colors/ColourCode.h"

#include <gtest/gtest.h>
#include <optional>

namespace ksr {
namespace {

TEST(ColourCodeTest, FormatsEachCodeFormatWithRedInTheLowByte) {
    struct Case {
        TColor Colour;
        int Setting;
        const char* Text;
    } cases[] = {
        {Rgb(30, 144, 255), 0, "#1E90FF"},
        {Rgb(30, 144, 255), 1, "30,144,255"},
        {Rgb(30, 144, 255), 2, "RGB(30, 144, 255)"},
        {Rgb(0, 0, 0), 0, "#000000"},
        {Rgb(255, 255, 255), 2, "RGB(255, 255, 255)"},
        {Rgb(10, 0, 1), 3, "#0A0001"}, // a setting outside 0..2 is the default
        {Rgb(10, 0, 1), -1, "#0A0001"},
        {0x7F0000FF, 1, "255,0,0"}, // bits above blue are no colour
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatColourCode(c.Colour, CodeFormatOf(c.Setting)), c.Text) << c.Setting;
    }
}

TEST(ColourCodeTest, TakesEveryAcceptedFormWithBlanksAndAnyCase) {
    struct Case {
        const char* Text;
        TColor Colour;
    } cases[] = {
        {"#1E90FF", Rgb(30, 144, 255)},
        {"#1e90ff", Rgb(30, 144, 255)},
        {"#1AF", Rgb(0x11, 0xAA, 0xFF)},
        {"#000", Rgb(0, 0, 0)},
        {"  # 1E90fF \r\n", Rgb(30, 144, 255)}, // a line copied with its end
        {"30,144,255", Rgb(30, 144, 255)},
        {"30 , 144 ,\t255", Rgb(30, 144, 255)},
        {"0,0,0", Rgb(0, 0, 0)},
        {"255,255,255", Rgb(255, 255, 255)},
        {"007,08,000255", Rgb(7, 8, 255)}, // leading zeros
        {"RGB(30,144,255)", Rgb(30, 144, 255)},
        {"rgb(30, 144, 255)", Rgb(30, 144, 255)},
        {"Rgb ( 1 ,2, 3 ) ", Rgb(1, 2, 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseColourCode(c.Text), std::optional<TColor>(c.Colour)) << c.Text;
    }
}

TEST(ColourCodeTest, RefusesTextThatIsNoColour) {
    const char* const refused[] = {
        "",
        "   ",
        "#",
        "#12",
        "#1234",
        "#12345",
        "#1234567",
        "#1E90FFAA", // no alpha
        "#1E90FG",   // not a hex digit
        "#1E 90FF",  // a blank inside the digits
        "##1E90FF",
        "1E90FF",   // hex needs its '#'
        "0x1E90FF", // byte order unknown
        "0x1E,0x90,0xFF",
        "256,0,0", // above 255
        "0,0,1000",
        "99999999999999999999,0,0",
        "-1,0,0", // signs
        "+1,0,0",
        "1,-0,0",
        "1,,3", // empty parts
        ",1,2,3",
        "1,2,",
        "1,2", // too few or too many parts
        "1,2,3,4",
        "1 2 3",
        "2 55,0,0", // a blank inside a number
        "1.5,2,3",
        "1,2,3;", // trailing junk
        "1,2,3 x",
        "#FFF;",
        "rgb(1,2,3",
        "rgb(1,2,3))",
        "rgb 1,2,3",
        "rgb(1,2,3)x",
        "rgba(1,2,3,1)",
        "r g b(1,2,3)",
        "rgb(1,2,3,4)",
        "rgb(10%,0,0)",
        "red",
        "１,２,３", // full-width digits
        "#ＦＦＦ",
        "1,2,３",
        "1\x81\x40,2,3", // a full-width blank
    };
    for (const char* text : refused) {
        EXPECT_EQ(ParseColourCode(text), std::nullopt) << text;
    }
}

TEST(ColourCodeTest, EveryFormReadsBackAsTheSameColour) {
    for (const TColor colour : {Rgb(0, 0, 0), Rgb(1, 128, 254), Rgb(255, 255, 255)}) {
        for (const int setting : {0, 1, 2}) {
            const std::string code = FormatColourCode(colour, CodeFormatOf(setting));
            EXPECT_EQ(ParseColourCode(code), std::optional<TColor>(colour)) << code;
        }
    }
}

} // namespace
} // namespace ksr
