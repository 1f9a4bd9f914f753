/*
 * Checks that clear on a RegularGraph empties its ID, attributes and subgraphs, and that the graph
 * can be filled again afterwards. The graph owns its subgraphs: the tests create them with new and
 * never delete them.
 */
#include "RegularGraph.h"

#include <gtest/gtest.h>

#include "GraphTestSupport.h"

namespace {

using graphtest::addEdge;
using graphtest::addNode;
using graphtest::linkGraph;

TEST(RegularGraph, ClearOnAnEmptyGraphChangesNothing) {
    RegularGraph graph;
    graph.clear();
    EXPECT_TRUE(graph.subgraphs.empty());
    EXPECT_TRUE(graph.graphID.empty());
    EXPECT_TRUE(graph.attributes.empty());
}

TEST(RegularGraph, ClearReleasesBoundSubgraphsAndAllowsRefilling) {
    RegularGraph graph;
    graph.graphID = "\"g1\"";
    graph.attributes["source"] = "file";
    GML* first = new GML();
    GML* second = new GML();
    addNode(*first, 0, "C");
    addNode(*first, 1, "C");
    addNode(*second, 2, "O");
    addEdge(*second, 0, 0, 1);
    addEdge(*second, 1, 1, 0);  // no entry on either node: bound to the first subgraph only
    addEdge(*second, 2, 2, 0);
    linkGraph(*first);
    // Passing the first subgraph lets edges of the second find nodes 0 and 1 there. This makes
    // pointers across subgraphs, which matter when clear frees them one after the other.
    linkGraph(*second, {first});
    graph.subgraphs = {first, second};

    graph.clear();  // the first subgraph goes first; AddressSanitizer checks no freed node is
                    // touched
    EXPECT_TRUE(graph.subgraphs.empty());
    EXPECT_TRUE(graph.graphID.empty());
    EXPECT_TRUE(graph.attributes.empty());

    GML* again = new GML();
    addNode(*again, 0, "Initial");
    graph.subgraphs.push_back(again);
    graph.graphID = "g2";
    EXPECT_TRUE(graph.subgraphs.front()->IsInitial(false));
}

}  // namespace
