/*
 * Checks that a SearchedGraphs set recognises a graph whatever its node IDs are, yet keeps apart
 * graphs that differ only slightly. Here insert returns true for a graph not seen before and false
 * for a known one, and one set serves the whole test, so each new text is also compared with the
 * earlier ones.
 */
#include "SearchedGraphs.h"

#include <gtest/gtest.h>

#include "RandomGraphs.h"
#include "ReaderTestSupport.h"

namespace {

using namespace graphtest;

TEST(SearchedGraphs, KnowsAGraphUnderOtherIdsAndNoOtherGraph) {
    // In the short form, -1 stands for a missing end: "0--1:s" is an undirected edge from 0
    // without target, "-1>0:s" a directed one without source.
    const char* const graphs[] = {
        // Every node of these two sees the same surroundings.
        "0:C 1:C 2:C 3:C 4:C 5:C 0-1:s 1-2:s 2-3:s 3-4:s 4-5:s 5-0:s",
        "0:C 1:C 2:C 3:C 4:C 5:C 0-1:s 1-2:s 2-0:s 3-4:s 4-5:s 5-3:s",
        "0:A 1:B 0-1:s",
        "0:A 1:B 0-1:d",
        "0:A 1:B 0>1:s",
        "0:A 1:B 1>0:s",
        "0:A 1:B 0--1:s",
        "0:A 1:B 0>-1:s",
        "0:A 1:B -1>0:s",
        "0:A 1:B 0-0:s",
        "0:A 1:B 0-1:s 0-1:d",
        "0:A 1:B 0-1:d 0-1:s",
        "0:A 1:B",
        "0:B 1:B",
    };
    RandomGraphs random;
    SearchedGraphs searched;
    for (const char* text : graphs) {
        const auto graph = graphOf({text});
        EXPECT_TRUE(searched.insert(*graph->subgraphs[0])) << text;
        for (int round = 0; round < 10; ++round) {
            const std::unique_ptr<GML> same(random.renumbered(*graph->subgraphs[0]));
            EXPECT_FALSE(searched.insert(*same)) << text;
        }
    }
    EXPECT_TRUE(searched.insert(*graphOf({"0:A 0:B"})->subgraphs[0])) << "nodes that share an id";
}

}  // namespace
