/*
 * Tests how a spectrum picks its candidate compounds by mass and how it scores them against its
 * peaks. The candidate tests call the range search directly on bare mass records, while the
 * scoring tests run all of Process on compounds held by the fixture. A scoring test adds its
 * compounds in ascending mass, takes a unit that points at the fixture's settings, runs it and
 * reads back the peaks and the ranked scores. Peak details follow the order of the sorted peaks,
 * not the order in which the test wrote them.
 */
#include "SpectrumUnit.h"

#include <gtest/gtest.h>

#include <GraphMol/RWMol.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ScoringTestSupport.h"
#include "SettingInfo.h"

namespace {

const double infinity = std::numeric_limits<double>::infinity();

peakType peak(double mz, double intensity, int charge = 1) {
    peakType p;
    p.mz = mz;
    p.intensity = intensity;
    p.charge = charge;
    return p;
}

// One candidate search. first and last are inclusive indices into masses, and both are -1 when no
// record lies in the range.
struct RangeCase {
    const char* name;
    bool positivePolarity;
    const char* scanType;
    int charge;
    double precursorMz;
    std::vector<double> masses;  // ascending
    int first;
    int last;
    double neutralMass;
};

// Hydrogen mass 0.5 and parent tolerance 0.5 keep every range end exact.
TEST(SpectrumUnitCandidates, NeutralMassAndRangeEnds) {
    // The nearest doubles beyond [150, 151], so a comparison that is even one step too loose would
    // let a record in.
    const double below150 = std::nextafter(150.0, 0.0);
    const double above151 = std::nextafter(151.0, infinity);
    // M is charge times (mz - H), so charge 1 at 151.0 gives 150.5 and the range [150, 151].
    // Charge -1 gives -150.5 and the range [-151, -150], which takes in the record at -150.25.
    // With charge 0 a finite m/z gives 0, but 0 times infinity is not a number.
    const std::vector<RangeCase> cases = {
        {"both ends of [M - tol, M + tol] are included",
         true,
         "PositiveIon",
         1,
         151.0,
         {100, 150, 151, 200},
         1,
         2,
         150.5},
        {"a record just outside either end is not",
         true,
         "PositiveIon",
         1,
         151.0,
         {below150, above151},
         -1,
         -1,
         150.5},
        {"runs of equal masses are taken whole",
         true,
         "PositiveIon",
         1,
         151.0,
         {10, 20, 150, 150, 150.5, 151, 151, 180, 200},
         2,
         6,
         150.5},
        {"one record inside", true, "PositiveIon", 1, 151.0, {150.7}, 0, 0, 150.5},
        {"one record outside", true, "PositiveIon", 1, 151.0, {152}, -1, -1, 150.5},
        {"no records", true, "PositiveIon", 1, 151.0, {}, -1, -1, 150.5},
        {"charge 2: M = 2 mz - 2 H", true, "PositiveIon", 2, 100.25, {199.5}, 0, 0, 199.5},
        {"negative charge with positive polarity gives a negative mass",
         true,
         "PositiveIon",
         -1,
         151.0,
         {100, 150},
         -1,
         -1,
         -150.5},
        {"a negative mass finds records at or below M + tol",
         true,
         "PositiveIon",
         -1,
         151.0,
         {-150.25, 100},
         0,
         0,
         -150.5},
        {"negative polarity negates the charge: M = mz + H",
         false,
         "NegativeIon",
         1,
         151.0,
         {151.5},
         0,
         0,
         151.5},
        {"charge 0 gives M = 0", true, "PositiveIon", 0, 151.0, {0.25, 1}, 0, 0, 0},
        {"a mass that is not a number has no candidate",
         true,
         "PositiveIon",
         0,
         infinity,
         {100},
         -1,
         -1,
         std::nan("")},
    };
    for (const RangeCase& c : cases) {
        SettingInfo settings;
        settings.hydrogenMass = 0.5;
        settings.massToleranceParentIon = 0.5;
        settings.defaultPolarityPositive = c.positivePolarity;
        SpectrumUnit unit("f", c.scanType, c.charge, &settings);
        unit.precursorMz = c.precursorMz;
        std::vector<dbRecordType> records;
        // The records carry no compound, so the search has to work from the masses alone.
        for (double mass : c.masses) records.push_back(dbRecordType{mass, nullptr});
        unit.getRelatedCompoundsFromDB(records);
        EXPECT_EQ(unit.firstCandidate, c.first) << c.name;
        EXPECT_EQ(unit.lastCandidate, c.last) << c.name;
        // NaN is unequal even to itself, so EXPECT_EQ could not confirm it.
        if (std::isnan(c.neutralMass)) {
            EXPECT_TRUE(std::isnan(unit.neutralMass)) << c.name;
        } else {
            EXPECT_EQ(unit.neutralMass, c.neutralMass) << c.name;
        }
    }
}

TEST(SpectrumUnitCandidates, NegativePolarityChargeZeroGivesNegativeZero) {
    SettingInfo settings;
    settings.defaultPolarityPositive = false;
    SpectrumUnit unit("f", "NegativeIon", 0, &settings);
    unit.precursorMz = 151.0;
    unit.getRelatedCompoundsFromDB({});
    // -0.0 compares equal to 0.0, so only signbit shows the sign. The mass is set even though
    // there are no records to search.
    EXPECT_EQ(unit.neutralMass, 0.0);
    EXPECT_TRUE(std::signbit(unit.neutralMass));
}

// GoogleTest builds a new fixture for each test, so a test may change settings or add compounds
// without affecting the others.
class SpectrumUnitScoring : public ::testing::Test {
protected:
    SettingInfo settings;
    TestCompounds compounds;

