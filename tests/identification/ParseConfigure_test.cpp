/*
 * Checks how a configuration file is read into a SettingInfo: which keys apply, how values are
 * converted, and which faults only warn and which end the process with status 1. ConfigureFile
 * puts the text of a case on disk, readConfiguration() stores path and mode in the record and runs
 * the parser on it. Value cases then inspect the record, and death tests compare the complete
 * error output, with escapedForRegex() making the message fit for a pattern.
 */
#include "ParseConfigure.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SettingInfo.h"

namespace {

// A configuration file in the test's temp directory, removed again at the end.
class ConfigureFile {
public:
    // The name comes from the running test, so cases within a test reuse one path, each after the
    // former object has removed its file. It also stays the same when a threadsafe death test
    // starts the program anew, so the path in the child's message is the one the parent expects.
    explicit ConfigureFile(const std::string& text)
        : path(testing::TempDir() + "pelto_configure_" +
               testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt") {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the parser opens it. Binary mode keeps "\r\n" as given.
        std::ofstream(path, std::ios::binary) << text;
    }
    ~ConfigureFile() { std::remove(path.c_str()); }
    const std::string path;
};

// Reads the text as a configuration into a fresh record; the record's own defaults apply.
void readConfiguration(const std::string& path, SettingInfo& settings, bool internalMode = false) {
    // The parser takes both the path and the mode from the record, so they have to be set before
    // the call.
    settings.configureFilePath = path;
    settings.internalMode = internalMode;
    ParseConfigure().ReadConfigureFile(&settings);
}

// Puts a backslash before each character with a meaning in regular expressions, so that paths and
// keys match literally: "2.0" becomes "2\.0" and "weight{a}" becomes "weight\{a\}".
std::string escapedForRegex(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

const std::string section = "[metabolite_identification]\n";

struct ValueCase {
    const char* name;
    std::string text;
    // Runs on the record after the text has been read.
    std::function<void(const SettingInfo&)> check;
};

TEST(ParseConfigure, AppliesKeysOfTheIdentificationSection) {
    using V = std::vector<int>;
    const std::vector<ValueCase> cases = {
        {"empty file keeps every default", "",
         [](const SettingInfo& s) {
             // A key that is absent leaves its field as SettingInfo set it up.
             EXPECT_EQ(s.metaboliteDatabase, "");
             EXPECT_TRUE(s.defaultPolarityPositive);
             EXPECT_EQ(s.defaultChargeState, 1);
             EXPECT_TRUE(s.positiveIonFragmentMassWindows.empty());
             EXPECT_DOUBLE_EQ(s.massToleranceParentIon, 0.01);
             EXPECT_DOUBLE_EQ(s.massToleranceFragmentIons, 0.01);
             EXPECT_TRUE(s.breakRings);
             EXPECT_EQ(s.fragmentationDepth, 3);
             EXPECT_EQ(s.numberOfProcesses, 1);
             EXPECT_EQ(s.highestOutputRank, 5);
             EXPECT_FALSE(s.graphGrammar);
         }},
        {"every key",
         section +
             "metabolite_database = db.tsv\ndefault_polarity = Negative\n"
             "default_charge_state = +2\nparent_mass_windows = 0\n"
             "positive_ion_fragment_mass_windows = 0,1\nnegative_ion_fragment_mass_windows = -1,0\n"
             "mass_tolerance_parent_ion = 0.5\nmass_tolerance_fragment_ions = 1e-3\n"
             "break_rings = False\nfragmentation_depth = 5\nnumber_of_processes = 8\n"
             "number_of_spectra_processed_together = 10\nhightest_output_rank = 0\n",
         [](const SettingInfo& s) {
             EXPECT_EQ(s.metaboliteDatabase, "db.tsv");
             EXPECT_FALSE(s.defaultPolarityPositive);
             // A leading plus sign is allowed in an integer.
             EXPECT_EQ(s.defaultChargeState, 2);
             EXPECT_EQ(s.parentMassWindows, V{0});
             EXPECT_EQ(s.positiveIonFragmentMassWindows, (V{0, 1}));
             EXPECT_EQ(s.negativeIonFragmentMassWindows, (V{-1, 0}));
             EXPECT_DOUBLE_EQ(s.massToleranceParentIon, 0.5);
             EXPECT_DOUBLE_EQ(s.massToleranceFragmentIons, 0.001);
             EXPECT_FALSE(s.breakRings);
             EXPECT_EQ(s.fragmentationDepth, 5);
             EXPECT_EQ(s.numberOfProcesses, 8);
             EXPECT_EQ(s.numberOfSpectraProcessedTogether, 10);
             // The rank limit is set by the key spelt "hightest_output_rank"; with the usual
             // spelling it would stay at 5, as a later case shows.
             EXPECT_EQ(s.highestOutputRank, 0);
         }},
        {"keys and section header in capitals, value case kept",
         "[Metabolite_Identification]\nMASS_TOLERANCE_PARENT_ION = 0.02\n"
         "Metabolite_Database = DB/Compounds.txt\nDEFAULT_POLARITY = POSITIVE\n",
         [](const SettingInfo& s) {
             // Section and key names match in any case, but a path has to keep its capitals.
             EXPECT_DOUBLE_EQ(s.massToleranceParentIon, 0.02);
             EXPECT_EQ(s.metaboliteDatabase, "DB/Compounds.txt");
             EXPECT_TRUE(s.defaultPolarityPositive);
         }},
        {"settings outside the section are ignored",
         "metabolite_database = before.tsv\n[ metabolite_identification ]\n"
         "metabolite_database = blanks.tsv\n[other]\nfragmentation_depth = 9\n",
         [](const SettingInfo& s) {
             // The first assignment stands before any section, the second under a header whose
             // blanks inside the brackets make it another name, and the depth under [other]. None
             // of them applies.
             EXPECT_EQ(s.metaboliteDatabase, "");
             EXPECT_EQ(s.fragmentationDepth, 3);
         }},
        {"section opened twice applies both times",
         section + "metabolite_database = a.tsv\n[other]\n" + section +
             "default_charge_state = -1\n",
         [](const SettingInfo& s) {
             // Opening the section again adds to what was read before and does not reset it.
             EXPECT_EQ(s.metaboliteDatabase, "a.tsv");
             EXPECT_EQ(s.defaultChargeState, -1);
         }},
        {"comment, blanks, carriage return and '=' in the value",
         "  # leading comment\n\n" + section +
             "\tmetabolite_database =  a=b.txt   # the database\r\nbreak_rings=TRUE#x\n",
         [](const SettingInfo& s) {
             // A line is split at its first "=", so the second one stays in the value. A "#"
             // starts a comment even without a blank before it, as in "TRUE#x".
             EXPECT_EQ(s.metaboliteDatabase, "a=b.txt");
             EXPECT_TRUE(s.breakRings);
         }},
        {"last occurrence wins, lists are replaced",
         section + "metabolite_database = first.tsv\nmetabolite_database = second.tsv\n"
                   "positive_ion_fragment_mass_windows = 0,1,2\n"
                   "positive_ion_fragment_mass_windows = 5\n",
         [](const SettingInfo& s) {
             EXPECT_EQ(s.metaboliteDatabase, "second.tsv");
             // The second list takes the place of 0, 1, 2 and is not added to it.
             EXPECT_EQ(s.positiveIonFragmentMassWindows, V{5});
         }},
        {"list pieces trimmed, empty pieces skipped",
         section + "positive_ion_fragment_mass_windows = 0,1, 2\n"
                   "negative_ion_fragment_mass_windows = 1,,2,\nparent_mass_windows =\n",
         [](const SettingInfo& s) {
             EXPECT_EQ(s.positiveIonFragmentMassWindows, (V{0, 1, 2}));
             // "1,,2," has empty pieces in the middle and at the end, and both are dropped. An
             // empty value gives an empty list, whereas for a single integer it is a fatal error.
             EXPECT_EQ(s.negativeIonFragmentMassWindows, (V{1, 2}));
             EXPECT_TRUE(s.parentMassWindows.empty());
         }},
        {"fragmentation depth 1 is accepted", section + "fragmentation_depth = 1\n",
         [](const SettingInfo& s) { EXPECT_EQ(s.fragmentationDepth, 1); }},
        {"misspelt rank key is ignored, unknown keys too",
         section + "highest_output_rank = 9\nno_such_key = 1\ngraph_grammar_other = x\n",
         [](const SettingInfo& s) {
             // Unknown keys are passed over without a warning; the loop below would fail on any
             // error output.
             EXPECT_EQ(s.highestOutputRank, 5);
             EXPECT_TRUE(s.graphGrammarPaths.empty());
         }},
        {"graph_grammar TRUE is true; no grammar path loads nothing",
         section + "graph_grammar = TRUE\n",
         [](const SettingInfo& s) {
             // The word is accepted in any case, while "yes" and "1" in the next two cases leave
             // the flag false.
             EXPECT_TRUE(s.graphGrammar);
             EXPECT_TRUE(s.patternGrammars.empty());
             EXPECT_TRUE(s.focusGrammars.empty());
             EXPECT_TRUE(s.grammarWeights.empty());
         }},
        {"graph_grammar yes is false", section + "graph_grammar = yes\n",
         [](const SettingInfo& s) { EXPECT_FALSE(s.graphGrammar); }},
        {"graph_grammar 1 is false", section + "graph_grammar = 1\n",
         [](const SettingInfo& s) { EXPECT_FALSE(s.graphGrammar); }},
        {"grammar names lower-cased, grammars off loads none",
         section + "graph_grammar_weight{A} = 2\ngraph_grammar_path{a} = G/Rules.txt\n"
                   "graph_grammar_path{Rules1} = r.txt\ngraph_grammar_weight{RULES1} = -0.5\n",
         [](const SettingInfo& s) {
             // Since names are lower-cased, weight{A} and path{a} meet under "a", while the path
             // keeps its capitals. With grammars off, paths are only recorded, so these files need
             // not exist.
             EXPECT_EQ(s.graphGrammarPaths, (std::map<std::string, std::string>{
                                                {"a", "G/Rules.txt"}, {"rules1", "r.txt"}}));
             EXPECT_EQ(s.graphGrammarWeights,
                       (std::map<std::string, double>{{"a", 2.0}, {"rules1", -0.5}}));
             EXPECT_TRUE(s.patternGrammars.empty());
         }},
        {"closing brace not checked", section + "graph_grammar_path{ab = x.txt\n",
         [](const SettingInfo& s) {
             // The last character of the key is dropped as if it were the brace, so "{ab" gives
             // the name "a".
             EXPECT_EQ(s.graphGrammarPaths, (std::map<std::string, std::string>{{"a", "x.txt"}}));
         }},
        {"empty grammar names",
         section + "graph_grammar_path{} = x.txt\ngraph_grammar_weight{ = 3\n",
         [](const SettingInfo& s) {
             // Both "{}" and a lone "{" give the empty string as name, which is stored like any
             // other.
             EXPECT_EQ(s.graphGrammarPaths, (std::map<std::string, std::string>{{"", "x.txt"}}));
             EXPECT_EQ(s.graphGrammarWeights, (std::map<std::string, double>{{"", 3.0}}));
         }},
        {"last line without line feed", section + "metabolite_database = end.tsv",
         [](const SettingInfo& s) { EXPECT_EQ(s.metaboliteDatabase, "end.tsv"); }},
    };
    for (const ValueCase& c : cases) {
        // The checks sit in lambdas that do not know their case, so the trace adds its name to a
        // failure.
        SCOPED_TRACE(c.name);
        ConfigureFile file(c.text);
        SettingInfo settings;
        // Has to start before the reading; fetching the text below also ends the capture. No case
        // in this table may print a warning.
        testing::internal::CaptureStderr();
        readConfiguration(file.path, settings);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        c.check(settings);
    }
}

TEST(ParseConfigure, EmptiesGrammarMapsBeforeReading) {
    ConfigureFile file(section + "graph_grammar_path{new} = n.txt\n");
    SettingInfo settings;
    // Entries from before the call must not survive. The weights are emptied too, although the
    // file has no weight key.
    settings.graphGrammarPaths["old"] = "o.txt";
    settings.graphGrammarWeights["old"] = 1;
    readConfiguration(file.path, settings);
    EXPECT_EQ(settings.graphGrammarPaths, (std::map<std::string, std::string>{{"new", "n.txt"}}));
    EXPECT_TRUE(settings.graphGrammarWeights.empty());
}

TEST(ParseConfigure, LineWithoutEqualsWarnsAndReadingGoesOn) {
    // "[section" lacks its closing bracket, so it counts as a line without "=" and the open
    // section goes on, which is why the depth after it still applies.
    ConfigureFile file("stray words\n" + section +
                       "metabolite_database db.tsv   # no equals\n[section\n"
                       "fragmentation_depth = 2\n[other]\nkey only\n");
    SettingInfo settings;
    testing::internal::CaptureStderr();
    readConfiguration(file.path, settings);
    // Lines outside the section are checked for "=" as well, and comments and outer blanks are cut
    // before the line is printed.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "wrong format, can't find = : stray words\n"
              "wrong format, can't find = : metabolite_database db.tsv\n"
              "wrong format, can't find = : [section\n"
              "wrong format, can't find = : key only\n");
    EXPECT_EQ(settings.metaboliteDatabase, "");
    EXPECT_EQ(settings.fragmentationDepth, 2);
}

struct FatalCase {
    const char* name;
    std::string text;
    // Passed on to readConfiguration(); a default charge of 0 is fatal only when this is true.
    bool internalMode;
    std::string message;  // "PATH" stands for the configuration path
};

TEST(ParseConfigureDeathTest, FatalErrorsGiveOneLineAndStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // This message carries neither path nor line number, unlike those for values that cannot be
    // converted.
    const std::string depth = "Fragmentation_Depth should be between 1 and 5";
    const std::vector<FatalCase> cases = {
        {"depth 0", section + "fragmentation_depth = 0\n", false, depth},
        {"depth 6, lines after it are not read", section + "fragmentation_depth = 6\nno equals\n",
         false, depth},
        {"real as integer", section + "\ndefault_charge_state = 2.0\n", false,
         "PATH line 3: default_charge_state: \"2.0\" is not an integer"},
        {"empty integer", section + "number_of_processes =\n", false,
         "PATH line 2: number_of_processes: \"\" is not an integer"},
        {"integer beyond 32 bits", section + "hightest_output_rank = 2147483648\n", false,
         "PATH line 2: hightest_output_rank: \"2147483648\" is not an integer"},
        {"real ending in e", section + "MASS_TOLERANCE_FRAGMENT_IONS = 1e\n", false,
         "PATH line 2: mass_tolerance_fragment_ions: \"1e\" is not a number"},
        {"list piece with a blank", section + "positive_ion_fragment_mass_windows = 0, 1 2\n",
         false, "PATH line 2: positive_ion_fragment_mass_windows: \"1 2\" is not an integer"},
        {"grammar weight", section + "graph_grammar_weight{A} = heavy\n", false,
         "PATH line 2: graph_grammar_weight{a}: \"heavy\" is not a number"},
        {"charge 0 in internal mode", section + "default_charge_state = 0\n", true,
         "PATH: default_charge_state must not be 0 in internal mode"},
        {"missing grammar file",
         section +
             "graph_grammar = true\ngraph_grammar_path{a} = a.txt\ngraph_grammar_weight{a} = 1\n",
         false, "Can't open file a.txt !"},
    };
    for (const FatalCase& c : cases) {
        ConfigureFile file(c.text);
        std::string message = c.message;
        // The path is known only once the file object exists, so it is filled in here and not in
        // the table.
        if (message.compare(0, 4, "PATH") == 0) message.replace(0, 4, file.path);
        // The anchors make the message the whole error output. For depth 6 this shows that reading
        // stops at once, because the line "no equals" would otherwise add a warning.
        EXPECT_EXIT(
            {
                SettingInfo settings;
                readConfiguration(file.path, settings, c.internalMode);
            },
            ::testing::ExitedWithCode(1), "^" + escapedForRegex(message) + "\n$")
            << c.name;
    }
}

// Counterpart of the fatal case for internal mode: the same text is accepted when the mode flag is
// false.
TEST(ParseConfigure, ChargeZeroIsAcceptedInOfficialMode) {
    ConfigureFile file(section + "default_charge_state = 0\n");
    SettingInfo settings;
    readConfiguration(file.path, settings, false);
    EXPECT_EQ(settings.defaultChargeState, 0);
}

TEST(ParseConfigureDeathTest, UnopenableFileGivesTheOpenFailureReport) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The directory in this path does not exist, so the file cannot be opened. Unlike the other
    // fatal errors, this one prints two lines.
    const std::string path = testing::TempDir() + "pelto_no_such_dir/conf.txt";
    EXPECT_EXIT(
        {
            SettingInfo settings;
            readConfiguration(path, settings);
        },
        ::testing::ExitedWithCode(1),
        "^we are at\nCan't open file " + escapedForRegex(path) + " !\n$");
}

TEST(ParseConfigureDeathTest, DirectoryAsFileIsAReadError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Linux lets a directory be opened for reading but fails the read itself, so this gets past
    // the open check and ends with a message of its own.
    const std::string path = testing::TempDir();
    EXPECT_EXIT(
        {
            SettingInfo settings;
            readConfiguration(path, settings);
        },
        ::testing::ExitedWithCode(1), "^cannot read file " + escapedForRegex(path) + "\n$");
}

}  // namespace
