// A graph grammar: an ordered list of productions, which it owns.
#pragma once

#include <string>
#include <vector>

#include "Production.h"

class GraphGrammar {
public:
    std::vector<Production*> productions;  // owned

    GraphGrammar() = default;
    GraphGrammar(const GraphGrammar& other);  // deep copy
    GraphGrammar& operator=(const GraphGrammar&) = delete;
    ~GraphGrammar();

    // Releases every production.
    void clear();

    // Puts the annotation and "|" in front of one label in each right-hand graph of every
    // production with an initial node on its left: that of the first edge without a dangling end.
    void AddAnnotation(const std::string& annotation);
};
