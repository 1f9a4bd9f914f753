/*
 * Binds the edges of a rule's graphs to nodes, works out which right-hand node gives way to which
 * left-hand node, and copies or frees the resulting web of pointers. Binding comes first, and the
 * pairing of nodes last, because it reads the edge ends that binding has set. A copy is made in
 * two passes, first the bare nodes and edges of all three graph lists, then the links among them;
 * the address maps filled by the first pass also translate danglingNodesMap. A node or edge that
 * is required but cannot be found is a fatal error.
 */
#include "Production.h"

#include <algorithm>
#include <utility>

#include "FatalError.h"
#include "ReadGML.h"

namespace {

// Copies graphs that are bound to each other. Links are followed by address, not by id: the two
// sides of a production commonly use the same ids, and a context node holds edges of both.
class BoundGraphsCopier {
public:
    // Copies of the graphs, whose edges and nodes are linked only by linkCopies().
    std::vector<GML*> copyGraphs(const std::vector<GML*>& graphs) {
        std::vector<GML*> copies;
        for (const GML* graph : graphs) copies.push_back(copyGraph(*graph));
        return copies;
    }

    // Has to run after the last copyGraphs() call: a left-hand edge may end at a context node, and
    // that node holds edges of both sides. Run too early, it would meet an original that has no
    // copy yet and stop with a fatal error.
    void linkCopies() const {
        for (const auto& [old, node] : copyOfNode) {
            node->outEdges = copiedEdges(old->outEdges);
            node->inEdges = copiedEdges(old->inEdges);
            node->undirectedEdges = copiedEdges(old->undirectedEdges);
        }
        for (const auto& [old, edge] : copyOfEdge) {
            edge->source = copiedNode(old->source);
            edge->target = copiedNode(old->target);
        }
    }

    const std::map<const Node*, Node*>& nodeCopies() const { return copyOfNode; }

private:
    GML* copyGraph(const GML& old) {
        GML* graph = new GML();
        graph->directed = old.directed;
        // The index holds positions, not pointers, so it suits the copy unchanged as long as the
        // nodes are copied in their old order.
        graph->nodeIndexById = old.nodeIndexById;
        graph->attributes = old.attributes;
        for (const Node* node : old.nodes) graph->nodes.push_back(copyNode(*node));
        for (const Edge* edge : old.edges) graph->edges.push_back(copyEdge(*edge));
        // The dangling lists are translated through copyOfEdge, so they have to wait until the
        // loop above has entered the graph's edges there.
        graph->danglingDirectedNoSource = copiedEdges(old.danglingDirectedNoSource);
        graph->danglingDirectedNoTarget = copiedEdges(old.danglingDirectedNoTarget);
        graph->danglingUndirectedNoSource = copiedEdges(old.danglingUndirectedNoSource);
        graph->danglingUndirectedNoTarget = copiedEdges(old.danglingUndirectedNoTarget);
        return graph;
    }

    Node* copyNode(const Node& old) { return copyOfNode[&old] = old.unlinkedCopy(); }
    Edge* copyEdge(const Edge& old) { return copyOfEdge[&old] = old.unlinkedCopy(); }

    // Null stays null, so the open end of a dangling edge is open in the copy too.
    Node* copiedNode(const Node* old) const {
        if (old == nullptr) return nullptr;
        const auto found = copyOfNode.find(old);
        if (found == copyOfNode.end()) {
            fatalError("fail to find node with node id " + std::to_string(old->id));
        }
        return found->second;
    }

    Edge* copiedEdge(const Edge* old) const {
        if (old == nullptr) return nullptr;
        const auto found = copyOfEdge.find(old);
        if (found == copyOfEdge.end()) {
            fatalError("fail to find edge with edge id " + std::to_string(old->id));
        }
        return found->second;
    }

    std::vector<Edge*> copiedEdges(std::vector<Edge*> edges) const {
        for (Edge*& edge : edges) edge = copiedEdge(edge);
        return edges;
    }

    // Replaces the edges but keeps the keys, so an edge entered under a placeholder key has the
    // same key in the copy.
    EdgeMap copiedEdges(EdgeMap edges) const {
        for (EdgeMap::value_type& entry : edges) entry.second = copiedEdge(entry.second);
        return edges;
    }

    std::map<const Node*, Node*> copyOfNode;
    std::map<const Edge*, Edge*> copyOfEdge;
};

// Finds the first node with an id by binary search. GML::nodeIndexById cannot serve: it is out of
// date once the nodes are sorted.
class NodeFinder {
public:
    // Sorting by id and then position puts the earliest of several nodes with one id in front. Ids
    // 5, 2, 5 become (2,1), (5,0), (5,2): find(5) stops at (5,0) and returns node 0, while find(3)
    // stops there too, sees a different id and returns null.
    explicit NodeFinder(const std::vector<Node*>& graphNodes) : nodes(graphNodes) {
        idsAndPositions.reserve(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i)
            idsAndPositions.emplace_back(nodes[i]->id, i);
        std::sort(idsAndPositions.begin(), idsAndPositions.end());
    }

