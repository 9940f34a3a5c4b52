/*
 * Checks the comma-and-quote text form in both directions. Tables drive SplitFields and
 * JoinFields, and joined text goes back through the split, so the two must stay inverses for those
 * lists. The tests share no state and can run in any order.
 */
#include "base/Fields.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ksr {
namespace {

using Fields = std::vector<std::string>;

TEST(BaseFields, SplitFollowsTheCommaAndQuoteRule) {
    struct Case {
        std::string value;
        Fields fields;
    } cases[] = {
        {"", {}},
        {"12,34,56", {"12", "34", "56"}},
        {"12, 34 ,\t56", {"12", " 34 ", "\t56"}}, // blanks belong to their field
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {" ", {" "}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"\"", {""}},
        {"\"ab\"cd,e", {"abcd", "e"}}, // text after the closing quote stays in the field
        {"\"open,end", {"open,end"}},  // an unclosed quote runs to the end
        {"x\"y,z", {"x\"y", "z"}},     // a quote inside a plain field is plain
        {"-12,0,ＭＳ Ｐゴシック", {"-12", "0", "ＭＳ Ｐゴシック"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitFields(c.value), c.fields) << c.value;
    }
}

TEST(BaseFields, JoinQuotesOnlyFieldsWithCommasOrQuotes) {
    struct Case {
        Fields fields;
        std::string value;
    } cases[] = {
        {{}, ""},
        {{"a", "b c", ""}, "a,b c,"},
        {{"a,b"}, "\"a,b\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"\"", "x"}, "\"\"\"\",x"},
        {{"表,ソ"}, "\"表,ソ\""},
    };
    // Blanks don't call for quotes. The empty last field of {"a", "b c", ""} leaves a trailing
    // comma, which the split reads back as an empty field.
    for (const Case& c : cases) {
        EXPECT_EQ(JoinFields(c.fields), c.value);
        if (!c.fields.empty()) {
            EXPECT_EQ(SplitFields(c.value), c.fields) << c.value;
        }
    }
}

TEST(BaseFields, DefaultFontRecordComesBackUnchangedInForm) {
    const std::string record = "-12,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック";
    Fields fields = SplitFields(record);
    // Thirteen commas make fourteen fields, so the last index is 13. ASSERT ends the test here,
    // since fields[13] would read past the end of a shorter list.
    ASSERT_EQ(fields.size(), 14u);
    EXPECT_EQ(fields[13], "ＭＳ Ｐゴシック");
    EXPECT_EQ(JoinFields(fields), record);
}

} // namespace
} // namespace ksr
