// Nodes and edges of the labelled graphs. A GML owns both; they refer to each other by
// raw pointers and unlink themselves from the other side when they are released.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class Edge;

// The wildcard of labels and of their "|"-separated parts.
inline constexpr std::string_view anyLabel = "*ANY*";

// Direction mode of a graph or production.
enum DirectionStatus : std::int32_t { Directed = 0, Hybrid = 1, Undirected = 2 };

// Side of a node on an edge.
enum NodeSide { AsSource = 0, AsTarget = 1, AsUndirected = 2 };

// Edge maps of a node are keyed by the other end's node id, or by a negative placeholder
// key for a dangling end. One entry per key: the first edge entered under a key keeps it.
typedef std::map<int, Edge*> EdgeMap;

class Node {
public:
    int id = -1;
    std::string label;
    std::map<std::string, std::string> attributes;
    EdgeMap outEdges;
    EdgeMap inEdges;
    EdgeMap undirectedEdges;

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    // A new node of the same id, label and attributes, with empty maps.
    Node* unlinkedCopy() const;

    void RemoveNodeLinksWithDirectedEdges();
    void RemoveNodeLinksWithUndirectedEdges();

    // Node order: "*ANY*" first, then labels byte by byte; a missing node b sorts last.
    static bool LessLabel(const Node* a, const Node* b);
};

class Edge {
public:
    bool directed = false;
    int id = -1;
    int sourceId = -1;  // negative: a dangling source end outside the graph
    int targetId = -1;  // negative: a dangling target end
    std::string label;
    Node* source = nullptr;  // not owned
    Node* target = nullptr;  // not owned
    std::map<std::string, std::string> attributes;

    Edge() = default;
    Edge(const Edge&) = delete;
    Edge& operator=(const Edge&) = delete;
    ~Edge();

    // A new edge that is the same but for its ends, which are not bound.
    Edge* unlinkedCopy() const;

    void RemoveEdgeLinksWithNodes();
    void setDirected(bool value) { directed = value; }
    bool getDirected() const { return directed; }

    // First entry of the map, in key order, that holds an edge with this id; end() if none.
    static EdgeMap::iterator findEdge(EdgeMap& edges, int edgeId);
    [[noreturn]] static void FailToFindEdgeOnNode(int edgeId, int nodeId);

    // The keys of the two ends: the node id, or a negative placeholder for a dangling end.
    int getSourceNodeId() const;
    int getTargetNodeId() const;
};
