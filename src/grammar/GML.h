// A labelled graph (GML), owning its nodes and edges, and BigGML, a merged view of several
// graphs that owns nothing.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "GraphBasics.h"
#include "MatchTypes.h"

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

    // Subgraph matching (GMLMatching.cpp), which only reads the graphs; both sides are linked.
    // Every entry empties the stack, pushes each match of the guest in the host once, in
    // odometer order, and answers whether there was one. The simple variant finds nothing.
    static bool graphMatch(const std::vector<GML*>& hosts1, const std::vector<GML*>& hosts2,
                           const std::vector<GML*>& guests1, const std::vector<GML*>& guests2,
                           MatchStack& matches, bool simple);
    static bool graphMatch(const std::vector<GML*>& hosts, const std::vector<GML*>& guests,
                           MatchStack& matches, bool simple);
    static bool graphMatchSimple(const std::vector<GML*>& hosts1, const std::vector<GML*>& hosts2,
                                 const std::vector<GML*>& guests1, const std::vector<GML*>& guests2,
                                 MatchStack& matches);
    static bool graphMatchSimple(const std::vector<GML*>& hosts, const std::vector<GML*>& guests,
                                 MatchStack& matches);
    static bool GMLMatch(const GML& host, const GML& guest, MatchStack& matches);
    static bool BigGMLMatch(const BigGML& host, const BigGML& guest, MatchStack& matches);
    // A view of one graph with the nodes in their stored order.
    static BigGML GML2BigGML(const GML& graph);

    // Labels are compatible when one of them is "*ANY*" (bare or in double quotes), or when they
    // have equally many "|"-separated parts and each pair is equal or holds a bare "*ANY*".
    static bool compareAnnotation(std::string_view hostLabel, std::string_view guestLabel);
    static bool compareAnnotationNode(std::string_view hostLabel, std::string_view guestLabel);
    static bool compareAnnotationEdge(std::string_view hostLabel, std::string_view guestLabel);
    // The parts of a label; a "|" at its end adds no empty part.
    static void annotationSeparation(std::string_view label, std::vector<std::string>& parts);
    static bool isFlexible(const Node* node);
    // True when the map holds an edge to the neighbour whose label suits the guest edge.
    static bool compareRegularEdge(const EdgeMap& hostEdges, const Edge* guestEdge,
                                   int neighbourId);

    // The steps of a matching call. A failing position k says that no combination with the same
    // digits from position k upward is a match; -1 says nothing about other combinations.
    static CandidateLists findAllMatchedNodesPairs(const BigGML& host, const BigGML& guest);
    static bool generateMatchedSubgraphs(const CandidateLists& candidates, const BigGML& guest,
                                         MatchStack& matches);
    // Starts an empty combination, or steps it on at the failing position, the digits below
    // starting again at 0. False after the last combination, and when there are no sizes.
    static bool generateNextCombination(Combination& combination,
                                        const std::vector<std::size_t>& sizes, int failingPosition);
    // The chosen host nodes are left in `chosen`, by guest position.
    static bool checkOneSubgraphPair(const CandidateLists& candidates, const BigGML& guest,
                                     const Combination& combination, std::vector<Node*>& chosen,
                                     int& failingPosition);
    static bool storeNodesInMap(const CandidateLists& candidates, const Combination& combination,
                                std::vector<Node*>& chosen, int& failingPosition);
    // Raises the failing position to the highest one at which a guest edge is missing.
    static bool compareRegularEdges(const std::vector<Node*>& chosen, const BigGML& guest,
                                    int& failingPosition);
    static void buildDanglingEdgesMaps(const std::vector<Node*>& chosen,
                                       std::vector<LeavingEdgeMap>& leaving);
    static void buildDanglingMapsForOneNode(const std::vector<Node*>& chosen, const Node* hostNode,
                                            LeavingEdgeMap& leaving);
    static void addNodeEdgeToDanglingMaps(const Edge* edge, NodeSide side, LeavingEdgeMap& leaving);
    static bool compareDanglingEdges(const BigGML& guest, std::vector<LeavingEdgeMap>& leaving);
    // Gives the guest edge a leaving edge of its own, moving earlier guest edges if need be.
    static bool compareDanglingEdge(const Node* attached, const Edge* guestEdge,
                                    const BigGML& guest, std::vector<LeavingEdgeMap>& leaving,
                                    NodeSide side);
    // The first key that suits the label and still has a free edge; nullptr when none does.
    static leavingEdgesInfo* searchDanglingCountMap(LeavingEdgeMap& leaving, std::string_view label,
                                                    NodeSide side);
    // The first key that suits the label and has not been tried; nullptr when none does.
    static leavingEdgesInfo* searchDanglingMap(LeavingEdgeMap& leaving, std::string_view label,
                                               NodeSide side);
    static void buildHostGuestMap(const CandidateLists& candidates, const Combination& combination,
                                  const std::vector<Node*>& guestNodes, Match& match);
};

// True for the six initial labels: Initial, initial, INITIAL, with or without double quotes.
bool isInitialLabel(const std::string& label);
