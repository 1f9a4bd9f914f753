// Small builders for graph tests: append nodes and edges the way the text reader does, and
// link them.
#pragma once

#include <string>
#include <vector>

#include "GML.h"
#include "Production.h"

namespace graphtest {

inline Node* addNode(GML& graph, int id, const std::string& label) {
    Node* node = new Node();
    node->id = id;
    node->label = label;
    graph.nodeIndexById.emplace(id, graph.nodes.size());
    graph.nodes.push_back(node);
    return node;
}

// Appends the edge and enters it into the dangling-edge list that its end ids call for.
inline Edge* addEdge(GML& graph, int id, int sourceId, int targetId, bool directed = false,
                     const std::string& label = "") {
    Edge* edge = new Edge();
    edge->id = id;
    edge->sourceId = sourceId;
    edge->targetId = targetId;
    edge->directed = directed;
    edge->label = label;
    graph.edges.push_back(edge);
    if (sourceId < 0) {
        (directed ? graph.danglingDirectedNoSource : graph.danglingUndirectedNoSource)
            .push_back(edge);
    } else if (targetId < 0) {
        (directed ? graph.danglingDirectedNoTarget : graph.danglingUndirectedNoTarget)
            .push_back(edge);
    }
    return edge;
}

inline void linkGraph(GML& graph, const std::vector<GML*>& others = {}) {
    Production::AssociateEdgesAndNodes(&graph, others);
}

// True when some map entry of some node of the graph holds the edge.
inline bool enteredAnywhere(const GML& graph, const Edge* edge) {
    for (const Node* node : graph.nodes) {
        for (const EdgeMap* map : {&node->outEdges, &node->inEdges, &node->undirectedEdges}) {
            for (const EdgeMap::value_type& entry : *map) {
                if (entry.second == edge) return true;
            }
        }
    }
    return false;
}

}  // namespace graphtest
