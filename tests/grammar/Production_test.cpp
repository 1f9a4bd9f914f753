/*
 * Checks what happens to a production once its text is read: edges are bound to nodes, and nodes
 * of the right side are paired with those they replace on the left. Most tests build a production
 * with productionText and grammarFrom, then look at the pairs through pairedLabels or at the
 * bindings directly. ProductionDump turns a whole production into text without addresses, which
 * lets a copy be compared with its original. The last tests cover the initial status and the fatal
 * errors.
 */
#include "Production.h"

#include <tuple>

#include "ReaderTestSupport.h"

namespace {

using graphtest::expectFatal;
using graphtest::grammarFrom;
using graphtest::TextMap;

// A hybrid production of one subgraph per side, each given by its nodes and edges.
std::string productionText(const std::string& left, const std::string& right,
                           const std::string& context = "") {
    // Hybrid on both levels leaves the direction to each edge. An empty context still writes a
    // subgraph, just one without nodes.
    const auto graph = [](const std::string& features) {
        return " [ subgraph [ directionstatus hybrid " + features + " ] ] ";
    };
    return "production [ directionstatus hybrid productionID p productionProbability 0.5 key value"
           " left" +
           graph(left) + "right" + graph(right) + "context" + graph(context) + "]";
}

// The map is keyed by node pointer, so tests compare labels instead; two paired nodes with the
// same label would fall together here.
TextMap pairedLabels(const Production& production) {
    TextMap labels;
    for (const auto& [right, left] : production.danglingNodesMap)
        labels[right->label] = left->label;
    return labels;
}

TEST(Production, PairsNodesByDanglingEdgesThenByTheLeftAttribute) {
    struct Case {
        const char* name;
        std::string leftEdges, rightFeatures, context;
        TextMap expected;
    };
    // B is node 0, A node 1, x node 2 and y node 3. Edges are partners when id, direction and the
    // missing end all agree: in the first case all ids are 5, and the directed edges into 0 and 2
    // give x to B. In the third case left edge 5 takes the first right edge 5 and pairs x with A;
    // edge 6 then finds x taken, and y stays unpaired. A left attribute without a number reads as
    // 0, hence w to B.
    const Case cases[] = {
        {"each class of dangling edge",
         "edge [ id 5 target 0 directed true ] edge [ id 5 source 1 directed true ] "
         "edge [ id 5 target 1 ] edge [ id 5 source 0 ]",
         "node [ id 4 label z ] node [ id 5 label w ] "
         "edge [ id 5 target 2 directed true ] edge [ id 5 source 3 directed true ] "
         "edge [ id 5 target 4 ] edge [ id 5 source 5 ]",
         "",
         {{"x", "B"}, {"y", "A"}, {"z", "A"}, {"w", "B"}}},
        {"another class or id pairs nothing",
         "edge [ id 5 target 1 ]",
         "edge [ id 5 source 2 ] edge [ id 5 target 2 directed true ] edge [ id 6 target 2 ]",
         "",
         {}},
        {"first partner, first pairing",
         "edge [ id 5 target 1 ] edge [ id 6 target 0 ]",
         "edge [ id 6 target 2 ] edge [ id 5 target 2 ] edge [ id 5 target 3 ]",
         "",
         {{"x", "A"}}},
        {"attribute: left node, no number, context node",
         "",
         "node [ id 4 label z left 1 ] node [ id 5 label w left none ] node [ id 6 label v left 7 "
         "]",
         "node [ id 7 label K ]",
         {{"z", "A"}, {"w", "B"}, {"v", "K"}}},
        {"edge wins over attribute",
         "edge [ id 5 target 0 ]",
         "node [ id 4 label z left 1 ] edge [ id 5 target 4 ]",
         "",
         {{"z", "B"}}},
        {"context node stands for itself",
         "",
         "",
         "node [ id 7 label K ] edge [ id 1 source 7 ]",
         {{"K", "K"}}},
    };
    for (const Case& c : cases) {
        const GraphGrammar grammar = grammarFrom(productionText(
            "node [ id 0 label B ] node [ id 1 label A ] " + c.leftEdges,
            "node [ id 2 label x ] node [ id 3 label y ] " + c.rightFeatures, c.context));
        EXPECT_EQ(pairedLabels(*grammar.productions.at(0)), c.expected) << c.name;
    }
}

// Both sides use the same node and edge ids and are bound to context node 1; ids also repeat within
// a graph, and there are loops and parallel edges, which the node maps miss.
const std::string tangledProduction = productionText(
    "name l node [ id 4 label L2 ] node [ id 4 label L1 ] node [ id 2 label shadow ] "
    "edge [ id 4 source 1 target 4 label l w 1 ] edge [ id 4 source 4 target 2 ] "
    "edge [ id 7 source 4 ] edge [ id 8 target 1 directed true ] edge [ id 9 source 1 target 1 ]",
    "node [ id 4 label R ] node [ id 5 label S flexible true left 2 ] "
    "edge [ id 4 source 1 target 4 label r ] edge [ id 4 source 5 target 1 ] edge [ id 7 source 4 "
    "] "
    "edge [ id 8 target 2 directed true ] edge [ id 9 source 2 target 1 ] edge [ id 9 target 5 ] "
    "edge [ id 3 source 1 target 1 directed true ] edge [ id 3 source 5 directed true ]",
    "node [ id 1 label C ] node [ id 2 label O ] edge [ id 4 source 1 target 2 ] "
    "edge [ id 1 source 2 ]");

// Nodes are sorted by label while edges keep the order of the text, so L1 is the first left node
// with id 4. Left edge 1-4 finds no node 1 of its own and takes C from the context; edge 4-2 finds
// shadow and passes over the context's O.
TEST(Production, EdgesBindToTheFirstOwnNodeAndOtherwiseToTheContext) {
    const GraphGrammar grammar = grammarFrom(tangledProduction);
    const Production& production = *grammar.productions.at(0);
    const std::vector<Edge*>& left = production.leftGraphs[0]->edges;
    const std::vector<Edge*>& right = production.rightGraphs[0]->edges;
    // An edge map is keyed by the id at the other end, which gives the loop at C the key 1. The
    // first edge under a key stays, so right[0] finds key 4 taken.
    const GML& context = *production.contextGraphs[0];
    EXPECT_EQ(left[0]->source, context.nodes[0]);
    EXPECT_EQ(left[0]->target->label, "L1");
    EXPECT_EQ(left[1]->target->label, "shadow");
    EXPECT_EQ(right[0]->source, context.nodes[0]);
    // The context is linked first, then the left side: they keep the keys 2 and 4.
    EXPECT_EQ(context.nodes[0]->undirectedEdges,
              (EdgeMap{{1, left[4]}, {2, context.edges[0]}, {4, left[0]}, {5, right[1]}}));
}

// Every field of a production as text, with each pointer written as the position of its node or
// edge within the production. A pointer that leads outside the production throws.
class ProductionDump {
public:
    // All nodes and edges are numbered before anything is written, because pointers cross graphs:
    // the maps of a context node also hold edges of the left and right sides.
    explicit ProductionDump(const Production& production) {
        std::vector<const GML*> graphs;
        for (const auto* side :
             {&production.leftGraphs, &production.rightGraphs, &production.contextGraphs}) {
            graphs.insert(graphs.end(), side->begin(), side->end());
            out << side->size() << ' ';
        }
        for (const GML* graph : graphs) {
            for (const Node* node : graph->nodes) place.emplace(node, place.size());
            for (const Edge* edge : graph->edges) place.emplace(edge, place.size());
        }
        for (const GML* graph : graphs) write(*graph);
        // The original map is ordered by address, which differs between a production and its copy;
        // ordered by position, the two can be compared.
        std::map<std::size_t, std::size_t> pairs;
        for (const auto& [from, to] : production.danglingNodesMap)
            pairs[place.at(from)] = place.at(to);
        out << ::testing::PrintToString(
            std::make_tuple(pairs, production.productionID, production.productionProbability,
                            production.directionStatus, production.extraKeys));
    }

