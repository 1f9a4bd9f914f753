/*
 * Tests nodes and edges directly: defaults, map keys, label order, and what deleting one does to
 * the others. Linking enters an edge in the maps of its bound nodes under the id of the other end,
 * or under a negative placeholder when that end is open. On release, edges and nodes check this
 * link from their own side and clear it, and a link that does not agree ends the process with exit
 * code 1.
 */
#include "GraphBasics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GML.h"
#include "GraphTestSupport.h"

namespace {

using graphtest::addEdge;
using graphtest::addNode;
using graphtest::linkGraph;

TEST(GraphBasics, NewObjectsHaveTheirDefaults) {
    Node node;
    EXPECT_EQ(node.id, -1);
    EXPECT_TRUE(node.label.empty());
    EXPECT_TRUE(node.outEdges.empty() && node.inEdges.empty() && node.undirectedEdges.empty());
    Edge edge;
    EXPECT_FALSE(edge.getDirected());
    // -1 is also what the tests pass to addEdge for an open end, so a new edge counts as open at
    // both ends until its ids are set.
    EXPECT_EQ(edge.id, -1);
    EXPECT_EQ(edge.sourceId, -1);
    EXPECT_EQ(edge.targetId, -1);
    EXPECT_TRUE(edge.label.empty());
    EXPECT_EQ(edge.source, nullptr);
    EXPECT_EQ(edge.target, nullptr);
    GML graph;
    EXPECT_EQ(graph.getDirected(), Undirected);
    EXPECT_TRUE(graph.nodes.empty() && graph.edges.empty() && graph.nodeIndexById.empty());
    EXPECT_TRUE(graph.danglingDirectedNoSource.empty() && graph.danglingUndirectedNoTarget.empty());
}

// The placeholder of a dangling end is read from the map of the node at the other end:
// inEdges / outEdges for a directed edge, undirectedEdges otherwise.
TEST(GraphBasics, PlaceholderKeysStayNegativeAndBelowEveryKey) {
    struct Case {
        const char* name;
        std::vector<int> keysPresent;
        int expected;
    };
    // The key is one below the smaller of 0 and the lowest key present: {3, 7} gives -1, {-4, 2}
    // gives -5.
    const Case cases[] = {
        {"empty map", {}, -1},
        {"after one placeholder", {-1}, -2},
        {"after two placeholders", {-2, -1}, -3},
        {"smallest key 3 still gives a negative key", {3, 7}, -1},
        {"smallest key 0", {0, 4}, -1},
        {"placeholders and real ids", {-4, 2}, -5},
    };
    for (const Case& c : cases) {
        for (bool directed : {false, true}) {
            for (bool danglingSource : {true, false}) {
                Node attached;
                attached.id = 9;
                Edge filler;  // what the map entries hold does not matter for the key
                EdgeMap& map = directed ? (danglingSource ? attached.inEdges : attached.outEdges)
                                        : attached.undirectedEdges;
                for (int key : c.keysPresent) map.emplace(key, &filler);
                Edge edge;
                edge.directed = directed;
                if (danglingSource) {
                    edge.targetId = 9;
                    edge.target = &attached;
                    EXPECT_EQ(edge.getSourceNodeId(), c.expected)
                        << c.name << " directed " << directed;
                    EXPECT_EQ(edge.getTargetNodeId(), 9) << c.name;
                    // The edge was not entered in the node's map. Releasing it while still bound
                    // would be a fatal error, so the pointer is taken back first.
                    edge.target = nullptr;
                } else {
                    edge.sourceId = 9;
                    edge.source = &attached;
                    EXPECT_EQ(edge.getTargetNodeId(), c.expected)
                        << c.name << " directed " << directed;
                    EXPECT_EQ(edge.getSourceNodeId(), 9) << c.name;
                    edge.source = nullptr;
                }
                // filler is not bound to the node and is destroyed before it, so the node must not
                // find it on its own release.
                map.clear();
            }
        }
    }
}

TEST(GraphBasics, LinkingEntersEveryEdgeUnderTheKeyOfItsOtherEnd) {
    GML graph;
    Node* n0 = addNode(graph, 0, "C");
    Node* n1 = addNode(graph, 1, "O");
    Node* n2 = addNode(graph, 2, "N");
    Edge* arrow = addEdge(graph, 10, 0, 1, true);
    Edge* bond = addEdge(graph, 11, 1, 2);
    Edge* danglingIn = addEdge(graph, 12, -1, 0, true);
    Edge* danglingA = addEdge(graph, 13, 2, -1);
    Edge* danglingB = addEdge(graph, 14, -1, 2);
    linkGraph(graph);

    EXPECT_EQ(arrow->source, n0);
    EXPECT_EQ(arrow->target, n1);
    EXPECT_EQ(bond->source, n1);
    EXPECT_EQ(bond->target, n2);
    EXPECT_EQ(danglingIn->source, nullptr);
    EXPECT_EQ(danglingA->target, nullptr);
    // The arrow from 0 to 1 is entered twice, under key 1 in node 0's outEdges and key 0 in node
    // 1's inEdges; an edge with an open end gets one entry, at its bound node.
    EXPECT_EQ(n0->outEdges, (EdgeMap{{1, arrow}}));
    EXPECT_EQ(n0->inEdges, (EdgeMap{{-1, danglingIn}}));
    EXPECT_EQ(n1->inEdges, (EdgeMap{{0, arrow}}));
    EXPECT_EQ(n1->undirectedEdges, (EdgeMap{{2, bond}}));
    // Node 2 already holds key 1 when its dangling ends come: they get -1, then -2.
    EXPECT_EQ(n2->undirectedEdges, (EdgeMap{{-2, danglingB}, {-1, danglingA}, {1, bond}}));
    EXPECT_TRUE(n2->outEdges.empty() && n2->inEdges.empty());
}

TEST(GraphBasics, ARealNeighbourNeverCollidesWithAPlaceholder) {
    GML graph;
    addNode(graph, 2, "C");
    Node* hub = addNode(graph, 5, "C");
    addNode(graph, 3, "C");
    addEdge(graph, 0, 3, 5);
    // The hub holds only key 3 when this edge is linked. One less than the lowest key would be 2,
    // the key the next edge needs for node 2; the placeholder is -1 instead.
    Edge* dangling = addEdge(graph, 1, -1, 5);
    Edge* fromTwo = addEdge(graph, 2, 2, 5);
    linkGraph(graph);
    EXPECT_EQ(hub->undirectedEdges.at(-1), dangling);
    EXPECT_EQ(hub->undirectedEdges.at(2), fromTwo);  // key 2 is free: the edge is entered
    EXPECT_EQ(graph.nodes[0]->undirectedEdges.at(5), fromTwo);
}

TEST(GraphBasicsDeathTest, PlaceholderNeedsTheBoundOtherEnd) {
    Edge noTarget;
    EXPECT_EXIT(noTarget.getSourceNodeId(), ::testing::ExitedWithCode(1),
                "^no valid pointer to target node\n$");
    Edge noSource;
    // A source id alone is not enough: the placeholder is read from the source node's map, and the
    // pointer is still null.
    noSource.sourceId = 0;
    EXPECT_EXIT(noSource.getTargetNodeId(), ::testing::ExitedWithCode(1),
                "^no valid pointer to source node\n$");
}

TEST(GraphBasics, LessLabelPutsAnyFirstThenBytes) {
    std::vector<std::string> labels = {"B", "AB", "A", "*ANY*"};
    // Sized once, so the pointers taken below stay valid.
    std::vector<Node> store(labels.size());
    std::vector<Node*> nodes;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        store[i].label = labels[i];
        nodes.push_back(&store[i]);
    }
    std::sort(nodes.begin(), nodes.end(), Node::LessLabel);
    std::vector<std::string> sorted;
    for (const Node* node : nodes) sorted.push_back(node->label);
    EXPECT_EQ(sorted, (std::vector<std::string>{"*ANY*", "A", "AB", "B"}));

