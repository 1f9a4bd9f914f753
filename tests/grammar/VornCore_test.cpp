/*
 * Drives VornCore from its settings to parsed graphs. The first tests check how settings turn into
 * paths and flags, with defaults for absent ones; later ones write graph files to a temporary
 * folder, load them and parse them with the sample grammar. ReadGraphGrammar has to run before
 * ParseRegGraph can accept a graph. The default constructor is a self-test that depends on the
 * current directory.
 */
#include "VornCore.h"

#include <filesystem>

#include "../identification/OutputTestSupport.h"
#include "ReaderTestSupport.h"

namespace {

using graphtest::expectFatal;
using graphtest::TextMap;
using OutputTestSupport::TempDir;
using OutputTestSupport::writeFile;

typedef std::vector<std::string> Paths;

const std::string sampleGrammar = PELTO_SOURCE_DIR "/tests/test1/sample_rule_1.txt";

// The map is taken by value so that the grammar path can be added; without that setting the
// constructor ends the process.
VornCore driverWith(TextMap settings) {
    settings["grammar file path"] = sampleGrammar;
    return VornCore(settings);
}

TEST(VornCore, ListsTheFolderPatternByPatternUnlessOnlyAFileIsGiven) {
    const TempDir dir;
    for (const char* name : {"d.gMl", "a.Gml", "B.GML", "c.gml"}) writeFile(dir.file(name), "");
    // The order follows the patterns, not the names: .gml first, then .GML, then .Gml. The ending
    // .gMl matches none of them, so d.gMl is left out.
    const Paths listed = {dir.file("c.gml"), dir.file("B.GML"), dir.file("a.Gml")};

    // With both settings given the folder wins and the single file is cleared.
    const VornCore both = driverWith({{"input graph", "x"}, {"input graph folder", dir.path}});
    EXPECT_EQ(both.inputGraphFiles, listed);
    EXPECT_EQ(both.inputGraph, "");
    EXPECT_EQ(both.outputDirectory, "./");

    // With neither setting the working directory is searched for graphs, and it also receives the
    // output.
    const VornCore neither = driverWith({{"working directory", dir.path + "/"}});
    EXPECT_EQ(neither.inputGraphFiles, listed);
    EXPECT_EQ(neither.outputDirectory, dir.path + "/");

    // A missing slash at the end is added, so file names can be appended directly.
    const VornCore file = driverWith({{"input graph", "x"}, {"output directory", "out"}});
    EXPECT_EQ(file.inputGraphFiles, Paths{"x"});
    EXPECT_EQ(file.outputDirectory, "out/");

    // A folder that does not exist gives an empty list and does not end the process.
    EXPECT_EQ(driverWith({{"input graph folder", dir.file("missing")}}).inputGraphFiles, Paths{});
}

TEST(VornCore, AnEmptyDirectorySettingWarnsAndCountsAsAbsent) {
    ::testing::internal::CaptureStderr();
    // Two settings are empty, hence two warnings. The empty folder then does not override the
    // single file, as a given folder would.
    const VornCore driver =
        driverWith({{"working directory", ""}, {"input graph folder", ""}, {"input graph", "x"}});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Warning: receive empty file path\nWarning: receive empty file path\n");
    EXPECT_EQ(driver.workingDirectory, "./");
    EXPECT_EQ(driver.inputGraphFiles, Paths{"x"});
}

TEST(VornCore, PartialParseKnowsFiveWords) {
    for (const char* word : {"True", "true", "TRUE", "T", "t"})
        EXPECT_TRUE(driverWith({{"partial parse", word}}).partialParse) << word;
    for (const char* word : {"false", "yes", "1", ""})
        EXPECT_FALSE(driverWith({{"partial parse", word}}).partialParse) << word;
}

// An input graph named by its atoms: a chain of single bonds, broken at each ".".
std::string chainGraph(const std::string& atoms) {
    std::ostringstream text;
    text << "graph [ graphID " << atoms << " subgraph [\n";
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        // A "." uses up an index without making a node, so IDs may have gaps: "CO.N" gives nodes
        // 0, 1 and 3 and one edge, from 0 to 1.
        if (atoms[i] == '.') continue;
        text << "node [ id " << i << " label " << atoms[i] << " ]\n";
        // The test for 0 must come first, as atoms[i - 1] would otherwise read before the string.
        if (i == 0 || atoms[i - 1] == '.') continue;
        text << "edge [ id " << i << " source " << i - 1 << " target " << i << " label single ]\n";
    }
    return text.str() + "] ]\n";
}

Paths parsedGraphIds(const VornCore& driver) {
    std::vector<std::vector<RegularGraph*>> graphsPerFile;
    // The files are loaded anew on each call, because the graphs are deleted below once they have
    // been parsed.
    driver.LoadInputGraphFiles(driver.inputGraphFiles, graphsPerFile);
    Paths ids;
    for (const std::vector<RegularGraph*>& graphs : graphsPerFile) {
        for (RegularGraph* graph : graphs) {
            if (driver.ParseRegGraph(graph)) ids.push_back(graph->graphID);
            delete graph;
        }
    }
    return ids;
}

TEST(VornCore, ParsesTheGraphsOfAFolder) {
    const TempDir dir;
    writeFile(dir.file("a.gml"), chainGraph("CCCO") + chainGraph("CCC") + chainGraph("CO.N"));
    writeFile(dir.file("b.GML"), chainGraph("COC") + chainGraph("OC"));
    VornCore driver = driverWith({{"input graph folder", dir.path}});
    driver.LoadInputGraphFiles(driver.inputGraphFiles);
    // The files are loaded but the grammar is not, so no graph can be derived yet.
    EXPECT_EQ(parsedGraphIds(driver), Paths{});

    ::testing::internal::CaptureStdout();
    driver.ReadGraphGrammar();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "The graph grammar has been read!\n");
    EXPECT_EQ(parsedGraphIds(driver), (Paths{"CCCO", "OC"}));
    driver.partialParse = true;
    // Partial parsing adds only "CO.N", the graph in two pieces; "CCC" and "COC" are still
    // refused.
    EXPECT_EQ(parsedGraphIds(driver), (Paths{"CCCO", "CO.N", "OC"}));
}

TEST(VornCore, SelfTestReadsTheSampleGrammarAndKeepsNothing) {
    const std::filesystem::path before = std::filesystem::current_path();
    // The self-test opens the sample grammar by a relative path, so it must run from the source
    // folder. The old directory is put back for the tests that follow.
    std::filesystem::current_path(PELTO_SOURCE_DIR);
    ::testing::internal::CaptureStdout();
    const VornCore driver;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "tests/test1/sample_rule_1.txt\nVornCore Done!\n");
    std::filesystem::current_path(before);
    EXPECT_TRUE(driver.grammar.productions.empty());
    EXPECT_EQ(driver.workingDirectory, "");
}

TEST(VornCoreDeathTest, MissingInputsAreFatal) {
    expectFatal(
        [] {
            VornCore driver(TextMap{{"input graph", "x"}});
        },
        "grammar file path must be specified");
    expectFatal([] { driverWith({}).LoadInputGraphFiles({"no/such"}); },
                "Can't open file no/such !");
    const TempDir dir;
    expectFatal(
        [&] {
            // The death test runs this in a child process, so the change of directory does not
            // reach the other tests.
            std::filesystem::current_path(dir.path);
            VornCore selfTest;
        },
        "Can't open file tests/test1/sample_rule_1.txt !");
}

}  // namespace
