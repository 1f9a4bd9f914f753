// Reads the configuration file into the settings record.
//
// Format: "key = value" lines in the section [metabolite_identification]; "#" starts a
// comment; keys and section names are compared in lower case; the last occurrence wins.
//   [metabolite_identification]
//   metabolite_database = compounds.tsv   # official or internal database format
//   fragmentation_depth = 2
//   positive_ion_fragment_mass_windows = 0,1
//   graph_grammar_path{rings} = rings.txt
//   graph_grammar_weight{rings} = 0.5
#pragma once

#include <fstream>
#include <string>
#include <vector>

class SettingInfo;

class ParseConfigure {
public:
    void ReadConfigureFile(SettingInfo* settings);
    void ParseConfigureInfo(SettingInfo* settings, std::ifstream& file);
    void ParseLine(SettingInfo* settings, std::string key, std::string value,
                   const std::string& section);
    void ParseGraphGrammarInfo(SettingInfo* settings, const std::string& key,
                               const std::string& value);
    template <typename T>
    std::vector<T> NumSequenceParse(const std::string& text, const std::string& separators);
    void ProcessGraphGrammar(SettingInfo* settings);

private:
    // Where the value being applied comes from, for the messages of malformed numbers.
    std::string path;
    long lineNumber = 0;
    std::string currentKey;

    // Values that the run cannot work with, checked once the whole file has been read.
    void CheckSettings(const SettingInfo* settings) const;
};
