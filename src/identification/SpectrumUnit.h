// One MS2 spectrum and, once processed, its candidate compounds ranked by score.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Fragment.h"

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

    // Fragmentation (Fragmentation.cpp). The bond map and the ring bond set are indexed by the
    // fragment's bond indices.
    void bondClassify(fragType* fragment, std::vector<bondInfo>& linearBonds,
                      std::vector<bondPair>& ringBondPairs);
    void buildBondInformation(fragType* fragment, std::vector<bondInfo>& bondMap) const;
    static void generateAllRingBondPairs(const BondRings& bondRings,
                                         std::vector<bondPair>& ringBondPairs,
                                         std::vector<bool>& ringBondSet,
                                         const std::vector<bondInfo>& bondMap);
    static void identifyAllLinearBonds(const std::vector<bool>& ringBondSet,
                                       const std::vector<bondInfo>& bondMap,
                                       std::vector<bondInfo>& linearBonds);
    void scoreFollowingFragmentLevels_original(scoreInfo& record, fragType* fragment,
                                               const std::vector<bondInfo>& linearBonds,
                                               const std::vector<bondPair>& ringBondPairs,
                                               double plausibility, bool explained);
    // True, with both children completed, when the cut leaves exactly two pieces.
    bool nextTwoFragments(fragType* parent, const std::vector<bondInfo>& cutList, bool explained,
                          fragType* firstChild, fragType* secondChild) const;
    void completeNewFrag(fragType* child, const fragType* parent,
                         const std::vector<bondInfo>& cutList, bool explained) const;

    // Graph grammars (Fragmentation.cpp), for a fragment that has its topology.
    void checkBondPatternsByGrammar(fragType* fragment) const;
    // The largest weight, but at least -10, among the grammars of the fragment's mask whose focus
    // copy parses the topology with this bond marked; 1 when none does.
    void assignBondWeightByGrammar(fragType* fragment, bondInfo& bond) const;
    // Puts the focus mark on the bond's edge, and tells its position and former label.
    static void updateEdgeAnnotation(RegularGraph& graph, std::uint32_t bondIdx,
                                     std::size_t& position, std::string& savedLabel);

    // Internal mode: this spectrum's own result file (InternalOutput.cpp).
    void OutputResults_internal() const;

private:
    // The cuts of the fragment that the walk is in at one level, and the children of the present
    // one.
    struct cuttingInfo {
        std::vector<bondInfo> linearBonds;
        std::vector<bondPair> ringBondPairs;
        std::vector<bondInfo> cutList;
        fragType first;
        fragType second;
    };
    // Working data while a candidate is scored, reused from fragment to fragment.
    struct walkInfo {
        std::vector<cuttingInfo> levels;
        std::vector<AtomList> peakHolders;  // by peak: the fragment of its best match
        std::vector<double> standardMz;
        std::vector<double> scratchMz;
        std::vector<bondInfo> bondMap;
        std::vector<bool> ringBondSet;
    };
    walkInfo* walk = nullptr;      // only during scoreCompound
    std::vector<int> peakCharges;  // each charge that a peak has, once

    void walkFragments(const compoundType& compound, scoreInfo& record);
    // Matches the fragment's m/z values at one charge against the peaks of that charge.
    double matchPeaksOfCharge(scoreInfo& record, const std::vector<double>& mzList, int peakCharge,
                              const fragType* fragment, double plausibility);
    void writeHolderSmiles(const CandidateMolecule& candidate, scoreInfo& record) const;
};
