/*
 * Turns grammar text into linked productions. A block's lines are joined and split into one layer
 * of features, the features fill a new Production, and its edges are tied to their nodes before it
 * joins the grammar. The linking has to follow the extraction, since the graphs are parsed there.
 */
#include "ReadGrammar.h"

#include "FatalError.h"

void ReadGrammar::ParseGrammarFile(const std::string& path, GraphGrammar& grammar) const {
    ReadFile(path, [&](std::istream& file) { ParseGrammar(file, grammar); });
}

void ReadGrammar::ParseGrammar(std::istream& input, GraphGrammar& grammar) const {
    grammar.clear();
    ReadBlocks(input, "production",
               [&](std::vector<std::string>& lines) { ParseProduction(lines, grammar); });
}

void ReadGrammar::ParseProduction(std::vector<std::string>& lines, GraphGrammar& grammar) const {
    Production* production = new Production();
    ExtractProductionInfo(production, ParseLayer(JoinLines(lines)));
    production->AssociateProductionEdgesAndNodes();
    grammar.productions.push_back(production);
    // ReadBlocks relies on its callback to empty the lines; left in place, they would run into the
    // next block.
    lines.clear();
}

void ReadGrammar::ExtractProductionInfo(Production* production, const Layer& layer) const {
    // The graphs wait until the end, because the direction may be written after them.
    const std::string* context = nullptr;
    const std::string* left = nullptr;
    const std::string* right = nullptr;
    for (const auto& [name, value] : layer) {
        if (name == "productionID") {
            production->productionID = value;
        } else if (name == "productionProbability") {
            production->productionProbability = String2Number<double>(value);
        } else if (IsDirectionStatusName(name)) {
            production->directionStatus = ParseDirectionStatus(value);
        } else if (IsKeyword(name, "context")) {
            // Just the address is kept, so the layer must stay unchanged until the graphs are
            // parsed, and of two contexts the earlier is never parsed.
            context = &value;
        } else if (IsKeyword(name, "left")) {
            left = &value;
        } else if (IsKeyword(name, "right")) {
            right = &value;
        } else {
            production->extraKeys.emplace(name, value);
        }
    }
    const DirectionStatus mode = production->directionStatus;
    if (context != nullptr) ParseGraph(production->contextGraphs, *context, mode);
    // The context may be missing but neither side may; the check comes before either pointer is
    // followed.
    if (left == nullptr || right == nullptr) fatalError("Miss left hand side or right hand side");
    ParseGraph(production->leftGraphs, *left, mode);
    ParseGraph(production->rightGraphs, *right, mode);
}
