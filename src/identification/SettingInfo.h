// Every setting of one run. Owned by PeltoCore; read-only once start-up is over.
// The record owns the grammars in patternGrammars and focusGrammars.
#pragma once

#include <map>
#include <string>
#include <vector>

class GraphGrammar;

class SettingInfo {
public:
    // The label part that marks the bond being weighed, in a topology and in the focus grammars.
    static constexpr const char* focusAnnotation = "focus";

    int numberOfSpectraProcessedTogether;  // batch size; 0 or less reads no spectrum
    double hydrogenMass;                   // Da, added or removed once per charge
    int highestOutputRank;                 // official mode; 0 or less: every rank
    std::string workingDirectory;
    std::string configureFilePath;
    std::string outputDirectory;  // prefix of every output path, ends with the separator
    std::string runningMode;
    std::string spectraFilePath;
    std::string resultsFileName;
    std::string annotationFileName;
    bool internalMode;
    std::string metaboliteDatabase;
    bool defaultPolarityPositive;
    int defaultChargeState;
    std::vector<int> parentMassWindows;  // stored only
    std::vector<int> positiveIonFragmentMassWindows;
    std::vector<int> negativeIonFragmentMassWindows;
    double massToleranceParentIon;     // Da
    double massToleranceFragmentIons;  // Da
    bool breakRings;
    int fragmentationDepth;  // 1 to 5
    int numberOfProcesses;   // stored only; does not set the number of threads
    bool graphGrammar;
    std::map<std::string, std::string> graphGrammarPaths;
    std::map<std::string, double> graphGrammarWeights;
    std::vector<GraphGrammar*> patternGrammars;  // owned, grammar-name order
    std::vector<GraphGrammar*> focusGrammars;    // owned, same order
    std::vector<double> grammarWeights;          // same order

    SettingInfo();
    SettingInfo(const SettingInfo&) = delete;
    SettingInfo& operator=(const SettingInfo&) = delete;
    ~SettingInfo();
};
