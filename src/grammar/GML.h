// A labelled graph (GML), owning its nodes and edges, and BigGML, a merged view of several
// graphs that owns nothing.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "GraphBasics.h"

class BigGML {
public:
    std::vector<Node*> nodes;                  // in Node::LessLabel order
    std::map<int, std::size_t> nodeIndexById;  // id -> first position in nodes
    std::vector<Edge*> edges;
    std::vector<Edge*> danglingDirectedNoSource;
    std::vector<Edge*> danglingDirectedNoTarget;
    std::vector<Edge*> danglingUndirectedNoSource;
    std::vector<Edge*> danglingUndirectedNoTarget;

    BigGML() = default;
    BigGML(const BigGML&) = delete;
    BigGML& operator=(const BigGML&) = delete;
    BigGML(BigGML&&) = default;
    BigGML& operator=(BigGML&&) = default;
    ~BigGML() = default;
};

class GML {
public:
    DirectionStatus directed = Undirected;
    std::vector<Node*> nodes;                  // owned
    std::map<int, std::size_t> nodeIndexById;  // id -> position when appended (first kept)
    std::vector<Edge*> edges;                  // owned
    std::vector<Edge*> danglingDirectedNoSource;
    std::vector<Edge*> danglingDirectedNoTarget;
    std::vector<Edge*> danglingUndirectedNoSource;
    std::vector<Edge*> danglingUndirectedNoTarget;
    std::map<std::string, std::string> attributes;

    GML() = default;
    GML(const GML& other);  // deep copy
    GML& operator=(const GML&) = delete;
    // Releases the nodes, then the edges. No edge of the graph is left pointing at a released
    // node, also where the maps miss the edge; an edge still bound to a node of another graph
    // takes itself out of that node's map.
    ~GML();

    void setDirected(DirectionStatus value) { directed = value; }
    DirectionStatus getDirected() const { return directed; }
    void sortNodes();
    void dataOptimization();
    bool IsInitial(bool partial) const;

    // Unlinks graphs that are bound to each other so that they can then be released in any
    // order: every node of the graphs is unlinked through its maps, and every edge of the
    // graphs is unbound from every node of the graphs, also where the maps miss the edge.
    // Edges of graphs outside the list stay as they are. The owner of graphs bound to each
    // other (a production, a graph of several subgraphs) calls it before releasing them.
    static void unlinkTogether(const std::vector<GML*>& graphs);

    static void mergeGMLs(const std::vector<GML*>& graphs, BigGML& view);
    static void copyEdgeMap(const EdgeMap& oldMap, EdgeMap& newMap,
                            const std::map<int, Edge*>& newEdgesById);
    static void copyEdgeVector(const std::vector<Edge*>& oldList, std::vector<Edge*>& newList,
                               const std::map<int, Edge*>& newEdgesById);
};

// True for the six initial labels: Initial, initial, INITIAL, with or without double quotes.
bool isInitialLabel(const std::string& label);
