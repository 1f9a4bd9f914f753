// Helpers for the tests of the text readers and of what they build.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "ReadGrammar.h"

namespace graphtest {

typedef std::map<std::string, std::string> TextMap;

inline GraphGrammar grammarFrom(const std::string& text) {
    GraphGrammar grammar;
    std::istringstream input(text);
    ReadGrammar().ParseGrammar(input, grammar);
    return grammar;
}

// The action must end the process with status 1 and exactly this message.
inline void expectFatal(const std::function<void()>& action, const std::string& message) {
    EXPECT_EXIT(action(), ::testing::ExitedWithCode(1), ::testing::Eq(message + "\n"));
}

}  // namespace graphtest
