/*
 * Checks how InChI texts become RDKit molecules, one at a time through inchiToMol and in bulk
 * through readInchis. Single molecules are compared with a reference SMILES and then by atom
 * order, isotopes, charges and hydrogen flags, because the SMILES comparison leaves some of these
 * out. Rejected text must give a null molecule. The bulk tests mix good texts with ones that crash
 * the library or keep it looping, and expect a result at the position of each input, with a
 * library failure told apart from a plain rejection.
 */
#include "InchiReader.h"

#include <GraphMol/Descriptors/MolDescriptors.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>
#include <gtest/gtest.h>
#include <omp.h>
#include <sys/wait.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace {

// The reference passes through the same writer as the result, so its spelling and atom order do
// not matter. The false argument leaves out stereochemistry and isotope numbers, which is why
// isotopes have a test of their own. An unparsable reference gives a text that equals no SMILES,
// so the case fails with a readable message.
std::string canonicalSmiles(const std::string& smiles) {
    std::unique_ptr<RDKit::RWMol> mol(RDKit::SmilesToMol(smiles));
    return mol ? RDKit::MolToSmiles(*mol, false) : "unparsable reference " + smiles;
}

std::string atomSymbols(const RDKit::ROMol& mol) {
    std::string symbols;
    for (const RDKit::Atom* atom : mol.atoms()) symbols += atom->getSymbol() + " ";
    return symbols;
}

// Begin and end atoms are kept in their stored order, so 0-1 and 1-0 count as different. Each
// entry ends in a space, and so do the expected strings.
std::string bondList(const RDKit::ROMol& mol) {
    std::string bonds;
    for (const RDKit::Bond* bond : mol.bonds()) {
        bonds += std::to_string(bond->getBeginAtomIdx()) + "-" +
                 std::to_string(bond->getEndAtomIdx()) + " ";
    }
    return bonds;
}

// The last field counts the disconnected pieces of the molecule, 3 for calcium chloride with its
// two chloride ions.
struct MoleculeCase {
    const char* name;
    const char* inchi;
    const char* smiles;  // reference, compared after RDKit's canonicalisation
    unsigned int fragments;
};

TEST(InchiReader, BuildsTheMoleculeOfTheInchi) {
    const MoleculeCase cases[] = {
        {"caffeine, aromatic rings",
         "InChI=1S/C8H10N4O2/c1-10-4-9-6-5(10)7(13)12(3)8(14)11(6)2/h4H,1-3H3",
         "Cn1c(=O)c2c(ncn2C)n(C)c1=O", 1},
        {"glycine, mobile hydrogen", "InChI=1S/C2H5NO2/c3-1-2(4)5/h1,3H2,(H,4,5)", "NCC(=O)O", 1},
        {"benzoic acid", "InChI=1S/C7H6O2/c8-7(9)6-4-2-1-3-5-6/h1-5H,(H,8,9)", "OC(=O)c1ccccc1", 1},
        {"charged nitrogen", "InChI=1S/C4H12N/c1-5(2,3)4/h1-4H3/q+1", "C[N+](C)(C)C", 1},
        {"deuterochloroform keeps its deuterium atom", "InChI=1S/CHCl3/c2-1(3)4/h1H/i1D",
         "[2H]C(Cl)(Cl)Cl", 1},
        {"a radical gains no hydrogen", "InChI=1S/CH3/h1H3", "[CH3]", 1},
        {"added proton", "InChI=1S/H3N/h1H3/p+1", "[NH4+]", 1},
        {"bare proton, without a formula", "InChI=1S/p+1", "[H+]", 1},
        {"component that occurs twice", "InChI=1S/2ClH.Ca/h2*1H;/q;;+2/p-2", "[Cl-].[Cl-].[Ca+2]",
         3},
        {"metal bonded again in the /r layer",
         "InChI=1/CH3.ClH.Hg/h1H3;1H;/q;;+1/p-1/rCH3ClHg/c1-3-2/h1H3", "C[Hg]Cl", 1},
        {"salt of two fragments", "InChI=1S/C2H4O2.Na/c1-2(3)4;/h1H3,(H,3,4);/q;+1/p-1",
         "CC(=O)[O-].[Na+]", 2},
    };
    for (const MoleculeCase& c : cases) {
        std::unique_ptr<RDKit::RWMol> mol(inchiToMol(c.inchi));
        ASSERT_NE(mol, nullptr) << c.name;
        EXPECT_EQ(RDKit::MolToSmiles(*mol, false), canonicalSmiles(c.smiles)) << c.name;
        std::vector<int> mapping;
        EXPECT_EQ(RDKit::MolOps::getMolFrags(*mol, mapping), c.fragments) << c.name;
        // RDKit refuses ring queries on a molecule whose rings were not perceived, so the reader
        // has to hand it over with that done.
        EXPECT_TRUE(mol->getRingInfo()->isInitialized()) << c.name;
    }
}

