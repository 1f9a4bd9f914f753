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
    std::vector<Node*> nodes;                 // in Node::LessLabel order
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
    ~GML();

    void setDirected(DirectionStatus value) { directed = value; }
    DirectionStatus getDirected() const { return directed; }
    void sortNodes();
    void dataOptimization();
    bool IsInitial(bool partial) const;

    static void mergeGMLs(const std::vector<GML*>& graphs, BigGML& view);
    static void copyEdgeMap(const EdgeMap& oldMap, EdgeMap& newMap,
                            const std::map<int, Edge*>& newEdgesById);
    static void copyEdgeVector(const std::vector<Edge*>& oldList, std::vector<Edge*>& newList,
                               const std::map<int, Edge*>& newEdgesById);
};

// True for the six initial labels: Initial, initial, INITIAL, with or without double quotes.
bool isInitialLabel(const std::string& label);
