/*
 * Finds the database compounds whose mass fits a spectrum's precursor and ranks them by how well
 * their fragments explain its peaks. Process drives it: precursor m/z and charge give a neutral
 * mass, two bisections give an index range of candidates, and the peaks are sorted and normalised
 * before scoring starts. For each candidate a depth-limited walk starts at the whole molecule and
 * matches the m/z values of its fragments against the peaks. Each peak keeps its best match, and
 * the sum of these is the candidate's score. The walk shares its buffers through a member pointer,
 * so one SpectrumUnit scores one candidate at a time.
 */
#include "SpectrumUnit.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include <GraphMol/SanitException.h>
#include <RDGeneral/Exceptions.h>
#include <RDGeneral/Invariant.h>

#include "Database.h"
#include "FatalError.h"
#include "SettingInfo.h"

namespace {

const double squareRootOfTwo = 1.4142135623730951;

// The pointer form of dynamic_cast gives null on a mismatch instead of throwing, so an unrelated
// error such as std::bad_alloc simply yields false and scoreCompound rethrows it.
bool isRdkitFailure(const std::exception& error) {
    return dynamic_cast<const Invar::Invariant*>(&error) != nullptr ||
           dynamic_cast<const ValueErrorException*>(&error) != nullptr ||
           dynamic_cast<const RDKit::MolSanitizeException*>(&error) != nullptr;
}

}  // namespace

SpectrumUnit::SpectrumUnit(const std::string& spectraFileName, const std::string& scanType,
                           int charge, const SettingInfo* settings)
    : settings(settings), spectraFileName(spectraFileName), scanType(scanType) {
    // The scan type sets the sign of the stored charge: a passed 2 stays 2 for "PositiveIon" and
    // becomes -2 for any other text. The parameter hides the member of the same name, hence
    // this->.
    if (scanType == "PositiveIon") {
        this->charge = charge;
        fragmentWindows = settings->positiveIonFragmentMassWindows;
    } else {
        this->charge = -charge;
        fragmentWindows = settings->negativeIonFragmentMassWindows;
    }
    // With sigma at half the tolerance, a match at the very edge of the window lies two sigmas out
    // and still weighs about 0.0455 in calLamda.
    fragmentSigma = settings->massToleranceFragmentIons * 0.5;
}

void SpectrumUnit::Process(const std::vector<dbRecordType>& records) {
    getRelatedCompoundsFromDB(records);
    // Without candidates the peaks stay unsorted with their raw intensities, and scores stays
    // empty.
    if (firstCandidate == -1 || lastCandidate == -1) return;
    PreprocessPeaks();
    scores.reserve(static_cast<std::size_t>(lastCandidate - firstCandidate) + 1);
    for (int i = firstCandidate; i <= lastCandidate; ++i) ProcessOneCompound(records, i);
    // Not stable: candidates of equal score come out in an unspecified order.
    std::sort(scores.begin(), scores.end(), higherCompoundScore);
}

void SpectrumUnit::getRelatedCompoundsFromDB(const std::vector<dbRecordType>& records) {
    const double z = static_cast<double>(charge);
    const double measured = precursorMz * z;
    const double protons = z * settings->hydrogenMass;
    // In negative mode the charge is negative, so both terms are too and the outer minus restores
    // the sign: m/z 179.0 at charge -1 gives -(-179.0 - 1.007825) = 180.007825.
    const double mass =
        settings->defaultPolarityPositive ? measured - protons : -(measured + protons);
    neutralMass = mass;

    const double low = mass - settings->massToleranceParentIon;
    const double high = mass + settings->massToleranceParentIon;
    // No record lies in a range with an end that is not a number (an infinite precursor
    // m/z with a charge of 0, for one); the bisections alone would hand out a record for it.
    if (std::isnan(low) || std::isnan(high)) {
        firstCandidate = -1;
        lastCandidate = -1;
        return;
    }
    firstCandidate = locateBinarySearch_LowerBound(low, records);
    lastCandidate = locateBinarySearch_UpperBound(high, records);
    // A window that falls between two neighbouring records gives crossed indices: for masses 100
    // and 200 and a window around 150, the first is 1 and the last 0. Both become -1, the mark for
    // no candidate that Process tests.
    if (firstCandidate == -1 || lastCandidate == -1 || firstCandidate > lastCandidate) {
        firstCandidate = -1;
        lastCandidate = -1;
    }
}

