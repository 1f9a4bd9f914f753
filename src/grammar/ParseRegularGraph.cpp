/*
 * Decides whether a graph can be reduced to an initial one by applying productions backwards, from
 * right side to left. parseGraph runs a depth-first search over an explicit path; for the last
 * step, nextReduction matches one production at a time and turns its matches into candidates
 * through updateRegularGraph. That builds a fresh graph from the production's left and context
 * graphs plus what lies outside the match in the host, whose ids CarriedIds remaps. A step's graph
 * must outlive its matches, since these point to its nodes.
 */
#include "ParseRegularGraph.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "SearchedGraphs.h"

namespace {

// One graph on the path of the search, and the reductions of it that are still to be tried.
struct searchStep {
    // Points to the caller's input or to the object in owned; that object stays put on the heap
    // when the path vector moves its steps.
    const RegularGraph* graph = nullptr;
    std::unique_ptr<RegularGraph> owned;  // every graph but the input
    // Also the index of the next production to match, so the matches at hand belong to index
    // productionsMatched - 1.
    std::size_t productionsMatched = 0;
    MatchStack matches;  // of the production matched last
};

// The next reduced graph of the step's graph; none when all have been tried.
std::unique_ptr<RegularGraph> nextReduction(searchStep& step, const GraphGrammar& grammar) {
    while (!step.matches.empty() || step.productionsMatched < grammar.productions.size()) {
        if (step.matches.empty()) {
            const Production& production = *grammar.productions[step.productionsMatched++];
            GML::graphMatch({}, step.graph->subgraphs, production.contextGraphs,
                            production.rightGraphs, step.matches, false);
            continue;
        }
        auto reduced = std::make_unique<RegularGraph>();
        bool ok = true;
        ParseRegularGraph::updateRegularGraph(*grammar.productions[step.productionsMatched - 1],
                                              *step.graph, step.matches.top(), *reduced, ok);
        // Popped only now, because updateRegularGraph reads the match by reference. A match that
        // failed is gone too, so the loop goes on with the next.
        step.matches.pop();
        if (ok) return reduced;
    }
    return nullptr;
}

std::size_t nodesAndEdges(const RegularGraph& graph) {
    std::size_t count = 0;
    for (const GML* part : graph.subgraphs) count += part->nodes.size() + part->edges.size();
    return count;
}

// The ids of a graph's nodes, or of its edges.
template <typename Element>
std::vector<int> idsOf(const RegularGraph& graph, std::vector<Element*> GML::*elements) {
    std::vector<int> ids;
    for (const GML* part : graph.subgraphs) {
        ids.reserve(ids.size() + (part->*elements).size());
        for (const Element* element : part->*elements) ids.push_back(element->id);
    }
    return ids;
}

void appendNode(RegularGraph& reduced, const Node& original, int id) {
    reduced.subgraphs.front()->nodes.push_back(original.unlinkedCopy());
    reduced.subgraphs.front()->nodes.back()->id = id;
}

void appendEdge(RegularGraph& reduced, const Edge& original, int id, int sourceId, int targetId) {
    Edge* edge = original.unlinkedCopy();
    edge->id = id;
    edge->sourceId = sourceId;
    edge->targetId = targetId;
    reduced.subgraphs.front()->edges.push_back(edge);
}

}  // namespace

// Gives host ids new values that clash with none of the copied ids. Normally all shift by
// maxCopiedId + 1: with 4 as the highest copied id, host id 0 becomes 5 and 7 becomes 12. The sum
// is taken in 64 bits, so an overflow is noticed instead of happening.
CarriedIds::CarriedIds(int maxCopiedId, std::vector<int> copiedIds,
                       const std::vector<int>& hostIds) {
    int maxHostId = 0;
    for (int id : hostIds) maxHostId = std::max(maxHostId, id);
    if (std::int64_t{maxCopiedId} + 1 + maxHostId <= std::numeric_limits<int>::max()) {
        offset = maxCopiedId + 1;
        return;
    }
    // When shifting would overflow, each host id gets the lowest free number instead: with copied
    // ids 0 and 2, host ids 2147483647 and 5 become 1 and 3.
    std::sort(copiedIds.begin(), copiedIds.end());
    int free = 0;
    for (int id : hostIds) {
        while (std::binary_search(copiedIds.begin(), copiedIds.end(), free)) ++free;
        if (renumbered.emplace(id, free).second) ++free;
    }
}

int CarriedIds::operator()(int hostId) const {
    // An empty map means shifting; otherwise an id that was not in hostIds makes at() throw.
    return renumbered.empty() ? hostId + offset : renumbered.at(hostId);
}

