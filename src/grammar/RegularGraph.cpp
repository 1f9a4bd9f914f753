#include "RegularGraph.h"

RegularGraph::~RegularGraph() { clear(); }

void RegularGraph::clear() {
    // Subgraphs may be bound to each other; unlinking them together first keeps the release
    // of one from leaving another's edges pointing at its freed nodes.
    if (subgraphs.size() > 1) GML::unlinkTogether(subgraphs);
    for (GML*& subgraph : subgraphs) {
        delete subgraph;
        subgraph = nullptr;
    }
    subgraphs.clear();
    attributes.clear();
    graphID.clear();
}