// Index of the first record with a mass of at least x, or -1 if there is none; the records must be
// in ascending mass order. The early returns ensure that records[lo] is below x and records[hi] is
// not, and the loop keeps it so until the two are neighbours. For masses 100, 200, 200, 300 and x
// = 200 it returns 1.
int SpectrumUnit::locateBinarySearch_LowerBound(double x,
                                                const std::vector<dbRecordType>& records) const {
    const int n = static_cast<int>(records.size());
    if (n == 0) return -1;
    if (x > records[n - 1].mass) return -1;
    if (records[0].mass >= x) return 0;
    int lo = 0;
    int hi = n - 1;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;  // (lo + hi) / 2 without the overflow
        if (records[mid].mass >= x) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return hi;
}

// The mirror image: index of the last record with a mass of at most x, or -1. Here records[lo]
// stays at or below x and records[hi] above it, so equal masses are all included; the same four
// masses and x = 200 give 2.
int SpectrumUnit::locateBinarySearch_UpperBound(double x,
                                                const std::vector<dbRecordType>& records) const {
    const int n = static_cast<int>(records.size());
    if (n == 0) return -1;
    if (x >= records[n - 1].mass) return n - 1;
    if (records[0].mass > x) return -1;
    int lo = 0;
    int hi = n - 1;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (records[mid].mass > x) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return lo;
}

// Must run before any candidate is scored: matchPeaksOfCharge bisects the peaks by m/z, and the
// entries of peakInfos refer to peaks by position.
void SpectrumUnit::PreprocessPeaks() {
    // Not stable: peaks of equal m/z come out in an unspecified order.
    std::sort(peaks.begin(), peaks.end(), lessMZ);
    NormalizeIntensity();
    peakCharges.clear();
    for (const peakType& peak : peaks) peakCharges.push_back(peak.charge);
    std::sort(peakCharges.begin(), peakCharges.end());
    // unique drops only neighbouring duplicates, hence the sort before it. A repeated charge would
    // make every fragment match the same peaks again.
    peakCharges.erase(std::unique(peakCharges.begin(), peakCharges.end()), peakCharges.end());
}

void SpectrumUnit::NormalizeIntensity() {
    double largest = 0;
    for (const peakType& peak : peaks) {
        if (peak.intensity > largest) largest = peak.intensity;
    }
    // With no peaks, or none of positive intensity, largest is still 0 and the intensities are
    // left alone rather than divided by zero.
    if (largest > 0) {
        for (peakType& peak : peaks) peak.intensity /= largest;
    }
}

bool SpectrumUnit::lessMZ(const peakType& a, const peakType& b) { return a.mz < b.mz; }

void SpectrumUnit::ProcessOneCompound(const std::vector<dbRecordType>& records, int index) {
    scores.push_back(scoreCompound(records[static_cast<std::size_t>(index)].compound));
}

scoreInfo SpectrumUnit::scoreCompound(const compoundType* compound) {
    scoreInfo record;
    record.peakInfos.resize(peaks.size());
    record.score = 0;
    record.modifications = "NA";
    // The error is taken against the neutral mass from getRelatedCompoundsFromDB, so that search
    // has to come first.
    record.parentMassError = compound->mass - neutralMass;
    record.identifier = compound->identifier;
    record.inchi = compound->inchi;
    record.name = compound->name;
    record.links = compound->links;

    walkInfo workingData;
    walk = &workingData;
    try {
        walkFragments(*compound, record);
    } catch (const std::exception& error) {
        // One molecule that RDKit cannot handle should not end a long run, nor get a score from
        // half a walk. Anything else, lack of memory for one, is fatal.
        if (!isRdkitFailure(error)) throw;
        warning("Warning: cannot fragment compound " + compound->identifier + " (" + error.what() +
                "); it is listed with score 0");
        // Blank entries discard the matches made before the failure, so the sums below give score
        // 0 and, for 10 peaks, "0>10".
        record.peakInfos.assign(peaks.size(), peakFragmentInfo());
    }
    walk = nullptr;

    double total = 0;
    int explainedCount = 0;
    for (const peakFragmentInfo& info : record.peakInfos) {
        total += info.score;
        // Only writeHolderSmiles fills in a SMILES, and only for a peak that some fragment
        // matched, so a non-empty one marks the peak as explained.
        if (!info.smiles.empty()) ++explainedCount;
    }
    record.score = total;
    record.explainedPeaks = std::to_string(explainedCount) + ">" + std::to_string(peaks.size());
    return record;
}