    std::string text() const { return out.str(); }

private:
    void write(const GML& graph) {
        out << ::testing::PrintToString(
            std::make_tuple(graph.directed, graph.nodeIndexById, graph.attributes));
        for (const Node* node : graph.nodes) {
            out << '\n'
                << ::testing::PrintToString(
                       std::make_tuple(node->id, node->label, node->attributes));
            // The bar is written for an empty map too, so an edge that moved to another map
            // changes the text.
            for (const EdgeMap* edges : {&node->outEdges, &node->inEdges, &node->undirectedEdges}) {
                out << '|';
                for (const auto& [key, edge] : *edges) out << key << ':' << place.at(edge) << ' ';
            }
        }
        for (const Edge* edge : graph.edges) {
            out << '\n'
                << ::testing::PrintToString(std::make_tuple(
                       edge->directed, edge->id, edge->sourceId, edge->targetId, edge->label,
                       edge->attributes, place.at(edge->source), place.at(edge->target)));
        }
        for (const auto* edges :
             {&graph.danglingDirectedNoSource, &graph.danglingDirectedNoTarget,
              &graph.danglingUndirectedNoSource, &graph.danglingUndirectedNoTarget}) {
            out << '|';
            for (const Edge* edge : *edges) out << place.at(edge) << ' ';
        }
    }