// The path is kept on the heap: it may be far longer than a worker thread's stack would allow.
bool ParseRegularGraph::parseGraph(const RegularGraph& graph, const GraphGrammar& grammar) const {
    if (isInitialStatus(graph, partialParse)) return true;
    // Candidates may grow from step to step, but one larger than the input is not searched
    // further.
    const std::size_t inputSize = nodesAndEdges(graph);
    // The input is not entered: its subgraphs reduce one by one, unlike their union.
    SearchedGraphs searched;
    std::vector<searchStep> path(1);
    path.back().graph = &graph;
    while (!path.empty()) {
        std::unique_ptr<RegularGraph> reduced = nextReduction(path.back(), grammar);
        if (reduced == nullptr) {
            // Dead end: the graph is released, and the next turn resumes the step before it where
            // that left off.
            path.pop_back();
        } else if (isInitialStatus(*reduced, partialParse)) {
            return true;
        } else if (nodesAndEdges(*reduced) <= inputSize &&
                   searched.insert(*reduced->subgraphs.front())) {
            searchStep& step = path.emplace_back();
            // Taken before the move, which leaves reduced null.
            step.graph = reduced.get();
            step.owned = std::move(reduced);
        }
    }
    return false;
}

bool ParseRegularGraph::parseGraphSimple(const RegularGraph&, const GraphGrammar&) { return false; }

// Without partialParse the graph must be one single node with an initial label; a lone edge passes
// the count but not the loop. With it, one such node among others is enough.
bool ParseRegularGraph::isInitialStatus(const RegularGraph& graph, bool partialParse) {
    if (!partialParse && nodesAndEdges(graph) != 1) return false;
    for (const GML* part : graph.subgraphs) {
        for (const Node* node : part->nodes) {
            if (isInitialAnnotation(node->label)) return true;
        }
    }
    return false;
}

bool ParseRegularGraph::isInitialAnnotation(const std::string& label) {
    return isInitialLabel(label);
}

// Expects reduced without subgraphs and ok set to true, as the helpers write to the first subgraph
// and change ok only to false.
void ParseRegularGraph::updateRegularGraph(const Production& production, const RegularGraph& host,
                                           const Match& match, RegularGraph& reduced, bool& ok) {
    std::map<Node*, Node*> hostToLeftNodes;
    std::set<Node*> matchedHostNodes;
    organizeHostLeftNodes(production, match, hostToLeftNodes, matchedHostNodes);

    reduced.subgraphs.push_back(new GML());
    // With nothing copied, -1 yields a shift of 0, so host ids stay as they are.
    int maxNodeId = -1;
    int maxEdgeId = -1;
    addElesOnLeftToGraph(production, reduced, maxNodeId, maxEdgeId);
    // Must run before host elements are added: the ids listed from reduced have to be the
    // production's alone.
    const CarriedIds nodeOffset(maxNodeId, idsOf(reduced, &GML::nodes), idsOf(host, &GML::nodes));
    const CarriedIds edgeOffset(maxEdgeId, idsOf(reduced, &GML::edges), idsOf(host, &GML::edges));
    addOriginalGraphToNew(hostToLeftNodes, matchedHostNodes, host, reduced, nodeOffset, edgeOffset,
                          ok);
    if (ok) Production::AssociateEdgesAndNodes(reduced.subgraphs.front());
}

void ParseRegularGraph::organizeHostLeftNodes(const Production& production, const Match& match,
                                              std::map<Node*, Node*>& hostToLeftNodes,
                                              std::set<Node*>& matchedHostNodes) {
    for (const auto& [hostNode, guestNode] : match) {
        matchedHostNodes.insert(hostNode);
        const auto replacing = production.danglingNodesMap.find(guestNode);
        if (replacing != production.danglingNodesMap.end()) {
            hostToLeftNodes.emplace(hostNode, replacing->second);
        }
    }
}

// Context nodes are matched along with the right side and so dropped from the host; copying them
// here puts them back.
void ParseRegularGraph::addElesOnLeftToGraph(const Production& production, RegularGraph& reduced,
                                             int& maxNodeId, int& maxEdgeId) {
    for (const GML* graph : production.contextGraphs) {
        addElesOnGMLToGraph(*graph, reduced, maxNodeId, maxEdgeId);
    }
    for (const GML* graph : production.leftGraphs) {
        addElesOnGMLToGraph(*graph, reduced, maxNodeId, maxEdgeId);
    }
}