void SpectrumUnit::walkFragments(const compoundType& compound, scoreInfo& record) {
    // Sized once for the whole walk, because processFragment_original keeps a reference to an
    // element while deeper levels are being worked on; a later resize could leave it dangling.
    walk->levels = std::vector<cuttingInfo>(settings->fragmentationDepth);
    walk->peakHolders.resize(peaks.size());
    const CandidateMolecule candidate(*compound.mol);
    fragType root(candidate);
    root.mass = compound.mass;
    if (settings->graphGrammar) {
        // A topology of its own: weighing a bond marks it, and other threads read the compound's.
        root.regularGraph.subgraphs.push_back(Database::ROMol2GML(*compound.mol));
        root.grammarMask = compound.grammarMask;
    }
    processFragment_original(record, &root, 1.0);
    writeHolderSmiles(candidate, record);
}

// A SMILES costs as much as scoring hundreds of fragments, so only those that hold a peak in
// the end get one.
void SpectrumUnit::writeHolderSmiles(const CandidateMolecule& candidate, scoreInfo& record) const {
    const std::vector<AtomList>& holders = walk->peakHolders;
    fragType holder(candidate);
    for (std::size_t i = 0; i < holders.size(); ++i) {
        // No fragment scored on this peak; its SMILES stays empty and it counts as unexplained.
        if (holders[i].empty()) continue;
        if (holders[i] != holder.atoms) {  // neighbouring peaks often share their fragment
            holder.atoms = holders[i];
            holder.reset();
        }
        record.peakInfos[i].smiles = holder.canonicalSmiles();
    }
}

// Scores the fragment before cutting it, since its plausibility and whether it explained a peak
// feed into the scores of its children. A fragment at the depth limit is scored but not cut: with
// a depth of 3, levels 0 to 2 are cut and level 3 ends the walk.
void SpectrumUnit::processFragment_original(scoreInfo& record, fragType* fragment,
                                            double parentPlausibility) {
    double plausibility = 0;
    const bool explained =
        scoreFragment_original(record, fragment, parentPlausibility, plausibility);
    ++fragmentsScored;
    if (fragment->level >= settings->fragmentationDepth) return;
    cuttingInfo& cuts = walk->levels[fragment->level];
    // The lists still hold the cuts of the fragment last handled at this level.
    cuts.linearBonds.clear();
    cuts.ringBondPairs.clear();
    bondClassify(fragment, cuts.linearBonds, cuts.ringBondPairs);
    scoreFollowingFragmentLevels_original(record, fragment, cuts.linearBonds, cuts.ringBondPairs,
                                          plausibility, explained);
}

bool SpectrumUnit::scoreFragment_original(scoreInfo& record, fragType* fragment,
                                          double parentPlausibility, double& plausibility) {
    plausibility = calculatePlausibilityScore(fragment, parentPlausibility);
    calculateAllPossibleMZ(walk->standardMz, fragment, fragmentCharge);
    const double best = calculateScoreFragmentAllPeaks_original(
        record, walk->standardMz, walk->scratchMz, fragment, plausibility);
    // The best score is -1 when no peak matched. A match that scores 0, as on a peak of zero
    // intensity, does not count as an explanation either.
    return best > 0;
}

// Multiplies the parent's plausibility by 0.5 or 0.1 raised to the weight of the broken bonds.
// With an explained parent of plausibility 0.5 and a weight of 2 the result is 0.25 * 0.5 = 0.125.
// A negative weight gives a factor above 1, so plausibility can exceed the parent's.
double SpectrumUnit::calculatePlausibilityScore(const fragType* fragment,
                                                double parentPlausibility) const {
    const double base = fragment->parentExplained ? 0.5 : 0.1;
    const double weight = fragment->brokenBondWeight;
    // Most cuts weigh 1, and pow is slow.
    return (weight == 1 ? base : std::pow(base, weight)) * parentPlausibility;
}

