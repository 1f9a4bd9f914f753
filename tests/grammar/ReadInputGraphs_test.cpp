/*
 * Checks how graph texts become RegularGraph objects: which direction a subgraph gets, how edges
 * are tied to nodes, and who owns the result. The reader hands out raw pointers, which graphsFrom
 * wraps at once, while the test that reads files deletes its graphs by hand. Input that cannot be
 * linked or read must end the process with a fixed message.
 */
#include "ReadInputGraphs.h"

#include <memory>

#include "../identification/OutputTestSupport.h"
#include "ReaderTestSupport.h"

namespace {

using graphtest::expectFatal;
using graphtest::TextMap;

typedef std::vector<std::unique_ptr<RegularGraph>> OwnedGraphs;

// The reader allocates the graphs and leaves them to the caller. Wrapping them here frees them at
// the end of each test, even when an assertion returns early.
OwnedGraphs graphsFrom(const std::string& text) {
    std::istringstream input(text);
    std::vector<RegularGraph*> graphs;
    ReadInputGraphs().ParseRegularGraphs(input, graphs);
    return OwnedGraphs(graphs.begin(), graphs.end());
}

TEST(ReadInputGraphs, ADirectionAppliesToTheSubgraphsAfterIt) {
    const OwnedGraphs graphs = graphsFrom(R"(
        graph [ GraphID a GraphID b ]
        graph [
          graphID "g"
          subgraph [ ]
          Subgraph [ directionstatus Hybrid ]
          directionstatus Directed
          SUBGRAPH [ directionstatus Hybrid ] ])");
    ASSERT_EQ(graphs.size(), 2u);
    EXPECT_EQ(graphs[0]->graphID, "");
    // GraphID is not the known spelling graphID, so it becomes an attribute, and the first of its
    // two values stays.
    EXPECT_EQ(graphs[0]->attributes, (TextMap{{"GraphID", "a"}}));
    EXPECT_TRUE(graphs[0]->subgraphs.empty());
    EXPECT_EQ(graphs[1]->graphID, "\"g\"");
    std::vector<DirectionStatus> directions;
    for (const GML* subgraph : graphs[1]->subgraphs) directions.push_back(subgraph->getDirected());
    // The first subgraph precedes the graph's direction and has none itself, so it is Undirected;
    // the second keeps its own Hybrid. The third also says Hybrid, but the graph's Directed, given
    // before it, wins.
    EXPECT_EQ(directions, (std::vector<DirectionStatus>{Undirected, Hybrid, Directed}));
}

TEST(ReadInputGraphs, LinksAndReleasesLoopsParallelAndDanglingEdges) {
    const OwnedGraphs graphs = graphsFrom(R"(graph [ subgraph [
        node [ id 1 label O ] node [ id 2 label C ] node [ id 1 label S ]
        edge [ id 0 source 1 target 2 ] edge [ id 0 source 2 target 1 ]
        edge [ id 0 source 1 target 1 ] edge [ id 0 source 1 ] ] ])");
    const GML& graph = *graphs.at(0)->subgraphs.at(0);
    const std::vector<Edge*>& edges = graph.edges;
    // The map is keyed by the ID of the node at the other end, with -1 for a missing target. Edge
    // 1 runs parallel to edge 0 and gets no entry, as the first edge holds key 2; the loop sits
    // under the node's own ID.
    EXPECT_EQ(graph.nodes.at(1)->undirectedEdges,
              (EdgeMap{{-1, edges[3]}, {1, edges[2]}, {2, edges[0]}}));
    EXPECT_EQ(edges[1]->target, graph.nodes[1]);
    EXPECT_EQ(edges[3]->target, nullptr);
}

TEST(ReadInputGraphs, EachPathGivesANewListAndOldEntriesAreOnlyDropped) {
    const OutputTestSupport::TempDir dir;
    const std::string path = dir.file("a.gml");
    OutputTestSupport::writeFile(path, "\xEF\xBB\xBF# one graph\ngraph [ graphID a ]");
    RegularGraph callersOwn;
    // The list starts with a pointer to an object on the stack. A reader that deleted old entries
    // instead of dropping them would crash here.
    std::vector<std::vector<RegularGraph*>> lists = {{&callersOwn}};
    ReadInputGraphs().ParseAllInputGraphFiles({path, path}, lists);
    ASSERT_EQ(lists.size(), 2u);
    for (const std::vector<RegularGraph*>& graphs : lists) {
        ASSERT_EQ(graphs.size(), 1u);
        EXPECT_EQ(graphs[0]->graphID, "a");
        delete graphs[0];
    }
}

TEST(ReadInputGraphsDeathTest, MissingNodesAndUnreadablePathsAreFatal) {
    expectFatal(
        [] {
            // Node 7 is in the first subgraph and the edge in the second: an edge finds only nodes
            // of its own subgraph.
            graphsFrom("graph [ subgraph [ node [ id 7 ] ] subgraph [ edge [ id 0 source 7 ] ] ]");
        },
        "can't find node 7");
    std::vector<RegularGraph*> graphs;
    expectFatal([&] { ReadInputGraphs().ParseRegularGraphFile(".", graphs); },
                "cannot read file .");
}

}  // namespace
