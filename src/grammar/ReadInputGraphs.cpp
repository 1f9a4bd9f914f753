/*
 * Builds linked regular graphs from input files, one list per file. A block's lines become a layer
 * of features, the features are applied in text order to a new graph, and its subgraphs are then
 * linked one by one. The graphs are created with new and handed over through the output lists.
 */
#include "ReadInputGraphs.h"

#include "Production.h"

void ReadInputGraphs::ParseAllInputGraphFiles(
    const std::vector<std::string>& files,
    std::vector<std::vector<RegularGraph*>>& graphsPerFile) const {
    graphsPerFile.clear();
    // emplace_back returns the new list, which is filled before the next call can move the lists.
    for (const std::string& path : files) ParseRegularGraphFile(path, graphsPerFile.emplace_back());
}

void ReadInputGraphs::ParseRegularGraphFile(const std::string& path,
                                            std::vector<RegularGraph*>& graphs) const {
    ReadFile(path, [&](std::istream& file) { ParseRegularGraphs(file, graphs); });
}

void ReadInputGraphs::ParseRegularGraphs(std::istream& input,
                                         std::vector<RegularGraph*>& graphs) const {
    graphs.clear();
    ReadBlocks(input, "graph",
               [&](std::vector<std::string>& lines) { ParseCurrentRegularGraph(lines, graphs); });
}

void ReadInputGraphs::ParseCurrentRegularGraph(std::vector<std::string>& lines,
                                               std::vector<RegularGraph*>& graphs) const {
    RegularGraph* graph = new RegularGraph();
    ExtractRegularGraphInfo(graph, ParseLayer(JoinLines(lines)));
    for (GML* subgraph : graph->subgraphs) Production::AssociateEdgesAndNodes(subgraph);
    graphs.push_back(graph);
    lines.clear();
}

void ReadInputGraphs::ExtractRegularGraphInfo(RegularGraph* graph, const Layer& layer) const {
    DirectionStatus mode = Hybrid;
    for (const auto& [name, value] : layer) {
        if (name == "graphID") {
            graph->graphID = value;
        } else if (IsDirectionStatusName(name)) {
            // Takes effect from here on: with subgraph A, then Undirected, then subgraph B, A is
            // parsed as Hybrid and B as Undirected.
            mode = ParseDirectionStatus(value);
        } else if (IsKeyword(name, "subgraph")) {
            graph->subgraphs.push_back(new GML());
            ParseSubgraph(value, *graph->subgraphs.back(), mode);
        } else {
            graph->attributes.emplace(name, value);
        }
    }
}
