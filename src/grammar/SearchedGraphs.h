// The graphs that one parse has searched, each kept as a text that spells out its labels and
// edges with the nodes numbered by their place in the structure, not by their ids.
//
// Two graphs of one text are the same graph but for ids, list order and attributes, none of which
// decides a parse, so different graphs are never taken for one. A graph with symmetries that are
// hard to tell from near-symmetries may have a few texts, and is then searched once for each.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

class GML;

class SearchedGraphs {
public:
    // Remembers a linked graph; false when it is known already.
    bool insert(const GML& graph);

private:
    std::unordered_map<std::string, char32_t> labelNumbers;
    std::unordered_set<std::u32string> texts;
};
