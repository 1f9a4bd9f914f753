// Graph grammars in the identification: the grammar set, the masks and the bond weights.
#include <gtest/gtest.h>

#include <GraphMol/RWMol.h>

#include <memory>
#include <string>
#include <vector>

#include "GraphGrammar.h"
#include "OutputTestSupport.h"
#include "ParseConfigure.h"
#include "ScoringTestSupport.h"
#include "SettingInfo.h"
#include "SpectrumUnit.h"

namespace {

// Recognises a bond between the two elements, and focuses on it.
std::string bondGrammar(const std::string& a, const std::string& b,
                        const std::string& bond = "*ANY*|*ANY*|*ANY*|*ANY*") {
    // The left side stands for the two ends of the bond, and the right side gives them the element
    // names and joins them with one edge. The default edge label has four fields, as in
    // linear|f|f|SINGLE, and leaves each of them open, so a test that passes no label accepts the
    // bond whatever its ring state or order.
    return "production [ left [ subgraph [ node [ id 1 label Initial ] node [ id 2 label X ] ] ]"
           " right [ subgraph [ node [ id 1 flexible true left 1 label " +
           a +
           " ]"
           " node [ id 2 flexible true left 2 label " +
           b +
           " ]"
           " edge [ id 1 source 1 target 2 label " +
           bond + " ] ] ] ]\n";
}

struct NamedGrammar {
    std::string name;
    std::string text;
    std::string weight;  // empty: no weight key
};

// Tests call configure first: settings is null until then, and both load and the SpectrumUnit
// constructors take its raw pointer. A further configure call replaces the SettingInfo, so
// databases and units made from the earlier one must not be used after it.
class GrammarWeights : public ::testing::Test {
protected:
    const OutputTestSupport::TempDir folder;
    std::unique_ptr<SettingInfo> settings;

    std::string write(const std::string& name, const std::string& text) const {
        OutputTestSupport::writeFile(folder.file(name), text);
        return folder.file(name);
    }

    void configure(const std::vector<NamedGrammar>& grammars) {
        // The weight for the name unused has no grammar path beside it and is nan. Tests that
        // configure successfully therefore also check that such a weight is ignored, while NaN for
        // a grammar that has a path is fatal.
        std::string text =
            "[metabolite_identification]\ngraph_grammar = true\nfragmentation_depth = 2\n"
            "positive_ion_fragment_mass_windows = 0\ngraph_grammar_weight{unused} = nan\n";
        // The name of a grammar is also the name of its file, in the same folder as run.conf and
        // db, so names within one set must differ from each other and from those two.
        for (const NamedGrammar& g : grammars) {
            text += "graph_grammar_path{" + g.name + "} = " + write(g.name, g.text) + "\n";
            if (!g.weight.empty())
                text += "graph_grammar_weight{" + g.name + "} = " + g.weight + "\n";
        }
        // A fresh object for each call keeps the grammars of one table case from adding up with
        // those of the case before.
        settings = std::make_unique<SettingInfo>();
        settings->configureFilePath = write("run.conf", text);
        ParseConfigure().ReadConfigureFile(settings.get());
    }

