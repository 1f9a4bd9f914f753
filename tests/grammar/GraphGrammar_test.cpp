/*
 * Pins down which right-hand edge labels an annotation is written into, and that a copied grammar
 * does not share its edges with the source.
 */
#include "GraphGrammar.h"

#include "ReaderTestSupport.h"

namespace {

// Labels come out by production and then as context, left, right, whatever their order in the
// text. A space follows each one, so expected strings end in a space.
std::string edgeLabels(const GraphGrammar& grammar) {
    std::string labels;
    for (const Production* production : grammar.productions) {
        for (const auto* side :
             {&production->contextGraphs, &production->leftGraphs, &production->rightGraphs}) {
            for (const GML* graph : *side) {
                for (const Edge* edge : graph->edges) labels += edge->label + ' ';
            }
        }
    }
    return labels;
}

TEST(GraphGrammar, AnnotatingACopyMarksTheFirstCompleteRightEdgesOfInitialProductions) {
    const GraphGrammar grammar = graphtest::grammarFrom(R"(
        production [
          left [ subgraph [ node [ id 1 label C ] ] ]
          right [ subgraph [ node [ id 1 ] node [ id 2 ] edge [ id 1 source 1 target 2 label a ] ] ]
        ]
        production [
          context [ subgraph [ node [ id 0 ] node [ id 1 ] edge [ id 1 source 0 target 1 label b ] ] ]
          left [ subgraph [ node [ id 2 label Initial ] node [ id 3 ] edge [ id 2 source 1 target 2 label c ] ] ]
          right [
            subgraph [ node [ id 2 ] edge [ id 2 target 2 label d ]
                       edge [ id 3 source 0 target 2 label e ] edge [ id 4 source 1 target 2 label f ] ]
            subgraph [ node [ id 3 ] edge [ id 5 source 3 label g ] ]
            subgraph [ node [ id 4 ] edge [ id 6 source 4 target 0 label h ] ] ]
        ])");
    GraphGrammar copy(grammar);
    copy.AddAnnotation("focus");
    // Edge d has no source and g no target, so e and h are the first complete edges of their
    // subgraphs. f comes second, and a belongs to a production whose left side is not initial.
    EXPECT_EQ(edgeLabels(copy), "a b c d focus|e f g focus|h ");
    EXPECT_EQ(edgeLabels(grammar), "a b c d e f g h ");
}

}  // namespace
