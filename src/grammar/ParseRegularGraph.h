// The parser: can a graph be reduced to an initial graph by applying a grammar's productions
// backwards? A reduction replaces a match of a production's context and right-hand side by its
// context and left-hand side. Graph and grammar are only read and nothing is kept between calls,
// so threads may share a parser and a grammar.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GraphGrammar.h"
#include "RegularGraph.h"

// The ids that a host's nodes, or its edges, take in a reduced graph: raised past the largest id
// copied from the production. Where that would leave the range of an int, they take the lowest
// ids that are free instead. Equal ids stay equal, different ones different.
class CarriedIds {
public:
    CarriedIds(int maxCopiedId, std::vector<int> copiedIds, const std::vector<int>& hostIds);
    int operator()(int hostId) const;

private:
    int offset = 0;
    std::map<int, int> renumbered;
};

class ParseRegularGraph {
public:
    // On: one initial node makes a graph initial. Off: it must be all there is.
    const bool partialParse;

    explicit ParseRegularGraph(bool partial) : partialParse(partial) {}

    // Searches depth first: productions in order, of each the match found last first. So that
    // every parse ends, the search does not go on from a graph that has more nodes and edges
    // (together) than the input, or that it has searched before; such a graph may still be initial.
    bool parseGraph(const RegularGraph& graph, const GraphGrammar& grammar) const;
    // The simple variant parses nothing.
    static bool parseGraphSimple(const RegularGraph& graph, const GraphGrammar& grammar);

    static bool isInitialStatus(const RegularGraph& graph, bool partialParse);
    static bool isInitialAnnotation(const std::string& label);

    // Fills the empty graph `reduced` with one linked subgraph (its node index and dangling-edge
    // lists stay empty: nothing reads them). Sets ok to false, and leaves the subgraph unfinished,
    // when an edge that leaves the match has no node to move to, or would repeat a node pair.
    static void updateRegularGraph(const Production& production, const RegularGraph& host,
                                   const Match& match, RegularGraph& reduced, bool& ok);

    // The steps of a reduction. They append unlinked nodes and edges to the reduced subgraph.
    static void organizeHostLeftNodes(const Production& production, const Match& match,
                                      std::map<Node*, Node*>& hostToLeftNodes,
                                      std::set<Node*>& matchedHostNodes);
    static void addElesOnLeftToGraph(const Production& production, RegularGraph& reduced,
                                     int& maxNodeId, int& maxEdgeId);
    static void addElesOnGMLToGraph(const GML& graph, RegularGraph& reduced, int& maxNodeId,
                                    int& maxEdgeId);
    static void addEdgesOnGMLToGraph(const GML& graph, RegularGraph& reduced, int& maxEdgeId);
    static void addOriginalGraphToNew(const std::map<Node*, Node*>& hostToLeftNodes,
                                      const std::set<Node*>& matchedHostNodes,
                                      const RegularGraph& host, RegularGraph& reduced,
                                      const CarriedIds& nodeOffset, const CarriedIds& edgeOffset,
                                      bool& ok);
    static void addNodesOfOriginalToNew(const std::set<Node*>& matchedHostNodes,
                                        const GML& hostGraph, RegularGraph& reduced,
                                        const CarriedIds& nodeOffset);
    static void addEdgesOfOriginalToNew(const std::map<Node*, Node*>& hostToLeftNodes,
                                        const std::set<Node*>& matchedHostNodes,
                                        const GML& hostGraph, RegularGraph& reduced,
                                        const CarriedIds& nodeOffset, const CarriedIds& edgeOffset,
                                        bool& ok);
    // True when the set does not hold the pair.
    static bool NewEdgeCheck(const std::set<std::pair<int, int>>& pairs, int first, int second);
};
