// The fragment walk against a plain one that cuts real RDKit molecules and tries every peak.
#include <gtest/gtest.h>

#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "InchiReader.h"
#include "ScoringTestSupport.h"
#include "SettingInfo.h"
#include "SpectrumUnit.h"

namespace {

// Reference implementation that does its whole work in the constructor: visit scores a molecule
// against the peaks, cuts it in each way cutsOf lists, and calls itself on both pieces until the
// configured depth is reached.
class PlainWalk {
public:
    // Runs parallel to the peaks of the spectrum; each entry holds the best-scoring fragment found
    // for that peak.
    std::vector<peakFragmentInfo> peakInfos;
    // Counts visits, not distinct fragments: a piece reached through two different cuts counts
    // twice.
    std::uint64_t fragments = 0;
    std::set<double> masses;

    // The spectrum gives the settings and the prepared peaks.
    PlainWalk(const SpectrumUnit& spectrum, const compoundType& compound)
        : peakInfos(spectrum.peaks.size()), unit(spectrum) {
        visit(*compound.mol, compound.mass, 0, 1.0);
    }

private:
    // Only a reference, so the spectrum has to outlive the walk.
    const SpectrumUnit& unit;

    void visit(const RDKit::ROMol& mol, double mass, int level, double plausibility) {
        ++fragments;
        masses.insert(mass);
        // Pieces of a fragment that explains a peak are more plausible than those of one that does
        // not. The factor applies once per cut bond: a ring cut of two bonds multiplies by 0.25 in
        // the first case and by 0.01 in the second.
        const double base = match(mol, mass, level, plausibility) ? 0.5 : 0.1;
        // Checked after matching, so fragments at the deepest level are still scored but not cut
        // further.
        if (level == unit.settings->fragmentationDepth) return;
        for (const std::vector<int>& cut : cutsOf(mol)) {
            RDKit::RWMol copy(mol);
            for (int index : cut) {
                const RDKit::Bond* bond = mol.getBondWithIdx(index);
                // Removing a bond renumbers the remaining bonds of the copy, so the bond is looked
                // up in the untouched mol and removed by its atoms, whose indices stay the same.
                copy.removeBond(bond->getBeginAtomIdx(), bond->getEndAtomIdx());
            }
            const auto pieces = RDKit::MolOps::getMolFrags(copy, false);
            // Two bonds of one ring need not split the molecule when other rings still hold it
            // together; such a cut gives no fragment.
            if (pieces.size() != 2) continue;
            for (const RDKit::ROMOL_SPTR& piece : pieces) {
                // The pieces are made without sanitizing, so their rings have to be found here;
                // cutsOf reads the ring information at the next level.
                RDKit::MolOps::findSSSR(*piece);
                visit(*piece, RDKit::Descriptors::calcExactMW(*piece, false), level + 1,
                      std::pow(base, static_cast<double>(cut.size())) * plausibility);
            }
        }
    }

    // A cut is one bond outside all rings or, if rings may be broken, two bonds of the same ring.
    // A six-membered ring gives 15 pairs, and a pair lying in two listed rings is returned twice.
    std::vector<std::vector<int>> cutsOf(const RDKit::ROMol& mol) const {
        std::vector<std::vector<int>> cuts;
        for (int bond = 0; bond < static_cast<int>(mol.getNumBonds()); ++bond) {
            if (mol.getRingInfo()->numBondRings(bond) == 0) cuts.push_back({bond});
        }
        if (!unit.settings->breakRings) return cuts;
        for (const std::vector<int>& ring : mol.getRingInfo()->bondRings()) {
            for (auto a = ring.begin(); a != ring.end(); ++a) {
                for (auto b = a + 1; b != ring.end(); ++b) cuts.push_back({*a, *b});
            }
        }
        return cuts;
    }

