// A graph to be parsed: a list of owned GML subgraphs. A molecule topology is a
// RegularGraph with exactly one subgraph.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "GML.h"

class RegularGraph {
public:
    std::vector<GML*> subgraphs;  // owned
    std::string graphID;
    std::map<std::string, std::string> attributes;

    RegularGraph() = default;
    RegularGraph(const RegularGraph&) = delete;
    RegularGraph& operator=(const RegularGraph&) = delete;
    ~RegularGraph();

    // Releases every subgraph in list order and empties the graph for reuse.
    void clear();
};
