/*
 * Checks the text reader from the inside out: splitting a bracketed block into keys and values,
 * reading numbers, building one subgraph with its directions and dangling lists, and finally the
 * fatal messages for faulty text. The layer step hands nested blocks on as raw text, and the later
 * steps interpret them.
 */
#include "ReadGML.h"

#include <climits>

#include "ReaderTestSupport.h"

namespace {

using graphtest::expectFatal;
using graphtest::TextMap;

const ReadGML reader;

TEST(ReadGML, LayerKeepsValuesAsWritten) {
    // Words before the opening bracket are dropped, and a value that ends in a quote or bracket
    // needs no space after it. Quotes protect brackets only where the value itself starts with a
    // quote. In the last case the nested block therefore ends at the bracket inside the quotes,
    // which leaves the second quote as a key with value x.
    const std::pair<const char*, ReadGML::Layer> cases[] = {
        {" [ \t] ", {}},
        {"graph any words [id\t1]", {{"id", "1"}}},
        {R"([ label "a ] b"id 3 ])", {{"label", R"("a ] b")"}, {"id", "3"}}},
        {"[ a [ b [ c ] ]d [] ]", {{"a", "[ b [ c ] ]"}, {"d", "[]"}}},
        {R"([ a[" b]" c "" ])", {{R"(a[")", R"(b]")"}, {"c", R"("")"}}},
        {R"([ node [ label "]" x ])", {{"node", R"([ label "])"}, {"\"", "x"}}},
    };
    for (const auto& [block, layer] : cases) EXPECT_EQ(reader.ParseLayer(block), layer) << block;
}

TEST(ReadGML, NumbersAreReadLeniently) {
    // The leading number counts and the rest is ignored; without one the result is 0, and integers
    // too large are held at the limits. An unfinished exponent, as in 2e, gives 0 and not 2.
    const std::pair<const char*, int> cases[] = {
        {"3label", 3},
        {" +7", 7},
        {"-4", -4},
        {"abc", 0},
        {"\"5\"", 0},
        {"-", 0},
        {"", 0},
        {"010", 10},
        {"2.9", 2},
        {"99999999999", INT_MAX},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(reader.String2Number<int>(text), number) << text;
    EXPECT_EQ(reader.String2Number<double>("2.5e-1x"), 0.25);
    EXPECT_EQ(reader.String2Number<double>("2e"), 0.0);
}

TEST(ReadGML, SubgraphSortsNodesAndKeepsLastIdsButFirstAttributes) {
    GML graph;
    // The first node ends up with id 2 and label O, as the last id and label win, while the first
    // flexible stays. The spelling iD is not recognised and becomes an attribute. The id abc reads
    // as 0. The index map keeps positions in text order, so id 2 leads to 0, the place of O before
    // sorting. Target 77 names no node, which is not checked at this stage.
    reader.ParseSubgraph(R"([
        name first name second
        EDGE [ id 1 ID 8 Source 2 TARGET 77 label a Label "b c" w 1 w 2 directed junk ]
        node [ id 9 Id 2 label X LABEL O Flexible true flexible false LEFT "1" iD 5 ]
        Node [ id 2 label C ]
        NODE [ id abc label *ANY* ] ])",
                         graph, Undirected);

    EXPECT_EQ(graph.attributes, (TextMap{{"name", "first"}}));
    ASSERT_EQ(graph.nodes.size(), 3u);
    EXPECT_EQ(graph.nodes[0]->label + graph.nodes[1]->label + graph.nodes[2]->label, "*ANY*CO");
    EXPECT_EQ(graph.nodeIndexById, (std::map<int, std::size_t>{{2, 0}, {0, 2}}));
    EXPECT_EQ(graph.nodes[2]->attributes,
              (TextMap{{"flexible", "true"}, {"left", "\"1\""}, {"iD", "5"}}));
    ASSERT_EQ(graph.edges.size(), 1u);
    const Edge& edge = *graph.edges[0];
    EXPECT_EQ((std::vector<int>{edge.id, edge.sourceId, edge.targetId}),
              (std::vector<int>{8, 2, 77}));
    EXPECT_EQ(edge.label, "\"b c\"");
    EXPECT_EQ(edge.attributes, (TextMap{{"w", "1"}}));
}

