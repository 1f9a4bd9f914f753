// Drives the graph grammar engine without the identification program: finds input-graph files,
// reads a grammar, which it owns, and parses graphs with it. Settings (others are ignored):
//
//   "grammar file path"    required
//   "working directory"    default "."
//   "input graph"          one input-graph file
//   "input graph folder"   its .gml, .GML and .Gml files; wins over "input graph"; when both are
//                          absent, the working directory
//   "output directory"     stored only; default: the working directory
//   "partial parse"        on for True, true, TRUE, T or t
//
// A directory setting with an empty value draws a warning and counts as absent.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "GraphGrammar.h"
#include "RegularGraph.h"
#include "TextBasics.h"

class VornCore {
public:
    std::string workingDirectory;
    std::string grammarFilePath;
    std::string inputGraph;
    std::string inputGraphFolder;
    std::string outputDirectory;
    bool partialParse = false;
    GraphGrammar grammar;  // empty until ReadGraphGrammar
    char pathSeparator = platformPathSeparator;
    std::vector<std::string> inputGraphFiles;

    // Self-test: reads tests/test1/sample_rule_1.txt below the current directory and drops it.
    VornCore();
    explicit VornCore(const std::map<std::string, std::string>& settings);

    void InitializeArguments(const std::map<std::string, std::string>& settings);
    std::string AddPathSeparator(const std::string& path) const;
    std::vector<std::string> LocateAllInputGraphFiles();

    // Reads the files only to report their faults.
    void LoadInputGraphFiles(const std::vector<std::string>& files) const;
    // One list per file; the caller owns the graphs.
    void LoadInputGraphFiles(const std::vector<std::string>& files,
                             std::vector<std::vector<RegularGraph*>>& graphsPerFile) const;

    void ReadGraphGrammar();
    bool ParseRegGraph(const RegularGraph* graph) const;
};
