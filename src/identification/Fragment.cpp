#include "Fragment.h"

#include <GraphMol/MolOps.h>
#include <GraphMol/PeriodicTable.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/RingInfo.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>
#include <GraphMol/atomic_data.h>

#include <limits>
#include <numeric>

namespace {

constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

}  // namespace

CandidateMolecule::CandidateMolecule(const RDKit::ROMol& molecule) : mol(molecule) {
    const RDKit::PeriodicTable& table = *RDKit::PeriodicTable::getTable();
    hydrogenMass = table.getMostCommonIsotopeMass(1);
    atoms.reserve(mol.getNumAtoms());
    for (const RDKit::Atom* atom : mol.atoms()) {
        const double mass = atom->getIsotope() != 0
                                ? atom->getMass()
                                : table.getMostCommonIsotopeMass(atom->getAtomicNum());
        atoms.push_back({mass, RDKit::constants::electronMass * atom->getFormalCharge(),
                         atom->getTotalNumHs()});
    }
    bonds.reserve(mol.getNumBonds());
    for (const RDKit::Bond* bond : mol.bonds()) {
        bonds.push_back({bond->getIdx(), bond->getBeginAtomIdx(), bond->getEndAtomIdx()});
    }
}

// The order of the terms fixes the rounding, and with it which scores are equal.
double CandidateMolecule::massOf(const AtomList& atomList) const {
    double mass = 0;
    unsigned hydrogens = 0;
    for (std::uint32_t index : atomList) {
        mass += atoms[index].mass;
        mass -= atoms[index].chargeMass;
        hydrogens += atoms[index].hydrogens;
    }
    return mass + hydrogens * hydrogenMass;
}

void FragmentSkeleton::build(const CandidateMolecule& candidate, const AtomList& atoms) {
    collectBonds(candidate, atoms);
    chainBondEnds(atoms.size());
    growTree();
    measureBranches();
}

void FragmentSkeleton::collectBonds(const CandidateMolecule& candidate, const AtomList& atoms) {
    ownIndex.assign(candidate.atomCount(), none);
    for (std::uint32_t i = 0; i < atoms.size(); ++i) ownIndex[atoms[i]] = i;
    bonds.clear();
    candidateBonds.clear();
    for (const bondInfo& bond : candidate.bonds) {
        const std::uint32_t begin = ownIndex[bond.beginAtomIdx];
        const std::uint32_t end = ownIndex[bond.endAtomIdx];
        if (begin == none || end == none) continue;
        bonds.push_back({static_cast<std::uint32_t>(bonds.size()), begin, end});
        candidateBonds.push_back(&bond);
    }
}

void FragmentSkeleton::chainBondEnds(std::size_t atomCount) {
    treeAtoms.assign(atomCount, {none, none, none, 1});
    nextEnd.clear();
    for (const bondInfo& bond : bonds) {
        for (std::uint32_t atom : {bond.beginAtomIdx, bond.endAtomIdx}) {
            nextEnd.push_back(treeAtoms[atom].firstEnd);
            treeAtoms[atom].firstEnd = static_cast<std::uint32_t>(nextEnd.size() - 1);
        }
    }
}

// From atom 0, which thus takes place 0 and lies in no branch.
void FragmentSkeleton::growTree() {
    preorder.clear();
    places.resize(treeAtoms.size());
    treeAtoms[0].parent = 0;
    pending.assign(1, 0);
    while (!pending.empty()) {
        const std::uint32_t atom = pending.back();
        pending.pop_back();
        places[atom] = static_cast<std::uint32_t>(preorder.size());
        preorder.push_back(atom);
        for (std::uint32_t end = treeAtoms[atom].firstEnd; end != none; end = nextEnd[end]) {
            const bondInfo& bond = bonds[end / 2];
            const std::uint32_t neighbour = end % 2 == 0 ? bond.endAtomIdx : bond.beginAtomIdx;
            if (treeAtoms[neighbour].parent != none) continue;
            treeAtoms[neighbour].parent = atom;
            treeAtoms[neighbour].parentBond = bond.bondIdx;
            pending.push_back(neighbour);
        }
    }
}

