// Reader of input-graph files: one block of bracketed graph text (see ReadGML.h) per graph.
//
//   graph [                        # a line that starts with "graph" and white space
//     graphID methanol
//     directionstatus Undirected   # for the subgraphs after it; until then each decides itself
//     subgraph [ node [ id 0 label C ] node [ id 1 label O ] edge [ id 0 source 0 target 1 ] ]
//   ]
//
// Unknown features become attributes of the graph. An edge stays within its own subgraph.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "ReadGML.h"
#include "RegularGraph.h"

// The caller owns the graphs read. The reader never deletes a graph, not even those of an output
// list that it empties.
class ReadInputGraphs : public ReadGML {
public:
    // These three empty the output list, then fill it with linked graphs in the order read.
    void ParseAllInputGraphFiles(const std::vector<std::string>& files,
                                 std::vector<std::vector<RegularGraph*>>& graphsPerFile) const;
    void ParseRegularGraphFile(const std::string& path, std::vector<RegularGraph*>& graphs) const;
    void ParseRegularGraphs(std::istream& input, std::vector<RegularGraph*>& graphs) const;

    // Appends the graph of one block and empties the lines.
    void ParseCurrentRegularGraph(std::vector<std::string>& lines,
                                  std::vector<RegularGraph*>& graphs) const;
    void ExtractRegularGraphInfo(RegularGraph* graph, const Layer& layer) const;
};
