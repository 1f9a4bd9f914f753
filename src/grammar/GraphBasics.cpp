#include "GraphBasics.h"

#include <algorithm>
#include <string>

#include "FatalError.h"

namespace {

// Placeholder key of a dangling end, taken from the map of the node at the other end.
// Kept below 0 and below every key present, so that it never reads like a node id and
// never displaces an entry: -1 for an empty map or one whose keys are all 0 or more.
int placeholderKey(const EdgeMap& edges) {
    int smallest = edges.empty() ? 0 : std::min(edges.begin()->first, 0);
    return smallest - 1;
}

[[noreturn]] void failNodeNotOnEdge(const Node& node, int key, const Edge& edge,
                                    const char* ending) {
    fatalError("node with id " + std::to_string(node.id) + " is not connected to edge with id " +
               std::to_string(key) + " " + std::to_string(edge.id) + ending);
}

// Clears the entry of the edge in one map of a bound node, found by edge id.
void clearEntryOnNode(const Edge& edge, EdgeMap& edges, const Node& node) {
    EdgeMap::iterator entry = Edge::findEdge(edges, edge.id);
    if (entry == edges.end()) Edge::FailToFindEdgeOnNode(edge.id, node.id);
    entry->second = nullptr;
}

}  // namespace

Node::~Node() {
    RemoveNodeLinksWithDirectedEdges();
    RemoveNodeLinksWithUndirectedEdges();
}

Node* Node::unlinkedCopy() const {
    Node* copy = new Node();
    copy->id = id;
    copy->label = label;
    copy->attributes = attributes;
    return copy;
}

void Node::RemoveNodeLinksWithDirectedEdges() {
    for (EdgeMap::value_type& entry : outEdges) {
        Edge* edge = entry.second;
        if (edge == nullptr) continue;
        if (edge->source != this) failNodeNotOnEdge(*this, entry.first, *edge, " as source node");
        edge->source = nullptr;
        entry.second = nullptr;
    }
    for (EdgeMap::value_type& entry : inEdges) {
        Edge* edge = entry.second;
        if (edge == nullptr) continue;
        if (edge->target != this) failNodeNotOnEdge(*this, entry.first, *edge, " as target node");
        edge->target = nullptr;
        entry.second = nullptr;
    }
}

void Node::RemoveNodeLinksWithUndirectedEdges() {
    for (EdgeMap::value_type& entry : undirectedEdges) {
        Edge* edge = entry.second;
        if (edge == nullptr) continue;
        if (edge->source == this) {
            edge->source = nullptr;
        } else if (edge->target == this) {
            edge->target = nullptr;
        } else {
            failNodeNotOnEdge(*this, entry.first, *edge, "");
        }
        entry.second = nullptr;
    }
}

bool Node::LessLabel(const Node* a, const Node* b) {
    if (b == nullptr) return false;
    if (a == nullptr) return true;
    bool aIsAny = a->label == anyLabel;
    bool bIsAny = b->label == anyLabel;
    if (aIsAny != bIsAny) return aIsAny;
    // std::string compares bytes as unsigned char, and a proper prefix comes first.
    return a->label < b->label;
}

Edge::~Edge() { RemoveEdgeLinksWithNodes(); }

Edge* Edge::unlinkedCopy() const {
    Edge* copy = new Edge();
    copy->directed = directed;
    copy->id = id;
    copy->sourceId = sourceId;
    copy->targetId = targetId;
    copy->label = label;
    copy->attributes = attributes;
    return copy;
}

void Edge::RemoveEdgeLinksWithNodes() {
    Node* const formerSource = source;
    if (source != nullptr) {
        clearEntryOnNode(*this, directed ? source->outEdges : source->undirectedEdges, *source);
        source = nullptr;
    }
    if (target != nullptr) {
        // An undirected loop has one entry for both ends, cleared with the source already.
        if (!directed && target == formerSource) {
            target = nullptr;
            return;
        }
        clearEntryOnNode(*this, directed ? target->inEdges : target->undirectedEdges, *target);
        target = nullptr;
    }
}

EdgeMap::iterator Edge::findEdge(EdgeMap& edges, int edgeId) {
    return std::find_if(edges.begin(), edges.end(), [edgeId](const EdgeMap::value_type& entry) {
        return entry.second != nullptr && entry.second->id == edgeId;
    });
}

void Edge::FailToFindEdgeOnNode(int edgeId, int nodeId) {
    fatalError("edge " + std::to_string(edgeId) + " is not connected to node " +
               std::to_string(nodeId));
}

int Edge::getSourceNodeId() const {
    if (sourceId >= 0) return sourceId;
    if (target == nullptr) fatalError("no valid pointer to target node");
    return placeholderKey(directed ? target->inEdges : target->undirectedEdges);
}

int Edge::getTargetNodeId() const {
    if (targetId >= 0) return targetId;
    if (source == nullptr) fatalError("no valid pointer to source node");
    return placeholderKey(directed ? source->outEdges : source->undirectedEdges);
}
