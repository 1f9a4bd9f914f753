/*
 * Feeds short grammar texts to the reader and checks the productions it builds, or the message
 * with which it ends the process. Most texts go in as streams through grammarFrom; the file tests
 * use ParseGrammarFile on a temporary folder or on a path that cannot be read. Each successful
 * read fills a GraphGrammar, which is then compared as a list of production IDs or field by field.
 */
#include "ReadGrammar.h"

#include "../identification/OutputTestSupport.h"
#include "ReaderTestSupport.h"

namespace {

using graphtest::expectFatal;
using graphtest::grammarFrom;
using graphtest::TextMap;
using OutputTestSupport::TempDir;
using OutputTestSupport::writeFile;

std::string block(const std::string& id) {
    return "[ productionID " + id + " left [ ] right [ ] ]";
}

// Each production adds its ID and a semicolon, so a production without an ID still shows: ";"
// means one production with an empty ID, "" means none.
std::string productionIds(const GraphGrammar& grammar) {
    std::string ids;
    for (const Production* production : grammar.productions) ids += production->productionID + ';';
    return ids;
}

TEST(ReadGrammar, BlocksBeginAtTheWordProductionFollowedByWhiteSpace) {
    struct Case {
        const char* name;
        std::string text;
        const char* ids;
    };
    const std::string a = block("a"), b = block("b");
    // The last two cases expect ";", one single production. Had "production" alone on a line, or
    // "productions", "production[" or "Production", begun a block, the text would have been cut in
    // two.
    const Case cases[] = {
        {"empty file", "", ""},
        {"byte-order mark and comments", "\xEF\xBB\xBF# title\n\n \r\n", ""},
        {"indented, named, CRLF", "production " + a + " # x\r\n  production\trule2 " + b, "a;b;"},
        {"block before the first production line", a + "\nproduction " + b + "\n", "a;b;"},
        {"lines are joined by one blank",
         "production [\nproductionID \"a  \n  b\"\nleft\n[ ] right [ ]\n]", "\"a b\";"},
        {"the word alone", "production [ left [ ]\nproduction \n1 right [ ] ]", ";"},
        {"other spellings",
         "production [ left [ ]\nproductions 1\nproduction[ 2\nProduction 3\nright [ ] ]", ";"},
    };
    for (const Case& c : cases) EXPECT_EQ(productionIds(grammarFrom(c.text)), c.ids) << c.name;
}

// Side names count in the spellings left, Left, RIGHT and Context, but ProductionID and
// DIRECTIONstatus are not taken for the known features and land in extraKeys. There the first
// value stands (c, not d), while a repeated productionID keeps its last ("b", quotes included).
TEST(ReadGrammar, LastFeatureStandsAndTheDirectionAppliesToAllSides) {
    const GraphGrammar grammar = grammarFrom(R"(production [
        productionID a productionID "b" productionProbability 0.25
        left junk Left [ subgraph [ ] subgraph [ ] ]
        RIGHT [ subgraph [ edge [ id 1 source 3 ] ] ]
        Context [ subgraph [ node [ id 3 ] ] ]
        ProductionID c ProductionID d DIRECTIONstatus e subgraph [ f ]
        directionStatus directed ])");
    ASSERT_EQ(productionIds(grammar), "\"b\";");
    const Production& production = *grammar.productions[0];
    EXPECT_EQ(production.productionProbability, 0.25);
    EXPECT_EQ(production.extraKeys,
              (TextMap{{"ProductionID", "c"}, {"DIRECTIONstatus", "e"}, {"subgraph", "[ f ]"}}));
    ASSERT_EQ(production.leftGraphs.size(), 2u);
    // The direction is given at the very end of the text, after all three sides, and still reaches
    // them.
    EXPECT_EQ(production.leftGraphs[1]->getDirected(), Directed);
    EXPECT_EQ(production.contextGraphs.at(0)->getDirected(), Directed);
    // The edge on the right has source 3 and no target. Node 3 exists only in the context, so the
    // sides must be linked together for the source to be found.
    EXPECT_EQ(production.rightGraphs.at(0)->danglingDirectedNoTarget.size(), 1u);
}

TEST(ReadGrammar, ASecondFileReplacesTheFirst) {
    const TempDir dir;
    GraphGrammar grammar;
    // Both rounds fill the same grammar object; if the reader appended, the second would give
    // "a;b;".
    for (const std::string id : {"a", "b"}) {
        writeFile(dir.file(id), "production " + block(id));
        ReadGrammar().ParseGrammarFile(dir.file(id), grammar);
        EXPECT_EQ(productionIds(grammar), id + ';');
    }
}

TEST(ReadGrammarDeathTest, FaultyProductionsAreFatal) {
    // Text before the first production line is a block of its own, so "My rules" fails for its
    // last character. In the last case the # starts a comment even inside quotes, which cuts the
    // block off after "a.
    const std::pair<std::string, const char*> cases[] = {
        {"production [ left [ ] ]", "Miss left hand side or right hand side"},
        {"production [ right [ ] ]", "Miss left hand side or right hand side"},
        {"production [ context [ a b ] ]", "expect feature name subgraph in [ a b ]"},
        {"production [ directionstatus up ]", "up is not a valid direction status"},
        {"My rules\nproduction " + block("a"), "My rules :last character is not ]"},
        {"production " + block("\"a#b\""),
         "production [ productionID \"a :last character is not ]"},
    };
    for (const auto& c : cases) expectFatal([&] { grammarFrom(c.first); }, c.second);
}

TEST(ReadGrammarDeathTest, UnreadablePathsAreFatal) {
    GraphGrammar grammar;
    expectFatal([&] { ReadGrammar().ParseGrammarFile("no/such", grammar); },
                "Can't open file no/such !");
    expectFatal([&] { ReadGrammar().ParseGrammarFile(".", grammar); }, "cannot read file .");
}

}  // namespace