// Entry j belongs to fragmentWindows[j], which matchPeaksOfCharge relies on to report the proton
// offset. A mass of 100 with window -1 gives 98.992175 at charge 1 and half of that at charge 2.
void SpectrumUnit::calculateAllPossibleMZ(std::vector<double>& mzList, const fragType* fragment,
                                          int charge) const {
    mzList.clear();
    const double h = settings->hydrogenMass;
    const double divisor = static_cast<double>(charge);
    for (int window : fragmentWindows) {
        const double protons = static_cast<double>(window) * h;
        const double ion = protons + fragment->mass;
        mzList.push_back(ion / divisor);
    }
}

double SpectrumUnit::calculateScoreFragmentAllPeaks_original(scoreInfo& record,
                                                             const std::vector<double>& standardMz,
                                                             std::vector<double>& scratchMz,
                                                             const fragType* fragment,
                                                             double plausibility) {
    double best = -1.0;
    for (int peakCharge : peakCharges) {
        const bool standard = peakCharge == fragmentCharge;
        // The list for fragmentCharge was already computed by scoreFragment_original; any other
        // charge overwrites the scratch list, which is used up before the next round.
        if (!standard) calculateAllPossibleMZ(scratchMz, fragment, peakCharge);
        best = std::max(best, matchPeaksOfCharge(record, standard ? standardMz : scratchMz,
                                                 peakCharge, fragment, plausibility));
    }
    return best;
}

double SpectrumUnit::matchPeaksOfCharge(scoreInfo& record, const std::vector<double>& mzList,
                                        int peakCharge, const fragType* fragment,
                                        double plausibility) {
    const double tolerance = settings->massToleranceFragmentIons;
    double best = -1.0;
    for (std::size_t j = 0; j < mzList.size(); ++j) {
        // The search compares the same rounded difference as the match, so they agree at the edge.
        const double mz = mzList[j];
        const auto isTooLow = [=](const peakType& peak) { return peak.mz - mz < -tolerance; };
        // Bisects to the first peak not below the window, then the loop runs up to the first one
        // above it. With tolerance 0.01 and m/z 100, peaks at 99.98, 99.995, 100.005 and 100.02
        // start at index 1 and two are tested.
        std::size_t i = std::partition_point(peaks.begin(), peaks.end(), isTooLow) - peaks.begin();
        for (; i < peaks.size() && peaks[i].mz - mz <= tolerance; ++i) {
            // Peaks of all charges share one m/z order, so a peak of another charge is skipped
            // without ending the scan.
            if (peaks[i].charge != peakCharge) continue;
            const double error = peaks[i].mz - mz;
            const double score =
                calculatePeakFragmentMatch(peaks[i], plausibility, std::fabs(error));
            if (score > best) best = score;
            peakFragmentInfo& entry = record.peakInfos[i];
            // Strictly greater: the first of equal scores stays (earlier fragment, earlier window).
            if (score > entry.score) {
                entry.score = score;
                entry.fragmentLevel = fragment->level;
                entry.protonOffset = fragmentWindows[j];
                entry.mzError = error;
                // Changes together with the entry, so that the SMILES written after the walk
                // belongs to the recorded score and offset.
                walk->peakHolders[i] = fragment->atoms;
            }
        }
    }
    return best;
}

// An exact hit scores intensity times plausibility, and the score falls as the error grows: at one
// sigma, intensity 0.8 and plausibility 0.5 give about 0.317 * 0.4 = 0.127.
double SpectrumUnit::calculatePeakFragmentMatch(const peakType& peak, double plausibility,
                                                double mzDifference) const {
    const double weight = calLamda(mzDifference);
    return weight * (peak.intensity * plausibility);
}

double SpectrumUnit::calLamda(double mzDifference) const {
    // The two-sided normal tail, erfc(|d| / (sigma * sqrt 2)). The order of the operations fixes
    // the rounding of every score.
    double t = std::erfc(std::fabs(mzDifference) / fragmentSigma / (-squareRootOfTwo));
    // The negative divisor made t equal to 2 - erfc(x), so this step leaves half the tail and the
    // doubling restores it whole. For an error of 0, t goes from 1 to 0.5 and the result is 1.
    t = t * (-0.5) + 1;
    return t + t;
}

bool SpectrumUnit::higherCompoundScore(const scoreInfo& a, const scoreInfo& b) {
    return a.score > b.score;
}

// Cumulative normal distribution at x: 0.5 at the mean and about 0.841 one standard deviation
// above it.
double SpectrumUnit::mypnorm(double mean, double standardDeviation, double x) {
    return 0.5 * std::erfc((x - mean) / standardDeviation / (-squareRootOfTwo));
}
