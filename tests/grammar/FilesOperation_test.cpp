/*
 * Checks file names against a table: the pattern is literal text that must end the name, case
 * included; "" and "*" take ordinary names, while ".", ".." and "lost+found" are refused even when
 * the pattern fits.
 */
#include "FilesOperation.h"

#include <gtest/gtest.h>

namespace {

TEST(FilesOperation, PatternIsAnExactEnding) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"a.gml", ".gml", true},
        {".gml", ".gml", true},
        {"gml", ".gml", false},
        {"a.gMl", ".gml", false},
        {"a.gml.bak", ".gml", false},
        {"a.gml", "*.gml", false},
        {"a", "", true},
        {"a", "*", true},
        {".", "", false},
        {"..", "*", false},
        {"lost+found", "found", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilesOperation::PatternMatch(c.name, c.pattern), c.matches)
            << c.name << ' ' << c.pattern;
    }
}

}  // namespace
