/*
 * Checks how PeltoCore turns a map of command-line options into its settings record, and how it
 * frees a batch of spectra. Most tests give the driver a blank record and call InitializeArguments
 * or a helper directly; one runs the full constructor, which also reads a configuration file.
 * Missing required options end the process, so those cases run as death tests. Warnings go to
 * standard error, which is captured or matched where they are expected.
 */
#include "PeltoCore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "SettingInfo.h"
#include "SpectrumUnit.h"

namespace {

using ArgumentMap = std::map<std::string, std::string>;

// A driver with a fresh settings record, as the constructor has it before the command line
// is applied; the configuration file is not read.
struct DriverWithSettings {
    PeltoCore core;
    // InitializeArguments stores its results through this pointer, so the record must exist before
    // the call.
    DriverWithSettings() { core.settings = new SettingInfo(); }
};

// The smallest map that is accepted: dropping or emptying any of the three entries is fatal. The
// keys are the long option names, not the letters -s, -c and -m.
ArgumentMap required(const std::string& spectra, const std::string& mode) {
    return {
        {"spectra file path", spectra}, {"configure file path", "c.txt"}, {"running mode", mode}};
}

// Works on a copy, so calls can be nested and the base map stays as it was. An existing key is
// overwritten, which the death test uses to blank a required option.
ArgumentMap with(ArgumentMap arguments, const std::string& key, const std::string& value) {
    arguments[key] = value;
    return arguments;
}

struct InitializeCase {
    const char* name;
    ArgumentMap arguments;
    bool internalMode;
    std::string workingDirectory;
    std::string outputDirectory;
    std::string resultsFileName;
    std::string annotationFileName;
};

// Directories resolve in order: the working directory defaults to "./", and the output directory
// to the working directory, so -w "w" alone gives "w/" for both. In official mode each missing
// name falls back on its own to the spectra file name without its directory; in internal mode it
// stays empty.
TEST(PeltoCore, InitializeArgumentsAppliesModeDirectoriesAndDefaultNames) {
    // Default names carry no extension: the writers append ".meb" and ".AFT2".
    const std::vector<InitializeCase> cases = {
        {"official defaults from the spectra file name", required("data/run1.ms2", "official"),
         false, "./", "./", "run1.ms2", "run1.ms2"},
        {"any other mode word is official", required("run1.ms2", "anything"), false, "./", "./",
         "run1.ms2", "run1.ms2"},
        {"mode compared in lower case", required("data/run1.ms2", "Internal"), true, "./", "./", "",
         ""},
        {"upper-case internal", required("data/run1.ms2", "INTERNAL"), true, "./", "./", "", ""},
        {"internal mode stores -r and -a unused",
         with(with(required("x.ms2", "internal"), "results file name", "out"),
              "annotation file name", "ann"),
         true, "./", "./", "out", "ann"},
        {"-r alone keeps the default annotation name",
         with(required("data/run1.ms2", "official"), "results file name", "out"), false, "./", "./",
         "out", "run1.ms2"},
        {"-a alone keeps the default results name",
         with(required("data/run1.ms2", "official"), "annotation file name", "ann"), false, "./",
         "./", "run1.ms2", "ann"},
        {"-o gets the separator", with(required("x.ms2", "official"), "output directory", "res"),
         false, "./", "res/", "x.ms2", "x.ms2"},
        {"-w alone is the output directory",
         with(required("x.ms2", "official"), "working directory", "w"), false, "w/", "w/", "x.ms2",
         "x.ms2"},
        {"-w and -o",
         with(with(required("x.ms2", "official"), "working directory", "w/"), "output directory",
              "o"),
         false, "w/", "o/", "x.ms2", "x.ms2"},
        {"empty output directory stays empty",
         with(required("x.ms2", "official"), "output directory", ""), false, "./", "", "x.ms2",
         "x.ms2"},
    };
    for (const InitializeCase& c : cases) {
        // A new driver for each case keeps names and directories of one case from passing as
        // defaults in the next.
        DriverWithSettings driver;
        // The case with the empty output directory prints a warning; capturing keeps it out of the
        // test log. Each capture has to be ended before another can start, hence the call right
        // after.
        testing::internal::CaptureStderr();
        driver.core.InitializeArguments(c.arguments);
        testing::internal::GetCapturedStderr();
        const SettingInfo& s = *driver.core.settings;
        EXPECT_EQ(s.internalMode, c.internalMode) << c.name;
        EXPECT_EQ(s.workingDirectory, c.workingDirectory) << c.name;
        EXPECT_EQ(s.outputDirectory, c.outputDirectory) << c.name;
        EXPECT_EQ(s.resultsFileName, c.resultsFileName) << c.name;
        EXPECT_EQ(s.annotationFileName, c.annotationFileName) << c.name;
        // Lower-casing serves the comparison alone: "INTERNAL" switches the mode but is stored as
        // typed.
        EXPECT_EQ(s.runningMode, c.arguments.at("running mode")) << c.name << ": kept unchanged";
        EXPECT_EQ(s.spectraFilePath, c.arguments.at("spectra file path")) << c.name;
        EXPECT_EQ(s.configureFilePath, "c.txt") << c.name;
    }
}

TEST(PeltoCoreDeathTest, MissingOrEmptyRequiredOptionIsFatal) {
    // In this style the child starts the test program afresh and runs this test up to the death
    // statement, so the cases must be built the same way each time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ArgumentMap complete = required("x.ms2", "official");
    std::vector<std::pair<const char*, ArgumentMap>> cases = {{"empty map", {}}};
    // Each option is tried both absent and present with an empty value, which together with the
    // empty map makes seven cases.
    for (const char* key : {"spectra file path", "configure file path", "running mode"}) {
        ArgumentMap missing = complete;
        missing.erase(key);
        cases.emplace_back(key, missing);
        cases.emplace_back(key, with(complete, key, ""));
    }
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                DriverWithSettings driver;
                driver.core.InitializeArguments(c.second);
            },
            ::testing::ExitedWithCode(1), "^-s -c -m should be specified!\n$")
            << c.first;
    }
}

