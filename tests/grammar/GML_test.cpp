/*
 * Tests the graph container: recognising initial graphs, sorting nodes, deep copies, merging
 * graphs into one view, and release. Graphs are built from ids with addNode and addEdge; linkGraph
 * then binds the edge pointers and fills the nodes' edge maps, looking in further graphs when they
 * are given. Release works from both sides: a deleted edge leaves null in its map entries, and a
 * deleted node clears the ends of the edges in its maps. unlinkTogether also covers bound edges
 * that no map entry leads to.
 */
#include "GML.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GraphTestSupport.h"

namespace {

using graphtest::addEdge;
using graphtest::addNode;
using graphtest::enteredAnywhere;
using graphtest::linkGraph;

TEST(GML, IsInitialWithAndWithoutPartialParse) {
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        bool partial;
        bool expected;
    };
    // Partial needs one initial node anywhere, so {"C", "initial"} passes; whole needs that node
    // to be the only one, so two "Initial" nodes fail. A graph without nodes fails both ways.
    const Case cases[] = {
        {"partial: one initial node among others", {"C", "initial"}, true, true},
        {"partial: trailing blank is not initial", {"C", "Initial "}, true, false},
        {"partial: no nodes", {}, true, false},
        {"partial: quoted upper case", {"\"INITIAL\"", "O"}, true, true},
        {"partial: mixed case is not initial", {"InItial"}, true, false},
        {"whole: two initial nodes", {"Initial", "Initial"}, false, false},
        {"whole: one quoted initial node", {"\"INITIAL\""}, false, true},
        {"whole: one other node", {"C"}, false, false},
        {"whole: no nodes", {}, false, false},
        {"whole: half-quoted label", {"\"Initial"}, false, false},
    };
    for (const Case& c : cases) {
        GML graph;
        for (std::size_t i = 0; i < c.labels.size(); ++i)
            addNode(graph, static_cast<int>(i), c.labels[i]);
        EXPECT_EQ(graph.IsInitial(c.partial), c.expected) << c.name;
    }
}

TEST(GML, WholeInitialTestIgnoresDanglingEdges) {
    GML graph;
    addNode(graph, 0, "\"INITIAL\"");
    addEdge(graph, 0, 0, -1);
    addEdge(graph, 1, -1, 0, true);
    linkGraph(graph);
    EXPECT_TRUE(graph.IsInitial(false));
}

TEST(GML, InitialLabelsAreExactlySix) {
    for (const char* label :
         {"Initial", "initial", "INITIAL", "\"Initial\"", "\"initial\"", "\"INITIAL\""}) {
        EXPECT_TRUE(isInitialLabel(label)) << label;
    }
    for (const char* label :
         {"", "INITIAL ", " initial", "'initial'", "\"initial", "Initial\"", "initials"}) {
        EXPECT_FALSE(isInitialLabel(label)) << label;
    }
}