    // A database of one compound, with its mask.
    std::unique_ptr<Database> load(const std::string& inchi) const {
        auto database = std::make_unique<Database>(settings.get());
        database->loadDatabase(
            write("db", "Identifier\tName\tInChI\tLinks\nM\tM\t" + inchi + "\tNA\n"));
        return database;
    }
};

const char* const aminoethanol = "InChI=1S/C2H7NO/c3-1-2-4/h4H,1-3H2";

TEST_F(GrammarWeights, GrammarsLoadInNameOrderAndGiveTheCompoundsTheirMasks) {
    configure({{"b", bondGrammar("C", "O", "linear|f|f|SINGLE"), "2"},
               {"a", bondGrammar("C", "S"), "-1"}});
    // The set is given as b, a but comes out as a, b, so index 1 means grammar b in the weights,
    // in both grammar lists and in the mask.
    EXPECT_EQ(settings->grammarWeights, (std::vector<double>{-1, 2}));
    const auto firstLabel = [](const GraphGrammar* grammar) {
        return grammar->productions.at(0)->rightGraphs.at(0)->edges.at(0)->label;
    };
    // The pattern grammar keeps the label as written, while its focus twin asks for the focus mark
    // in front, which is what ties a parse to the one bond being weighed.
    EXPECT_EQ(firstLabel(settings->patternGrammars.at(1)), "linear|f|f|SINGLE");
    EXPECT_EQ(firstLabel(settings->focusGrammars.at(1)), "focus|linear|f|f|SINGLE");
    // Aminoethanol has no sulfur, so a fails, and its C-O bond is linear and single, so b parses.
    EXPECT_EQ(load(aminoethanol)->records.at(0).compound->grammarMask,
              (std::vector<bool>{false, true}));
}

TEST_F(GrammarWeights, FaultyGrammarSetsAreFatal) {
    const std::string good = bondGrammar("C", "O");
    const auto failure = ::testing::ExitedWithCode(1);
    // Grammars are handled one at a time in name order, text before weight. Here a parses but has
    // no weight, and the run ends before the junk of b is reached. In the next case a lacks a
    // weight too, yet its text is what gets reported.
    EXPECT_EXIT(configure({{"b", "junk", "1"}, {"a", good, ""}}), failure,
                "^cannot find grammar a\n$");
    EXPECT_EXIT(configure({{"a", "junk", ""}}), failure, "^junk :last character is not ]\n$");
    EXPECT_EXIT(configure({{"a", good, "NaN"}}), failure,
                "run.conf: the weight of grammar a is not a number\n$");
}

TEST_F(GrammarWeights, BondTakesTheLargestWeightOfTheGrammarsThatParseIt) {
    const std::string co = bondGrammar("C", "O");
    // A bond that no grammar parses weighs 1, but this default does not compete with the grammars:
    // C-O under a weight of 0 gets 0, not 1. The floor comes after the maximum: of -20 and -15 the
    // larger is -15, which is then raised to -10.
    const struct {
        const char* name;
        std::vector<NamedGrammar> grammars;
        std::vector<double> weights;  // of N-C, C-C and C-O
    } cases[] = {
        {"no grammars", {}, {1, 1, 1}},
        {"each weighs its own bond",
         {{"a", co, "0"}, {"b", bondGrammar("N", "C"), "-2"}},
         {-2, 1, 0}},
        {"the largest wins", {{"a", co, "-5"}, {"b", co, "2"}, {"c", co, "0.5"}}, {1, 1, 2}},
        {"never below -10", {{"a", co, "-20"}, {"b", co, "-15"}}, {1, 1, -10}},
        // Its first production is not initial, so it is not marked and asks for the mark itself.
        {"a grammar outside the mask is not tried",
         {{"a",
           "production [ left [ subgraph [ node [ id 1 label Marked ] ] ] right [ subgraph [ node "
           "[ id 1 label C flexible true left 1 ] node [ id 2 label O ] edge [ id 1 source 1 "
           "target 2 label focus|linear|f|f|SINGLE ] ] ] ]\nproduction [ left [ subgraph [ node [ "
           "id 1 label Initial ] ] ] right [ subgraph [ node [ id 1 label Marked flexible true "
           "left 1 ] ] ] ]\n",
           "3"}},
         {1, 1, 1}},
    };
    const std::unique_ptr<RDKit::ROMol> mol(RDKit::SmilesToMol("NCCO"));
    const CandidateMolecule candidate(*mol);
    for (const auto& c : cases) {
        configure(c.grammars);
        const SpectrumUnit unit("f", "PositiveIon", 1, settings.get());
        fragType fragment(candidate);
        // The graph has to be there first, then the check that decides which grammars apply, and
        // only then the weighing, which skips the others.
        fragment.regularGraph.subgraphs.push_back(Database::ROMol2GML(*mol));
        unit.checkBondPatternsByGrammar(&fragment);
        std::vector<bondInfo> bonds;
        unit.buildBondInformation(&fragment, bonds);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(bonds.at(i).weight, c.weights[i]) << c.name << ", bond " << i;
            // Weighing puts the focus mark on one edge at a time. It has to be gone afterwards, or
            // a later bond would be weighed with two edges in focus.
            EXPECT_EQ(fragment.regularGraph.subgraphs[0]->edges[i]->label, "linear|f|f|SINGLE");
        }
    }
}

