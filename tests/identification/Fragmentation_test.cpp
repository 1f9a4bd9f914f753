#include "SpectrumUnit.h"

#include <gtest/gtest.h>

#include <GraphMol/RWMol.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ScoringTestSupport.h"
#include "SettingInfo.h"

namespace {

class Fragmentation : public ::testing::Test {
protected:
    SettingInfo settings;

    void SetUp() override {
        settings.hydrogenMass = 1.007825;
        settings.massToleranceFragmentIons = 0.01;
        settings.massToleranceParentIon = 0.01;
        settings.positiveIonFragmentMassWindows = {0};
    }

    // Scores the molecule as the only candidate of a spectrum with peaks at the given m/z
    // values (intensity 1 each, window 0 only, so a peak matches a fragment of that mass).
    // The database mass is the molecule's exact mass unless one is given.
    std::unique_ptr<SpectrumUnit> score(const std::string& smiles, const std::vector<double>& mzs,
                                        double databaseMass = -1) {
        TestCompounds compounds;
        compoundType* compound = compounds.add(smiles, smiles, databaseMass);
        auto unit = std::make_unique<SpectrumUnit>("f", "PositiveIon", 1, &settings);
        unit->precursorMz = compound->mass + settings.hydrogenMass;
        for (double mz : mzs) {
            peakType p;
            p.mz = mz;
            p.intensity = 1;
            unit->peaks.push_back(p);
        }
        unit->Process(compounds.records);
        return unit;
    }
};

struct CountCase {
    const char* name;
    const char* smiles;
    bool breakRings;
    int depth;
    std::uint64_t fragments;  // root included
};

TEST_F(Fragmentation, FragmentCountsOfTheWalk) {
    const std::vector<CountCase> cases = {
        {"chain of 3 bonds: 2B children at level 1", "CCCC", true, 1, 1 + 6},
        {"chain of 3 bonds at depth 2: 4 under each C3, 2 under each C2", "CCCC", true, 2,
         1 + 6 + 12},
        {"single ring of 6 bonds: m(m-1)/2 cuts, two children each", "C1CCCCC1", true, 1, 1 + 30},
        {"single ring without ring breaking: no child", "C1CCCCC1", false, 1, 1},
        {"single ring at depth 2: the opened rings are cut as chains", "C1CCCCC1", true, 2,
         1 + 30 + 120},
        {"fused rings: 10 of the 15 pairs of each ring split, none through the shared bond",
         "c1ccc2ccccc2c1", true, 1, 1 + 40},
        {"substituent bond on a ring is cut without ring breaking", "CC1CCCCC1", false, 1, 1 + 2},
        {"single atom: no cut", "O", true, 3, 1},
    };
    for (const CountCase& c : cases) {
        settings.breakRings = c.breakRings;
        settings.fragmentationDepth = c.depth;
        std::unique_ptr<SpectrumUnit> unit = score(c.smiles, {});
        EXPECT_EQ(unit->fragmentsScored, c.fragments) << c.name;
    }
}

struct PlausibilityCase {
    const char* name;
    const char* smiles;
    std::vector<const char*> peakMolecules;  // each peak at the exact mass of one of these
    double probeScore;                       // score of the last peak in the list
    int probeLevel;
};

TEST_F(Fragmentation, PlausibilityAlongTheTree) {
    settings.fragmentationDepth = 2;
    const std::vector<PlausibilityCase> cases = {
        {"child of an explaining root: 0.5", "CCCC", {"CCCC", "[CH2]CC"}, 0.5, 1},
        {"grandchild under a child that explains nothing: 0.5 x 0.1",
         "CCCC",
         {"CCCC", "[CH2]"},
         0.05,
         2},
        {"nothing explained above: 0.1 x 0.1", "CCCC", {"[CH2]"}, 0.01, 2},
        {"ring-pair cut weighs 2: 0.5 ^ 2", "C1CCCCC1", {"C1CCCCC1", "[CH2]CCC[CH2]"}, 0.25, 1},
    };
    for (const PlausibilityCase& c : cases) {
        std::vector<double> mzs;
        for (const char* molecule : c.peakMolecules) mzs.push_back(exactMass(molecule));
        std::unique_ptr<SpectrumUnit> unit = score(c.smiles, mzs);
        ASSERT_EQ(unit->scores.size(), 1u) << c.name;
        const scoreInfo& record = unit->scores[0];
        // Peaks are sorted by m/z: find the probe peak's entry.
        for (std::size_t i = 0; i < unit->peaks.size(); ++i) {
            if (unit->peaks[i].mz != mzs.back()) continue;
            EXPECT_NEAR(record.peakInfos[i].score, c.probeScore, 1e-12) << c.name;
            EXPECT_EQ(record.peakInfos[i].fragmentLevel, c.probeLevel) << c.name;
        }
    }
}

TEST_F(Fragmentation, RootExplanationReplacedOnlyByStrictlyHigherScore) {
    settings.fragmentationDepth = 1;
    // The root is scored at its database mass, set 0.004 above a C3H7 child. On the child's
    // exact mass the child (0.5 x 1) beats the root (erfc(0.004 / (0.005 sqrt 2)) = 0.42);
    // 0.003 higher the root (0.84) beats the child (0.5 x 0.55) and keeps the peak.
    const double childMass = exactMass("[CH2]CC");
    std::unique_ptr<SpectrumUnit> unit =
        score("CCCC", {childMass, childMass + 0.003}, childMass + 0.004);
    const scoreInfo& record = unit->scores[0];
    EXPECT_EQ(record.peakInfos[0].fragmentLevel, 1);
    EXPECT_NEAR(record.peakInfos[0].score, 0.5, 1e-12);
    EXPECT_EQ(record.peakInfos[1].fragmentLevel, 0);
    EXPECT_EQ(record.peakInfos[1].smiles, "CCCC");
    EXPECT_NEAR(record.peakInfos[1].score, std::erfc(0.001 / (0.005 * std::sqrt(2.0))), 1e-9);
    EXPECT_EQ(record.explainedPeaks, "2>2");
}

class FragmentCut : public Fragmentation {
protected:
    std::unique_ptr<RDKit::ROMol> mol;
    std::unique_ptr<CandidateMolecule> candidate;
    std::unique_ptr<fragType> parent;
    fragType first;
    fragType second;