TEST(InchiReader, NoMoleculeForRejectedText) {
    const struct {
        const char* name;
        // A std::string rather than a C string, since the NUL case must keep the bytes after the
        // NUL. Cut off there, it would be plain methane and give a molecule.
        std::string inchi;
    } cases[] = {
        {"broken layers", "InChI=1S/garbage"},
        {"empty text", ""},
        {"no InChI prefix", "C6H6"},
        {"connections to atoms that do not exist", "InChI=1S/CH4/c1-7-9"},
        {"fails sanitisation: pentavalent carbon", "InChI=1S/CH5/h1H5"},
        {"cut short: the library makes C2O of it", "InChI=1S/C2H6O/c1-2-3"},
        {"the library ignores the /p layer", "InChI=1S/C2H6/c1-2/h1-2H3/p-1"},
        {"NUL byte after a good InChI", std::string("InChI=1S/CH4/h1H4") + '\0' + "/i1+1"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<RDKit::RWMol> mol(inchiToMol(c.inchi));
        EXPECT_EQ(mol, nullptr) << c.name;
    }
}

TEST(InchiReader, AtomsAndBondsInLibraryOutputOrder) {
    // Glycine: the library numbers C1 C2 N3 O4 O5; each bond runs from the earlier atom.
    std::unique_ptr<RDKit::RWMol> glycine(inchiToMol("InChI=1S/C2H5NO2/c3-1-2(4)5/h1,3H2,(H,4,5)"));
    ASSERT_NE(glycine, nullptr);
    EXPECT_EQ(atomSymbols(*glycine), "C C N O O ");
    // Indices are the InChI numbers less one: 0-2 is C1-N3, and 1-3 and 1-4 are the bonds from C2
    // to the two oxygens.
    EXPECT_EQ(bondList(*glycine), "0-1 0-2 1-3 1-4 ");

    // Hydrogen isotopes come after every other atom, bonded to their atom.
    std::unique_ptr<RDKit::RWMol> benzeneD6(
        inchiToMol("InChI=1S/C6H6/c1-2-4-6-5-3-1/h1-6H/i1D,2D,3D,4D,5D,6D"));
    ASSERT_NE(benzeneD6, nullptr);
    EXPECT_EQ(atomSymbols(*benzeneD6), "C C C C C C H H H H H H ");
    EXPECT_EQ(bondList(*benzeneD6), "0-1 0-2 1-3 2-4 3-5 4-5 0-6 1-7 2-8 3-9 4-10 5-11 ");
    for (unsigned int i = 6; i < 12; ++i) EXPECT_EQ(benzeneD6->getAtomWithIdx(i)->getIsotope(), 2u);
}

TEST(InchiReader, IsotopesChargesAndHydrogens) {
    std::unique_ptr<RDKit::RWMol> carbon13(inchiToMol("InChI=1S/CH4/h1H4/i1+1"));
    ASSERT_NE(carbon13, nullptr);
    // The layer i1+1 shifts atom 1 by one from carbon 12.
    EXPECT_EQ(carbon13->getAtomWithIdx(0)->getIsotope(), 13u);
    EXPECT_NEAR(RDKit::Descriptors::calcExactMW(*carbon13, false), 17.034655, 1e-5);

    // A shift from the rounded average weight of bromine (80).
    std::unique_ptr<RDKit::RWMol> bromine82(inchiToMol("InChI=1S/CH3Br/c1-2/h1H3/i2+2"));
    ASSERT_NE(bromine82, nullptr);
    EXPECT_EQ(bromine82->getAtomWithIdx(1)->getIsotope(), 82u);

    std::unique_ptr<RDKit::RWMol> tritiated(inchiToMol("InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3/i1T"));
    ASSERT_NE(tritiated, nullptr);
    ASSERT_EQ(tritiated->getNumAtoms(), 4u);
    EXPECT_EQ(tritiated->getAtomWithIdx(3)->getIsotope(), 3u);
    // Tritium is an atom of its own, so the methyl carbon counts only its two remaining hydrogens.
    EXPECT_EQ(tritiated->getAtomWithIdx(0)->getTotalNumHs(), 2u);

    std::unique_ptr<RDKit::RWMol> ammonium(inchiToMol("InChI=1S/C4H12N/c1-5(2,3)4/h1-4H3/q+1"));
    ASSERT_NE(ammonium, nullptr);
    EXPECT_EQ(ammonium->getAtomWithIdx(4)->getFormalCharge(), 1);
    // The mass is that of the ion: the atoms add up to 74.096974, less 0.000549 for the missing
    // electron.
    EXPECT_NEAR(RDKit::Descriptors::calcExactMW(*ammonium, false), 74.096426, 1e-5);
}

// The flag decides whether an atom fills up with hydrogens when one of its bonds is cut.
TEST(InchiReader, OnlyAPyrroleNitrogenTakesImplicitHydrogens) {
    std::unique_ptr<RDKit::RWMol> imidazole(
        inchiToMol("InChI=1S/C3H4N2/c1-2-5-3-4-1/h1-3H,(H,4,5)"));
    ASSERT_NE(imidazole, nullptr);
    for (const RDKit::Atom* atom : imidazole->atoms()) {
        // Imidazole has both kinds of nitrogen, so the test covers the one with a hydrogen, which
        // may fill up, and the one without, which like the carbons may not.
        const bool isNH = atom->getSymbol() == "N" && atom->getTotalNumHs() == 1;
        EXPECT_EQ(atom->getNoImplicit(), !isNH) << "atom " << atom->getIdx();
    }
}

// The unbranched alkane: odd atoms on the way in, even atoms on the way out.
std::string alkaneInchi(int carbons) {
    // For 5 carbons the chain is 1-3-5-4-2 and the hydrogen layer h3-5H2,1-2H3, with atoms 1 and 2
    // as the methyl ends. Use it from 4 carbons up, as the range 3-n needs two different ends.
    std::string chain = "1";
    for (int n = 3; n <= carbons; n += 2) chain += "-" + std::to_string(n);
    for (int n = carbons - carbons % 2; n >= 2; n -= 2) chain += "-" + std::to_string(n);
    const std::string c = std::to_string(carbons);
    return "InChI=1S/C" + c + "H" + std::to_string(2 * carbons + 2) + "/c" + chain + "/h3-" + c +
           "H2,1-2H3";
}

TEST(InchiReader, LargestMoleculeOfTheLibrary) {
    std::unique_ptr<RDKit::RWMol> mol(inchiToMol(alkaneInchi(1023)));
    ASSERT_NE(mol, nullptr);
    EXPECT_EQ(RDKit::Descriptors::calcMolFormula(*mol), "C1023H2048");
}

// The number of atoms, or "dropped" or "failed".
std::vector<std::string> outcomes(const std::vector<std::string>& inchis) {
    std::vector<std::string> result;
    for (const InchiReading& reading : readInchis(inchis)) {
        const char* const loss = reading.libraryFailed ? "failed" : "dropped";
        result.push_back(reading.mol ? std::to_string(reading.mol->getNumAtoms()) : loss);
    }
    return result;
}

TEST(InchiReader, DamagedTextsCostNoGoodOneWithAnyNumberOfWorkers) {
    std::vector<std::string> inchis;
    std::vector<std::string> expected;
    for (int i = 0; i < 400; ++i) {
        // Sizes run from 4 to 16 and change from one text to the next, so a result that slips to a
        // neighbouring position shows up. Text 49, for example, has 4 + 10 = 14 atoms.
        inchis.push_back(alkaneInchi(4 + i % 13));
        expected.push_back(std::to_string(4 + i % 13));
    }
    // Crashes hit the first and last text and two adjacent pairs. Texts 1 and 52 below come right
    // after a crash and must still count as dropped, not failed.
    for (const int i : {0, 50, 51, 127, 128, 399}) {
        inchis[i] = "InChI=1S/C3H8O/c4";  // crashes the library
        expected[i] = "failed";
    }
    for (const int i : {1, 52, 200, 256}) {
        inchis[i] = i % 2 == 0 ? "InChI=1S/garbage" : "InChI=1S/C2H6O/c1-2-3";
        expected[i] = "dropped";
    }
    const int defaultThreads = omp_get_max_threads();
    // The default comes last, so the loop also leaves the thread count as it found it.
    for (const int threads : {1, 3, defaultThreads}) {
        omp_set_num_threads(threads);
        EXPECT_EQ(outcomes(inchis), expected) << threads << " workers";
        // With WNOHANG, -1 means that no child exists. A child still running would give 0, and one
        // that ended without being waited for would give its process id.
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child process is left";
    }
}

TEST(InchiReader, EndlessLoopIsStoppedWhateverSignalsAreIgnored) {
    const std::string endless =
        "InChI=1S/C6H7Si5/c1-7-5-4-6(10-2-8-4)11-3-9-5/h2-3H,1H3,(H2,7,8,9,10,11)";
    // An ignored signal stays ignored in child processes. Ignoring SIGCHLD also makes the system
    // discard the exit status of children, and ignoring SIGPROF disarms a CPU time limit that
    // relies on its default action. The reader has to cope with both, and still read the good text
    // after the endless one.
    const auto childAction = std::signal(SIGCHLD, SIG_IGN);
    const auto timerAction = std::signal(SIGPROF, SIG_IGN);
    EXPECT_EQ(outcomes({endless, alkaneInchi(5)}), (std::vector<std::string>{"failed", "5"}));
    // Later tests run in the same process, so the former handlers are put back.
    std::signal(SIGCHLD, childAction);
    std::signal(SIGPROF, timerAction);
}

}  // namespace
