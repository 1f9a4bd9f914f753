// Reader of grammar files: one block of bracketed graph text (see ReadGML.h) per production.
//
//   production [                   # a line that starts with "production" and white space
//     productionID hydroxyl
//     productionProbability 1.0
//     directionstatus Undirected   # the default; applies to all three graphs
//     context [ subgraph [ node [ id 1 label C flexible true ] ] ]   # optional
//     left [ subgraph [ node [ id 2 label Initial ] ] ]
//     right [ subgraph [ node [ id 2 label O ] edge [ id 1 source 1 target 2 label single ] ] ]
//   ]
//
// Of a repeated feature the last stands. Unknown features go into Production::extraKeys.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "GraphGrammar.h"
#include "ReadGML.h"

class ReadGrammar : public ReadGML {
public:
    // Both replace the grammar's productions by those read, linked and in file order.
    void ParseGrammarFile(const std::string& path, GraphGrammar& grammar) const;
    void ParseGrammar(std::istream& input, GraphGrammar& grammar) const;

    // Appends the production of one block and empties the lines.
    void ParseProduction(std::vector<std::string>& lines, GraphGrammar& grammar) const;
    void ExtractProductionInfo(Production* production, const Layer& layer) const;
};
