/*
 * Copies and releases a grammar's productions, and marks the right-hand graphs of its initial
 * productions by a label prefix.
 */
#include "GraphGrammar.h"

namespace {

void annotateFirstCompleteEdge(GML& graph, const std::string& annotation) {
    for (Edge* edge : graph.edges) {
        if (edge->sourceId < 0 || edge->targetId < 0) continue;
        // With annotation "a", label "b" becomes "a|b"; the return then leaves later edges alone,
        // and a graph without a complete edge stays unchanged.
        edge->label = annotation + '|' + edge->label;
        return;
    }
}

}  // namespace

GraphGrammar::GraphGrammar(const GraphGrammar& other) {
    for (const Production* production : other.productions) {
        productions.push_back(new Production(*production));
    }
}

GraphGrammar::~GraphGrammar() { clear(); }

void GraphGrammar::clear() {
    for (Production* production : productions) delete production;
    productions.clear();
}

void GraphGrammar::AddAnnotation(const std::string& annotation) {
    for (Production* production : productions) {
        if (!production->IsInitial(true)) continue;
        for (GML* graph : production->rightGraphs) annotateFirstCompleteEdge(*graph, annotation);
    }
}