TEST_F(GrammarWeights, MarkFindsAnEdgeByIdOrIsFatal) {
    const std::unique_ptr<RDKit::ROMol> mol(RDKit::SmilesToMol("CC#N"));
    RegularGraph graph;
    graph.subgraphs.push_back(Database::ROMol2GML(*mol));
    std::vector<Edge*>& edges = graph.subgraphs[0]->edges;
    // After the swap the C-C edge, id 0, sits at position 1. A lookup by position would mark the
    // triple bond instead, and the label below would not say SINGLE.
    std::swap(edges[0], edges[1]);
    std::size_t position = 0;
    std::string saved;
    SpectrumUnit::updateEdgeAnnotation(graph, 0, position, saved);
    EXPECT_EQ(position, 1u);
    EXPECT_EQ(edges[1]->label, "focus|linear|f|f|SINGLE");
    EXPECT_EXIT(SpectrumUnit::updateEdgeAnnotation(graph, 2, position, saved),
                ::testing::ExitedWithCode(1), "^cannot find edge with id 2\n$");
}

// Aminoethanol with the C-O bond weighing -1 and peaks exactly on three of its fragments.
TEST_F(GrammarWeights, ScoreWorkedOutByHand) {
    configure({{"a", bondGrammar("C", "O"), "-1"}});
    const std::unique_ptr<Database> database = load(aminoethanol);
    SpectrumUnit unit("f", "PositiveIon", 1, settings.get());
    unit.precursorMz = exactMass("NCCO") + settings->hydrogenMass;
    // Intensities count relative to the highest peak, so 40, 100 and 10 become the factors 0.4, 1
    // and 0.1 used below.
    unit.peaks = {{exactMass("[OH]"), 40}, {exactMass("[CH2][CH2]"), 100}, {exactMass("NCCO"), 10}};
    unit.Process(database->records);
    // The whole molecule: 0.1 x 1. It explains a peak, so cutting C-O gives OH and NCC the
    // plausibility 0.5^-1 = 2. But cutting N-C (0.5) leaves CCO, which explains nothing, and its
    // own C-O bond then gives 0.5 x 0.1^-1 = 5 to both OH (0.4 x 5) and C2H4 (1 x 5).
    EXPECT_NEAR(unit.scores.at(0).score, 0.1 + 2 + 5, 1e-9);
    // Peaks are sorted by m/z, so index 0 is OH. Level 2 shows that the later cut with
    // plausibility 5 replaced the level 1 explanation with plausibility 2.
    EXPECT_EQ(unit.scores[0].peakInfos[0].fragmentLevel, 2);
}

// The opened ring's C-O bond is linear in the piece, though in a ring in the compound.
TEST_F(GrammarWeights, PieceIsMaskedAndWeighedOnItsOwnTopology) {
    configure({{"a", bondGrammar("C", "O", "linear|f|f|SINGLE"), "-1"}});
    const std::unique_ptr<Database> oxetane = load("InChI=1S/C3H6O/c1-2-4-3-1/h1-3H2");
    // Both C-O bonds of the intact compound lie in the ring, so the linear label matches neither.
    // A piece that inherited this mask would not try the grammar at all.
    EXPECT_EQ(oxetane->records.at(0).compound->grammarMask, std::vector<bool>{false});
    SpectrumUnit unit("f", "PositiveIon", 1, settings.get());
    unit.precursorMz = exactMass("C1COC1") + settings->hydrogenMass;
    unit.peaks = {{exactMass("[O]"), 1}};
    unit.Process(oxetane->records);
    // Two ring bonds (0.1^2), then the linear C-O bond (0.1^-1).
    EXPECT_NEAR(unit.scores.at(0).score, 0.1, 1e-9);
}

}  // namespace
