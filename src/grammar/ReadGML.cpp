/*
 * Turns bracketed graph text into GML objects by peeling off one bracket layer at a time.
 * ParseLayer splits a block into names and values, and a value that is itself a block stays text
 * until the parser for that level takes it: ParseGraph hands subgraphs to ParseSubgraph, which
 * hands on nodes and edges. Edges receive the ids of their ends here, while Production binds them
 * to nodes later. ReadFile, ReadBlocks and JoinLines bring a file into the form of such text, and
 * faulty input ends in a fatal error.
 */
#include "ReadGML.h"

#include <algorithm>
#include <fstream>

#include "FatalError.h"
#include "TextBasics.h"

namespace {

constexpr std::size_t notFound = std::string::npos;

[[noreturn]] void failAtPosition(const std::string& layerText, std::size_t position) {
    fatalError("begin with position " + std::to_string(position) + " : \n" + layerText +
               "\nhas some problem.");
}

// The character at opening must be '[', which keeps depth above zero until the match is found. In
// "[a [b] c]" from 0 the depth goes 1, 2, 1, 0 and the result is 8.
std::size_t matchingBracket(const std::string& text, std::size_t opening) {
    std::size_t depth = 0;
    for (std::size_t i = opening; i < text.size(); ++i) {
        if (text[i] == '[') ++depth;
        if (text[i] == ']' && --depth == 0) return i;
    }
    return notFound;
}

// Right for the letters a to z only, so keywords have to be written in lower case.
char upperCase(char letter) { return static_cast<char>(letter - 'a' + 'A'); }

// The word must be followed by white space: with the block word "rule", the line "rule [" begins a
// block, but "rules [" does not, as its first white space is at 5 instead of 4.
bool beginsBlock(std::string_view line, std::string_view blockWord) {
    return line.substr(0, blockWord.size()) == blockWord &&
           line.find_first_of(whiteSpace) == blockWord.size();
}

}  // namespace

void ReadGML::RemoveBothEndsWhiteSpace(std::string& text) const { trimWhiteSpace(text); }

// Whatever stands before the first '[' goes too, so "node [ id 1 ]" and "[ id 1 ]" give the same
// text.
std::string ReadGML::RemoveOutsideWrapper(const std::string& block) const {
    std::string text = block;
    RemoveBothEndsWhiteSpace(text);
    if (text.empty()) fatalError("empty string for rmoving outside [ ]");
    if (text.back() != ']') fatalError(text + " :last character is not ]");
    const std::size_t opening = text.find('[');
    if (opening == notFound) fatalError(text + " : no opening [");
    if (text.find(']') < opening) fatalError(text + " : [] don't match");
    text.pop_back();
    text.erase(0, opening + 1);
    return text;
}

// Returns the position of the value's last character, so quotes and brackets remain part of the
// value. A bare value at the end of the text has no white space after it, and the text's size
// stands in: for "id 12" from 3 that is 5 - 1 = 4.
std::size_t ReadGML::LocateEndFeatureEndPos(const std::string& layerText, std::size_t start) const {
    const char first = layerText[start];
    if (first != '"' && first != '[') {
        return std::min(layerText.find_first_of(whiteSpace, start), layerText.size()) - 1;
    }
    const std::size_t end =
        first == '"' ? layerText.find('"', start + 1) : matchingBracket(layerText, start);
    if (end == notFound) failAtPosition(layerText, start);
    return end;
}

