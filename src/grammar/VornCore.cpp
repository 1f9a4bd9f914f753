/*
 * Settles the paths and options from a settings map, collects the input files, and passes the
 * reading and parsing on to the readers and to ParseRegularGraph. The settings constructor gathers
 * file names but reads neither grammar nor graphs, so ReadGraphGrammar must run before
 * ParseRegGraph has productions to work with.
 */
#include "VornCore.h"

#include <iostream>

#include "FatalError.h"
#include "FilesOperation.h"
#include "ParseRegularGraph.h"
#include "ReadGrammar.h"
#include "ReadInputGraphs.h"

VornCore::VornCore() {
    const std::string samplePath = "tests/test1/sample_rule_1.txt";
    std::cout << samplePath << std::endl;
    // A local grammar receives the productions, so the member grammar stays empty.
    GraphGrammar sample;
    ReadGrammar().ParseGrammarFile(samplePath, sample);
    std::cout << "VornCore Done!" << std::endl;
}

VornCore::VornCore(const std::map<std::string, std::string>& settings) {
    // Set first, as the setting may be absent or empty; with / as separator it starts as ./
    workingDirectory = AddPathSeparator(".");
    InitializeArguments(settings);
}

void VornCore::InitializeArguments(const std::map<std::string, std::string>& settings) {
    const auto takeText = [&](const char* key, std::string& field) {
        const auto setting = settings.find(key);
        if (setting != settings.end()) field = setting->second;
    };
    const auto takeDirectory = [&](const char* key, std::string& field) {
        const auto setting = settings.find(key);
        if (setting == settings.end()) return;
        const std::string directory = AddPathSeparator(setting->second);
        // An empty value leaves the field as it was, so the defaults below still apply to it.
        if (!directory.empty()) field = directory;
    };
    takeDirectory("working directory", workingDirectory);
    takeText("grammar file path", grammarFilePath);
    takeText("input graph", inputGraph);
    takeDirectory("input graph folder", inputGraphFolder);
    takeDirectory("output directory", outputDirectory);

    // These defaults copy the working directory, so they must come after it has been settled.
    if (outputDirectory.empty()) outputDirectory = workingDirectory;
    if (inputGraphFolder.empty() && inputGraph.empty()) inputGraphFolder = workingDirectory;
    if (grammarFilePath.empty()) fatalError("grammar file path must be specified");

    std::string partial;
    takeText("partial parse", partial);
    for (const char* word : {"True", "true", "TRUE", "T", "t"}) {
        // Partial parsing is only switched on here; another value, such as false, leaves the flag
        // unchanged.
        if (partial == word) partialParse = true;
    }
    inputGraphFiles = LocateAllInputGraphFiles();
}

std::string VornCore::AddPathSeparator(const std::string& path) const {
    return withPathSeparator(path, pathSeparator);
}

std::vector<std::string> VornCore::LocateAllInputGraphFiles() {
    // With input graph a.gml and no folder, the folder is still empty here and the result is just
    // a.gml. When there is a folder, inputGraph is cleared, so that the two are not both in force.
    if (inputGraphFolder.empty()) {
        if (inputGraph.empty()) return {};
        return {inputGraph};
    }
    inputGraph.clear();
    std::vector<std::string> files;
    for (const char* pattern : {".gml", ".GML", ".Gml"}) {
        const std::vector<std::string> found =
            FilesOperation::LocateFilesWithPattern(inputGraphFolder, pattern);
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

void VornCore::LoadInputGraphFiles(const std::vector<std::string>& files) const {
    std::vector<std::vector<RegularGraph*>> graphsPerFile;
    LoadInputGraphFiles(files, graphsPerFile);
    // The lists hold plain pointers, so the graphs must be deleted one by one.
    for (const std::vector<RegularGraph*>& graphs : graphsPerFile) {
        for (RegularGraph* graph : graphs) delete graph;
    }
}

void VornCore::LoadInputGraphFiles(const std::vector<std::string>& files,
                                   std::vector<std::vector<RegularGraph*>>& graphsPerFile) const {
    ReadInputGraphs().ParseAllInputGraphFiles(files, graphsPerFile);
}

void VornCore::ReadGraphGrammar() {
    ReadGrammar().ParseGrammarFile(grammarFilePath, grammar);
    std::cout << "The graph grammar has been read!" << std::endl;
}

bool VornCore::ParseRegGraph(const RegularGraph* graph) const {
    return ParseRegularGraph(partialParse).parseGraph(*graph, grammar);
}
