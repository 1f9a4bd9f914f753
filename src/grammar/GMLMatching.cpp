// Subgraph matching: defines the matching members of GML, which GML.h declares.
//
// A match gives every guest node a host node such that
//   - the labels are compatible, and the host node has as many edges of each kind as the guest
//     node (or more, when the guest node is flexible);
//   - the host nodes have different ids;
//   - every guest edge joins two nodes whose host nodes are joined by a compatible edge;
//   - every guest dangling edge has a host edge of its own that leaves the match.
#include <algorithm>
#include <optional>

#include "FatalError.h"
#include "GML.h"

namespace {

constexpr std::string_view quotedAnyLabel = "\"*ANY*\"";

// Only a whole label counts here. Inside a label with several parts, compareAnnotation accepts the
// bare wildcard alone.
bool isWildcardLabel(std::string_view label) {
    return label == anyLabel || label == quotedAnyLabel;
}

// Takes the first part and its "|" off the front of a label that is not empty.
std::string_view takePart(std::string_view& rest) {
    std::size_t length = 0;
    while (length < rest.size() && rest[length] != '|') ++length;
    const std::string_view part = rest.substr(0, length);
    // The minimum covers a last part without a "|": for "C|H" the rest becomes "H", then empty.
    // For "C|" it is empty at once, so a final "|" adds no part.
    rest.remove_prefix(std::min(length + 1, rest.size()));
    return part;
}

// Compares the sizes of the three edge maps, a cheap test that thins out the candidates before any
// combination is tried. A guest node with one outgoing entry accepts a host node with three only
// when it is flexible.
bool degreesFit(const Node& host, const Node& guest, bool flexible) {
    const auto fits = [flexible](const EdgeMap& hostEdges, const EdgeMap& guestEdges) {
        return flexible ? hostEdges.size() >= guestEdges.size()
                        : hostEdges.size() == guestEdges.size();
    };
    return fits(host.undirectedEdges, guest.undirectedEdges) &&
           fits(host.outEdges, guest.outEdges) && fits(host.inEdges, guest.inEdges);
}

// None for a dangling end and for a node that the view does not hold.
std::optional<std::size_t> positionOf(const Node* node, const BigGML& view) {
    if (node == nullptr) return std::nullopt;
    const auto found = view.nodeIndexById.find(node->id);
    if (found == view.nodeIndexById.end()) return std::nullopt;
    return found->second;
}

// Looks in the maps of the source's host node only: the outgoing map for a directed guest edge, so
// that direction counts, and the undirected map otherwise.
bool hostHasEdge(const Node* hostSource, const Node* hostTarget, const Edge* guestEdge) {
    return GML::compareRegularEdge(
        guestEdge->getDirected() ? hostSource->outEdges : hostSource->undirectedEdges, guestEdge,
        hostTarget->id);
}

bool hasDanglingEdges(const BigGML& view) {
    return !view.danglingDirectedNoSource.empty() || !view.danglingDirectedNoTarget.empty() ||
           !view.danglingUndirectedNoSource.empty() || !view.danglingUndirectedNoTarget.empty();
}

// The first key of the side that suits a guest dangling edge and whose entry is accepted.
// A label without a wildcard asks for exactly that label.
template <typename Accept>
leavingEdgesInfo* findLeavingEdges(LeavingEdgeMap& leaving, std::string_view label, NodeSide side,
                                   Accept accept) {
    // A wildcard anywhere in the guest label, as in "a|*ANY*", switches to comparison by parts.
    // Without one, a host edge labelled "*ANY*" does not meet a guest edge labelled "a" here.
    const bool exact = label.find(anyLabel) == std::string_view::npos;
    for (auto& [key, edges] : leaving) {
        if (key.second != side || !accept(edges)) continue;
        if (exact ? key.first == label : GML::compareAnnotationEdge(key.first, label)) {
            return &edges;
        }
    }
    return nullptr;
}

// Takes a free leaving edge, or one whose present taker can move on to another: an augmenting
// path, so the order of the guest's dangling edges does not matter.
bool takeLeavingEdge(const Edge* guestEdge, NodeSide side, LeavingEdgeMap& leaving) {
    // A free edge is tried first; only when no suitable key has one left are earlier takers asked
    // to move.
    if (leavingEdgesInfo* free = GML::searchDanglingCountMap(leaving, guestEdge->label, side)) {
        free->takenBy.push_back(guestEdge);
        return true;
    }
    while (leavingEdgesInfo* full = GML::searchDanglingMap(leaving, guestEdge->label, side)) {
        // Marked before the recursion, so that the search cannot come back to this key and run in
        // a circle.
        full->tried = true;
        // Suppose "*ANY*" holds the only "a" edge and a "b" edge is free. A guest edge "a" finds
        // nothing free, the recursion moves "*ANY*" to "b", and "a" takes over its slot. The
        // reference stays valid because this key is full, so the recursion appends only to others.
        // A failed attempt changes nothing but the tried marks.
        for (const Edge*& taker : full->takenBy) {
            if (!takeLeavingEdge(taker, side, leaving)) continue;
            taker = guestEdge;
            return true;
        }
    }
    return false;
}

// The guest with its nodes rearranged so that the odometer grows a match along the guest's
// edges. The highest position is chosen first, and wherever possible each lower one is joined to
// a higher one by an edge, its anchor: only neighbours of a chosen host node are then tested.
class SearchOrder {
public:
    // Nodes and index are in search order; the edges are the original's. The dangling lists are
    // copied too, because checkOneSubgraphPair reads them from this view.
    BigGML guest;
    CandidateLists candidates;
    std::vector<std::size_t> sizes;

