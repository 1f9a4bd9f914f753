#include "SearchedGraphs.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <tuple>
#include <utility>
#include <vector>

#include "GML.h"

namespace {

typedef std::unordered_map<std::string, char32_t> LabelNumbers;

constexpr char32_t outside = 0xFFFFFFFF;  // in place of the node at a dangling end

// Telling nodes apart by surroundings further away than this would cost a long chain more time
// than it saves.
constexpr int mostColouringRounds = 32;

// SameId joins nodes that share an id, in list order: the matcher cannot tell them apart.
enum LinkKind : char32_t { UndirectedLink, DirectedLink, SameId };

struct linkType {
    char32_t from;  // node positions, or outside
    char32_t to;
    LinkKind kind;
    char32_t label;
};

struct plainGraph {
    std::vector<char32_t> nodeLabels;
    std::vector<linkType> links;
};

char32_t numberOf(const std::string& label, LabelNumbers& numbers) {
    return numbers.try_emplace(label, static_cast<char32_t>(numbers.size())).first->second;
}

plainGraph withoutIds(const GML& graph, LabelNumbers& numbers) {
    plainGraph plain;
    plain.nodeLabels.reserve(graph.nodes.size());
    plain.links.reserve(graph.edges.size());
    std::vector<std::pair<int, char32_t>> positionsById;
    positionsById.reserve(graph.nodes.size());
    for (const Node* node : graph.nodes) {
        positionsById.emplace_back(node->id, positionsById.size());
        plain.nodeLabels.push_back(numberOf(node->label, numbers));
    }
    std::sort(positionsById.begin(), positionsById.end());
    const auto positionOf = [&positionsById](const Node* node) {
        if (node == nullptr) return outside;
        const std::pair<int, char32_t> first(node->id, 0);
        return std::lower_bound(positionsById.begin(), positionsById.end(), first)->second;
    };
    for (const Edge* edge : graph.edges) {
        plain.links.push_back({positionOf(edge->source), positionOf(edge->target),
                               edge->directed ? DirectedLink : UndirectedLink,
                               numberOf(edge->label, numbers)});
    }
    for (std::size_t i = 1; i < positionsById.size(); ++i) {
        if (positionsById[i - 1].first != positionsById[i].first) continue;
        plain.links.push_back({positionsById[i - 1].second, positionsById[i].second, SameId, 0});
    }
    return plain;
}

std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
    std::uint64_t x = (a + 1) * 0x9E3779B97F4A7C15 + b;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EB;
    return x ^ (x >> 31);
}

// How a link and the node at its far end look from one of its ends.
std::uint64_t viewAlong(const linkType& link, bool forward,
                        const std::vector<std::uint64_t>& colours) {
    const char32_t far = forward ? link.to : link.from;
    const unsigned way = link.kind * 2 + (link.kind != UndirectedLink && forward);
    return mix(far == outside ? 0 : colours[far], std::uint64_t{link.label} * 8 + way);
}

// A hash per node of its label and ever wider surroundings, until no more nodes are told apart.
std::vector<std::uint64_t> colourNodes(const plainGraph& graph) {
    std::vector<std::uint64_t> colours(graph.nodeLabels.begin(), graph.nodeLabels.end());
    std::vector<std::uint64_t> next(colours.size());
    std::ptrdiff_t distinct = 0;
    for (int round = 0; round < mostColouringRounds; ++round) {
        for (std::size_t i = 0; i < colours.size(); ++i) next[i] = mix(colours[i], outside);
        for (const linkType& link : graph.links) {
            if (link.from != outside) next[link.from] += viewAlong(link, true, colours);
            if (link.to != outside) next[link.to] += viewAlong(link, false, colours);
        }
        colours = next;
        std::sort(next.begin(), next.end());
        const std::ptrdiff_t before = distinct;
        distinct = std::unique(next.begin(), next.end()) - next.begin();
        if (distinct == before) break;
    }
    return colours;
}

// (node, the view from it, neighbour) for both ends of every complete link, sorted.
typedef std::tuple<char32_t, std::uint64_t, char32_t> Step;
std::vector<Step> sortedSteps(const plainGraph& graph, const std::vector<std::uint64_t>& colours) {
    std::vector<Step> steps;
    steps.reserve(2 * graph.links.size());
    for (const linkType& link : graph.links) {
        if (link.from == outside || link.to == outside) continue;
        steps.emplace_back(link.from, viewAlong(link, true, colours), link.to);
        steps.emplace_back(link.to, viewAlong(link, false, colours), link.from);
    }
    std::sort(steps.begin(), steps.end());
    return steps;
}

// Numbers the nodes breadth first, starting points and neighbours taken in colour order.
std::vector<char32_t> numberNodes(const plainGraph& graph) {
    const std::vector<std::uint64_t> colours = colourNodes(graph);
    const std::vector<Step> steps = sortedSteps(graph, colours);
    std::vector<char32_t> starts(colours.size());
    std::iota(starts.begin(), starts.end(), 0);
    std::sort(starts.begin(), starts.end(),
              [&colours](char32_t a, char32_t b) { return colours[a] < colours[b]; });

    std::vector<char32_t> numbers(colours.size(), outside);
    std::vector<char32_t> queue;
    queue.reserve(colours.size());
    const auto reach = [&](char32_t node) {
        if (numbers[node] != outside) return;
        numbers[node] = static_cast<char32_t>(queue.size());
        queue.push_back(node);
    };
    std::size_t done = 0;
    for (char32_t start : starts) {
        for (reach(start); done < queue.size(); ++done) {
            const char32_t node = queue[done];
            auto step = std::lower_bound(steps.begin(), steps.end(), Step(node, 0, 0));
            for (; step != steps.end() && std::get<0>(*step) == node; ++step) {
                reach(std::get<2>(*step));
            }
        }
    }
    return numbers;
}

// The labels of edges between the same two nodes keep their order, as the node maps know only
// the first of them; dangling edges all count, so theirs are sorted.
bool linkBefore(const linkType& a, const linkType& b) {
    const auto key = [](const linkType& link) {
        const bool dangling = link.from == outside || link.to == outside;
        return std::make_tuple(link.from, link.to, link.kind, dangling ? link.label : 0);
    };
    return key(a) < key(b);
}

std::u32string spellOut(plainGraph graph) {
    const std::vector<char32_t> numbers = numberNodes(graph);
    std::u32string text;
    text.reserve(numbers.size() + 1 + 4 * graph.links.size());
    text.assign(numbers.size() + 1, outside);  // the last one closes the node labels
    for (std::size_t i = 0; i < numbers.size(); ++i) text[numbers[i]] = graph.nodeLabels[i];
    for (linkType& link : graph.links) {
        if (link.from != outside) link.from = numbers[link.from];
        if (link.to != outside) link.to = numbers[link.to];
        if (link.kind == UndirectedLink && link.to < link.from) std::swap(link.from, link.to);
    }
    std::stable_sort(graph.links.begin(), graph.links.end(), linkBefore);
    for (const linkType& link : graph.links) text += {link.from, link.to, link.kind, link.label};
    return text;
}

}  // namespace

bool SearchedGraphs::insert(const GML& graph) {
    return texts.insert(spellOut(withoutIds(graph, labelNumbers))).second;
}
