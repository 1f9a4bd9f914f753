// A graph grammar: an ordered list of productions. The productions, their reading and
// parsing come with the graph grammar engine; until then a grammar holds nothing.
#pragma once

class GraphGrammar {
public:
    GraphGrammar() = default;
    GraphGrammar(const GraphGrammar&) = default;
    GraphGrammar& operator=(const GraphGrammar&) = delete;
    ~GraphGrammar() = default;
};
