/*
 * Checks parsing as a search backwards through the productions: a right side is matched in the
 * host graph, the left side takes its place, and the parse succeeds once an initial graph is
 * reached. One table performs a single such step through graphMatch and updateRegularGraph and
 * compares the result as text. The other tests ask parseGraph for its yes or no, on small hosts,
 * on a very long path and on random graphs, where a plain recursive search supplies the expected
 * answer.
 */
#include "ParseRegularGraph.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <string>
#include <vector>

#include "RandomGraphs.h"
#include "ReaderTestSupport.h"

namespace {

using namespace graphtest;

// The right side is what a parse looks for and the left side what replaces it, so left 1:X with
// right 1:A*=1 turns an A into an X. The number after = names the left node that takes over the
// outside edges.
std::string rule(const std::string& left, const std::string& right) {
    return "production [ directionstatus hybrid left [ " + subgraphText(left) + " ] right [ " +
           subgraphText(right) + " ] ]\n";
}

std::string chain(int length) {
    std::string text = "0:C";
    for (int i = 1; i < length; ++i) {
        const std::string id = std::to_string(i);
        text += " " + id + ":C " + std::to_string(i - 1) + "-" + id + ":s";
    }
    return text;
}

// Joins two linked C nodes into one, so chain(6) needs five uses to become a single C.
const std::string shorten = rule("1:C", "1:C 2:C*=1 1-2:s");

// The reduced graph of the production's last match in short form (edges behind their id), or
// "rejected".
std::string reduce(const std::vector<std::string>& hostText, const std::string& productionText) {
    const auto host = graphOf(hostText);
    const GraphGrammar grammar = grammarFrom(productionText);
    const Production& production = *grammar.productions.at(0);
    MatchStack matches;
    if (!GML::graphMatch({}, host->subgraphs, production.contextGraphs, production.rightGraphs,
                         matches, false)) {
        return "no match";
    }
    RegularGraph reduced;
    bool ok = true;
    ParseRegularGraph::updateRegularGraph(production, *host, matches.top(), reduced, ok);
    if (!ok) return "rejected";
    // The open end of a dangling edge is a null node and prints as -1, as in 0--1.
    const auto idOf = [](const Node* node) { return std::to_string(node ? node->id : -1); };
    std::string text;
    for (const Node* node : reduced.subgraphs.at(0)->nodes)
        text += idOf(node) + ":" + node->label + " ";
    for (const Edge* edge : reduced.subgraphs[0]->edges) {
        text += "#" + std::to_string(edge->id) + " " + idOf(edge->source) +
                (edge->directed ? ">" : "-") + idOf(edge->target) + " ";
    }
    text.pop_back();
    return text;
}

TEST(ParseRegularGraph, ReducedGraphs) {
    // Copied host nodes are numbered after the largest left or context id: with left node 3, host
    // nodes 0 and 2 become 0+3+1 = 4 and 6. Where the sum would overflow, as for host id
    // 2147483647, small ids are given instead. A step is rejected when an outside or dangling edge
    // has no left node to move to, or when two edges would join the same pair of nodes.
    const struct {
        const char* name;
        std::vector<std::string> host;
        std::string production;
        const char* reduced;
    } cases[] = {
        {"host ids move past the production's",
         {"0:A 1:B 2:C 0-1:s 1-2:s"},
         rule("3:X", "5:B*=3"),
         "3:X 4:A 6:C #0 4-3 #1 3-6"},
        {"left edges come first, but not the dangling ones",
         {"0:A 1:B 0>1:s"},
         rule("1:X 2:Y -1>2:s 1-2:s 1--1:s", "1:B -1>1:s"),
         "1:X 2:Y 3:A #1 1-2 #2 3>2"},
        {"context nodes are replaced by their copies",
         {"0:A 1:B 2:C 0-1:s 1-2:s"},
         "production [ context [ " + subgraphText("9:*ANY**=9") + " ] left [ ] right [ " +
             subgraphText("1:A 9-1:s") + " ] ]",
         "9:*ANY* 12:C #1 9-12"},
        {"two subgraphs become one",
         {"0:A 1:B 0-1:s", "2:C"},
         rule("0:X", "0:A*=0"),
         "0:X 2:B 3:C #0 0-2"},
        {"dangling ends stay dangling and are no repeated pair",
         {"0:A 1:B 0-1:s 0--1:s 0--1:s -1>1:s"},
         rule("0:X", "0:A*=0"),
         "0:X 2:B #0 0-2 #1 0--1 #2 0--1 #3 -1>2"},
        {"the largest host id",
         {"0:A 2147483647:B 5:C 0-2147483647:s"},
         rule("1:X", "0:A*=1"),
         "1:X 2:B 3:C #0 1-2"},
        {"the largest production id",
         {"0:A 1:B 0-1:s"},
         rule("2147483647:X", "0:A*=2147483647"),
         "2147483647:X 1:B #0 2147483647-1"},
        {"an outside edge with no replacing node",
         {"0:A 1:B 0-1:s"},
         rule("1:X", "1:A*"),
         "rejected"},
        {"a dangling edge with no replacing node", {"0:A 0--1:s"}, rule("1:X", "1:A*"), "rejected"},
        {"two edges to one replacing node",
         {"0:A 1:B 2:C 0-2:s 1-2:s"},
         rule("1:X", "1:A*=1 2:B*=1"),
         "rejected"},
        {"edges in both directions", {"0:A 1:B 0>1:s 1>0:s"}, rule("1:X", "1:A*=1"), "rejected"},
    };
    for (const auto& c : cases) EXPECT_EQ(reduce(c.host, c.production), c.reduced) << c.name;
}

TEST(ParseRegularGraph, Answers) {
    const std::string finish = rule("1:Initial", "1:C");
    // Turns B into A and A into B, so a search that did not recognise earlier graphs would go
    // round for ever.
    const std::string undo = rule("1:A", "1:B*=1") + rule("1:B", "1:A*=1");
    // Puts back two A nodes for one. Its case expects no although A-A would match the Initial
    // production: a graph that has grown may count as initial but is not reduced further.
    const std::string grow = rule("1:A 2:A 1-2:s", "1:A*=1");
    // partial is the answer of ParseRegularGraph(true), for which an initial node among others is
    // enough; whole is that of ParseRegularGraph(false), which wants the initial node alone and
    // without a loop.
    const struct {
        const char* name;
        std::vector<std::string> host;
        std::string grammar;
        bool partial;
        bool whole;
    } cases[] = {
        {"initial already", {"1:initial"}, "", true, true},
        {"initial among others", {"1:C", "2:\"INITIAL\""}, "", true, false},
        {"initial with a loop", {"1:Initial 1-1:s"}, "", true, false},
        {"no nodes", {}, finish, false, false},
        {"many steps", {chain(6)}, finish + shorten, true, true},
        {"a rejected match, then a good one",
         {"0:A 1:A 2:B 1-2:s"},
         rule("1:Initial", "1:A*"),
         true,
         false},
        {"back from a dead end",
         {"0:A"},
         rule("1:Z", "1:A") + rule("1:C", "1:A") + finish,
         true,
         true},
        {"productions that undo each other", {"0:A 1:B 2:A 0-1:s 1-2:s"}, undo, false, false},
        {"and a way out after them", {"0:A"}, undo + rule("1:Initial", "1:B"), true, true},
        {"a growing production", {"0:A"}, grow + rule("1:Initial", "1:A 2:A 1-2:s"), false, false},
        {"a larger graph may be initial", {"0:A"}, rule("1:Initial 2:A", "1:A"), true, false},
        {"a chain shortened from both ends", {chain(30)}, shorten, false, false},
        {"twelve atoms relabelled in any order", {chain(12)}, rule("1:X", "1:C*=1"), false, false},
    };
    // Twelve atoms can be relabelled in 12! orders, but only 2^12 = 4096 different sets of
    // relabelled atoms arise, so that case is practical only if repeated graphs are not searched
    // again.
    for (const auto& c : cases) {
        const auto host = graphOf(c.host);
        const GraphGrammar grammar = grammarFrom(c.grammar);
        EXPECT_EQ(ParseRegularGraph(true).parseGraph(*host, grammar), c.partial) << c.name;
        EXPECT_EQ(ParseRegularGraph(false).parseGraph(*host, grammar), c.whole) << c.name;
    }
}

// A binary counter of twelve digits that overflows after some 16,000 reductions in a row.
TEST(ParseRegularGraph, LongPathFitsASmallStack) {
    const auto parse = [](void* answer) -> void* {
        // The digit next to Start is the lowest. Start 1 0 becomes Wait Carry 0, then Wait Back 1,
        // then Start 0 1, which is one increment. A carry that reaches End has passed all the
        // digits and yields Initial.
        std::string counter = "0:Start 0>1:s 13:End";
        for (int i = 1; i <= 12; ++i) {
            const std::string id = std::to_string(i);
            counter += " " + id + ":0 " + id + ">" + std::to_string(i + 1) + ":s";
        }
        const auto step = [](const std::string& a, const std::string& b, const std::string& newA,
                             const std::string& newB) {
            return rule("1:" + newA + " 2:" + newB + " 1>2:s",
                        "1:" + a + "*=1 2:" + b + "*=2 1>2:s");
        };
        const GraphGrammar grammar =
            grammarFrom(step("Start", "0", "Start", "1") + step("Start", "1", "Wait", "Carry") +
                        step("Carry", "1", "Passed", "Carry") + step("Carry", "0", "Back", "1") +
                        step("Passed", "Back", "Back", "0") + step("Wait", "Back", "Start", "0") +
                        step("Carry", "End", "Initial", "End"));
        *static_cast<bool*>(answer) =
            ParseRegularGraph(true).parseGraph(*graphOf({counter}), grammar);
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Some 16,000 steps in 256 KB leave about 16 bytes for each, so a search that calls itself
    // once per reduction does not fit.
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    bool answer = false;
    // Asserted because a thread that was not created must not be joined. The join also has to
    // precede the reading of answer, which the thread writes.
    ASSERT_EQ(pthread_create(&thread, &attributes, parse, &answer), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_TRUE(answer);
}

// Ends only on grammars whose every production shrinks the graph.
bool parseWithoutMemory(const RegularGraph& graph, const GraphGrammar& grammar) {
    if (ParseRegularGraph::isInitialStatus(graph, true)) return true;
    for (const Production* production : grammar.productions) {
        MatchStack matches;
        GML::graphMatch(graph.subgraphs, production->rightGraphs, matches, false);
        for (; !matches.empty(); matches.pop()) {
            RegularGraph reduced;
            bool ok = true;
            ParseRegularGraph::updateRegularGraph(*production, graph, matches.top(), reduced, ok);
            if (ok && parseWithoutMemory(reduced, grammar)) return true;
        }
    }
    return false;
}

TEST(ParseRegularGraph, AnswerDependsNeitherOnMemoryNorOnNumbering) {
    RandomGraphs random;
    random.nodeLabels = {"A", "B"};
    random.edgeLabels = {"s"};
    // Each right side has two nodes and each left side one, as in the Initial production below, so
    // a host of 7 nodes allows at most 6 reductions and the reference search ends.
    const std::vector<std::string> merges = {
        rule("1:A", "1:A*=1 2:B*=1 1-2:s"),     rule("1:B", "1:A*=1 2:A*=1 1-2:s"),
        rule("1:C", "1:B*=1 2:B*=1 1-2:s"),     rule("1:B", "1:C*=1 2:A 1-2:s"),
        rule("1:C", "1:*ANY**=1 2:B*=1 1>2:s"), rule("1:A", "1:B*=1 2:A"),
    };
    // One parser serves all rounds, so nothing kept from one grammar or host may influence the
    // next call.
    const ParseRegularGraph parser(true);
    int parsed = 0;
    const int rounds = 1000;
    for (int round = 0; round < rounds; ++round) {
        std::string text = rule("1:Initial", "1:C*=1 2:*ANY* 1-2:s");
        for (int i = 0; i < 4; ++i) text += merges[random.below(merges.size())];
        const GraphGrammar grammar = grammarFrom(text);
        RegularGraph host;
        host.subgraphs.push_back(random.graph(7, 7));
        linkGraph(*host.subgraphs[0]);
        RegularGraph renumbered;
        renumbered.subgraphs.push_back(random.renumbered(*host.subgraphs[0]));
        const bool expected = parseWithoutMemory(host, grammar);
        ASSERT_EQ(parser.parseGraph(host, grammar), expected) << round;
        ASSERT_EQ(parser.parseGraph(renumbered, grammar), expected) << round;
        parsed += expected;
    }
    // Both answers must occur more than 20 times, or the agreement above would show little.
    EXPECT_GT(parsed, 20);
    EXPECT_LT(parsed, rounds - 20);
}

}  // namespace