    void makeParent(const std::string& smiles) {
        mol.reset(RDKit::SmilesToMol(smiles));
        candidate = std::make_unique<CandidateMolecule>(*mol);
        parent = std::make_unique<fragType>(*candidate);
        parent->level = 1;
    }

    std::vector<bondInfo> cutOf(unsigned firstBond, unsigned secondBond) {
        return {candidate->bonds[firstBond], candidate->bonds[secondBond]};
    }
};

TEST_F(FragmentCut, RingPairCutGivesTwoChildrenOfWeightTwo) {
    makeParent("C1CCCCC1");
    SpectrumUnit unit("f", "PositiveIon", 1, &settings);
    ASSERT_TRUE(unit.nextTwoFragments(parent.get(), cutOf(0, 2), false, &first, &second));
    for (fragType* child : {&first, &second}) {
        EXPECT_EQ(child->level, 2);
        EXPECT_FALSE(child->parentExplained);
        EXPECT_EQ(child->brokenBondWeight, 2.0);
        EXPECT_TRUE(child->grammarMask.empty());
        EXPECT_TRUE(child->regularGraph.subgraphs.empty());
        EXPECT_EQ(child->mol, nullptr);  // until it is asked for
        // The opened ring is a chain: its rings are perceived anew and are none.
        EXPECT_TRUE(child->molecule().getRingInfo()->isInitialized());
        EXPECT_EQ(child->mol->getRingInfo()->numRings(), 0u);
        // The child's molecule is its own: its atoms and bonds belong to it, not to the cut.
        for (const RDKit::Atom* atom : child->mol->atoms()) {
            EXPECT_EQ(&atom->getOwningMol(), child->mol);
        }
        for (const RDKit::Bond* bond : child->mol->bonds()) {
            EXPECT_EQ(&bond->getOwningMol(), child->mol);
        }
    }
    EXPECT_NEAR(first.mass + second.mass, exactMass("C1CCCCC1"), 1e-9);
    EXPECT_NE(first.canonicalSmiles(), second.canonicalSmiles());
}

TEST_F(FragmentCut, CutsThatKeepOnePieceGiveNoChildren) {
    makeParent("c1ccc2ccccc2c1");
    SpectrumUnit unit("f", "PositiveIon", 1, &settings);
    // The bond shared by both rings, and another bond of a ring that holds it.
    unsigned shared = 0;
    for (const RDKit::Bond* bond : mol->bonds()) {
        if (mol->getRingInfo()->numBondRings(bond->getIdx()) == 2) shared = bond->getIdx();
    }
    const unsigned other = shared == 0 ? 1 : 0;
    EXPECT_FALSE(unit.nextTwoFragments(parent.get(), cutOf(shared, other), true, &first, &second));
    EXPECT_TRUE(first.atoms.empty());
    EXPECT_TRUE(second.atoms.empty());
}

// The C3 piece holds a bond that the SMILES writer rejects. That matters only when the piece
// holds a peak, and then the user is told.
TEST_F(Fragmentation, RdkitFailureOnAChildIsReportedWhenItsSmilesIsNeeded) {
    settings.fragmentationDepth = 1;
    TestCompounds compounds;
    auto* mol = new RDKit::RWMol();
    for (int element : {8, 6, 6, 6}) {
        auto* atom = new RDKit::Atom(element);
        atom->setNoImplicit(true);  // the valence of a bond of type OTHER cannot be computed
        mol->addAtom(atom, true, true);
    }
    mol->addBond(0u, 1u, RDKit::Bond::SINGLE);
    mol->addBond(1u, 2u, RDKit::Bond::SINGLE);
    mol->addBond(2u, 3u, RDKit::Bond::OTHER);
    RDKit::MolOps::findSSSR(*mol);
    const compoundType* compound = compounds.addMolecule("odd", mol, -1);
    for (const bool peakOnOddPiece : {false, true}) {
        SpectrumUnit unit("f", "PositiveIon", 1, &settings);
        unit.precursorMz = compound->mass + settings.hydrogenMass;
        unit.peaks = {{exactMass("[O]"), 1}, {peakOnOddPiece ? 36.0 : 37.0, 1}};
        testing::internal::CaptureStderr();
        unit.Process(compounds.records);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(unit.scores.at(0).explainedPeaks, peakOnOddPiece ? "0>2" : "1>2");
        EXPECT_EQ(warning.find("compound odd") != std::string::npos, peakOnOddPiece) << warning;
    }
}

}  // namespace
