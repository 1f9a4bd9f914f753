// The fragments of a candidate molecule, and how one is cut in two.
//
// A cut that is kept leaves two pieces and no cut bond inside either, so every fragment is the
// candidate's subgraph on a set of atoms. A fragment is held as that list of atoms; its own atom
// and bond indices count from 0 in the candidate's order. An RDKit molecule is made only for the
// few fragments whose rings, topology or SMILES are asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RegularGraph.h"

namespace RDKit {
class ROMol;
class RWMol;
}  // namespace RDKit

typedef std::vector<std::uint32_t> AtomList;      // candidate atom indices, ascending
typedef std::vector<std::vector<int>> BondRings;  // each ring a list of bond indices

// One bond considered for cutting; the indices are the fragment's own.
struct bondInfo {
    std::uint32_t bondIdx = 0;
    std::uint32_t beginAtomIdx = 0;
    std::uint32_t endAtomIdx = 0;
    double weight = 1.0;
};

// Two bonds of one ring cut together; first stands before second in the ring.
struct bondPair {
    bondInfo first;
    bondInfo second;
};

// A candidate's connected molecule (not owned, only read) as plain tables.
class CandidateMolecule {
public:
    const RDKit::ROMol& mol;
    std::vector<bondInfo> bonds;

    explicit CandidateMolecule(const RDKit::ROMol& molecule);

    std::size_t atomCount() const { return atoms.size(); }
    // Exact mass in Da, hydrogens included: to the last bit what RDKit's calcExactMW gives for a
    // molecule of these atoms.
    double massOf(const AtomList& atomList) const;

private:
    struct atomInfo {
        double mass;
        double chargeMass;  // of the electrons that the atom's charge takes away
        unsigned hydrogens;
    };
    std::vector<atomInfo> atoms;
    double hydrogenMass;
};

// The bonds of one fragment and a spanning tree over them, which tells the two sides of any cut
// without a search. Its lists are reused from fragment to fragment.
class FragmentSkeleton {
public:
    std::vector<bondInfo> bonds;
    std::vector<const bondInfo*> candidateBonds;  // the same bonds in the candidate

    void build(const CandidateMolecule& candidate, const AtomList& atoms);
    bool hasCycle() const { return !ringClosures.empty(); }

    // Cuts one bond, or two of one ring. When exactly two pieces result, shares the fragment's
    // atoms out, the piece with the lowest atom first, and answers true.
    bool split(const AtomList& atoms, const std::vector<bondInfo>& cutList, AtomList& first,
               AtomList& second) const;

private:
    // The atoms below a bond of the tree take a run of places in the tree's preorder.
    struct branchInfo {
        std::uint32_t start = 0;
        std::uint32_t size = 0;  // 0 for a bond that is not in the tree
        bool holds(std::uint32_t place) const { return place - start < size; }
    };
    struct treeAtomInfo {
        std::uint32_t firstEnd;    // its bond ends, chained through nextEnd
        std::uint32_t parentBond;  // towards the root
        std::uint32_t parent;
        std::uint32_t branchSize;
    };

    std::vector<std::uint32_t> places;        // by atom
    std::vector<branchInfo> branches;         // by bond
    std::vector<std::uint32_t> ringClosures;  // the bonds that are not in the tree

    std::vector<std::uint32_t> ownIndex;  // by candidate atom
    std::vector<treeAtomInfo> treeAtoms;
    std::vector<std::uint32_t> nextEnd;  // bond b has the ends 2b (begin) and 2b + 1
    std::vector<std::uint32_t> pending;
    std::vector<std::uint32_t> preorder;

    void collectBonds(const CandidateMolecule& candidate, const AtomList& atoms);
    void chainBondEnds(std::size_t atomCount);
    void growTree();
    void measureBranches();
};

// One fragment of a candidate; owns its molecule, topology, text and mask. One record serves
// fragment after fragment: reset() it when its atoms change.
class fragType {
public:
    double mass = 0;
    RDKit::RWMol* mol = nullptr;  // made by molecule()
    RegularGraph regularGraph;    // the topology, when grammars are on and it is cut further
    int level = 0;
    bool parentExplained = true;
    double brokenBondWeight = 0;
    std::string smiles;             // made by canonicalSmiles()
    std::vector<bool> grammarMask;  // filled with the topology
    const CandidateMolecule* candidate = nullptr;
    AtomList atoms;

    fragType() = default;
    // The whole molecule.
    explicit fragType(const CandidateMolecule& whole);
    fragType(const fragType&) = delete;
    fragType& operator=(const fragType&) = delete;
    ~fragType();

    // Drops all that was derived from the atoms.
    void reset();

    // Each is worked out when first asked for.
    const FragmentSkeleton& skeleton();
    // With its rings perceived; a piece is not sanitised and gains no hydrogen at a cut.
    const RDKit::RWMol& molecule();
    const BondRings& bondRings();
    const std::string& canonicalSmiles();  // non-isomeric

private:
    FragmentSkeleton ownSkeleton;
    bool skeletonBuilt = false;

    bool isWhole() const { return atoms.size() == candidate->atomCount(); }
};
