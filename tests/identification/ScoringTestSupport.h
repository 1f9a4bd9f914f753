// Hand-built database records for the scoring and fragmentation tests: compounds made from
// SMILES (sanitised, ring information set) or from a molecule given whole, owned here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <GraphMol/Descriptors/MolDescriptors.h>
#include <GraphMol/ROMol.h>
#include <GraphMol/SmilesParse/SmilesParse.h>

#include "Database.h"

class TestCompounds {
public:
    std::vector<dbRecordType> records;  // in the order added; add them by ascending mass

    TestCompounds() = default;
    TestCompounds(const TestCompounds&) = delete;
    TestCompounds& operator=(const TestCompounds&) = delete;
    ~TestCompounds() {
        for (auto& compound : compounds) delete compound->mol;
    }

    // A compound of the molecule written as SMILES; its mass is the molecule's exact mass
    // unless one is given.
    compoundType* add(const std::string& identifier, const std::string& smiles, double mass = -1) {
        return addMolecule(identifier, RDKit::SmilesToMol(smiles), mass);
    }

    // Takes the molecule over.
    compoundType* addMolecule(const std::string& identifier, RDKit::ROMol* mol, double mass) {
        compounds.push_back(std::make_unique<compoundType>());
        compoundType* compound = compounds.back().get();
        compound->mol = mol;
        compound->mass = mass >= 0 ? mass : RDKit::Descriptors::calcExactMW(*mol, false);
        compound->identifier = identifier;
        compound->name = identifier + " name";
        compound->inchi = "InChI=" + identifier;
        compound->links = identifier + " links";
        records.push_back(dbRecordType{compound->mass, compound});
        return compound;
    }

private:
    std::vector<std::unique_ptr<compoundType>> compounds;
};

// Exact mass of a molecule written as SMILES, hydrogens counted.
inline double exactMass(const std::string& smiles) {
    std::unique_ptr<RDKit::ROMol> mol(RDKit::SmilesToMol(smiles));
    return RDKit::Descriptors::calcExactMW(*mol, false);
}
