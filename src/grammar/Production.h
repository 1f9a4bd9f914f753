// One rule of a graph grammar: a left-hand side, a right-hand side and an optional context that
// is present on both. It owns its graphs; the edges of the two sides may be bound to context nodes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "GML.h"

class Production {
public:
    std::vector<GML*> leftGraphs;     // owned
    std::vector<GML*> rightGraphs;    // owned
    std::vector<GML*> contextGraphs;  // owned
    double productionProbability = 1.0;
    std::map<std::string, std::string> extraKeys;  // unknown features, with the value as written
    DirectionStatus directionStatus = Undirected;
    std::string productionID;
    // Right-hand or context node at which the rest of a graph hangs -> the left-hand or context
    // node that replaces it.
    std::map<Node*, Node*> danglingNodesMap;

    Production() = default;
    // Deep copy, bound exactly as the original, also where ids repeat.
    Production(const Production& other);
    Production& operator=(const Production&) = delete;
    ~Production();

    // Partial: some left-hand node is initial. Otherwise: the left-hand side is just one such node.
    bool IsInitial(bool partial) const;

    // Links the context, then the two sides, and builds danglingNodesMap.
    void AssociateProductionEdgesAndNodes();

    // Binds each non-negative edge end to the first node with its id, in the graph itself or else
    // in the other graphs (fatal if there is none), and enters the edge into that node's maps
    // where its key is still free.
    static void AssociateEdgesAndNodes(GML* graph, const std::vector<GML*>& otherGraphs = {});

    // The first node with the id; without one, a fatal error if mustFind, else null.
    static Node* SearchNode(const std::vector<Node*>& nodes, int id, bool mustFind);
    static Node* SearchNode(const std::vector<GML*>& graphs, int id, bool mustFind);

    // Pairs nodes by dangling edges of equal class and id, then by the node attribute "left".
    // The first pairing of a right-hand node stands.
    static void buildDanglingNodesMapSides(const std::vector<GML*>& left,
                                           const std::vector<GML*>& right,
                                           const std::vector<GML*>& context,
                                           std::map<Node*, Node*>& pairs);
    // Pairs the attached node of the first right edge that has leftEdge's id with leftEdge's.
    static void mapPairNodes(const Edge* leftEdge, const std::vector<Edge*>& rightEdges,
                             std::map<Node*, Node*>& pairs, bool attachedAtSource);
    // Rebuilds a dangling-nodes map on the copies of its nodes.
    static void copyMapPairNodes(const std::map<Node*, Node*>& oldPairs,
                                 std::map<Node*, Node*>& newPairs,
                                 const std::map<const Node*, Node*>& copyOfNode);
};
