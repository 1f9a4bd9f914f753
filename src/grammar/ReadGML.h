// Reader of bracketed graph text, and base of the two file readers. It holds no data, and every
// fault in the text is a fatal error.
//
//   [ subgraph [
//       directionstatus Hybrid
//       node [ id 1 label C flexible true ]
//       node [ id 2 label "O" ]
//       edge [ id 1 source 1 target 2 label single directed true ]
//       edge [ id 2 source 1 target -1 label *ANY* ]
//   ] ]
//
// A block is any prefix, "[", a layer of features and a final "]". A feature is a name, white
// space and a value. A value runs to its closing quote, to its matching bracket (quotes do not
// hide brackets) or else to the next white space, and is kept as written, quotes and brackets
// included. Keywords are lower case, Capitalised or UPPER CASE. Of repeated ids and labels the
// last stands; unknown names become attributes, of which the first stands. A negative source or
// target is a dangling end.
#pragma once

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GML.h"

class ReadGML {
public:
    // The features of one block as (name, value), in text order.
    typedef std::vector<std::pair<std::string, std::string>> Layer;

    void RemoveBothEndsWhiteSpace(std::string& text) const;
    // The text between the block's first "[" and its final "]", not trimmed.
    std::string RemoveOutsideWrapper(const std::string& block) const;
    // Index of the last character of the value that begins at start.
    std::size_t LocateEndFeatureEndPos(const std::string& layerText, std::size_t start) const;
    Layer ParseLayer(const std::string& block) const;

    // The number that the value begins with, read as stream input reads it: 0 when there is none
    // (also for a real with an unfinished exponent, "2e"), the nearest limit when out of range.
    template <typename Number>
    Number String2Number(const std::string& value) const {
        Number number = 0;
        std::istringstream(value) >> number;
        return number;
    }
    bool ParseBool(const std::string& value) const;
    DirectionStatus ParseDirectionStatus(const std::string& value) const;

    // The mode Directed or Undirected overrides what a block says about its own direction; only
    // Hybrid lets it decide. The caller owns what is created. Edges are not linked to their nodes
    // here: see Production::AssociateEdgesAndNodes.
    Node* ParseNode(const std::string& block) const;
    Edge* ParseEdge(const std::string& block, DirectionStatus mode) const;
    void ProcessEdgeInfo(const std::string& block, DirectionStatus mode, GML& graph) const;
    void ParseSubgraph(const std::string& block, GML& graph, DirectionStatus mode) const;
    // Appends one new graph per subgraph of the block.
    void ParseGraph(std::vector<GML*>& graphs, const std::string& block,
                    DirectionStatus mode) const;

protected:
    // True when the text is the keyword (given in lower case) in one of its three spellings.
    static bool IsKeyword(std::string_view text, std::string_view keyword);
    static bool IsDirectionStatusName(std::string_view name);

    // Hands the open file to readContent; fatal when it cannot be opened or read.
    static void ReadFile(const std::string& path,
                         const std::function<void(std::istream&)>& readContent);
    // Splits the input into blocks and hands the lines of each to readBlock, which empties them.
    // "#" starts a comment, even inside quotes; lines are trimmed and empty ones dropped. A block
    // begins at each line that starts with blockWord and white space, so not at the word alone;
    // lines before the first such line are a block too.
    static void ReadBlocks(std::istream& input, std::string_view blockWord,
                           const std::function<void(std::vector<std::string>&)>& readBlock);
    static std::string JoinLines(const std::vector<std::string>& lines);
};