    bool match(const RDKit::ROMol& mol, double mass, int level, double plausibility) {
        bool explained = false;
        for (std::size_t i = 0; i < unit.peaks.size(); ++i) {
            const peakType& peak = unit.peaks[i];
            for (int k : unit.fragmentWindows) {
                // A fragment of mass 100 with k = 1 and peak charge 2 is expected at (1.007825 +
                // 100) / 2 = 50.5039125.
                const double error =
                    peak.mz - (k * unit.settings->hydrogenMass + mass) / peak.charge;
                if (std::fabs(error) > unit.settings->massToleranceFragmentIons) continue;
                const double score = unit.calLamda(error) * (peak.intensity * plausibility);
                // A positive score is enough, even if an earlier fragment explains the peak
                // better.
                explained = explained || score > 0;
                // Strictly greater, so the first fragment found wins a tie and the order of the
                // visits matters.
                if (score > peakInfos[i].score) {
                    peakInfos[i] = {RDKit::MolToSmiles(mol, false), k, error, level, score};
                }
            }
        }
        return explained;
    }
};

// Peaks near every third of the masses, so that some fragments explain nothing.
std::vector<peakType> peaksNear(const std::set<double>& masses) {
    std::vector<peakType> peaks;
    int n = 0;
    for (double mass : masses) {
        if (++n % 3 != 0) continue;
        peakType peak;
        peak.charge = n % 4 == 0 ? 2 : 1;
        // The mass is shifted by one hydrogen for odd n and moved off centre by -0.006 to 0.006.
        // For n = 6 that is charge 1, no hydrogen and +0.006.
        peak.mz = (mass + n % 2 * 1.007825) / peak.charge + (n % 7 - 3) * 0.002;
        peak.intensity = 1 + n % 5;
        peaks.push_back(peak);
    }
    return peaks;
}

struct WalkCase {
    const char* name;
    std::string molecule;  // SMILES or InChI
    int deepest;
};

std::string repeated(const std::string& text, int times) {
    return times == 0 ? "" : text + repeated(text, times - 1);
}

const WalkCase walkCases[] = {
    {"Chain", "InChI=1S/C6H13NO2/c1-4(2)3-5(7)6(8)9/h4-5H,3,7H2,1-2H3,(H,8,9)", 3},
    {"Fused", "InChI=1S/C8H10N4O2/c1-10-4-9-6-5(10)7(13)12(3)8(14)11(6)2/h4H,1-3H3", 3},
    {"Bridged", "CN1C2CCC1CC(O)C2", 3},
    {"CageWithMoreRingsThanItsSmallestSet", "C12C3N1C4C5C2C3C45O", 3},
    {"Spiro", "O=C1NC2(CCSC2)C(=O)N1", 3},
    {"Charged", "C[N+](C)(C)CC(c1cccc[o+]1)C(=O)[O-]", 3},
    {"IsotopeLabelled", "[2H]C([2H])([13CH2][15NH2])C1CC1[37Cl]", 3},
    {"Of135Atoms", "C1CC1" + repeated("C(C(F)(F)F)(S(=O)(=O)Cl)OC", 11) + "c1ccccc1N(C)C(=O)O", 2},
};

class WalkAgainstPlainWalk : public ::testing::TestWithParam<WalkCase> {
protected:
    SettingInfo settings;
    TestCompounds compounds;

    void expectSameWalk(const compoundType& compound) {
        SpectrumUnit unit("f", "PositiveIon", 1, &settings);
        unit.precursorMz = compound.mass + settings.hydrogenMass;
        // This first walk only collects masses, which do not depend on peaks; the unit has none
        // yet.
        unit.peaks = peaksNear(PlainWalk(unit, compound).masses);
        unit.Process(compounds.records);
        // Has to come after Process, so that both walks score the same prepared peaks.
        const PlainWalk plain(unit, compound);
        EXPECT_EQ(unit.fragmentsScored, plain.fragments);
        const auto fields = [](const peakFragmentInfo& p) {
            // Ties references to compare the fields with ==, so the doubles must agree exactly and
            // not just closely.
            return std::tie(p.smiles, p.protonOffset, p.mzError, p.fragmentLevel, p.score);
        };
        for (std::size_t i = 0; i < unit.peaks.size(); ++i) {
            // Keeps the comparison from passing on two empty records: each peak must be explained
            // by some fragment.
            EXPECT_FALSE(plain.peakInfos[i].smiles.empty());
            EXPECT_EQ(fields(unit.scores.at(0).peakInfos[i]), fields(plain.peakInfos[i]));
        }
    }
};

TEST_P(WalkAgainstPlainWalk, SameFragmentsScoresAndSmiles) {
    const std::string& text = GetParam().molecule;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    const compoundType* compound = text.rfind("InChI=", 0) == 0
                                       ? compounds.addMolecule("M", inchiToMol(text), -1)
                                       : compounds.add("M", text);
    settings.positiveIonFragmentMassWindows = {1, 0, -1};
    for (int depth = 1; depth <= GetParam().deepest; ++depth) {
        for (bool breakRings : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "depth " << depth << ", rings " << breakRings);
            settings.fragmentationDepth = depth;
            settings.breakRings = breakRings;
            expectSameWalk(*compound);
        }
    }
}

// googletest finds this overload through the namespace of WalkCase and shows the name instead of
// the raw bytes of the struct.
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Molecules, WalkAgainstPlainWalk, ::testing::ValuesIn(walkCases));

}  // namespace
