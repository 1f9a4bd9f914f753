#include "InchiReader.h"

#include <GraphMol/Atom.h>
#include <GraphMol/Bond.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/PeriodicTable.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/SanitException.h>
#include <inchi_api.h>

#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The InChI library keeps global state: one call at a time.
std::mutex inchiLibraryMutex;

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
bool addBonds(const inchi_OutputStruct& output, RDKit::RWMol& mol) {
    for (int i = 0; i < output.num_atoms; ++i) {
        const inchi_Atom& atom = output.atom[i];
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
RDKit::RWMol* buildMolecule(const inchi_OutputStruct& output) {
    auto mol = std::make_unique<RDKit::RWMol>();
    std::vector<IsotopicHydrogens> isotopicHydrogens;
    for (int i = 0; i < output.num_atoms; ++i) {
        const inchi_Atom& atom = output.atom[i];
        const unsigned int index = mol->addAtom(makeAtom(atom), false, true);
        if (atom.num_iso_H[1] != 0 || atom.num_iso_H[2] != 0 || atom.num_iso_H[3] != 0) {
            isotopicHydrogens.push_back(
                {index, {atom.num_iso_H[1], atom.num_iso_H[2], atom.num_iso_H[3]}});
        }
    }
    if (!addBonds(output, *mol)) return nullptr;
    addIsotopicHydrogens(isotopicHydrogens, *mol);
    return mol.release();
}

}  // namespace

RDKit::RWMol* inchiToMol(const std::string& inchi) {
    std::vector<char> text(inchi.begin(), inchi.end());
    text.push_back('\0');
    char noOptions[] = "";
    inchi_InputINCHI input;
    input.szInChI = text.data();
    input.szOptions = noOptions;
    inchi_OutputStruct output{};
    int status;
    {
        std::lock_guard<std::mutex> lock(inchiLibraryMutex);
        status = GetStructFromINCHI(&input, &output);
    }

    std::unique_ptr<RDKit::RWMol> mol;
    if ((status == inchi_Ret_OKAY || status == inchi_Ret_WARNING) && output.num_atoms > 0) {
        try {
            mol.reset(buildMolecule(output));
            if (mol) {
                RDKit::MolOps::sanitizeMol(*mol);
                RDKit::MolOps::removeHs(*mol, false, false, true);
            }
        } catch (const RDKit::MolSanitizeException&) {
            mol.reset();
        } catch (const std::exception&) {  // e.g. an element RDKit does not know
            mol.reset();
        }
    }
    {
        std::lock_guard<std::mutex> lock(inchiLibraryMutex);
        FreeStructFromINCHI(&output);
    }
    return mol.release();
}