// Keeps order and repeated names, since a graph has many entries called node. The block "[ id 1
// node [ id 2 ] ]" gives id with "1" and node with "[ id 2 ]".
ReadGML::Layer ReadGML::ParseLayer(const std::string& block) const {
    std::string text = RemoveOutsideWrapper(block);
    RemoveBothEndsWhiteSpace(text);
    Layer layer;
    std::size_t nameStart = 0;
    while (nameStart < text.size()) {
        const std::size_t nameEnd = text.find_first_of(whiteSpace, nameStart);
        if (nameEnd == notFound) failAtPosition(text, nameStart);
        // The text is trimmed, so something follows the white space.
        const std::size_t valueStart = text.find_first_not_of(whiteSpace, nameEnd);
        const std::size_t valueEnd = LocateEndFeatureEndPos(text, valueStart) + 1;
        layer.emplace_back(text.substr(nameStart, nameEnd - nameStart),
                           text.substr(valueStart, valueEnd - valueStart));
        // After the last value this is npos, which is not below the text's size and so ends the
        // loop.
        nameStart = text.find_first_not_of(whiteSpace, valueEnd);
    }
    return layer;
}

bool ReadGML::ParseBool(const std::string& value) const {
    if (IsKeyword(value, "true")) return true;
    if (IsKeyword(value, "false")) return false;
    fatalError("Expect true or false, but can't recognize it in " + value);
}

DirectionStatus ReadGML::ParseDirectionStatus(const std::string& value) const {
    if (IsKeyword(value, "directed")) return Directed;
    if (IsKeyword(value, "hybrid")) return Hybrid;
    if (IsKeyword(value, "undirected")) return Undirected;
    fatalError(value + " is not a valid direction status");
}

Node* ReadGML::ParseNode(const std::string& block) const {
    Node* node = new Node();
    for (const auto& [name, value] : ParseLayer(block)) {
        if (IsKeyword(name, "id")) {
            node->id = String2Number<int>(value);
        } else if (IsKeyword(name, "label")) {
            node->label = value;
        } else if (IsKeyword(name, "flexible")) {
            // Stored under the lower-case name however it was spelled, because Production looks up
            // exactly "left"; an entry "LEFT 3" would be missed otherwise.
            node->attributes.emplace("flexible", value);
        } else if (IsKeyword(name, "left")) {
            node->attributes.emplace("left", value);
        } else {
            node->attributes.emplace(name, value);
        }
    }
    if (node->id < 0) fatalError("no id information in " + block);
    return node;
}

Edge* ReadGML::ParseEdge(const std::string& block, DirectionStatus mode) const {
    Edge* edge = new Edge();
    edge->setDirected(mode == Directed);
    for (const auto& [name, value] : ParseLayer(block)) {
        if (IsKeyword(name, "id")) {
            edge->id = String2Number<int>(value);
        } else if (IsKeyword(name, "source")) {
            edge->sourceId = String2Number<int>(value);
        } else if (IsKeyword(name, "target")) {
            edge->targetId = String2Number<int>(value);
        } else if (IsKeyword(name, "label")) {
            edge->label = value;
        } else if (IsKeyword(name, "directed")) {
            // Only a hybrid graph lets an edge choose its direction. In the other modes the entry
            // is dropped and does not reach the attributes either.
            if (mode == Hybrid) edge->setDirected(ParseBool(value));
        } else {
            edge->attributes.emplace(name, value);
        }
    }
    // One missing end makes a dangling edge; with both missing there would be no node to attach it
    // to.
    if (edge->id < 0 || (edge->sourceId < 0 && edge->targetId < 0)) {
        fatalError("miss id information or both nodes' information " + block);
    }
    return edge;
}

// ParseEdge has ruled out edges without either end, so each edge lands in at most one of the four
// dangling lists, the classes by which Production pairs nodes.
void ReadGML::ProcessEdgeInfo(const std::string& block, DirectionStatus mode, GML& graph) const {
    Edge* edge = ParseEdge(block, mode);
    graph.edges.push_back(edge);
    if (edge->sourceId < 0) {
        (edge->directed ? graph.danglingDirectedNoSource : graph.danglingUndirectedNoSource)
            .push_back(edge);
    } else if (edge->targetId < 0) {
        (edge->directed ? graph.danglingDirectedNoTarget : graph.danglingUndirectedNoTarget)
            .push_back(edge);
    }
}

