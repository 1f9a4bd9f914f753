#include "InchiReader.h"

#include <GraphMol/Atom.h>
#include <GraphMol/Bond.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/PeriodicTable.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <exception>
#include <new>

#include "FatalError.h"
#include "InchiFormula.h"
#include "InchiWorker.h"

namespace {

using AtomTable = std::vector<inchi_Atom>;

// Every run of this many texts starts in a fresh process, so which texts share a process does
// not depend on the number of workers.
constexpr std::size_t kTextsPerRun = 128;

// The protium, deuterium and tritium counts of one atom, added as explicit H atoms
// once every other atom and bond is in place.
struct IsotopicHydrogens {
    unsigned int atomIndex;
    int counts[NUM_H_ISOTOPES];
};

RDKit::Atom* makeAtom(const inchi_Atom& source) {
    const RDKit::PeriodicTable* table = RDKit::PeriodicTable::getTable();
    const int atomicNumber = table->getAtomicNumber(source.elname);
    auto atom = std::make_unique<RDKit::Atom>(atomicNumber);
    atom->setFormalCharge(source.charge);
    // Doublet and triplet radicals; a singlet has no unpaired electron.
    if (source.radical == INCHI_RADICAL_DOUBLET || source.radical == INCHI_RADICAL_TRIPLET) {
        atom->setNumRadicalElectrons(source.radical - 1);
    }
    if (source.isotopic_mass != 0) {
        // The library gives the mass number as a shift from the rounded average weight.
        const int averageMassNumber =
            static_cast<int>(std::lround(table->getAtomicWeight(atomicNumber)));
        atom->setIsotope(source.isotopic_mass - ISOTOPIC_SHIFT_FLAG + averageMassNumber);
    }
    atom->setNumExplicitHs(source.num_iso_H[0]);
    // The InChI gives every hydrogen: RDKit must not fill open valences, here or at a cut.
    atom->setNoImplicit(true);
    return atom.release();
}

// False for a bond type that has no RDKit counterpart.
bool bondTypeOf(int inchiType, RDKit::Bond::BondType& type) {
    switch (inchiType) {
        case INCHI_BOND_TYPE_SINGLE: type = RDKit::Bond::SINGLE; return true;
        case INCHI_BOND_TYPE_DOUBLE: type = RDKit::Bond::DOUBLE; return true;
        case INCHI_BOND_TYPE_TRIPLE: type = RDKit::Bond::TRIPLE; return true;
        case INCHI_BOND_TYPE_ALTERN: type = RDKit::Bond::AROMATIC; return true;
        default: return false;
    }
}

// Every bond once, from the first of its atoms in output order to the neighbour.
bool addBonds(const AtomTable& atoms, RDKit::RWMol& mol) {
    for (unsigned int i = 0; i < atoms.size(); ++i) {
        const inchi_Atom& atom = atoms[i];
        for (int b = 0; b < atom.num_bonds; ++b) {
            const int neighbour = atom.neighbor[b];
            if (mol.getBondBetweenAtoms(i, neighbour) != nullptr) continue;
            RDKit::Bond::BondType type;
            if (!bondTypeOf(atom.bond_type[b], type)) return false;
            const unsigned int bondCount = mol.addBond(i, neighbour, type);
            if (type == RDKit::Bond::AROMATIC)
                mol.getBondWithIdx(bondCount - 1)->setIsAromatic(true);
        }
    }
    return true;
}

void addIsotopicHydrogens(const std::vector<IsotopicHydrogens>& hydrogens, RDKit::RWMol& mol) {
    for (const IsotopicHydrogens& h : hydrogens) {
        for (int isotope = 1; isotope <= NUM_H_ISOTOPES; ++isotope) {
            for (int n = 0; n < h.counts[isotope - 1]; ++n) {
                auto hydrogen = std::make_unique<RDKit::Atom>(1);
                hydrogen->setIsotope(isotope);
                const unsigned int index = mol.addAtom(hydrogen.release(), false, true);
                mol.addBond(h.atomIndex, index, RDKit::Bond::SINGLE);
            }
        }
    }
}

// The unsanitised molecule of the library's output; nullptr for an unknown bond type.
std::unique_ptr<RDKit::RWMol> buildMolecule(const AtomTable& atoms) {
    auto mol = std::make_unique<RDKit::RWMol>();
    std::vector<IsotopicHydrogens> isotopicHydrogens;
    for (const inchi_Atom& atom : atoms) {
        const unsigned int index = mol->addAtom(makeAtom(atom), false, true);
        if (atom.num_iso_H[1] != 0 || atom.num_iso_H[2] != 0 || atom.num_iso_H[3] != 0) {
            isotopicHydrogens.push_back(
                {index, {atom.num_iso_H[1], atom.num_iso_H[2], atom.num_iso_H[3]}});
        }
    }
    if (!addBonds(atoms, *mol)) return nullptr;
    addIsotopicHydrogens(isotopicHydrogens, *mol);
    return mol;
}

// RDKit's own reader sanitises twice. The second pass meets aromatic rings, and in kekulising
// them it allows implicit hydrogens again on an N-H or P-H of the pyrrole kind.
void allowImplicitHydrogensOnPyrroleAtoms(RDKit::RWMol& mol) {
    for (RDKit::Atom* atom : mol.atoms()) {
        const bool nitrogenOrPhosphorus = atom->getAtomicNum() == 7 || atom->getAtomicNum() == 15;
        if (nitrogenOrPhosphorus && atom->getIsAromatic() && atom->getFormalCharge() == 0 &&
            atom->getNumExplicitHs() == 1) {
            atom->setNoImplicit(false);
            atom->updatePropertyCache(false);
        }
    }
}

std::unique_ptr<RDKit::RWMol> sanitisedMolecule(const AtomTable& atoms) {
    try {
        std::unique_ptr<RDKit::RWMol> mol = buildMolecule(atoms);
        if (mol) {
            RDKit::MolOps::removeHs(*mol, false, false, false);
            RDKit::MolOps::sanitizeMol(*mol);
            allowImplicitHydrogensOnPyrroleAtoms(*mol);
        }
        return mol;
    } catch (const std::bad_alloc&) {
        throw;                         // says nothing about the molecule
    } catch (const std::exception&) {  // a wrong valence, an element RDKit does not know, ...
        return nullptr;
    }
}

bool isWellFormed(const inchi_Atom& atom, int atomCount) {
    const auto isAtomIndex = [atomCount](int index) { return index >= 0 && index < atomCount; };
    return std::memchr(atom.elname, '\0', sizeof atom.elname) != nullptr && atom.num_bonds >= 0 &&
           atom.num_bonds <= MAXVAL &&
           std::all_of(atom.neighbor, atom.neighbor + atom.num_bonds, isAtomIndex) &&
           *std::min_element(std::begin(atom.num_iso_H), std::end(atom.num_iso_H)) >= 0;
}

// Whether the table is safe to build from and has the atoms that the text states: the library
// makes a molecule of another formula, and so of a wrong mass, out of many a damaged text.
bool fitsText(const AtomTable& atoms, const std::string& inchi) {
    // The library has seen only the text before a NUL byte.
    if (atoms.empty() || inchi.find('\0') != std::string::npos) return false;
    ElementCounts counts;
    int hydrogens = 0;
    for (const inchi_Atom& atom : atoms) {
        if (!isWellFormed(atom, static_cast<int>(atoms.size()))) return false;
        ++counts[atom.elname];
        for (const int count : atom.num_iso_H) hydrogens += count;
    }
    if (hydrogens > 0) counts["H"] += hydrogens;
    return counts == statedElementCounts(inchi);
}

// Settles the text at begin and as many after it as one fresh process answers beyond doubt;
// returns the first text not settled. The heap damage of one text can make the library crash
// on a later one, reject it or misread it, so only the first text of a process is ever given
// up: a later one that fails becomes the first of the next process.
std::size_t settleTexts(InchiWorker& worker, const std::vector<std::string>& inchis,
                        std::size_t begin, std::size_t end, std::vector<InchiReading>& readings) {
    const std::vector<InchiAnswer> answers = worker.readInFreshProcess(begin, end);
    readings[begin].libraryFailed = answers.empty();
    std::size_t next = begin;
    for (const InchiAnswer& answer : answers) {
        const bool fits = fitsText(answer.atoms, inchis[next]);
        const bool beyondDoubt = fits && answer.confirmed;
        if (fits && (beyondDoubt || next == begin))
            readings[next].mol = sanitisedMolecule(answer.atoms);
        if (!beyondDoubt) break;
        ++next;
    }
    return std::max(next, begin + 1);
}

}  // namespace

std::vector<InchiReading> readInchis(const std::vector<std::string>& inchis) {
    std::vector<InchiReading> readings(inchis.size());
    if (inchis.empty()) return readings;
    const std::size_t runs = (inchis.size() + kTextsPerRun - 1) / kTextsPerRun;
    const std::size_t workerCount = std::min<std::size_t>(omp_get_max_threads(), runs);
    std::deque<InchiWorker> workers;
    while (workers.size() < workerCount) workers.emplace_back(inchis);

#pragma omp parallel for schedule(dynamic) num_threads(workerCount)
    for (std::size_t run = 0; run < runs; ++run) {
        InchiWorker& worker = workers[omp_get_thread_num()];
        std::size_t next = run * kTextsPerRun;
        const std::size_t end = std::min(next + kTextsPerRun, inchis.size());
        try {
            while (next < end) next = settleTexts(worker, inchis, next, end, readings);
        } catch (const std::exception& e) {  // must not leave an OpenMP iteration
            fatalError(std::string("error while reading the InChIs: ") + e.what());
        }
    }
    return readings;
}

RDKit::RWMol* inchiToMol(const std::string& inchi) {
    return readInchis({inchi}).front().mol.release();
}