TEST(ReadGML, OnlyHybridLeavesTheDirectionToTheLevelBelow) {
    struct Case {
        DirectionStatus mode;
        std::string feature;
        DirectionStatus expected;
        std::string edges;  // d: directed, u: undirected
    };
    // A mode other than Hybrid overrides the subgraph, so even junk passes unread. Under Hybrid
    // the last status wins and a missing one means Undirected. Only a hybrid subgraph asks its
    // edges: edge 1 ends on FALSE and edge 2 says nothing, so both are undirected.
    const Case cases[] = {
        {Directed, "directionstatus junk", Directed, "ddd"},
        {Undirected, "directionstatus Directed", Undirected, "uuu"},
        {Hybrid, "", Undirected, "uuu"},
        {Hybrid, "DirectionStatus hybrid directionStatus DIRECTED", Directed, "ddd"},
        {Hybrid, "DIRECTIONSTATUS Hybrid", Hybrid, "duu"},
    };
    const std::string edges =
        "edge [ id 0 source 1 directed True ] edge [ id 1 source 1 directed true DIRECTED FALSE ] "
        "edge [ id 2 source 1 ] ";
    for (const Case& c : cases) {
        GML graph;
        reader.ParseSubgraph("[ " + edges + c.feature + " ]", graph, c.mode);
        std::string directions;
        for (const Edge* edge : graph.edges) directions += edge->directed ? 'd' : 'u';
        EXPECT_EQ(graph.getDirected(), c.expected) << c.feature;
        EXPECT_EQ(directions, c.edges) << c.feature;
        EXPECT_TRUE(graph.attributes.empty()) << c.feature;
    }
}

TEST(ReadGML, DanglingEdgesAreListedByClass) {
    GML graph;
    // A negative id counts as a missing end, like one not given. Edge 4 is a complete loop and
    // enters no list.
    reader.ParseSubgraph(R"([ directionstatus hybrid
        edge [ id 0 target 1 directed true ]  edge [ id 1 source 0 target -5 directed true ]
        edge [ id 2 source -1 target 0 ]      edge [ id 3 source 1 ]
        edge [ id 4 source 0 target 0 ]       edge [ id 5 source 1 ] ])",
                         graph, Hybrid);
    const std::vector<Edge*>& edges = graph.edges;
    ASSERT_EQ(edges.size(), 6u);
    EXPECT_EQ(graph.danglingDirectedNoSource, std::vector<Edge*>{edges[0]});
    EXPECT_EQ(graph.danglingDirectedNoTarget, std::vector<Edge*>{edges[1]});
    EXPECT_EQ(graph.danglingUndirectedNoSource, std::vector<Edge*>{edges[2]});
    EXPECT_EQ(graph.danglingUndirectedNoTarget, (std::vector<Edge*>{edges[3], edges[5]}));
}

// The position counts from 0 in the text without its outer brackets and blanks. In id 3 label the
// key without a value starts at 5; for an open quote or bracket it is the place of that sign, such
// as 6 after label.
std::string positionError(int position, const std::string& layerText) {
    return "begin with position " + std::to_string(position) + " : \n" + layerText +
           "\nhas some problem.";
}

TEST(ReadGMLDeathTest, FaultyTextIsFatal) {
    const std::string noIds = "miss id information or both nodes' information ";
    const std::pair<const char*, std::string> cases[] = {
        {" \t", "empty string for rmoving outside [ ]"},
        {" abc ", "abc :last character is not ]"},
        {"abc]", "abc] : no opening ["},
        {"a]b[c]", "a]b[c] : [] don't match"},
        {"[ id 3 label ]", positionError(5, "id 3 label")},
        {"[ label \"C id 3 ]", positionError(6, "label \"C id 3")},
        {"[ label \"]", positionError(6, "label \"")},
        {"[ node [ id 1 ]", positionError(5, "node [ id 1")},
        {"[ subgraph [ ] x 1 ]", "expect feature name subgraph in [ subgraph [ ] x 1 ]"},
        {"[ subgraph [ node [ ] ] ]", "no id information in [ ]"},
        {"[ Subgraph [ node [ id -4 ] ] ]", "no id information in [ id -4 ]"},
        {"[ SUBGRAPH [ edge [ id 1 ] ] ]", noIds + "[ id 1 ]"},
        {"[ subgraph [ edge [ source 1 target 2 ] ] ]", noIds + "[ source 1 target 2 ]"},
        {"[ subgraph [ directionstatus UnDirected ] ]",
         "UnDirected is not a valid direction status"},
        {"[ subgraph [ directionstatus Hybrid edge [ directed \"true\" ] ] ]",
         "Expect true or false, but can't recognize it in \"true\""},
    };
    for (const auto& c : cases) {
        std::vector<GML*> graphs;
        expectFatal([&] { reader.ParseGraph(graphs, c.first, Hybrid); }, c.second);
    }
}

}  // namespace
