// Small random graphs for the property tests of the matcher and the parser.
#pragma once

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "GraphTestSupport.h"

namespace graphtest {

class RandomGraphs {
public:
    std::vector<std::string> nodeLabels = {"A", "B", "A|x", "A|y|z", "*ANY*", "*ANY*|x"};
    std::vector<std::string> edgeLabels = {"s|a", "s|b", "d|a", "s|*ANY*", "*ANY*|a", "*ANY*"};

    int below(std::size_t limit) { return static_cast<int>(random() % limit); }

    // Unlinked, with node ids from 0; edges may be directed, dangling, loops or parallel.
    GML* graph(int nodes, int edges) {
        GML* result = new GML();
        for (int id = 0; id < nodes; ++id) addNode(*result, id, oneOf(nodeLabels));
        for (int id = 0; id < edges; ++id) {
            int ends[] = {below(nodes), below(nodes)};
            if (below(3) == 0) ends[below(2)] = -1;
            addEdge(*result, id, ends[0], ends[1], below(5) == 0, oneOf(edgeLabels));
        }
        return result;
    }

    // The same graph, linked, with other node ids (up to the largest int) in another order.
    GML* renumbered(const GML& original) {
        std::vector<int> ids(original.nodes.size());
        std::iota(ids.begin(), ids.end(), below(2) ? 7 : 2147483647 - static_cast<int>(ids.size()));
        std::shuffle(ids.begin(), ids.end(), random);
        const auto newId = [&ids](int id) { return id < 0 ? id : ids[id] + 1; };
        GML* result = new GML();
        for (const Node* node : original.nodes) addNode(*result, newId(node->id), node->label);
        std::shuffle(result->nodes.begin(), result->nodes.end(), random);
        for (const Edge* edge : original.edges) {
            addEdge(*result, edge->id, newId(edge->sourceId), newId(edge->targetId), edge->directed,
                    edge->label);
        }
        linkGraph(*result);
        return result;
    }

private:
    std::mt19937 random;

    const std::string& oneOf(const std::vector<std::string>& texts) {
        return texts[below(texts.size())];
    }
};

}  // namespace graphtest