    // Nodes and edges share one numbering. Position 0 stands for null, the open end of a dangling
    // edge, so the first node gets 1.
    std::map<const void*, std::size_t> place = {{nullptr, 0}};
    std::ostringstream out;
};

// In the sanitizer build this also checks that the two releases touch nothing freed.
TEST(Production, CopyIsBoundExactlyAsTheOriginalAndOutlivesIt) {
    GraphGrammar grammar = grammarFrom(tangledProduction);
    const std::string original = ProductionDump(*grammar.productions.at(0)).text();
    // The copy has to be made before clear. Its dump knows only its own nodes and edges, so a
    // pointer still leading into the original throws.
    const Production copy(*grammar.productions[0]);
    grammar.clear();
    EXPECT_EQ(ProductionDump(copy).text(), original);
    // S asks for left 2, an id that both shadow and O carry, and gets O from the context. O itself
    // goes to C through directed edge 8, ahead of its own dangling context edge.
    EXPECT_EQ(pairedLabels(copy), (TextMap{{"O", "C"}, {"R", "L1"}, {"S", "O"}}));
}

TEST(Production, IsInitialLooksAtTheLeftSideOnly) {
    struct Case {
        std::string left;
        bool partial, whole;
    };
    // The right side is initial in every case, so the rows expecting false twice show that it does
    // not count. Letter case does not matter.
    const std::string initial = "subgraph [ node [ id 1 label INITIAL ] ] ";
    const std::string other = "subgraph [ node [ id 2 label C ] ] ";
    const Case cases[] = {
        {"", false, false},
        {other, false, false},
        {initial, true, true},
        {other + initial, true, false},
        {"subgraph [ node [ id 1 label Initial ] node [ id 2 ] ]", true, false},
    };
    for (const Case& c : cases) {
        const GraphGrammar grammar =
            grammarFrom("[ left [ " + c.left + " ] right [ " + initial + " ] ]");
        EXPECT_EQ(grammar.productions.at(0)->IsInitial(true), c.partial) << c.left;
        EXPECT_EQ(grammar.productions.at(0)->IsInitial(false), c.whole) << c.left;
    }
}

TEST(ProductionDeathTest, NodesThatCannotBeFoundAreFatal) {
    // The left side cannot bind to a node found only on the right, nor the context to a node of
    // either side. In the third text the right node 2 does not satisfy its own left attribute.
    const std::string node = "node [ id 7 ] ";
    const std::string edge = "edge [ id 1 source 7 ] ";
    expectFatal([&] { grammarFrom(productionText(edge, node)); }, "can't find node 7");
    expectFatal([&] { grammarFrom(productionText(node, node, edge)); }, "can't find node 7");
    expectFatal([&] { grammarFrom(productionText(node, "node [ id 2 left 2 ]")); },
                "left 2 of node 2 names no node of the left hand side or the context");

    std::map<Node*, Node*> pairs;
    Edge unbound;
    unbound.id = 5;
    expectFatal([&] { Production::mapPairNodes(&unbound, {&unbound}, pairs, true); },
                "no node informaiton on edge 5");

    Node right, left;
    right.id = 2;
    left.id = 1;
    // A copy must translate each pair to its own nodes, and these two belong to none of the
    // production's graphs.
    Production withoutGraphs;
    withoutGraphs.danglingNodesMap[&right] = &left;
    expectFatal([&] { Production copy(withoutGraphs); }, "fail to find node with id 2 or 1");
}

}  // namespace
