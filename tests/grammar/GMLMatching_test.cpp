/*
 * Tests how annotation labels compare and how a guest graph is found inside host graphs.
 * Hand-written tables fix the expected number of matches, and a random test compares graphMatch
 * with BruteForce, a plain search whose matches must come out in the same order. Results arrive on
 * a MatchStack, which graphMatch and GMLMatch replace rather than extend. The random graphs are
 * linked first, since BruteForce reads the edge maps of their nodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GML.h"
#include "RandomGraphs.h"
#include "ReaderTestSupport.h"

namespace {

using namespace graphtest;

// The stack comes by value, so the caller keeps its own. Each popped match goes to the front,
// which puts the first one pushed first again.
std::vector<Match> inOrderFound(MatchStack stack) {
    std::vector<Match> matches;
    for (; !stack.empty(); stack.pop()) matches.insert(matches.begin(), stack.top());
    return matches;
}

TEST(GMLMatching, LabelCompatibility) {
    // Rows are tried in both directions. A label that is *ANY* as a whole, bare or quoted, fits
    // whatever it meets here, but as one part of a label only the bare form is a wildcard. The
    // number of parts must agree: "*ANY*|N" has two and "C|N|O" three.
    const struct {
        const char* a;
        const char* b;
        bool compatible;
    } cases[] = {
        {"*ANY*", "", true},
        {"\"*ANY*\"", "a|b", true},
        {"C|*ANY*", "C|N", true},
        {"*ANY*|N", "C|N|O", false},
        {"C|\"*ANY*\"", "C|N", false},
        {"x*ANY*", "xy", false},
        {"", "", true},
        {"", "C", false},
        {"C|N", "C|N|", true},
        {"C|", "C||", false},
        {"|a", "*ANY*|a", true},
        {"C", "Cl", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GML::compareAnnotation(c.a, c.b), c.compatible) << c.a << " / " << c.b;
        EXPECT_EQ(GML::compareAnnotation(c.b, c.a), c.compatible) << c.b << " / " << c.a;
    }
    // The old content must go, and a bar at the very end adds no part. So "C|N" equals "C|N|"
    // above, while "C||" has a second, empty part that "C|" lacks.
    std::vector<std::string> parts = {"stale"};
    GML::annotationSeparation("|a||b|", parts);
    EXPECT_EQ(parts, (std::vector<std::string>{"", "a", "", "b"}));
}

TEST(GMLMatching, NumberOfMatches) {
    const std::string cno = "1:C* 2:N* 3:O* 1-2:s 2-3:s";
    // In the first row the match is the path 3-4-5; node 3 also has a bond to node 2, which the
    // starred guest C tolerates. In the dangling rows each guest edge needs its own host edge:
    // *ANY* has to take SINGLE so that DOUBLE is left for the exact label.
    const struct {
        const char* name;
        std::vector<std::string> host;
        std::string guest;
        std::size_t matches;
    } cases[] = {
        {"C-N-O in CNCCNO", {"0:C 1:N 2:C 3:C 4:N 5:O 0-1:s 1-2:s 2-3:s 3-4:s 4-5:s"}, cno, 1},
        {"and in C(CNC)NO", {"0:C 1:C 2:N 3:C 4:N 5:O 0-1:s 1-2:s 2-3:s 0-4:s 4-5:s"}, cno, 1},
        {"a wildcard part behind other labels", {"1:C 2:Nitro|acceptor"}, "1:*ANY*|acceptor", 1},
        {"wildcard dangling edges take different keys",
         {"1:N 2:C 3:C 1-2:DOUBLE 1-3:SINGLE"},
         "1:N 1--1:*ANY* -1-1:*ANY*",
         1},
        {"a wildcard gives way to a later exact label",
         {"1:N 2:C 3:C 1-2:DOUBLE 1-3:SINGLE"},
         "1:N 1--1:*ANY* 1--1:DOUBLE",
         1},
        {"an exact dangling label is not met by a wildcard", {"1:N 1--1:*ANY*"}, "1:N 1--1:s", 0},
        {"an edge inside the match does not leave it", {"1:N 2:C 1-2:s"}, "1:N 2:C* 1--1:s", 0},
        {"direction counts", {"1:A 2:B 1>2:s"}, "1:A* 2:B* 2>1:s", 0},
        {"nodes of equal id never share a match", {"1:A", "1:B"}, "1:A 2:B", 0},
        {"a guest without nodes matches once", {"1:A"}, "", 1},
        {"a host without nodes", {}, "1:A", 0},
    };
    for (const auto& c : cases) {
        const auto host = graphOf(c.host);
        const auto guest = graphOf({c.guest});
        MatchStack stack({Match()});
        EXPECT_EQ(GML::graphMatch({}, host->subgraphs, {}, guest->subgraphs, stack, false),
                  c.matches > 0)
            << c.name;
        EXPECT_EQ(stack.size(), c.matches) << c.name;
        if (c.host.size() == 1) {  // graphs read from text have sorted nodes and a stale index
            GML::GMLMatch(*host->subgraphs[0], *guest->subgraphs[0], stack);
            EXPECT_EQ(stack.size(), c.matches) << c.name;
        }
        // With the last argument true these rows find nothing, even where the calls above matched,
        // and the earlier results must be gone.
        EXPECT_FALSE(GML::graphMatch(host->subgraphs, guest->subgraphs, stack, true));
        EXPECT_TRUE(stack.empty()) << c.name;
    }
}

TEST(GMLMatching, SingleGraphViewIndexesTheSortedNodes) {
    const auto graph = graphOf({"5:Z 6:A"});
    EXPECT_EQ(GML::GML2BigGML(*graph->subgraphs[0]).nodeIndexById,
              (std::map<int, std::size_t>{{6, 0}, {5, 1}}));
}

TEST(GMLMatching, OdometerStartsTheLowerDigitsAgain) {
    // The last argument names the digit to advance, and the digits below it go back to 0:
    // advancing digit 1 turns 1,0,0 into 0,1,0. With -1, two calls on an empty vector lead to
    // 1,0,0.
    Combination digits;
    ASSERT_TRUE(GML::generateNextCombination(digits, {2, 2, 2}, -1));
    ASSERT_TRUE(GML::generateNextCombination(digits, {2, 2, 2}, -1));
    EXPECT_EQ(digits, (Combination{1, 0, 0}));
    ASSERT_TRUE(GML::generateNextCombination(digits, {2, 2, 2}, 1));
    EXPECT_EQ(digits, (Combination{0, 1, 0}));
}

TEST(GMLMatching, BrokenInputIsFatal) {
    const auto guest = graphOf({"1:A"});
    GML host;
    host.nodes.push_back(nullptr);
    MatchStack stack;
    expectFatal([&] { GML::graphMatch({&host}, guest->subgraphs, stack, false); },
                "empty node pointer");
    expectFatal([&] { GML::buildHostGuestMap({}, {0}, {}, stack.emplace()); },
                "sizes of vectors don't match");
}

// Tests every assignment of host nodes to guest nodes, in odometer order.
class BruteForce {
public:
    std::vector<Match> matches;

    BruteForce(GML* hostGraph, GML* guestGraph) {
        GML::mergeGMLs({hostGraph}, host);
        GML::mergeGMLs({guestGraph}, guest);
        // Starting at the last guest node makes it the outermost loop, so the first guest node
        // changes host fastest, as digit 0 does in the odometer.
        choose(guest.nodes.size());
    }

private:
    BigGML host;
    BigGML guest;
    // Entries are not erased on the way back: choose overwrites the one for a guest node before
    // going deeper, so a full assignment reads current values.
    std::map<Node*, Node*> hostOf;
    Match match;

    void choose(std::size_t open) {
        if (open == 0) {
            if (std::all_of(guest.nodes.begin(), guest.nodes.end(),
                            [&](Node* g) { return fits(g); }))
                matches.push_back(match);
            return;
        }
        for (Node* h : host.nodes) {
            if (!match.emplace(h, guest.nodes[open - 1]).second) continue;
            hostOf[guest.nodes[open - 1]] = h;
            choose(open - 1);
            match.erase(h);
        }
    }

    bool fits(Node* g) {
        Node* h = hostOf[g];
        for (const Edge* edge : guest.edges) {
            if (edge->source != g || edge->target == nullptr) continue;
            const EdgeMap& edges = edge->directed ? h->outEdges : h->undirectedEdges;
            const auto found = edges.find(hostOf[edge->target]->id);
            if (found == edges.end() || !GML::compareAnnotation(found->second->label, edge->label))
                return false;
        }
        const bool flexible = g->attributes.count("flexible") != 0;
        return GML::compareAnnotation(h->label, g->label) &&
               sideFits(h->outEdges, g->outEdges, flexible) &&
               sideFits(h->inEdges, g->inEdges, flexible) &&
               sideFits(h->undirectedEdges, g->undirectedEdges, flexible);
    }

    // Compares one edge map of a host node with the same map of its guest node. Sizes must be
    // equal unless the guest is flexible, which allows extra host edges. Each dangling guest edge
    // then needs a different host edge that leads out of the match.
    bool sideFits(const EdgeMap& hostEdges, const EdgeMap& guestEdges, bool flexible) {
        if (hostEdges.size() < guestEdges.size()) return false;
        if (!flexible && hostEdges.size() > guestEdges.size()) return false;
        std::vector<std::string> leaving;
        std::vector<std::string> dangling;
        for (const auto& [key, edge] : hostEdges) {
            if (!match.count(edge->source) || !match.count(edge->target))
                leaving.push_back(edge->label);
        }
        for (const auto& [key, edge] : guestEdges) {
            if (key < 0) dangling.push_back(edge->label);
        }
        if (leaving.size() < dangling.size()) return false;
        // The test is one-sided: a wildcard in the guest label accepts a host label, but a host
        // *ANY* does not meet a guest "s".
        const auto meets = [](const std::string& wanted, const std::string& label) {
            return wanted.find("*ANY*") == std::string::npos
                       ? label == wanted
                       : GML::compareAnnotation(label, wanted);
        };
        // next_permutation covers all orders only from a sorted start. std::equal reads as many
        // leaving labels as there are dangling ones, which the size check above keeps in range.
        // With wanted {*ANY*, DOUBLE}, the order DOUBLE, SINGLE fails and SINGLE, DOUBLE fits.
        std::sort(leaving.begin(), leaving.end());
        do {
            if (std::equal(dangling.begin(), dangling.end(), leaving.begin(), meets)) return true;
        } while (std::next_permutation(leaving.begin(), leaving.end()));
        return false;
    }
};

TEST(GMLMatching, SameMatchesInTheSameOrderAsBruteForce) {
    RandomGraphs random;
    int withSeveralMatches = 0;
    for (int round = 0; round < 30000; ++round) {
        const std::unique_ptr<GML> host(random.graph(2 + random.below(5), random.below(16)));
        const std::unique_ptr<GML> guest(random.graph(1 + random.below(4), random.below(5)));
        for (Node* node : guest->nodes) {
            if (random.below(6) != 0) node->attributes["flexible"] = "true";
            if (random.below(2) == 0) node->label = "*ANY*";
        }
        linkGraph(*host);
        linkGraph(*guest);
        MatchStack stack;
        GML::graphMatch({host.get()}, {guest.get()}, stack, false);
        ASSERT_EQ(inOrderFound(stack), BruteForce(host.get(), guest.get()).matches) << round;
        withSeveralMatches += stack.size() > 1 && guest->edges.size() > 1;
    }
    EXPECT_GT(withSeveralMatches, 300);
}

}  // namespace
