#include "GML.h"

#include <algorithm>
#include <string>

#include "FatalError.h"

namespace {

typedef std::map<int, Edge*> EdgesById;
typedef std::map<int, Node*> NodesById;

Edge* recordedEdge(const EdgesById& newEdgesById, int edgeId) {
    EdgesById::const_iterator found = newEdgesById.find(edgeId);
    if (found == newEdgesById.end()) {
        fatalError("fail to find edge with edge id " + std::to_string(edgeId));
    }
    return found->second;
}

Node* recordedNode(const NodesById& newNodesById, int nodeId) {
    NodesById::const_iterator found = newNodesById.find(nodeId);
    if (found == newNodesById.end()) {
        fatalError("fail to find node with node id " + std::to_string(nodeId));
    }
    return found->second;
}

void appendAll(std::vector<Edge*>& to, const std::vector<Edge*>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

void appendToView(const GML& graph, BigGML& view) {
    view.nodes.insert(view.nodes.end(), graph.nodes.begin(), graph.nodes.end());
    appendAll(view.edges, graph.edges);
    appendAll(view.danglingDirectedNoSource, graph.danglingDirectedNoSource);
    appendAll(view.danglingDirectedNoTarget, graph.danglingDirectedNoTarget);
    appendAll(view.danglingUndirectedNoSource, graph.danglingUndirectedNoSource);
    appendAll(view.danglingUndirectedNoTarget, graph.danglingUndirectedNoTarget);
}

// A missing node gets no entry; the matcher reports it.
void indexNodes(BigGML& view) {
    view.nodeIndexById.clear();
    for (std::size_t i = 0; i < view.nodes.size(); ++i) {
        if (view.nodes[i] != nullptr) view.nodeIndexById.emplace(view.nodes[i]->id, i);
    }
}

bool anyEdgeStillBound(GML* const* graphs, std::size_t count) {
    for (std::size_t g = 0; g < count; ++g) {
        for (const Edge* edge : graphs[g]->edges) {
            if (edge != nullptr && (edge->source != nullptr || edge->target != nullptr))
                return true;
        }
    }
    return false;
}

// Unlinks every node of the graphs through its maps, then unbinds every edge of the graphs
// from every node of the graphs. Reads and writes only living nodes and edges.
void unlinkGraphs(GML* const* graphs, std::size_t count) {
    for (std::size_t g = 0; g < count; ++g) {
        for (Node* node : graphs[g]->nodes) {
            if (node == nullptr) continue;
            node->RemoveNodeLinksWithDirectedEdges();
            node->RemoveNodeLinksWithUndirectedEdges();
        }
    }
    // The maps miss some edges (a second edge of one class between the same two nodes, an
    // end whose key another end took first, the second end of an undirected loop). Such an
    // edge would keep pointing at a released node, so unbind it here by scanning the edges.
    if (!anyEdgeStillBound(graphs, count)) return;
    std::vector<const Node*> leaving;  // the nodes about to be released
    for (std::size_t g = 0; g < count; ++g) {
        leaving.insert(leaving.end(), graphs[g]->nodes.begin(), graphs[g]->nodes.end());
    }
    std::sort(leaving.begin(), leaving.end());
    auto isLeaving = [&leaving](const Node* node) {
        return node != nullptr && std::binary_search(leaving.begin(), leaving.end(), node);
    };
    for (std::size_t g = 0; g < count; ++g) {
        for (Edge* edge : graphs[g]->edges) {
            if (edge == nullptr) continue;
            if (isLeaving(edge->source)) edge->source = nullptr;
            if (isLeaving(edge->target)) edge->target = nullptr;
        }
    }
}

}  // namespace

GML::GML(const GML& other)
    : directed(other.directed), nodeIndexById(other.nodeIndexById), attributes(other.attributes) {
    EdgesById newEdgesById;
    edges.reserve(other.edges.size());
    for (const Edge* old : other.edges) {
        Edge* edge = old->unlinkedCopy();
        edges.push_back(edge);
        newEdgesById.emplace(edge->id, edge);  // the first edge with an id keeps it
    }

    NodesById newNodesById;
    nodes.reserve(other.nodes.size());
    for (const Node* old : other.nodes) {
        Node* node = old->unlinkedCopy();
        nodes.push_back(node);
        copyEdgeMap(old->outEdges, node->outEdges, newEdgesById);
        copyEdgeMap(old->inEdges, node->inEdges, newEdgesById);
        copyEdgeMap(old->undirectedEdges, node->undirectedEdges, newEdgesById);
        newNodesById.emplace(node->id, node);
    }

    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Edge* old = other.edges[i];
        if (old->source != nullptr) edges[i]->source = recordedNode(newNodesById, old->source->id);
        if (old->target != nullptr) edges[i]->target = recordedNode(newNodesById, old->target->id);
    }

