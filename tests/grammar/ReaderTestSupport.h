// Helpers for the tests of the text readers and of what they build.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "ReadGrammar.h"
#include "ReadInputGraphs.h"

namespace graphtest {

typedef std::map<std::string, std::string> TextMap;

inline GraphGrammar grammarFrom(const std::string& text) {
    GraphGrammar grammar;
    std::istringstream input(text);
    ReadGrammar().ParseGrammar(input, grammar);
    return grammar;
}

// One subgraph block in short: "1:C 2:O*" are nodes (id, label; "*" for flexible, "=3" for left 3)
// and "1-2:s 2>-1:d" undirected and directed edges, whose ids count from 0.
inline std::string subgraphText(const std::string& shortForm) {
    std::string text = "subgraph [ directionstatus hybrid";
    std::istringstream words(shortForm);
    int edgeId = 0;
    for (std::string word; words >> word;) {
        const std::string ids = word.substr(0, word.find(':'));
        std::string label = word.substr(ids.size() + 1);
        const std::size_t arrow = ids.find_first_of("->", 1);
        if (arrow != std::string::npos) {
            text += " edge [ id " + std::to_string(edgeId++) + " source " + ids.substr(0, arrow) +
                    " target " + ids.substr(arrow + 1) +
                    (ids[arrow] == '>' ? " directed true" : "");
        } else {
            text += " node [ id " + ids;
            if (const std::size_t left = label.find('='); left != std::string::npos) {
                text += " left " + label.substr(left + 1);
                label.erase(left);
            }
            if (label.back() == '*' && label != "*ANY*") {
                text += " flexible true";
                label.pop_back();
            }
        }
        text += " label " + label + " ]";
    }
    return text + " ]";
}

// A linked graph of one subgraph per short form.
inline std::unique_ptr<RegularGraph> graphOf(const std::vector<std::string>& shortForms) {
    std::vector<std::string> lines = {"graph ["};
    for (const std::string& shortForm : shortForms) lines.push_back(subgraphText(shortForm));
    lines.push_back("]");
    std::vector<RegularGraph*> graphs;
    ReadInputGraphs().ParseCurrentRegularGraph(lines, graphs);
    return std::unique_ptr<RegularGraph>(graphs.front());
}

// The action must end the process with status 1 and exactly this message.
inline void expectFatal(const std::function<void()>& action, const std::string& message) {
    EXPECT_EXIT(action(), ::testing::ExitedWithCode(1), ::testing::Eq(message + "\n"));
}

}  // namespace graphtest
