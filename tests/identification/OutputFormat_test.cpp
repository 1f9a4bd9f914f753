/*
 * Fixes the text forms that output lines are made of: numbers with six decimals, numbers with six
 * significant digits, integers, ranks with ties, and the checked closing of a file. The append
 * functions add to a string that the caller owns. CompetitionRanking remembers earlier scores, so
 * a new list of scores needs a new object.
 */
#include "OutputFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "OutputTestSupport.h"

namespace {

struct FormatCase {
    const char* name;
    double value;
    const char* expected;
};

TEST(OutputFormat, FixedHasSixDecimals) {
    const FormatCase cases[] = {
        {"half", 0.5, "0.500000"},
        {"precursor", 181.07, "181.070000"},
        {"negative rounding to zero keeps its sign", -0.0000004, "-0.000000"},
        {"negative zero", -0.0, "-0.000000"},
        {"rounds half a millionth up", 0.0000015, "0.000002"},
        {"negative", -12.3456789, "-12.345679"},
        {"large", 1e20, "100000000000000000000.000000"},
    };
    for (const FormatCase& c : cases) {
        // The leading "x" shows that the function appends and leaves earlier text alone.
        std::string text = "x";
        OutputFormat::appendFixed(text, c.value);
        EXPECT_EQ(text, std::string("x") + c.expected) << c.name;
    }
}

TEST(OutputFormat, FixedOfHugeValueIsComplete) {
    std::string text;
    OutputFormat::appendFixed(text, 1e300);
    // 1e300 has 301 digits before the point, and ".000000" adds 7 characters.
    ASSERT_EQ(text.size(), 301u + 7u);
    EXPECT_EQ(text.substr(0, 1), "1");
    EXPECT_EQ(text.substr(text.size() - 7), ".000000");
}

TEST(OutputFormat, GeneralHasSixSignificantDigits) {
    // Trailing zeros are dropped. The exponent form starts below 0.0001 and at a million: 0.0001
    // stays plain, 1234567 becomes 1.23457e+06.
    const FormatCase cases[] = {
        {"integer value", 1, "1"},
        {"half", 0.5, "0.5"},
        {"rounded to six digits", 151.0389, "151.039"},
        {"small value in exponent form", 0.00001234, "1.234e-05"},
        {"smallest plain exponent", 0.0001, "0.0001"},
        {"seven integer digits", 1234567, "1.23457e+06"},
        {"zero", 0, "0"},
        {"normalised intensity", 0.002502181, "0.00250218"},
    };
    for (const FormatCase& c : cases) {
        std::string text;
        OutputFormat::appendGeneral(text, c.value);
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST(OutputFormat, Integers) {
    std::string text;
    OutputFormat::appendInteger(text, 2);
    text += ' ';
    OutputFormat::appendInteger(text, -1);
    EXPECT_EQ(text, "2 -1");
}

TEST(OutputFormat, CompetitionRanking) {
    struct RankCase {
        const char* name;
        std::vector<double> scores;
        std::vector<int> ranks;
    };
    const RankCase cases[] = {
        {"tie in the middle", {9, 7, 7, 5}, {1, 2, 2, 4}},
        {"tie at the top", {3, 3, 3, 1}, {1, 1, 1, 4}},
        {"exact equality only", {1.0, 1.0 - 1e-15, 1.0 - 1e-15}, {1, 2, 2}},
        {"all zero", {0, 0}, {1, 1}},
    };
    for (const RankCase& c : cases) {
        OutputFormat::CompetitionRanking ranking;
        std::vector<int> ranks;
        // A score equal to the one before shares its rank, any other gets its position counted
        // from 1, so 9, 7, 7, 5 give 1, 2, 2, 4. Even a difference of 1e-15 separates two scores.
        for (double score : c.scores) ranks.push_back(ranking.next(score));
        EXPECT_EQ(ranks, c.ranks) << c.name;
    }
}

TEST(OutputFormatDeathTest, FailedWriteIsFatal) {
    if (!OutputTestSupport::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // The stream may hold data back until it is closed, so the error can show up as late as that;
    // closeChecked has to report it in either case.
    EXPECT_EXIT(
        {
            std::ofstream file("/dev/full", std::ios::out | std::ios::binary);
            file << std::string(1 << 16, 'x');
            OutputFormat::closeChecked(file, "/dev/full");
        },
        testing::ExitedWithCode(1), "^cannot write file /dev/full\n$");
}

}  // namespace