void ReadGML::ParseSubgraph(const std::string& block, GML& graph, DirectionStatus mode) const {
    if (mode != Hybrid) graph.setDirected(mode);
    // Edges wait until the end, because the graph's direction may be written after them.
    std::vector<std::string> edgeBlocks;
    for (auto& [name, value] : ParseLayer(block)) {
        if (IsKeyword(name, "node")) {
            Node* node = ParseNode(value);
            // Entered before the push, while the size is still the position the node will get. For
            // a repeated id the first node's position stays.
            graph.nodeIndexById.emplace(node->id, graph.nodes.size());
            graph.nodes.push_back(node);
        } else if (IsKeyword(name, "edge")) {
            edgeBlocks.push_back(std::move(value));
        } else if (IsDirectionStatusName(name)) {
            // A direction written in the subgraph counts only if the caller's mode is Hybrid;
            // otherwise the mode set at the start stands.
            if (mode == Hybrid) graph.setDirected(ParseDirectionStatus(value));
        } else {
            graph.attributes.emplace(name, value);
        }
    }
    for (const std::string& edgeBlock : edgeBlocks) {
        ProcessEdgeInfo(edgeBlock, graph.getDirected(), graph);
    }
    graph.dataOptimization();
}

void ReadGML::ParseGraph(std::vector<GML*>& graphs, const std::string& block,
                         DirectionStatus mode) const {
    for (const auto& [name, value] : ParseLayer(block)) {
        if (!IsKeyword(name, "subgraph")) fatalError("expect feature name subgraph in " + block);
        graphs.push_back(new GML());
        ParseSubgraph(value, *graphs.back(), mode);
    }
}

// Accepts three spellings, such as "left", "Left" and "LEFT", but not "lEFT". The keyword must not
// be empty, since its first letter is read.
bool ReadGML::IsKeyword(std::string_view text, std::string_view keyword) {
    if (text.size() != keyword.size()) return false;
    if (text == keyword) return true;
    std::string spelling(keyword);
    spelling.front() = upperCase(keyword.front());
    if (text == spelling) return true;
    std::transform(keyword.begin(), keyword.end(), spelling.begin(), upperCase);
    return text == spelling;
}

// Kept apart from IsKeyword, which cannot produce the capital S inside the word.
bool ReadGML::IsDirectionStatusName(std::string_view name) {
    return name == "directionstatus" || name == "DirectionStatus" || name == "DIRECTIONSTATUS" ||
           name == "directionStatus";
}

void ReadGML::ReadFile(const std::string& path,
                       const std::function<void(std::istream&)>& readContent) {
    std::ifstream file(path);
    if (!file.is_open()) fatalError("Can't open file " + path + " !");
    readContent(file);
    // A directory opens, and would otherwise pass for an empty file.
    if (file.bad()) fatalError("cannot read file " + path);
}

void ReadGML::ReadBlocks(std::istream& input, std::string_view blockWord,
                         const std::function<void(std::vector<std::string>&)>& readBlock) {
    std::vector<std::string> lines;
    std::string line;
    for (bool firstLine = true; std::getline(input, line); firstLine = false) {
        if (firstLine) dropByteOrderMark(line);
        stripComment(line);
        if (line.empty()) continue;
        // The lines are not cleared here, so readBlock has to empty the vector it is given, or the
        // next block would begin with the lines of this one. Lines ahead of the first block word
        // are handed over as a block of their own.
        if (!lines.empty() && beginsBlock(line, blockWord)) readBlock(lines);
        lines.push_back(line);
    }
    // A block cut short by a read error must not be reported as faulty text.
    if (!lines.empty() && !input.bad()) readBlock(lines);
}

// The space keeps words on neighbouring lines apart: "id" and "1" become "id 1", not "id1".
std::string ReadGML::JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += ' ';
        text += line;
    }
    return text;
}