    Node* find(int id) const {
        const auto first =
            std::lower_bound(idsAndPositions.begin(), idsAndPositions.end(), IdAndPosition(id, 0));
        return first != idsAndPositions.end() && first->first == id ? nodes[first->second]
                                                                    : nullptr;
    }

private:
    typedef std::pair<int, std::size_t> IdAndPosition;
    // Held by reference: the vector must outlive the finder and must not be reordered meanwhile,
    // or the stored positions would lead to other nodes.
    const std::vector<Node*>& nodes;
    std::vector<IdAndPosition> idsAndPositions;
};

void enterIntoNodeMaps(Edge* edge) {
    // Both keys are taken first: a placeholder key depends on what the map holds.
    const int sourceKey = edge->getSourceNodeId();
    const int targetKey = edge->getTargetNodeId();
    // A negative id marks an open end, which has no node to enter the edge at. At a bound end,
    // emplace leaves an existing entry alone, so of two edges with the same key the one entered
    // first stays in the map.
    if (edge->sourceId >= 0) {
        Node* source = edge->source;
        (edge->directed ? source->outEdges : source->undirectedEdges).emplace(targetKey, edge);
    }
    if (edge->targetId >= 0) {
        Node* target = edge->target;
        (edge->directed ? target->inEdges : target->undirectedEdges).emplace(sourceKey, edge);
    }
}

Node* missingNode(int id, bool mustFind) {
    if (mustFind) fatalError("can't find node " + std::to_string(id));
    return nullptr;
}

BigGML viewWithContext(const std::vector<GML*>& side, const std::vector<GML*>& context) {
    BigGML view;
    GML::mergeGMLs(side, view);
    GML::mergeGMLs(context, view);
    return view;
}

// A right-hand node 7 with left 3 is paired with the left-hand or context node whose id is 3.
// Nodes already paired through dangling edges keep their partner, because emplace does not
// overwrite, but their attribute is still checked, so an unknown id is fatal there as well.
void pairByLeftAttribute(const BigGML& left, const BigGML& right, std::map<Node*, Node*>& pairs) {
    for (Node* node : right.nodes) {
        const auto attribute = node->attributes.find("left");
        if (attribute == node->attributes.end()) continue;
        const auto position =
            left.nodeIndexById.find(ReadGML().String2Number<int>(attribute->second));
        if (position == left.nodeIndexById.end()) {
            fatalError("left " + attribute->second + " of node " + std::to_string(node->id) +
                       " names no node of the left hand side or the context");
        }
        pairs.emplace(node, left.nodes[position->second]);
    }
}

}  // namespace

Production::Production(const Production& other)
    : productionProbability(other.productionProbability),
      extraKeys(other.extraKeys),
      directionStatus(other.directionStatus),
      productionID(other.productionID) {
    // One copier serves all three lists because their graphs point into each other. The pairs of
    // danglingNodesMap are addresses in the other production, so they are translated at the end
    // instead of being copied in the initializer list.
    BoundGraphsCopier copier;
    leftGraphs = copier.copyGraphs(other.leftGraphs);
    rightGraphs = copier.copyGraphs(other.rightGraphs);
    contextGraphs = copier.copyGraphs(other.contextGraphs);
    copier.linkCopies();
    copyMapPairNodes(other.danglingNodesMap, danglingNodesMap, copier.nodeCopies());
}

Production::~Production() {
    std::vector<GML*> graphs = contextGraphs;
    graphs.insert(graphs.end(), leftGraphs.begin(), leftGraphs.end());
    graphs.insert(graphs.end(), rightGraphs.begin(), rightGraphs.end());
    // Side edges and context nodes refer to each other across graphs, so the links are cut for all
    // graphs together before the first one is deleted; otherwise the remaining graphs would hold
    // pointers into freed memory.
    GML::unlinkTogether(graphs);
    for (GML* graph : graphs) delete graph;
}

// With no left-hand graph the answer is false in both modes.
bool Production::IsInitial(bool partial) const {
    if (!partial && leftGraphs.size() != 1) return false;
    return std::any_of(leftGraphs.begin(), leftGraphs.end(),
                       [partial](const GML* graph) { return graph->IsInitial(partial); });
}

