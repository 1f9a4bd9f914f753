/*
 * Tests strict number parsing, where the whole text has to be a number, together with splitting,
 * trimming and lower-casing. The two number tests walk tables of NumberCase rows, and a row's
 * value is compared only when the row is marked valid.
 */
#include "TextInput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct NumberCase {
    const char* name;
    const char* text;
    bool valid;
    double value;
};

TEST(TextInput, StrictIntegers) {
    // "2.0" and "1 2" start with a valid integer, so a parser that stopped at the first odd
    // character would accept them. 2147483648 is one more than a 32-bit int can hold.
    const NumberCase cases[] = {
        {"plus sign", "+2", true, 2},
        {"minus sign", "-1", true, -1},
        {"real text", "2.0", false, 0},
        {"empty", "", false, 0},
        {"lone sign", "-", false, 0},
        {"inner space", "1 2", false, 0},
        {"leading blank", " 1", false, 0},
        {"too large", "2147483648", false, 0},
        {"largest", "2147483647", true, 2147483647.0},
        {"double sign", "+-1", false, 0},
    };
    for (const NumberCase& c : cases) {
        int value = 0;
        EXPECT_EQ(TextInput::parseInt(c.text, value), c.valid) << c.name;
        if (c.valid) {
            EXPECT_EQ(value, static_cast<int>(c.value)) << c.name;
        }
    }
}

TEST(TextInput, StrictReals) {
    const NumberCase cases[] = {
        {"exponent", "1e-3", true, 0.001},
        {"exponent form mass", "1.8006e2", true, 180.06},
        {"plain", "180.0634", true, 180.0634},
        {"trailing e", "1e", false, 0},
        {"trailing sign", "1e+", false, 0},
        {"decimal comma", "1,5", false, 0},
        {"leading blank", " 1", false, 0},
        {"empty", "", false, 0},
        {"words", "abc", false, 0},
        {"infinity", "-Infinity", true, -INFINITY},
    };
    for (const NumberCase& c : cases) {
        double value = 0;
        EXPECT_EQ(TextInput::parseReal(c.text, value), c.valid) << c.name;
        if (c.valid) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.name;
        }
    }
    // NaN never equals itself, so it cannot be a row in the table above.
    double value = 0;
    EXPECT_TRUE(TextInput::parseReal("NaN", value));
    EXPECT_TRUE(std::isnan(value));
}

TEST(TextInput, SplitKeepsEmptyFields) {
    // n separators give n + 1 fields, so an empty text is one empty field.
    EXPECT_EQ(TextInput::split("a\t\tb", '\t'), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(TextInput::split("abc", '\t'), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(TextInput::split("", '\t'), (std::vector<std::string>{""}));
}

TEST(TextInput, TrimAndLowerCase) {
    EXPECT_EQ(TextInput::trimmed(" \t\r\v\fx y\r\n"), "x y");
    EXPECT_EQ(TextInput::trimmed(" \t "), "");
    // The byte \xC4 is outside ASCII and has to pass through unchanged.
    EXPECT_EQ(TextInput::lowerCased("MeTaB_\xC4"), "metab_\xC4");
}

}  // namespace