    struct Case {
        const char* name;
        const char* a;
        const char* b;
        bool less;
    };
    // Only the bare *ANY* is special and precedes even the empty label. In quotes it is plain
    // text, ordered by its first byte, the quote, which comes before A. Bytes compare as unsigned,
    // so \xC3 follows z.
    const Case cases[] = {
        {"*ANY* before a space", "*ANY*", " ", true},
        {"*ANY* before the empty label", "*ANY*", "", true},
        {"*ANY* before quoted *ANY*", "*ANY*", "\"*ANY*\"", true},
        {"quoted *ANY* is text: before A", "\"*ANY*\"", "A", true},
        {"A after quoted *ANY*", "A", "\"*ANY*\"", false},
        {"*ANY* not before *ANY*", "*ANY*", "*ANY*", false},
        {"prefix first", "C", "Cl", true},
        {"bytes, not case-folded", "a", "B", false},
        {"high bytes after ASCII", "\xC3\xA9", "z", false},
    };
    for (const Case& c : cases) {
        Node a, b;
        a.label = c.a;
        b.label = c.b;
        EXPECT_EQ(Node::LessLabel(&a, &b), c.less) << c.name;
    }
    Node any;
    // Null sorts before a node and two nulls are equal, which keeps the order strict.
    EXPECT_FALSE(Node::LessLabel(&any, nullptr));
    EXPECT_TRUE(Node::LessLabel(nullptr, &any));
    EXPECT_FALSE(Node::LessLabel(nullptr, nullptr));
}