// Context edges may end only at context nodes, since no other graphs are passed for them. They
// also enter the node maps first, so where a side's edge has the same key at a context node, the
// context edge keeps the place.
void Production::AssociateProductionEdgesAndNodes() {
    for (GML* graph : contextGraphs) AssociateEdgesAndNodes(graph);
    for (GML* graph : leftGraphs) AssociateEdgesAndNodes(graph, contextGraphs);
    for (GML* graph : rightGraphs) AssociateEdgesAndNodes(graph, contextGraphs);
    buildDanglingNodesMapSides(leftGraphs, rightGraphs, contextGraphs, danglingNodesMap);
}

void Production::AssociateEdgesAndNodes(GML* graph, const std::vector<GML*>& otherGraphs) {
    const NodeFinder ownNodes(graph->nodes);
    // The graph's own nodes hide context nodes with the same id. If a left-hand graph holds node 4
    // but not 9, its edge from 4 to 9 starts at its own node and ends at the context's node 9.
    const auto nodeWithId = [&](int id) {
        Node* own = ownNodes.find(id);
        return own != nullptr ? own : SearchNode(otherGraphs, id, true);
    };
    for (Edge* edge : graph->edges) {
        if (edge->sourceId >= 0) edge->source = nodeWithId(edge->sourceId);
        if (edge->targetId >= 0) edge->target = nodeWithId(edge->targetId);
        enterIntoNodeMaps(edge);
    }
}

Node* Production::SearchNode(const std::vector<Node*>& nodes, int id, bool mustFind) {
    for (Node* node : nodes) {
        if (node->id == id) return node;
    }
    return missingNode(id, mustFind);
}

Node* Production::SearchNode(const std::vector<GML*>& graphs, int id, bool mustFind) {
    for (const GML* graph : graphs) {
        // The inner search must not be fatal, since the id may still turn up in a later graph.
        if (Node* node = SearchNode(graph->nodes, id, false)) return node;
    }
    return missingNode(id, mustFind);
}

void Production::buildDanglingNodesMapSides(const std::vector<GML*>& left,
                                            const std::vector<GML*>& right,
                                            const std::vector<GML*>& context,
                                            std::map<Node*, Node*>& pairs) {
    pairs.clear();
    const BigGML leftView = viewWithContext(left, context);
    const BigGML rightView = viewWithContext(right, context);
    // Each class of dangling edge is compared only with its own, so a directed edge 3 never
    // matches an undirected edge 3. The flag names the end that has a node: the target where the
    // source is missing, and the reverse.
    for (const Edge* edge : leftView.danglingDirectedNoSource)
        mapPairNodes(edge, rightView.danglingDirectedNoSource, pairs, false);
    for (const Edge* edge : leftView.danglingDirectedNoTarget)
        mapPairNodes(edge, rightView.danglingDirectedNoTarget, pairs, true);
    for (const Edge* edge : leftView.danglingUndirectedNoSource)
        mapPairNodes(edge, rightView.danglingUndirectedNoSource, pairs, false);
    for (const Edge* edge : leftView.danglingUndirectedNoTarget)
        mapPairNodes(edge, rightView.danglingUndirectedNoTarget, pairs, true);
    pairByLeftAttribute(leftView, rightView, pairs);
}

// If left edge 5 hangs on node 1 and right edge 5 on node 8, the entry is 8 -> 1. A left edge
// without a partner is passed over without an error. Both edges must already be bound, as a null
// node at the attached end is fatal.
void Production::mapPairNodes(const Edge* leftEdge, const std::vector<Edge*>& rightEdges,
                              std::map<Node*, Node*>& pairs, bool attachedAtSource) {
    const auto partner =
        std::find_if(rightEdges.begin(), rightEdges.end(),
                     [leftEdge](const Edge* edge) { return edge->id == leftEdge->id; });
    if (partner == rightEdges.end()) return;
    Node* leftNode = attachedAtSource ? leftEdge->source : leftEdge->target;
    Node* rightNode = attachedAtSource ? (*partner)->source : (*partner)->target;
    if (leftNode == nullptr || rightNode == nullptr) {
        fatalError("no node informaiton on edge " + std::to_string(leftEdge->id));
    }
    // Keyed by the right-hand node, so several of them may share one left-hand node, but each has
    // a single replacement.
    pairs.emplace(rightNode, leftNode);
}

void Production::copyMapPairNodes(const std::map<Node*, Node*>& oldPairs,
                                  std::map<Node*, Node*>& newPairs,
                                  const std::map<const Node*, Node*>& copyOfNode) {
    newPairs.clear();
    for (const auto& [rightNode, leftNode] : oldPairs) {
        const auto rightCopy = copyOfNode.find(rightNode);
        const auto leftCopy = copyOfNode.find(leftNode);
        if (rightCopy == copyOfNode.end() || leftCopy == copyOfNode.end()) {
            fatalError("fail to find node with id " + std::to_string(rightNode->id) + " or " +
                       std::to_string(leftNode->id));
        }
        newPairs.emplace(rightCopy->second, leftCopy->second);
    }
}