void ParseRegularGraph::addElesOnGMLToGraph(const GML& graph, RegularGraph& reduced, int& maxNodeId,
                                            int& maxEdgeId) {
    for (const Node* node : graph.nodes) {
        maxNodeId = std::max(maxNodeId, node->id);
        appendNode(reduced, *node, node->id);
    }
    addEdgesOnGMLToGraph(graph, reduced, maxEdgeId);
}

void ParseRegularGraph::addEdgesOnGMLToGraph(const GML& graph, RegularGraph& reduced,
                                             int& maxEdgeId) {
    for (const Edge* edge : graph.edges) {
        // An edge with an unbound end is left out; edges leading out of the match are carried over
        // from the host instead.
        if (edge->source == nullptr || edge->target == nullptr) continue;
        maxEdgeId = std::max(maxEdgeId, edge->id);
        appendEdge(reduced, *edge, edge->id, edge->source->id, edge->target->id);
    }
}

void ParseRegularGraph::addOriginalGraphToNew(const std::map<Node*, Node*>& hostToLeftNodes,
                                              const std::set<Node*>& matchedHostNodes,
                                              const RegularGraph& host, RegularGraph& reduced,
                                              const CarriedIds& nodeOffset,
                                              const CarriedIds& edgeOffset, bool& ok) {
    GML& graph = *reduced.subgraphs.front();
    for (const GML* hostGraph : host.subgraphs) {
        // A mode other than Undirected wins, the last one if subgraphs differ.
        if (hostGraph->getDirected() != Undirected) graph.setDirected(hostGraph->getDirected());
        graph.attributes.insert(hostGraph->attributes.begin(), hostGraph->attributes.end());
        addNodesOfOriginalToNew(matchedHostNodes, *hostGraph, reduced, nodeOffset);
        addEdgesOfOriginalToNew(hostToLeftNodes, matchedHostNodes, *hostGraph, reduced, nodeOffset,
                                edgeOffset, ok);
        if (!ok) return;
    }
}

void ParseRegularGraph::addNodesOfOriginalToNew(const std::set<Node*>& matchedHostNodes,
                                                const GML& hostGraph, RegularGraph& reduced,
                                                const CarriedIds& nodeOffset) {
    for (Node* node : hostGraph.nodes) {
        if (matchedHostNodes.count(node) == 0) appendNode(reduced, *node, nodeOffset(node->id));
    }
}

// Carries over host edges with at least one end outside the match, moving matched ends to the left
// nodes that replace them. With host nodes 1 and 2 matched, 1 replaced by left node 0 and a shift
// of 1, edge 1 to 5 becomes 0 to 6, while edge 2 to 5 sets ok to false, since 2 has no
// replacement.
void ParseRegularGraph::addEdgesOfOriginalToNew(const std::map<Node*, Node*>& hostToLeftNodes,
                                                const std::set<Node*>& matchedHostNodes,
                                                const GML& hostGraph, RegularGraph& reduced,
                                                const CarriedIds& nodeOffset,
                                                const CarriedIds& edgeOffset, bool& ok) {
    // None for a matched node that nothing replaces.
    const auto newEndId = [&](Node* node, int id) -> std::optional<int> {
        if (id < 0) return id;  // a dangling end stays one
        if (matchedHostNodes.count(node) == 0) return nodeOffset(id);
        const auto replacing = hostToLeftNodes.find(node);
        if (replacing == hostToLeftNodes.end()) return std::nullopt;
        return replacing->second->id;
    };
    std::set<std::pair<int, int>> carriedNodePairs;
    for (const Edge* edge : hostGraph.edges) {
        if (matchedHostNodes.count(edge->source) && matchedHostNodes.count(edge->target)) continue;
        const std::optional<int> sourceId = newEndId(edge->source, edge->sourceId);
        const std::optional<int> targetId = newEndId(edge->target, edge->targetId);
        if (!sourceId || !targetId || !NewEdgeCheck(carriedNodePairs, *sourceId, *targetId)) {
            ok = false;
            return;
        }
        // Both directions are stored, so a second edge between the same two nodes makes the match
        // fail. Dangling ends stay out, since several edges at one node may share the same
        // negative id.
        if (*sourceId >= 0 && *targetId >= 0) {
            carriedNodePairs.emplace(*sourceId, *targetId);
            carriedNodePairs.emplace(*targetId, *sourceId);
        }
        appendEdge(reduced, *edge, edgeOffset(edge->id), *sourceId, *targetId);
    }
}

bool ParseRegularGraph::NewEdgeCheck(const std::set<std::pair<int, int>>& pairs, int first,
                                     int second) {
    return pairs.count({first, second}) == 0;
}
