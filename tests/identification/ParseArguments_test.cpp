/*
 * Checks how command-line tokens become a map from option descriptions to values, and that asking
 * for help ends the process with status 0. The tests go through parse(), which builds an argument
 * vector like the one main receives and returns the filled map. The table compares whole maps, so
 * an extra entry fails just like a missing one.
 */
#include "ParseArguments.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using ArgumentMap = std::map<std::string, std::string>;

ArgumentMap parse(const std::vector<std::string>& tokens) {
    std::vector<const char*> argv;
    // Takes the place of the program name, so the tokens under test start at index 1.
    argv.push_back("pelto");
    // The pointers refer to the strings in tokens, which outlive the call below.
    for (const std::string& token : tokens) argv.push_back(token.c_str());
    ArgumentMap arguments;
    ParseArguments(static_cast<int>(argv.size()), argv.data(), arguments);
    return arguments;
}

struct ArgumentCase {
    const char* name;
    std::vector<std::string> tokens;
    ArgumentMap expected;
};

TEST(ParseArguments, FillsTheMapByOptionTable) {
    // An option takes the next token as its value, whatever it looks like: in "-s -c x.txt" the
    // spectra path becomes "-c", and x.txt is left over and skipped. An option at the very end has
    // no value and adds no entry.
    const std::vector<ArgumentCase> cases = {
        {"program name alone", {}, {}},
        {"every short form",
         {"-s", "a.ms2", "-w", "w", "-c", "c.txt", "-o", "o", "-m", "official", "-a", "ann", "-r",
          "res"},
         {{"spectra file path", "a.ms2"},
          {"working directory", "w"},
          {"configure file path", "c.txt"},
          {"output directory", "o"},
          {"running mode", "official"},
          {"annotation file name", "ann"},
          {"results file name", "res"}}},
        {"every long form",
         {"--spectra", "a.ms2", "--working_directory", "w", "--configure", "c.txt",
          "--output_directory", "o", "--mode", "INTERNAL", "--annotation_file_name", "ann",
          "--results_file_name", "res"},
         {{"spectra file path", "a.ms2"},
          {"working directory", "w"},
          {"configure file path", "c.txt"},
          {"output directory", "o"},
          {"running mode", "INTERNAL"},
          {"annotation file name", "ann"},
          {"results file name", "res"}}},
        {"first occurrence wins", {"-s", "a.ms2", "-s", "b.ms2"}, {{"spectra file path", "a.ms2"}}},
        {"short and long form are one option",
         {"--spectra", "a.ms2", "-s", "b.ms2"},
         {{"spectra file path", "a.ms2"}}},
        {"help as a value is no option",
         {"-s", "-h", "-c", "c.txt"},
         {{"spectra file path", "-h"}, {"configure file path", "c.txt"}}},
        {"option as a value is not read as an option",
         {"-s", "-c", "x.txt"},
         {{"spectra file path", "-c"}}},
        {"empty value is stored", {"-s", ""}, {{"spectra file path", ""}}},
        {"last-token option is ignored", {"-c", "c.txt", "-s"}, {{"configure file path", "c.txt"}}},
        {"non-options are skipped",
         {"-S", "x", "--spectra=y", "stray", "-m", "official"},
         {{"running mode", "official"}}},
    };
    for (const ArgumentCase& c : cases) {
        EXPECT_EQ(parse(c.tokens), c.expected) << c.name;
    }
}

TEST(ParseArgumentsDeathTest, HelpPrintsUsageAndEndsWithStatusZero) {
    // This style starts the test program anew for the child instead of only forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::vector<std::string>> commandLines = {
        {"-h"},
        {"--help"},
        {"-c", "c.txt", "-h"},
        {"-s", "a.ms2", "-c", "c.txt", "-m", "official", "--help"},
    };
    for (const auto& tokens : commandLines) {
        // The empty pattern matches any error output, so only the exit status is checked.
        EXPECT_EXIT(parse(tokens), ::testing::ExitedWithCode(0), "") << tokens.back();
    }
}

}  // namespace