TEST(GML, DataOptimizationSortsNodesAndLeavesTheIndex) {
    GML graph;
    addNode(graph, 0, "O");
    addNode(graph, 1, "*ANY*");
    addNode(graph, 2, "C");
    // The sort yields *ANY*, C, O, which are ids 1, 2, 0, while the index keeps what it held
    // before. Positions read from it after the sort may therefore belong to other nodes.
    std::map<int, std::size_t> indexBefore = graph.nodeIndexById;
    graph.dataOptimization();
    std::vector<int> ids;
    for (const Node* node : graph.nodes) ids.push_back(node->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(graph.nodeIndexById, indexBefore);
}

// A linked directed graph with attributes, placeholder keys and all four dangling lists.
GML* makeLinkedGraph() {
    // After the sort the nodes stand as 7 (*ANY*), 4 (C), 1 (O). Edges 2 to 5 each have one open
    // end and belong to one dangling list apiece. The caller owns the graph and deletes it.
    GML* graph = new GML();
    graph->setDirected(Hybrid);
    graph->attributes["name"] = "\"host\"";
    Node* n4 = addNode(*graph, 4, "C");
    n4->attributes["flexible"] = "true";
    addNode(*graph, 1, "O");
    addNode(*graph, 7, "*ANY*");
    Edge* e = addEdge(*graph, 0, 4, 1, true, "single");
    e->attributes["weight"] = "2";
    addEdge(*graph, 1, 1, 7, false, "double");
    addEdge(*graph, 2, -1, 4, true, "in");
    addEdge(*graph, 3, 7, -1, true, "out");
    addEdge(*graph, 4, -1, 1, false, "u-in");
    addEdge(*graph, 5, 4, -1, false, "u-out");
    graph->dataOptimization();
    linkGraph(*graph);
    return graph;
}

void expectSameMapThroughCopy(const EdgeMap& old, const EdgeMap& copy, const GML& copyGraph,
                              const std::string& what) {
    // The loop below steps through both maps but watches only the end of the old one, so the sizes
    // must be equal. The old entries must hold edges, as their ids are read. ASSERT leaves just
    // this helper; the calling test goes on.
    ASSERT_EQ(old.size(), copy.size()) << what;
    for (EdgeMap::const_iterator o = old.begin(), c = copy.begin(); o != old.end(); ++o, ++c) {
        EXPECT_EQ(o->first, c->first) << what;
        ASSERT_NE(c->second, nullptr) << what;
        EXPECT_EQ(c->second->id, o->second->id) << what;
        EXPECT_NE(std::find(copyGraph.edges.begin(), copyGraph.edges.end(), c->second),
                  copyGraph.edges.end())
            << what << ": entry must hold the copy's own edge";
    }
}

void expectSameListThroughCopy(const std::vector<Edge*>& old, const std::vector<Edge*>& copy,
                               const GML& oldGraph, const GML& copyGraph) {
    ASSERT_EQ(old.size(), copy.size());
    for (std::size_t i = 0; i < old.size(); ++i) {
        // The copy must hold its own edge from the position where the original edge stands. An
        // edge missing from oldGraph would give a position past the end, so the old list may hold
        // only that graph's edges.
        std::size_t position = std::find(oldGraph.edges.begin(), oldGraph.edges.end(), old[i]) -
                               oldGraph.edges.begin();
        EXPECT_EQ(copy[i], copyGraph.edges[position]);
    }
}

TEST(GML, DeepCopyRebuildsTheSameLinkedGraph) {
    GML* original = makeLinkedGraph();
    GML* copy = new GML(*original);
    EXPECT_EQ(copy->getDirected(), Hybrid);
    EXPECT_EQ(copy->attributes, original->attributes);
    EXPECT_EQ(copy->nodeIndexById, original->nodeIndexById);

    ASSERT_EQ(copy->nodes.size(), original->nodes.size());
    for (std::size_t i = 0; i < original->nodes.size(); ++i) {
        const Node* o = original->nodes[i];
        const Node* c = copy->nodes[i];
        EXPECT_NE(c, o);
        EXPECT_EQ(c->id, o->id);
        EXPECT_EQ(c->label, o->label);
        EXPECT_EQ(c->attributes, o->attributes);
        expectSameMapThroughCopy(o->outEdges, c->outEdges, *copy, "out " + o->label);
        expectSameMapThroughCopy(o->inEdges, c->inEdges, *copy, "in " + o->label);
        expectSameMapThroughCopy(o->undirectedEdges, c->undirectedEdges, *copy,
                                 "undirected " + o->label);
    }
    ASSERT_EQ(copy->edges.size(), original->edges.size());
    for (std::size_t i = 0; i < original->edges.size(); ++i) {
        const Edge* o = original->edges[i];
        const Edge* c = copy->edges[i];
        EXPECT_NE(c, o);
        EXPECT_EQ(c->id, o->id);
        EXPECT_EQ(c->directed, o->directed);
        EXPECT_EQ(c->sourceId, o->sourceId);
        EXPECT_EQ(c->targetId, o->targetId);
        EXPECT_EQ(c->label, o->label);
        EXPECT_EQ(c->attributes, o->attributes);
        // Both ends are checked in one loop, as pairs of old and new pointer. An open end stays
        // null in the copy. A bound end is looked up by address in the copy's own list, because
        // the id alone would also fit the original's node.
        for (std::pair<const Node*, const Node*> end :
             {std::make_pair(o->source, c->source), std::make_pair(o->target, c->target)}) {
            if (end.first == nullptr) {
                EXPECT_EQ(end.second, nullptr);
                continue;
            }
            ASSERT_NE(end.second, nullptr);
            EXPECT_EQ(end.second->id, end.first->id);
            EXPECT_NE(std::find(copy->nodes.begin(), copy->nodes.end(), end.second),
                      copy->nodes.end());
        }
    }
    expectSameListThroughCopy(original->danglingDirectedNoSource, copy->danglingDirectedNoSource,
                              *original, *copy);
    expectSameListThroughCopy(original->danglingDirectedNoTarget, copy->danglingDirectedNoTarget,
                              *original, *copy);
    expectSameListThroughCopy(original->danglingUndirectedNoSource,
                              copy->danglingUndirectedNoSource, *original, *copy);
    expectSameListThroughCopy(original->danglingUndirectedNoTarget,
                              copy->danglingUndirectedNoTarget, *original, *copy);
    EXPECT_EQ(copy->danglingDirectedNoSource.size(), 1u);

    delete original;  // the copy shares nothing with it
    // These reads would touch freed memory if the copy shared nodes or maps with the original. The
    // four entries are edge 1 in nodes 1 and 7, edge 4 in node 1 and edge 5 in node 4.
    EXPECT_EQ(copy->nodes[0]->undirectedEdges.size() + copy->nodes[1]->undirectedEdges.size() +
                  copy->nodes[2]->undirectedEdges.size(),
              4u);
    delete copy;
}

TEST(GML, CopyKeepsEmptiedEntriesEmpty) {
    GML graph;
    addNode(graph, 0, "C");
    addNode(graph, 1, "C");
    addEdge(graph, 0, 0, 1);
    linkGraph(graph);
    // Deleting the edge empties its entries but leaves keys 1 and 0 in place. The vector must be
    // cleared too, or the graph would delete the edge a second time. The copy then has null
    // entries to carry over, with no edge to look up.
    delete graph.edges[0];
    graph.edges.clear();
    GML copy(graph);
    EXPECT_EQ(copy.nodes[0]->undirectedEdges, (EdgeMap{{1, nullptr}}));
    EXPECT_EQ(copy.nodes[1]->undirectedEdges, (EdgeMap{{0, nullptr}}));
}

TEST(GMLDeathTest, CopyStopsAtLinksOutsideTheGraph) {
    // Edge 0 is in side but ends at node 9 of context, where linkGraph found it. The copy looks
    // for ends among side's own nodes only, so it stops with an error and exit code 1.
    EXPECT_EXIT(
        {
            GML context;
            addNode(context, 9, "C");
            GML side;
            addNode(side, 0, "C");
            addEdge(side, 0, 0, 9);
            linkGraph(side, {&context});
            GML copy(side);
        },
        ::testing::ExitedWithCode(1), "^fail to find node with node id 9\n$");
    // The opposite link: side's node holds an entry for an edge that side does not own, so the
    // copy has no edge 42 to put there.
    EXPECT_EXIT(
        {
            GML other;
            addNode(other, 5, "C");
            addEdge(other, 42, 5, 0);
            GML side;
            addNode(side, 0, "C");
            linkGraph(other, {&side});  // other's edge 42 is entered in side's node 0
            GML copy(side);
        },
        ::testing::ExitedWithCode(1), "^fail to find edge with edge id 42\n$");
}

std::vector<int> idsOf(const std::vector<Node*>& nodes) {
    std::vector<int> ids;
    for (const Node* node : nodes) ids.push_back(node->id);
    return ids;
}

TEST(GML, MergeAppendsGraphAfterGraphAndIndexesLowestPositions) {
    GML p, q, r;
    addNode(p, 0, "O");
    addNode(p, 1, "C");
    addEdge(p, 10, 0, 1);
    addEdge(p, 11, -1, 0, true);
    addNode(q, 1, "*ANY*");
    addNode(q, 2, "N");
    addEdge(q, 20, 1, -1);
    addEdge(q, 21, 2, -1, true);
    addNode(r, 0, "C");
    addNode(r, 3, "A");
    addEdge(r, 30, -1, 3);
    addEdge(r, 31, 0, 3);

    // Filling the view in two calls shows that a merge adds to what is there: the nodes end up
    // sorted over the whole, while the edges keep the order p, q, r.
    BigGML view;
    GML::mergeGMLs({&p, &q}, view);
    GML::mergeGMLs({&r}, view);

    ASSERT_EQ(view.nodes.size(), 6u);
    EXPECT_TRUE(std::is_sorted(view.nodes.begin(), view.nodes.end(), Node::LessLabel));
    std::vector<std::string> labels;
    for (const Node* node : view.nodes) labels.push_back(node->label);
    EXPECT_EQ(labels, (std::vector<std::string>{"*ANY*", "A", "C", "C", "N", "O"}));
    std::vector<Node*> everyNode = {p.nodes[0], p.nodes[1], q.nodes[0],
                                    q.nodes[1], r.nodes[0], r.nodes[1]};
    EXPECT_TRUE(std::is_permutation(view.nodes.begin(), view.nodes.end(), everyNode.begin()));

    std::vector<Edge*> edges = {p.edges[0], p.edges[1], q.edges[0],
                                q.edges[1], r.edges[0], r.edges[1]};
    EXPECT_EQ(view.edges, edges);
    EXPECT_EQ(view.danglingDirectedNoSource, (std::vector<Edge*>{p.edges[1]}));
    EXPECT_EQ(view.danglingUndirectedNoTarget, (std::vector<Edge*>{q.edges[0]}));
    EXPECT_EQ(view.danglingDirectedNoTarget, (std::vector<Edge*>{q.edges[1]}));
    EXPECT_EQ(view.danglingUndirectedNoSource, (std::vector<Edge*>{r.edges[0]}));

    std::vector<int> ids = idsOf(view.nodes);
    // Ids 0 and 1 occur twice, so six nodes give four entries. Id 1 stands at position 0 as *ANY*
    // and again among the C nodes, and the index must say 0.
    ASSERT_EQ(view.nodeIndexById.size(), 4u);
    for (const auto& entry : view.nodeIndexById) {
        std::size_t lowest = std::find(ids.begin(), ids.end(), entry.first) - ids.begin();
        EXPECT_EQ(entry.second, lowest) << "id " << entry.first;
    }

    BigGML moved;
    moved = std::move(view);
    EXPECT_EQ(moved.nodes.size(), 6u);
    EXPECT_TRUE(view.nodes.empty() && view.edges.empty() && view.nodeIndexById.empty());
}

// Graphs holding an edge that no map entry covers at one or both of its ends.
struct MapUnknownCase {
    const char* name;
    GML* (*build)();
};

// Source and target are both node 0, whose single entry under key 0 stands for two ends that must
// both be cleared.
GML* undirectedLoop() {
    GML* graph = new GML();
    addNode(*graph, 0, "C");
    addEdge(*graph, 0, 0, 0);
    linkGraph(*graph);
    return graph;
}

// Edge 0 takes key 1 in node 0 and key 0 in node 1. Edge 1 needs the same two keys, so it is bound
// to both nodes but entered in neither.
GML* secondUndirectedEdgeOfAPair() {
    GML* graph = new GML();
    addNode(*graph, 0, "C");
    addNode(*graph, 1, "C");
    addEdge(*graph, 0, 0, 1);
    addEdge(*graph, 1, 1, 0);
    linkGraph(*graph);
    return graph;
}

GML* secondDirectedEdgeOfAPair() {
    GML* graph = new GML();
    addNode(*graph, 0, "C");
    addNode(*graph, 1, "C");
    addEdge(*graph, 0, 0, 1, true);
    addEdge(*graph, 1, 0, 1, true);
    linkGraph(*graph);
    return graph;
}

// Node 1 holds a dangling end under key 2, the key a neighbour with id 2 needs.
GML* neighbourKeyTakenByADanglingEnd() {
    GML* graph = new GML();
    Node* n1 = addNode(*graph, 1, "C");
    Node* n2 = addNode(*graph, 2, "C");
    // Linked by hand, because linkGraph gives open ends negative keys and would not put one under
    // key 2. Edge 1 is bound at both ends but entered only in node 2.
    Edge* dangling = addEdge(*graph, 0, -1, 1);
    Edge* real = addEdge(*graph, 1, 2, 1);
    dangling->target = n1;
    n1->undirectedEdges.emplace(2, dangling);
    real->source = n2;
    real->target = n1;
    n2->undirectedEdges.emplace(1, real);  // node 1's key 2 is taken: no entry there
    return graph;
}

const MapUnknownCase mapUnknownCases[] = {
    {"undirected loop", undirectedLoop},
    {"second undirected edge between two nodes", secondUndirectedEdgeOfAPair},
    {"second directed edge between two nodes", secondDirectedEdgeOfAPair},
    {"neighbour whose key a dangling end took", neighbourKeyTakenByADanglingEnd},
};

TEST(GMLRelease, EdgesTheMapsMissAreUnboundBeforeTheirNodesGo) {
    for (const MapUnknownCase& c : mapUnknownCases) {
        GML* graph = c.build();
        // The maps do not lead to each end of these edges, so the call has to clear ends that no
        // entry covers. Afterwards no node refers to an edge, and the edges are still alive to be
        // checked.
        GML::unlinkTogether({graph});
        for (const Edge* edge : graph->edges) {
            EXPECT_EQ(edge->source, nullptr) << c.name << " edge " << edge->id;
            EXPECT_EQ(edge->target, nullptr) << c.name << " edge " << edge->id;
        }
        for (const Edge* edge : graph->edges) EXPECT_FALSE(enteredAnywhere(*graph, edge)) << c.name;
        delete graph;
        delete c.build();  // the release alone; AddressSanitizer checks it touches no freed node
    }
}

// A production-like pair: side edges bound to nodes of a context graph.
struct BoundToContext {
    // Both graphs are owned here. A test that deletes one itself must set the pointer to null, so
    // that the destructor's delete does nothing.
    GML* context = new GML();
    GML* side = new GML();
    // Linking leaves context node 0 with keys 1 (edge 5) and 2 (edge 7), context node 1 with key 0
    // (edge 5), and side node 2 with key 0 (edge 7). Edge 6 gets no entry, so a test that asks for
    // it calls unlinkTogether before the graphs are deleted.
    explicit BoundToContext(bool withSecondEdge) {
        addNode(*context, 0, "C");
        addNode(*context, 1, "O");
        linkGraph(*context);
        addNode(*side, 2, "N");
        addEdge(*side, 5, 0, 1);
        addEdge(*side, 7, 2, 0);
        if (withSecondEdge) addEdge(*side, 6, 1, 0);  // the pair is joined already: no entry
        linkGraph(*side, {context});
    }
    ~BoundToContext() {
        delete context;
        delete side;
    }
};

TEST(GMLRelease, ContextNodesClearTheSideEdgesBoundToThem) {
    BoundToContext pair(false);
    Edge* between = pair.side->edges[0];
    Edge* toContext = pair.side->edges[1];
    // Edge 5 has both ends in the context and loses both; edge 7 loses its target only, since its
    // source is side's own node 2.
    delete pair.context;
    pair.context = nullptr;
    EXPECT_EQ(between->source, nullptr);
    EXPECT_EQ(between->target, nullptr);
    EXPECT_EQ(toContext->target, nullptr);
    EXPECT_EQ(toContext->source, pair.side->nodes[0]);
}

TEST(GMLRelease, SideEdgesLeaveTheMapsOfLivingContextNodes) {
    BoundToContext pair(false);
    delete pair.side;
    pair.side = nullptr;
    EXPECT_EQ(pair.context->nodes[0]->undirectedEdges, (EdgeMap{{1, nullptr}, {2, nullptr}}));
    EXPECT_EQ(pair.context->nodes[1]->undirectedEdges, (EdgeMap{{0, nullptr}}));
}

TEST(GMLRelease, GraphsBoundToEachOtherReleaseTogether) {
    BoundToContext pair(true);
    Edge* second = pair.side->edges[2];
    EXPECT_FALSE(enteredAnywhere(*pair.context, second));
    // Edge 6 cannot be reached through the context's maps, so the context alone has no way to
    // clear its ends; passing both graphs gives the call side's edge list as well.
    GML::unlinkTogether({pair.context, pair.side});
    EXPECT_EQ(second->source, nullptr);
    EXPECT_EQ(second->target, nullptr);
    for (const Node* node : pair.context->nodes) {
        for (const auto& entry : node->undirectedEdges) EXPECT_EQ(entry.second, nullptr);
    }
}

}  // namespace