    copyEdgeVector(other.danglingDirectedNoSource, danglingDirectedNoSource, newEdgesById);
    copyEdgeVector(other.danglingDirectedNoTarget, danglingDirectedNoTarget, newEdgesById);
    copyEdgeVector(other.danglingUndirectedNoSource, danglingUndirectedNoSource, newEdgesById);
    copyEdgeVector(other.danglingUndirectedNoTarget, danglingUndirectedNoTarget, newEdgesById);
}

GML::~GML() {
    GML* self = this;
    unlinkGraphs(&self, 1);
    for (Node*& node : nodes) {
        delete node;
        node = nullptr;
    }
    // What is still bound now is bound to living nodes of other graphs: each such edge takes
    // itself out of that node's map.
    for (Edge*& edge : edges) {
        delete edge;
        edge = nullptr;
    }
}

void GML::unlinkTogether(const std::vector<GML*>& graphs) {
    unlinkGraphs(graphs.data(), graphs.size());
}

void GML::copyEdgeMap(const EdgeMap& oldMap, EdgeMap& newMap,
                      const std::map<int, Edge*>& newEdgesById) {
    newMap.clear();
    for (const EdgeMap::value_type& entry : oldMap) {
        // An entry emptied by a release stays empty in the copy.
        Edge* edge =
            entry.second == nullptr ? nullptr : recordedEdge(newEdgesById, entry.second->id);
        newMap.emplace_hint(newMap.end(), entry.first, edge);
    }
}

void GML::copyEdgeVector(const std::vector<Edge*>& oldList, std::vector<Edge*>& newList,
                         const std::map<int, Edge*>& newEdgesById) {
    newList.clear();
    newList.reserve(oldList.size());
    for (const Edge* old : oldList) newList.push_back(recordedEdge(newEdgesById, old->id));
}

void GML::sortNodes() { std::sort(nodes.begin(), nodes.end(), Node::LessLabel); }

void GML::dataOptimization() { sortNodes(); }

bool GML::IsInitial(bool partial) const {
    if (!partial) return nodes.size() == 1 && isInitialLabel(nodes.front()->label);
    return std::any_of(nodes.begin(), nodes.end(),
                       [](const Node* node) { return isInitialLabel(node->label); });
}

void GML::mergeGMLs(const std::vector<GML*>& graphs, BigGML& view) {
    for (const GML* graph : graphs) appendToView(*graph, view);
    std::sort(view.nodes.begin(), view.nodes.end(), Node::LessLabel);
    indexNodes(view);
}

BigGML GML::GML2BigGML(const GML& graph) {
    BigGML view;
    appendToView(graph, view);
    indexNodes(view);  // the graph's own index is out of date once its nodes are sorted
    return view;
}

bool isInitialLabel(const std::string& label) {
    static constexpr std::string_view initialLabels[] = {
        "Initial", "initial", "INITIAL", "\"Initial\"", "\"initial\"", "\"INITIAL\""};
    return std::find(std::begin(initialLabels), std::end(initialLabels), label) !=
           std::end(initialLabels);
}
