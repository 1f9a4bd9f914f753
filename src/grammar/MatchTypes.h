// The results and the working data of subgraph matching, which finds a pattern (the guest) in a
// graph (the host). A guest position is the position of a guest node in the guest's view.
// Nothing here owns a node, an edge or a label.
#pragma once

#include <cstddef>
#include <map>
#include <stack>
#include <string_view>
#include <utility>
#include <vector>

#include "GraphBasics.h"

// Host node -> the guest node that it stands for; one entry per guest node.
typedef std::map<Node*, Node*> Match;
typedef std::stack<Match, std::vector<Match>> MatchStack;

// Per guest position, the host nodes whose label and degree suit the guest node.
typedef std::vector<std::vector<Node*>> CandidateLists;

// One digit per guest position, an index into its candidate list. In odometer order digit 0
// turns fastest.
typedef std::vector<std::size_t> Combination;

// The edges of one label and side that lead from a chosen host node out of the match.
struct leavingEdgesInfo {
    std::size_t count = 0;
    std::vector<const Edge*> takenBy;  // guest dangling edges, at most `count`
    bool tried = false;                // while room is being made for one more guest edge
};
typedef std::map<std::pair<std::string_view, NodeSide>, leavingEdgesInfo> LeavingEdgeMap;