void FragmentSkeleton::measureBranches() {
    branches.assign(bonds.size(), branchInfo());
    for (auto place = static_cast<std::uint32_t>(preorder.size() - 1); place > 0; --place) {
        const treeAtomInfo& atom = treeAtoms[preorder[place]];
        branches[atom.parentBond] = {place, atom.branchSize};
        treeAtoms[atom.parent].branchSize += atom.branchSize;
    }
    ringClosures.clear();
    for (const bondInfo& bond : bonds) {
        if (branches[bond.bondIdx].size == 0) ringClosures.push_back(bond.bondIdx);
    }
}

bool FragmentSkeleton::split(const AtomList& atoms, const std::vector<bondInfo>& cutList,
                             AtomList& first, AtomList& second) const {
    // An atom leaves atom 0 when an odd number of cut bonds lie on the tree's path between them.
    const branchInfo branch = branches[cutList.front().bondIdx];
    const branchInfo other = cutList.size() == 2 ? branches[cutList.back().bondIdx] : branchInfo();
    const auto leaves = [&](std::uint32_t atom) {
        return branch.holds(places[atom]) != other.holds(places[atom]);
    };
    // The two sides are pieces when exactly the cut bonds join them; in the tree that is so.
    for (std::uint32_t index : ringClosures) {
        const bool isCut = index == cutList.front().bondIdx || index == cutList.back().bondIdx;
        const bool joinsSides =
            leaves(bonds[index].beginAtomIdx) != leaves(bonds[index].endAtomIdx);
        if (isCut != joinsSides) return false;
    }
    first.clear();
    second.clear();
    for (std::uint32_t i = 0; i < atoms.size(); ++i)
        (leaves(i) ? second : first).push_back(atoms[i]);
    return true;
}

fragType::fragType(const CandidateMolecule& whole) : candidate(&whole), atoms(whole.atomCount()) {
    std::iota(atoms.begin(), atoms.end(), 0);
}

fragType::~fragType() { delete mol; }

void fragType::reset() {
    // All else is derived by way of the skeleton, and most fragments never get one.
    if (!skeletonBuilt) return;
    skeletonBuilt = false;
    delete mol;
    mol = nullptr;
    regularGraph.clear();
    smiles.clear();
    grammarMask.clear();
}

const FragmentSkeleton& fragType::skeleton() {
    if (!skeletonBuilt) ownSkeleton.build(*candidate, atoms);
    skeletonBuilt = true;
    return ownSkeleton;
}

const RDKit::RWMol& fragType::molecule() {
    if (mol != nullptr) return *mol;
    const FragmentSkeleton& own = skeleton();
    // A copy even of the whole: writing a SMILES changes a molecule's properties, and other
    // threads read the candidate's.
    if (isWhole()) return *(mol = new RDKit::RWMol(candidate->mol));
    mol = new RDKit::RWMol();
    for (std::uint32_t index : atoms) {
        mol->addAtom(candidate->mol.getAtomWithIdx(index)->copy(), false, true);
    }
    for (const bondInfo& bond : own.bonds) {
        const bondInfo& original = *own.candidateBonds[bond.bondIdx];
        RDKit::Bond* copy =
            candidate->mol.getBondBetweenAtoms(original.beginAtomIdx, original.endAtomIdx)->copy();
        copy->setOwningMol(mol);
        copy->setBeginAtomIdx(bond.beginAtomIdx);
        copy->setEndAtomIdx(bond.endAtomIdx);
        mol->addBond(copy, true);
    }
    RDKit::MolOps::findSSSR(*mol);
    return *mol;
}

// The rings of a piece are its own: a bond of a ring that a cut opened is linear in it.
const BondRings& fragType::bondRings() {
    static const BondRings noRings;
    if (!skeleton().hasCycle()) return noRings;
    return (isWhole() ? candidate->mol : molecule()).getRingInfo()->bondRings();
}

const std::string& fragType::canonicalSmiles() {
    if (smiles.empty()) smiles = RDKit::MolToSmiles(molecule(), false /*doIsomericSmiles*/);
    return smiles;
}