// The order of the two messages shows that directories are handled before the required options are
// checked: an empty working directory only warns, and the missing options then end the process.
TEST(PeltoCoreDeathTest, EmptyDirectoryWarnsBeforeTheRequiredOptionCheck) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            DriverWithSettings driver;
            driver.core.InitializeArguments({{"working directory", ""}});
        },
        ::testing::ExitedWithCode(1),
        "^Warning: receive empty file path\n-s -c -m should be specified!\n$");
}

// A slash is added only if the path does not already end in one, so applying the function twice
// changes nothing. An empty path is returned as it is, with a warning, since adding a slash would
// turn it into the root directory.
TEST(PeltoCore, AddPathSeparator) {
    const PeltoCore core;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"res", "res/"}, {"res/", "res/"}, {"/", "/"}, {".", "./"}, {"a/b", "a/b/"}};
    for (const auto& c : cases) EXPECT_EQ(core.AddPathSeparator(c.first), c.second) << c.first;

    testing::internal::CaptureStderr();
    EXPECT_EQ(core.AddPathSeparator(""), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: receive empty file path\n");
}

// The constructor sets its constants first and reads the configuration afterwards, so values in
// the file win: batch size 300 becomes 7. The rank goes from 5 to 0, which shows that zero counts
// as a value and not as "unset".
TEST(PeltoCore, ConstructorSetsDriverConstantsThenConfigurationOverrides) {
    const std::string path = testing::TempDir() + "pelto_core_constants.txt";
    const std::vector<std::tuple<const char*, const char*, int, int>> cases = {
        {"no section keeps the driver constants", "", 300, 5},
        {"configuration overrides batch size and rank",
         "[metabolite_identification]\nnumber_of_spectra_processed_together = 7\n"
         "hightest_output_rank = 0\n",
         7, 0},
    };
    for (const auto& [name, text, batchSize, rank] : cases) {
        // The stream is closed at the end of this statement, so the text is on disk before the
        // constructor below reads it.
        std::ofstream(path) << text;
        PeltoCore core({{"spectra file path", "x.ms2"},
                        {"configure file path", path},
                        {"running mode", "official"}});
        EXPECT_EQ(core.settings->numberOfSpectraProcessedTogether, batchSize) << name;
        EXPECT_EQ(core.settings->highestOutputRank, rank) << name;
        // Neither text mentions hydrogen mass or depth, so both must keep their values even when
        // the section is present.
        EXPECT_DOUBLE_EQ(core.settings->hydrogenMass, 1.007825) << name;
        EXPECT_EQ(core.settings->fragmentationDepth, 3) << name;
    }
    std::remove(path.c_str());
}

// The null entry stands between two real ones, so stopping at it would be wrong. The vector must
// be emptied as well as its units deleted; otherwise the second call would delete them again.
TEST(PeltoCore, ClearSpectraVectorDeletesEveryEntryAndSkipsNull) {
    DriverWithSettings driver;
    std::vector<SpectrumUnit*> batch = {
        new SpectrumUnit("a.ms2", "PositiveIon", 1, driver.core.settings), nullptr,
        new SpectrumUnit("a.ms2", "NegativeIon", 1, driver.core.settings)};
    driver.core.ClearSpectraVector(batch);
    EXPECT_TRUE(batch.empty());
    driver.core.ClearSpectraVector(batch);
    EXPECT_TRUE(batch.empty());
}

}  // namespace