    void SetUp() override {
        settings.hydrogenMass = 1.007825;
        settings.massToleranceFragmentIons = 0.01;
        settings.massToleranceParentIon = 0.01;
        settings.positiveIonFragmentMassWindows = {0, 1};
        settings.fragmentationDepth = 3;
    }

    // A spectrum whose neutral mass is close to 100.
    SpectrumUnit* newUnit(const std::vector<peakType>& peaks) {
        SpectrumUnit* unit = new SpectrumUnit("f", "PositiveIon", 1, &settings);
        // Adds the same hydrogen mass that the search takes off again, so the neutral mass stays
        // near 100 whatever value a test has set.
        unit->precursorMz = 100.0 + settings.hydrogenMass;
        unit->peaks = peaks;
        return unit;
    }
};

// One atom, so the whole molecule is the only fragment; its mass is set to 100.
TEST_F(SpectrumUnitScoring, HandComputedScoresToFullPrecision) {
    compounds.add("M1", "C", 100.0);
    std::unique_ptr<SpectrumUnit> unit(newUnit({
        peak(101.01, 50),       // window 1 at 101.007825
        peak(50.5045, 200, 2),  // charge 2: window 1 at 50.5039125
        peak(100.02, 100),      // 0.02 from window 0: outside the tolerance
    }));
    unit->Process(compounds.records);

    ASSERT_EQ(unit->firstCandidate, 0);
    ASSERT_EQ(unit->lastCandidate, 0);
    ASSERT_EQ(unit->peaks.size(), 3u);
    // Process has sorted the peaks by m/z and divided by the highest intensity, so 200, 100 and 50
    // became 1.0, 0.5 and 0.25. Index 0 is now the charge 2 peak, 1 the peak at 100.02 and 2 the
    // one at 101.01.
    EXPECT_EQ(unit->peaks[0].mz, 50.5045);
    EXPECT_EQ(unit->peaks[0].intensity, 1.0);
    EXPECT_EQ(unit->peaks[1].intensity, 0.5);
    EXPECT_EQ(unit->peaks[2].intensity, 0.25);

    ASSERT_EQ(unit->scores.size(), 1u);
    const scoreInfo& score = unit->scores[0];
    // erfc(d / (0.005 sqrt 2)) times the normalised intensity, d taken from the doubles.
    const double chargeTwoScore = 0.906463844044011962;
    // The 0.005 is half the fragment tolerance. For charge 2, d = 50.5045 - 50.5039125 = 0.0005875
    // gives 0.9065 at intensity 1.0. For charge 1, d = 101.01 - 101.007825 = 0.002175 gives about
    // 0.6636, which intensity 0.25 brings down to 0.1659.
    const double chargeOneScore = 0.165890606859209986;
    EXPECT_NEAR(score.peakInfos[0].score, chargeTwoScore, 1e-15);
    EXPECT_NEAR(score.peakInfos[2].score, chargeOneScore, 1e-15);
    EXPECT_NEAR(score.score, 1.07235445090322195, 1e-15);
    // An unexplained peak keeps an empty entry, so peakInfos stays in step with peaks.
    EXPECT_EQ(score.peakInfos[1].score, 0.0);
    EXPECT_EQ(score.peakInfos[1].smiles, "");
    EXPECT_EQ(score.explainedPeaks, "2>3");

    EXPECT_EQ(score.peakInfos[0].smiles, "C");
    EXPECT_EQ(score.peakInfos[0].fragmentLevel, 0);
    EXPECT_EQ(score.peakInfos[0].protonOffset, 1);
    EXPECT_NEAR(score.peakInfos[0].mzError, 0.0005875, 1e-12);
    EXPECT_EQ(score.peakInfos[2].protonOffset, 1);
    EXPECT_NEAR(score.peakInfos[2].mzError, 0.002175, 1e-12);

    EXPECT_NEAR(score.parentMassError, 0.0, 1e-12);
    EXPECT_EQ(score.identifier, "M1");
    EXPECT_EQ(score.inchi, "InChI=M1");
    EXPECT_EQ(score.name, "M1 name");
    EXPECT_EQ(score.links, "M1 links");
    EXPECT_EQ(score.modifications, "NA");
}

// One set of settings and peaks for the compound of mass 100. An unexplained peak also reports
// offset 0, so firstPeakOffset means a window 0 match only together with explained.
struct VariantCase {
    const char* name;
    std::vector<int> windows;
    double hydrogenMass;
    double fragmentTolerance;
    std::vector<peakType> peaks;
    const char* explained;
    int firstPeakOffset;  // protonOffset of the first peak in m/z order
};

TEST_F(SpectrumUnitScoring, WindowsTiesAndToleranceVariants) {
    compounds.add("M1", "C", 100.0);
    // With hydrogen mass 0 all three windows fall on m/z 100, so offset 1 shows that the first in
    // the list wins, not the smallest. Tolerance 0 with an exact match divides 0 by 0. In the last
    // row 100.5 - 100 and the tolerance are exact doubles, so the comparison really is at the
    // limit.
    const std::vector<VariantCase> cases = {
        {"windows giving the same m/z keep the earlier window",
         {1, 0, 2},
         0.0,
         0.01,
         {peak(100.001, 1)},
         "1>1",
         1},
        {"no windows: no peak is explained", {}, 1.007825, 0.01, {peak(100.0, 1)}, "0>1", 0},
        {"fragment tolerance 0: the weight is not a number, nothing explained",
         {0},
         1.007825,
         0,
         {peak(100.0, 1)},
         "0>1",
         0},
        {"a peak of negative charge is never explained",
         {0, 1},
         1.007825,
         0.01,
         {peak(100.0, 1, -1), peak(100.0, 1)},
         "1>2",
         0},
        {"no intensity above 0: nothing changes and nothing is explained",
         {0},
         1.007825,
         0.01,
         {peak(100.0, 0)},
         "0>1",
         0},
        {"a match exactly at the tolerance counts", {0}, 1.007825, 0.5, {peak(100.5, 1)}, "1>1", 0},
    };
    for (const VariantCase& c : cases) {
        // Nothing resets the settings between rows, so each row sets all three, and does so before
        // newUnit reads the hydrogen mass.
        settings.positiveIonFragmentMassWindows = c.windows;
        settings.hydrogenMass = c.hydrogenMass;
        settings.massToleranceFragmentIons = c.fragmentTolerance;
        std::unique_ptr<SpectrumUnit> unit(newUnit(c.peaks));
        unit->Process(compounds.records);
        ASSERT_EQ(unit->scores.size(), 1u) << c.name;
        const scoreInfo& score = unit->scores[0];
        EXPECT_EQ(score.explainedPeaks, c.explained) << c.name;
        EXPECT_EQ(score.peakInfos[0].protonOffset, c.firstPeakOffset) << c.name;
        // A weight that is not a number must not reach the total, since NaN would fail this
        // comparison.
        if (std::string(c.explained).substr(0, 1) == "0") {
            EXPECT_EQ(score.score, 0.0) << c.name;
        }
    }
}

TEST_F(SpectrumUnitScoring, CandidatesRankedByScoreAndPeaksLeftAloneWithoutCandidates) {
    // The peak sits at the middle compound's window-1 m/z: the farther a mass, the lower.
    compounds.add("low", "C", 99.996);
    compounds.add("exact", "C", 100.0);
    compounds.add("high", "C", 100.006);
    // Window 1 lies at 101.003825, 101.007825 and 101.013825 for the three compounds, which is
    // 0.004, 0 and 0.006 from the peak. The expected ranking therefore differs from the record
    // order.
    std::unique_ptr<SpectrumUnit> unit(newUnit({peak(101.007825, 4), peak(60.0, 8)}));
    unit->Process(compounds.records);
    ASSERT_EQ(unit->scores.size(), 3u);
    EXPECT_EQ(unit->scores[0].identifier, "exact");
    EXPECT_EQ(unit->scores[1].identifier, "low");
    EXPECT_EQ(unit->scores[2].identifier, "high");
    EXPECT_GT(unit->scores[0].score, unit->scores[1].score);
    EXPECT_GT(unit->scores[1].score, unit->scores[2].score);
    // The error is signed: compound mass minus neutral mass, 100.006 - 100.
    EXPECT_NEAR(unit->scores[2].parentMassError, 0.006, 1e-9);

    std::unique_ptr<SpectrumUnit> none(newUnit({peak(70.0, 4), peak(60.0, 8)}));
    // The neutral mass is now near 299, far from all three records. Without a candidate the peaks
    // are neither sorted nor normalised, so 70 stays ahead of 60 and keeps intensity 4.
    none->precursorMz = 300.0;
    none->Process(compounds.records);
    EXPECT_EQ(none->firstCandidate, -1);
    EXPECT_TRUE(none->scores.empty());
    EXPECT_EQ(none->peaks[0].mz, 70.0);
    EXPECT_EQ(none->peaks[0].intensity, 4.0);
}

// A bond type the SMILES writer rejects stands for any molecule RDKit cannot write.
TEST_F(SpectrumUnitScoring, CandidateWhoseSmilesCannotBeWrittenIsListedWithScoreZero) {
    auto* mol = new RDKit::RWMol();
    mol->addAtom(new RDKit::Atom(6), true, true);
    mol->addAtom(new RDKit::Atom(6), true, true);
    mol->addBond(0u, 1u, RDKit::Bond::OTHER);
    // The fixture takes the molecule over, so it is not deleted here. Giving the mass avoids
    // computing one from this unsanitised molecule.
    compounds.addMolecule("odd", mol, 100.0);
    // Both peaks sit exactly on windows 1 and 0 of mass 100, so they would be explained if the
    // molecule could be fragmented.
    std::unique_ptr<SpectrumUnit> unit(newUnit({peak(101.007825, 1), peak(100.0, 1)}));
    testing::internal::CaptureStderr();
    unit->Process(compounds.records);
    const std::string warning = testing::internal::GetCapturedStderr();
    ASSERT_EQ(unit->scores.size(), 1u);
    EXPECT_EQ(unit->scores[0].score, 0.0);
    EXPECT_EQ(unit->scores[0].explainedPeaks, "0>2");
    EXPECT_EQ(unit->scores[0].identifier, "odd");
    EXPECT_EQ(unit->fragmentsScored, 0u);
    EXPECT_NE(warning.find("compound odd"), std::string::npos) << warning;
}

}  // namespace