TEST(GraphBasics, EdgeReleasedAloneEmptiesItsEntriesAndTheGraphStillReleases) {
    GML* graph = new GML();
    Node* n0 = addNode(*graph, 0, "C");
    Node* n1 = addNode(*graph, 1, "C");
    Node* n2 = addNode(*graph, 2, "C");
    addEdge(*graph, 0, 0, 1);
    Edge* arrow = addEdge(*graph, 1, 1, 2, true);
    Edge* loop = addEdge(*graph, 2, 2, 2);
    linkGraph(*graph);

    delete arrow;
    delete loop;  // an undirected loop: one entry serves both ends
    // The deleted edges must leave the list, or the graph would delete them again. Edge 0 stays,
    // and the final delete has to cope with the keys that now hold null.
    graph->edges.erase(graph->edges.begin() + 1, graph->edges.end());
    EXPECT_EQ(n1->outEdges, (EdgeMap{{2, nullptr}}));
    EXPECT_EQ(n2->inEdges, (EdgeMap{{1, nullptr}}));
    EXPECT_EQ(n2->undirectedEdges, (EdgeMap{{2, nullptr}}));
    EXPECT_EQ(n0->undirectedEdges.at(1)->id, 0);
    delete graph;
}

TEST(GraphBasics, ReleasingANodeUnbindsItsEdgesAndKeepsEmptiedEntries) {
    GML graph;
    addNode(graph, 0, "C");
    Node* n1 = addNode(graph, 1, "C");
    Edge* bond = addEdge(graph, 0, 0, 1);
    Edge* arrow = addEdge(graph, 1, 1, 0, true);
    linkGraph(graph);
    Node* n0 = graph.nodes[0];
    // Deleting the node clears only the edge ends that pointed to it. Its pointer must leave
    // graph.nodes as well, since the graph deletes what is in that list.
    delete n0;
    graph.nodes.erase(graph.nodes.begin());
    EXPECT_EQ(bond->source, nullptr);
    EXPECT_EQ(bond->target, n1);
    EXPECT_EQ(arrow->target, nullptr);
    EXPECT_EQ(arrow->source, n1);
    // The edges now take themselves out of node 1's maps by id.
    delete bond;
    delete arrow;
    graph.edges.clear();
    EXPECT_EQ(n1->undirectedEdges, (EdgeMap{{0, nullptr}}));
    EXPECT_EQ(n1->outEdges, (EdgeMap{{0, nullptr}}));
}

TEST(GraphBasicsDeathTest, InconsistentLinksAreFatalOnRelease) {
    // A node whose map holds an edge bound elsewhere.
    EXPECT_EXIT(
        {
            Node other;
            Edge edge;
            edge.id = 7;
            edge.directed = true;
            edge.source = &other;
            edge.target = &other;
            Node* node = new Node();
            node->id = 3;
            node->outEdges[5] = &edge;
            delete node;
        },
        ::testing::ExitedWithCode(1),
        "^node with id 3 is not connected to edge with id 5 7 as source node\n$");
    // The same check on the incoming map: the key -1 stands for the open source, and the message
    // prints key and edge id side by side, here -1 and 7.
    EXPECT_EXIT(
        {
            Node other;
            Edge edge;
            edge.id = 7;
            edge.directed = true;
            edge.target = &other;
            Node* node = new Node();
            node->id = 3;
            node->inEdges[-1] = &edge;
            delete node;
        },
        ::testing::ExitedWithCode(1),
        "^node with id 3 is not connected to edge with id -1 7 as target node\n$");
    // For an undirected edge either end would do, so the check fails because neither the source
    // nor the target, which is null, is this node.
    EXPECT_EXIT(
        {
            Node other;
            Edge edge;
            edge.id = 7;
            edge.source = &other;
            Node* node = new Node();
            node->id = 3;
            node->undirectedEdges[4] = &edge;
            delete node;
        },
        ::testing::ExitedWithCode(1), "^node with id 3 is not connected to edge with id 4 7\n$");
    // An edge bound to a node whose map holds no edge with its id.
    EXPECT_EXIT(
        {
            Node node;
            node.id = 3;
            Edge* edge = new Edge();
            edge->id = 7;
            edge->target = &node;
            delete edge;
        },
        ::testing::ExitedWithCode(1), "^edge 7 is not connected to node 3\n$");
}

TEST(GraphBasics, FindEdgeTakesTheFirstEntryInKeyOrderWithTheId) {
    Edge a, b, c;
    a.id = 4;
    b.id = 4;
    c.id = 6;
    EdgeMap map{{-1, nullptr}, {2, &b}, {5, &a}, {8, &c}};
    // The search compares edge ids, not keys, and passes over the null entry under -1. Edges a and
    // b share id 4; b lies under key 2 and a under key 5, so key 2 wins.
    EXPECT_EQ(Edge::findEdge(map, 4)->first, 2);
    EXPECT_EQ(Edge::findEdge(map, 6)->first, 8);
    EXPECT_EQ(Edge::findEdge(map, 1), map.end());
}

}  // namespace
