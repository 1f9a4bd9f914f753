// One MS2 spectrum and, once processed, its candidate compounds ranked by score; also the
// fragments of a candidate molecule and the bonds that are cut to make them.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RegularGraph.h"

namespace RDKit {
class ROMol;
class RWMol;
}  // namespace RDKit

class SettingInfo;
class compoundType;
struct dbRecordType;

struct peakType {
    double mz = 0;
    double intensity = 0;  // normalised to the largest when the spectrum has candidates
    double resolution = 0;
    double baseline = 0;
    double noise = 0;
    int charge = 1;
};

// Best explanation of one peak by one candidate; smiles is empty while unexplained.
struct peakFragmentInfo {
    std::string smiles;
    int protonOffset = 0;
    double mzError = 0;  // peak m/z minus theoretical m/z, Da
    int fragmentLevel = 0;
    double score = 0;
};

// One candidate of one spectrum.
struct scoreInfo {
    double parentMassError = 0;  // candidate mass minus neutral mass, Da
    std::string explainedPeaks;  // "8>10": 8 of 10 peaks explained
    double score = 0;
    std::string modifications = "NA";
    std::vector<peakFragmentInfo> peakInfos;  // one per peak, in peak order
    std::string identifier;
    std::string inchi;
    std::string name;
    std::string links;
};

// One bond considered for cutting.
struct bondInfo {
    std::uint32_t bondIdx = 0;
    std::uint32_t beginAtomIdx = 0;
    std::uint32_t endAtomIdx = 0;
    double weight = 1.0;
};

// Two bonds of one ring cut together; first stands before second in the ring.
struct bondPair {
    bondInfo first;
    bondInfo second;
};

// One fragment of a candidate molecule; owns its molecule, topology, text and mask.
class fragType {
public:
    double mass = 0;
    RDKit::RWMol* mol = nullptr;
    RegularGraph regularGraph;  // the topology, only when grammars are on
    int level = 0;
    bool parentExplained = true;
    double brokenBondWeight = 0;
    std::string smiles;
    std::vector<bool> grammarMask;

    fragType() = default;
    fragType(const fragType&) = delete;
    fragType& operator=(const fragType&) = delete;
    ~fragType();
};

class SpectrumUnit {
public:
    const SettingInfo* settings;
    int firstCandidate = -1;
    int lastCandidate = -1;
    double fragmentSigma = 0;
    double neutralMass = 0;
    std::vector<int> fragmentWindows;
    int fragmentCharge = 1;
    double precursorMz = 0;
    std::string referenceInchi;
    std::string scanNumber;
    std::string spectraFileName;
    std::string retentionTime = "NA";
    std::string scanType;
    std::string spectrumName;
    int charge = 0;
    std::vector<peakType> peaks;
    std::vector<scoreInfo> scores;
    std::uint64_t fragmentsScored = 0;  // fragments matched by Process, root included

    SpectrumUnit(const std::string& spectraFileName, const std::string& scanType, int charge,
                 const SettingInfo* settings);
    SpectrumUnit(const SpectrumUnit&) = delete;
    SpectrumUnit& operator=(const SpectrumUnit&) = delete;
    ~SpectrumUnit() = default;

    // Candidate search and scoring.
    void Process(const std::vector<dbRecordType>& records);
    void getRelatedCompoundsFromDB(const std::vector<dbRecordType>& records);
    int locateBinarySearch_LowerBound(double x, const std::vector<dbRecordType>& records) const;
    int locateBinarySearch_UpperBound(double x, const std::vector<dbRecordType>& records) const;
    void PreprocessPeaks();
    void NormalizeIntensity();
    static bool lessMZ(const peakType& a, const peakType& b);
    void ProcessOneCompound(const std::vector<dbRecordType>& records, int index);
    scoreInfo scoreCompound(const compoundType* compound);
    void processFragment_original(scoreInfo& record, fragType* fragment, double parentPlausibility);
    bool scoreFragment_original(scoreInfo& record, fragType* fragment, double parentPlausibility,
                                double& plausibility);
    double calculatePlausibilityScore(const fragType* fragment, double parentPlausibility) const;
    void calculateAllPossibleMZ(std::vector<double>& mzList, const fragType* fragment,
                                int charge) const;
    double calculateScoreFragmentAllPeaks_original(scoreInfo& record,
                                                   const std::vector<double>& standardMz,
                                                   std::vector<double>& scratchMz,
                                                   const fragType* fragment, double plausibility);
    double calculatePeakFragmentMatch(const peakType& peak, double plausibility,
                                      double mzDifference) const;
    double calLamda(double mzDifference) const;
    static bool higherCompoundScore(const scoreInfo& a, const scoreInfo& b);
    static double mypnorm(double mean, double standardDeviation, double x);

    // Fragmentation.
    void bondClassify(fragType* fragment, std::vector<bondInfo>& linearBonds,
                      std::vector<bondPair>& ringBondPairs);
    void buildBondInformation(fragType* fragment, std::map<std::uint32_t, bondInfo>& bondMap);
    void generateAllRingBondPairs(const std::vector<std::vector<int>>& bondRings,
                                  std::vector<bondPair>& ringBondPairs,
                                  std::set<std::uint32_t>& ringBondSet,
                                  const std::map<std::uint32_t, bondInfo>& bondMap) const;
    void identifyAllLinearBonds(const RDKit::RWMol* mol, const std::set<std::uint32_t>& ringBondSet,
                                const std::map<std::uint32_t, bondInfo>& bondMap,
                                std::vector<bondInfo>& linearBonds) const;
    void scoreFollowingFragmentLevels_original(scoreInfo& record, fragType* fragment,
                                               const std::vector<bondInfo>& linearBonds,
                                               const std::vector<bondPair>& ringBondPairs,
                                               double plausibility, bool explained);
    bool nextTwoFragments(const fragType* parent, const std::vector<bondInfo>& cutList,
                          bool explained, fragType* firstChild, fragType* secondChild);
    void completeNewFrag(fragType* child, const fragType* parent,
                         const std::vector<bondInfo>& cutList, bool explained);

    // Grammar steps; with graph grammars off the mask stays empty and every weight is 1.
    void checkBondPatternsByGrammar(fragType* fragment);
    void assignBondWeightByGrammar(fragType* fragment, bondInfo& bond);

    // Internal mode: this spectrum's own result file.
    void OutputResults_internal() const;

private:
    // The theoretical m/z lists of the fragment being matched, reused from fragment to
    // fragment: a fragment is matched completely before its children are made.
    std::vector<double> standardMzList;
    std::vector<double> scratchMzList;

    // Canonical non-isomeric SMILES, the text of every fragment; RDKit may throw.
    static std::string canonicalSmiles(const RDKit::ROMol& mol);
    // Moves a piece of a cut into a new molecule of its own.
    static RDKit::RWMol* takeOver(RDKit::ROMol& piece);
    // Tries one cut of the fragment and processes both children when it is kept.
    void processCut(scoreInfo& record, fragType* fragment, const std::vector<bondInfo>& cutList,
                    double plausibility, bool explained);
    // Puts a child back to the empty record it was before a failed completion.
    static void clearFragment(fragType* fragment);
};