    SearchOrder(const CandidateLists& lists, const BigGML& original);

    // Moves the digit of an anchored position on to the last candidate before the next one that
    // has the anchor's edge, so that the odometer's next step lands there or carries.
    void skipStrangers(Combination& combination, std::size_t position) const;
    // Translates digits by search position back to digits by guest position. With search positions
    // {0, 2, 1}, the combination {4, 2, 1} becomes {4, 1, 2}.
    Combination inGuestOrder(const Combination& combination) const;

private:
    // A guest edge with both ends in the view. The ends are kept as guest positions because search
    // positions are not known until every node is placed.
    struct joinInfo {
        const Edge* edge = nullptr;
        std::size_t source = 0;  // guest positions
        std::size_t target = 0;
    };
    std::vector<std::size_t> searchPositions;  // by guest position
    std::vector<joinInfo> anchors;             // by search position; without an edge: none

    void placeNodes(const CandidateLists& lists, const std::vector<joinInfo>& joins);
};

SearchOrder::SearchOrder(const CandidateLists& lists, const BigGML& original) {
    std::vector<joinInfo> joins;
    joins.reserve(original.edges.size());
    for (const Edge* edge : original.edges) {
        const auto source = positionOf(edge->source, original);
        const auto target = positionOf(edge->target, original);
        // Dangling edges have an end without a position and cannot lead from one node to the next,
        // so they are left out.
        if (source && target) joins.push_back({edge, *source, *target});
    }
    placeNodes(lists, joins);

    guest.nodes.resize(lists.size());
    candidates.resize(lists.size());
    sizes.resize(lists.size());
    // Each list moves as a whole and keeps its inner order, so a digit means the same candidate in
    // both orders and only its position changes.
    for (std::size_t i = 0; i < lists.size(); ++i) {
        guest.nodes[searchPositions[i]] = original.nodes[i];
        candidates[searchPositions[i]] = lists[i];
        sizes[searchPositions[i]] = lists[i].size();
    }
    guest.nodeIndexById = original.nodeIndexById;
    // The index must follow the nodes, since compareRegularEdges and compareDanglingEdge use it to
    // find positions in the chosen nodes.
    for (auto& entry : guest.nodeIndexById) entry.second = searchPositions[entry.second];
    guest.edges = original.edges;
    guest.danglingDirectedNoSource = original.danglingDirectedNoSource;
    guest.danglingDirectedNoTarget = original.danglingDirectedNoTarget;
    guest.danglingUndirectedNoSource = original.danglingUndirectedNoSource;
    guest.danglingUndirectedNoTarget = original.danglingUndirectedNoTarget;
}

// Next comes the node with the fewest candidates among those joined to a placed one, or among
// all that are left when none is joined.
void SearchOrder::placeNodes(const CandidateLists& lists, const std::vector<joinInfo>& joins) {
    // One past the last position serves as the mark for a node not yet placed.
    const std::size_t unplaced = lists.size();
    searchPositions.assign(lists.size(), unplaced);
    anchors.resize(lists.size());
    const auto isPlaced = [&](std::size_t node) { return searchPositions[node] != unplaced; };
    // Fills the positions from the highest down. With 5, 2 and 3 candidates and edges 0-1 and 1-2,
    // node 1 goes to position 2. Its neighbour node 2 has fewer candidates than node 0 and goes to
    // position 1, which leaves node 0 at position 0.
    for (std::size_t position = lists.size(); position-- > 0;) {
        std::size_t next = unplaced;
        const auto prefer = [&](std::size_t node) {
            // On a tie the node met first stays.
            if (next != unplaced && lists[next].size() <= lists[node].size()) return false;
            next = node;
            return true;
        };
        for (const joinInfo& join : joins) {
            // Only an edge with exactly one placed end leads to a new node. This also passes over
            // loops.
            if (isPlaced(join.source) == isPlaced(join.target)) continue;
            // The anchor is overwritten each time a better node turns up, so it belongs to the
            // node that is placed in the end.
            if (prefer(isPlaced(join.source) ? join.target : join.source)) anchors[position] = join;
        }
        // Reached for the first node and whenever no edge leads on from the placed ones, as in a
        // guest of several separate pieces. Such a position keeps an anchor without an edge.
        if (next == unplaced) {
            for (std::size_t node = 0; node < lists.size(); ++node) {
                if (!isPlaced(node)) prefer(node);
            }
        }
        searchPositions[next] = position;
    }
}

void SearchOrder::skipStrangers(Combination& combination, std::size_t position) const {
    const joinInfo& anchor = anchors[position];
    // Without an anchor there is no edge to test, and the odometer takes its plain step.
    if (anchor.edge == nullptr) return;
    const std::size_t source = searchPositions[anchor.source];
    const std::size_t target = searchPositions[anchor.target];
    // A reference into the combination: one of the two lookups below sees each new digit, while
    // the anchor's other end stays at its higher position. The size test comes first and keeps the
    // digit from indexing past the list.
    std::size_t& digit = combination[position];
    do {
        ++digit;
    } while (digit < sizes[position] &&
             !hostHasEdge(candidates[source][combination[source]],
                          candidates[target][combination[target]], anchor.edge));
    // generateNextCombination adds one itself. From digit 1 with the next neighbour at 4, the loop
    // stops at 4 and leaves 3. With no neighbour left, the last digit remains and the step
    // carries.
    --digit;
}

Combination SearchOrder::inGuestOrder(const Combination& combination) const {
    Combination result(combination.size());
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = combination[searchPositions[i]];
    return result;
}

// Compares from the highest position down, as the odometer counts: {1, 0} comes before {0, 1}.
bool beforeOnOdometer(const Combination& a, const Combination& b) {
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

// The first list is taken by value, so the caller's own list is not extended.
std::vector<GML*> joined(std::vector<GML*> first, const std::vector<GML*>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

bool GML::graphMatch(const std::vector<GML*>& hosts1, const std::vector<GML*>& hosts2,
                     const std::vector<GML*>& guests1, const std::vector<GML*>& guests2,
                     MatchStack& matches, bool simple) {
    return graphMatch(joined(hosts1, hosts2), joined(guests1, guests2), matches, simple);
}

bool GML::graphMatch(const std::vector<GML*>& hosts, const std::vector<GML*>& guests,
                     MatchStack& matches, bool simple) {
    // Emptied before the branch, so that the simple variant also leaves no old matches behind.
    matches = MatchStack();
    if (simple) return graphMatchSimple(hosts, guests, matches);
    BigGML host;
    BigGML guest;
    mergeGMLs(hosts, host);
    mergeGMLs(guests, guest);
    return BigGMLMatch(host, guest, matches);
}

bool GML::graphMatchSimple(const std::vector<GML*>&, const std::vector<GML*>&,
                           const std::vector<GML*>&, const std::vector<GML*>&, MatchStack&) {
    return false;
}

bool GML::graphMatchSimple(const std::vector<GML*>&, const std::vector<GML*>&, MatchStack&) {
    return false;
}

// The two views are temporaries that live until the call returns. The matches point to nodes of
// the graphs, not into the views, and so stay usable as long as the graphs live.
bool GML::GMLMatch(const GML& host, const GML& guest, MatchStack& matches) {
    return BigGMLMatch(GML2BigGML(host), GML2BigGML(guest), matches);
}

bool GML::BigGMLMatch(const BigGML& host, const BigGML& guest, MatchStack& matches) {
    matches = MatchStack();
    return generateMatchedSubgraphs(findAllMatchedNodesPairs(host, guest), guest, matches);
}

bool GML::compareAnnotation(std::string_view hostLabel, std::string_view guestLabel) {
    if (hostLabel == guestLabel || isWildcardLabel(guestLabel) || isWildcardLabel(hostLabel)) {
        return true;
    }
    // Parts are compared pairwise: "C|*ANY*" suits "C|H". For "C|H" against "C" the first parts
    // agree, but "H" is left over on one side, so the last line answers false.
    while (!hostLabel.empty() && !guestLabel.empty()) {
        const std::string_view hostPart = takePart(hostLabel);
        const std::string_view guestPart = takePart(guestLabel);
        if (hostPart != guestPart && hostPart != anyLabel && guestPart != anyLabel) return false;
    }
    return hostLabel.empty() && guestLabel.empty();
}

bool GML::compareAnnotationNode(std::string_view hostLabel, std::string_view guestLabel) {
    return compareAnnotation(hostLabel, guestLabel);
}

bool GML::compareAnnotationEdge(std::string_view hostLabel, std::string_view guestLabel) {
    return compareAnnotation(hostLabel, guestLabel);
}

void GML::annotationSeparation(std::string_view label, std::vector<std::string>& parts) {
    parts.clear();
    while (!label.empty()) parts.emplace_back(takePart(label));
}

// The value must be exactly "true"; a node without the attribute is not flexible. The node must
// not be null.
bool GML::isFlexible(const Node* node) {
    const auto found = node->attributes.find("flexible");
    return found != node->attributes.end() && found->second == "true";
}

bool GML::compareRegularEdge(const EdgeMap& hostEdges, const Edge* guestEdge, int neighbourId) {
    const auto found = hostEdges.find(neighbourId);
    return found != hostEdges.end() &&
           compareAnnotationEdge(found->second->label, guestEdge->label);
}

// Every host node is looked at: with wildcard parts, compatible labels do not stand together in
// the label order.
CandidateLists GML::findAllMatchedNodesPairs(const BigGML& host, const BigGML& guest) {
    CandidateLists candidates(guest.nodes.size());
    for (std::size_t i = 0; i < guest.nodes.size(); ++i) {
        const Node* guestNode = guest.nodes[i];
        // The null test keeps isFlexible from reading a missing node before the loop below can
        // report it.
        const bool flexible = guestNode != nullptr && isFlexible(guestNode);
        candidates[i].reserve(host.nodes.size());
        // Candidates keep the order of the host nodes, which fixes what each digit stands for and
        // thereby the order of the matches.
        for (Node* hostNode : host.nodes) {
            if (guestNode == nullptr || hostNode == nullptr) fatalError("empty node pointer");
            if (degreesFit(*hostNode, *guestNode, flexible) &&
                compareAnnotationNode(hostNode->label, guestNode->label)) {
                candidates[i].push_back(hostNode);
            }
        }
    }
    return candidates;
}

// Searches in the order chosen by SearchOrder, collects the matching combinations in guest order,
// and builds the matches only at the end, after sorting. How the search was ordered therefore does
// not show in the result.
bool GML::generateMatchedSubgraphs(const CandidateLists& candidates, const BigGML& guest,
                                   MatchStack& matches) {
    // A guest node without candidates rules out every match. The search below also relies on this,
    // since its first combination takes candidate 0 of each list.
    for (const std::vector<Node*>& list : candidates) {
        if (list.empty()) return false;
    }
    const SearchOrder order(candidates, guest);
    std::vector<Combination> found;
    std::vector<Node*> chosen;
    Combination combination(candidates.size(), 0);  // of a guest without nodes: the only one
    int failing = -1;
    do {
        // The check sets the failing position anew for each combination; the two steps below use
        // it to pass over combinations bound to fail in the same way.
        if (checkOneSubgraphPair(order.candidates, order.guest, combination, chosen, failing)) {
            found.push_back(order.inGuestOrder(combination));
        }
        if (failing >= 0) order.skipStrangers(combination, static_cast<std::size_t>(failing));
    } while (generateNextCombination(combination, order.sizes, failing));

    // The search met the matches in its own node order, so they are put back into the odometer
    // order of the guest's positions.
    std::sort(found.begin(), found.end(), beforeOnOdometer);
    for (const Combination& digits : found) {
        // The digits are in guest order again, so they go with the original lists and nodes, not
        // with those of the search order.
        buildHostGuestMap(candidates, digits, guest.nodes, matches.emplace());
    }
    return !found.empty();
}

bool GML::generateNextCombination(Combination& combination, const std::vector<std::size_t>& sizes,
                                  int failingPosition) {
    if (sizes.empty() || std::count(sizes.begin(), sizes.end(), 0) != 0) return false;
    if (combination.empty()) {
        combination.assign(sizes.size(), 0);
        return true;
    }
    // Position 0 turns fastest. With sizes {2, 3, 2}, the combination {1, 0, 1} failing at 1 steps
    // to {0, 1, 1}, and {0, 2, 0} failing at 1 carries to {0, 0, 1}. Without a failing position
    // the step starts at 0.
    const auto start = static_cast<std::size_t>(std::max(failingPosition, 0));
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (i >= start && ++combination[i] < sizes[i]) return true;
        combination[i] = 0;
    }
    return false;
}

bool GML::checkOneSubgraphPair(const CandidateLists& candidates, const BigGML& guest,
                               const Combination& combination, std::vector<Node*>& chosen,
                               int& failingPosition) {
    failingPosition = -1;
    // The edges are compared even when two nodes clash: a higher failing position skips more.
    const bool distinct = storeNodesInMap(candidates, combination, chosen, failingPosition);
    // A clash alone leaves the edge comparison true, because the failing position may not rise, so
    // distinct has to be asked as well.
    if (!compareRegularEdges(chosen, guest, failingPosition) || !distinct) return false;
    if (!hasDanglingEdges(guest)) return true;
    std::vector<LeavingEdgeMap> leaving;
    buildDanglingEdgesMaps(chosen, leaving);
    // A failure here leaves the failing position at -1. Which host edges leave the match depends
    // on all the chosen nodes, so no group of combinations can be skipped.
    return compareDanglingEdges(guest, leaving);
}

bool GML::storeNodesInMap(const CandidateLists& candidates, const Combination& combination,
                          std::vector<Node*>& chosen, int& failingPosition) {
    chosen.resize(candidates.size());
    for (std::size_t i = 0; i < chosen.size(); ++i) chosen[i] = candidates[i][combination[i]];
    // Runs from the top so that the first clash found has the highest lower position. For host ids
    // {9, 3, 3, 9} it reports 1, not the 0 of the outer pair. Both digits of the clash lie at or
    // above that position, so changing lower ones cannot help.
    for (std::size_t i = chosen.size(); i-- > 0;) {
        for (std::size_t higher = i + 1; higher < chosen.size(); ++higher) {
            if (chosen[i]->id != chosen[higher]->id) continue;
            failingPosition = static_cast<int>(i);
            return false;
        }
    }
    return true;
}

bool GML::compareRegularEdges(const std::vector<Node*>& chosen, const BigGML& guest,
                              int& failingPosition) {
    const int before = failingPosition;
    for (const Edge* edge : guest.edges) {
        const auto source = positionOf(edge->source, guest);
        const auto target = positionOf(edge->target, guest);
        if (!source || !target) continue;
        // An edge depends on the digits of its two ends, so the lower end is the lowest position
        // whose change could mend it.
        const int lower = static_cast<int>(std::min(*source, *target));
        // An edge that cannot raise the failing position is not looked up. With edges missing at
        // lower positions 0 and 2, the result is 2.
        if (lower > failingPosition && !hostHasEdge(chosen[*source], chosen[*target], edge)) {
            failingPosition = lower;
        }
    }
    // Tells only whether an edge raised the position; an earlier clash of nodes is not reported
    // here.
    return failingPosition == before;
}

void GML::buildDanglingEdgesMaps(const std::vector<Node*>& chosen,
                                 std::vector<LeavingEdgeMap>& leaving) {
    leaving.resize(chosen.size());
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        buildDanglingMapsForOneNode(chosen, chosen[i], leaving[i]);
    }
}

void GML::buildDanglingMapsForOneNode(const std::vector<Node*>& chosen, const Node* hostNode,
                                      LeavingEdgeMap& leaving) {
    const auto addLeaving = [&](const EdgeMap& edges, NodeSide side) {
        for (const EdgeMap::value_type& entry : edges) {
            const auto isOtherEnd = [&entry](const Node* node) { return node->id == entry.first; };
            // With host ids 2 and 4 chosen, entries under 4 stay inside the match, while those
            // under 8 or a negative key leave it. The chosen nodes include this one, so its own
            // loops do not leave.
            if (entry.first < 0 || std::none_of(chosen.begin(), chosen.end(), isOtherEnd)) {
                addNodeEdgeToDanglingMaps(entry.second, side, leaving);
            }
        }
    };
    leaving.clear();
    addLeaving(hostNode->outEdges, AsSource);
    addLeaving(hostNode->inEdges, AsTarget);
    addLeaving(hostNode->undirectedEdges, AsUndirected);
}

void GML::addNodeEdgeToDanglingMaps(const Edge* edge, NodeSide side, LeavingEdgeMap& leaving) {
    // Edges with the same label and side share one entry, which is created at the first of them;
    // only their number matters.
    ++leaving[{edge->label, side}].count;
}

bool GML::compareDanglingEdges(const BigGML& guest, std::vector<LeavingEdgeMap>& leaving) {
    // The side is that of the attached end: an edge without a source hangs on its target, so the
    // host needs a leaving edge that comes in.
    const auto allMet = [&](const std::vector<Edge*>& edges, Node* Edge::*attached, NodeSide side) {
        return std::all_of(edges.begin(), edges.end(), [&](const Edge* edge) {
            return compareDanglingEdge(edge->*attached, edge, guest, leaving, side);
        });
    };
    return allMet(guest.danglingDirectedNoSource, &Edge::target, AsTarget) &&
           allMet(guest.danglingDirectedNoTarget, &Edge::source, AsSource) &&
           allMet(guest.danglingUndirectedNoSource, &Edge::target, AsUndirected) &&
           allMet(guest.danglingUndirectedNoTarget, &Edge::source, AsUndirected);
}

bool GML::compareDanglingEdge(const Node* attached, const Edge* guestEdge, const BigGML& guest,
                              std::vector<LeavingEdgeMap>& leaving, NodeSide side) {
    const auto position = positionOf(attached, guest);
    if (!position) return true;  // not part of this pattern
    // The marks belong to one search and start afresh for each guest edge, while the takers stay,
    // since earlier guest edges keep their claims.
    for (auto& entry : leaving[*position]) entry.second.tried = false;
    return takeLeavingEdge(guestEdge, side, leaving[*position]);
}

leavingEdgesInfo* GML::searchDanglingCountMap(LeavingEdgeMap& leaving, std::string_view label,
                                              NodeSide side) {
    // An entry is free while it has fewer takers than edges: with a count of 2 and one taker, one
    // more guest edge fits.
    return findLeavingEdges(leaving, label, side, [](const leavingEdgesInfo& edges) {
        return edges.takenBy.size() < edges.count;
    });
}

leavingEdgesInfo* GML::searchDanglingMap(LeavingEdgeMap& leaving, std::string_view label,
                                         NodeSide side) {
    return findLeavingEdges(leaving, label, side,
                            [](const leavingEdgesInfo& edges) { return !edges.tried; });
}

void GML::buildHostGuestMap(const CandidateLists& candidates, const Combination& combination,
                            const std::vector<Node*>& guestNodes, Match& match) {
    match.clear();
    if (guestNodes.size() != combination.size() || candidates.size() != combination.size()) {
        fatalError("sizes of vectors don't match");
    }
    // The host node is the key. Host ids within a match differ, so no entry displaces another.
    for (std::size_t i = 0; i < guestNodes.size(); ++i) {
        match.emplace(candidates[i][combination[i]], guestNodes[i]);
    }
}
