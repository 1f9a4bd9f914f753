// The fragment walk below one fragment of a candidate: which bonds are cut, the two children
// of every cut that splits the molecule in two, and the depth-first recursion into them.
#include <exception>
#include <new>
#include <utility>

#include <GraphMol/Descriptors/MolDescriptors.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/RingInfo.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>

#include "Database.h"
#include "SettingInfo.h"
#include "SpectrumUnit.h"

fragType::~fragType() { delete mol; }

std::string SpectrumUnit::canonicalSmiles(const RDKit::ROMol& mol) {
    return RDKit::MolToSmiles(mol, false /*doIsomericSmiles*/, false /*doKekule*/,
                              -1 /*rootedAtAtom*/, true /*canonical*/, false /*allBondsExplicit*/,
                              false /*allHsExplicit*/);
}

// A child's own molecule, made from a piece that is not used again. Moving the piece in
// gives the same molecule as a full copy of it (atoms, bonds, conformers, properties and
// ring information, in the same order) without copying every atom and bond once more.
RDKit::RWMol* SpectrumUnit::takeOver(RDKit::ROMol& piece) {
    auto* mol = new RDKit::RWMol();
    static_cast<RDKit::ROMol&>(*mol) = std::move(piece);
    return mol;
}

void SpectrumUnit::bondClassify(fragType* fragment, std::vector<bondInfo>& linearBonds,
                                std::vector<bondPair>& ringBondPairs) {
    // The molecule does not change while its bonds are classified, so its rings are read
    // in place rather than copied.
    const std::vector<std::vector<int>>& bondRings = fragment->mol->getRingInfo()->bondRings();
    std::map<std::uint32_t, bondInfo> bondMap;
    buildBondInformation(fragment, bondMap);
    std::set<std::uint32_t> ringBondSet;
    generateAllRingBondPairs(bondRings, ringBondPairs, ringBondSet, bondMap);
    identifyAllLinearBonds(fragment->mol, ringBondSet, bondMap, linearBonds);
}

void SpectrumUnit::buildBondInformation(fragType* fragment,
                                        std::map<std::uint32_t, bondInfo>& bondMap) {
    bondMap.clear();
    for (const RDKit::Bond* bond : fragment->mol->bonds()) {
        bondInfo info;
        info.bondIdx = bond->getIdx();
        info.beginAtomIdx = bond->getBeginAtomIdx();
        info.endAtomIdx = bond->getEndAtomIdx();
        info.weight = 1.0;
        if (settings->graphGrammar) assignBondWeightByGrammar(fragment, info);
        bondMap.emplace_hint(bondMap.end(), info.bondIdx, info);  // indices ascend
    }
}

void SpectrumUnit::generateAllRingBondPairs(
    const std::vector<std::vector<int>>& bondRings, std::vector<bondPair>& ringBondPairs,
    std::set<std::uint32_t>& ringBondSet, const std::map<std::uint32_t, bondInfo>& bondMap) const {
    ringBondSet.clear();
    // Fused rings are not de-duplicated: a shared bond takes part in the pairs of each ring.
    for (const std::vector<int>& ring : bondRings) {
        const std::size_t m = ring.size();
        if (m == 0) continue;
        for (std::size_t j = 0; j + 1 < m; ++j) {
            const std::uint32_t first = static_cast<std::uint32_t>(ring[j]);
            ringBondSet.insert(first);
            const bondInfo& firstBond = bondMap.at(first);
            for (std::size_t k = j + 1; k < m; ++k) {
                ringBondPairs.push_back(
                    bondPair{firstBond, bondMap.at(static_cast<std::uint32_t>(ring[k]))});
            }
        }
        ringBondSet.insert(static_cast<std::uint32_t>(ring[m - 1]));
    }
}

void SpectrumUnit::identifyAllLinearBonds(const RDKit::RWMol* mol,
                                          const std::set<std::uint32_t>& ringBondSet,
                                          const std::map<std::uint32_t, bondInfo>& bondMap,
                                          std::vector<bondInfo>& linearBonds) const {
    for (const RDKit::Bond* bond : mol->bonds()) {
        const std::uint32_t index = bond->getIdx();
        if (ringBondSet.count(index) == 0) linearBonds.push_back(bondMap.at(index));
    }
}

void SpectrumUnit::scoreFollowingFragmentLevels_original(scoreInfo& record, fragType* fragment,
                                                         const std::vector<bondInfo>& linearBonds,
                                                         const std::vector<bondPair>& ringBondPairs,
                                                         double plausibility, bool explained) {
    std::vector<bondInfo> cutList;
    cutList.reserve(2);
    for (const bondInfo& bond : linearBonds) {
        cutList.assign(1, bond);
        processCut(record, fragment, cutList, plausibility, explained);
    }
    if (!settings->breakRings) return;
    for (const bondPair& pair : ringBondPairs) {
        cutList.clear();
        cutList.push_back(pair.first);
        cutList.push_back(pair.second);
        processCut(record, fragment, cutList, plausibility, explained);
    }
}

void SpectrumUnit::processCut(scoreInfo& record, fragType* fragment,
                              const std::vector<bondInfo>& cutList, double plausibility,
                              bool explained) {
    // Both children are freed when this scope ends, whether or not the cut was kept.
    fragType firstChild;
    fragType secondChild;
    if (nextTwoFragments(fragment, cutList, explained, &firstChild, &secondChild)) {
        processFragment_original(record, &firstChild, plausibility);
        processFragment_original(record, &secondChild, plausibility);
    }
}

bool SpectrumUnit::nextTwoFragments(const fragType* parent, const std::vector<bondInfo>& cutList,
                                    bool explained, fragType* firstChild, fragType* secondChild) {
    // An RDKit failure on a piece (writing its SMILES, say) drops this cut like one that
    // does not split the molecule in two; the walk goes on with the next cut.
    try {
        RDKit::RWMol cut(*parent->mol);  // full copy, conformers included
        for (const bondInfo& bond : cutList) cut.removeBond(bond.beginAtomIdx, bond.endAtomIdx);
        const std::vector<RDKit::ROMOL_SPTR> pieces = RDKit::MolOps::getMolFrags(
            cut, false /*sanitizeFrags*/, nullptr, nullptr, true /*copyConformers*/);
        if (pieces.size() != 2) return false;
        firstChild->mol = takeOver(*pieces[0]);
        completeNewFrag(firstChild, parent, cutList, explained);
        secondChild->mol = takeOver(*pieces[1]);
        completeNewFrag(secondChild, parent, cutList, explained);
        return true;
    } catch (const std::bad_alloc&) {
        // Out of memory is no property of the cut: dropping it would silently give wrong
        // scores, so the run ends with an error instead.
        throw;
    } catch (const std::exception&) {
        clearFragment(firstChild);
        clearFragment(secondChild);
        return false;
    }
}

void SpectrumUnit::completeNewFrag(fragType* child, const fragType* parent,
                                   const std::vector<bondInfo>& cutList, bool explained) {
    // Removing a bond drops the ring information, so the child's rings are its own:
    // a bond of a ring that the cut opened is linear in the child.
    if (!child->mol->getRingInfo()->isInitialized()) RDKit::MolOps::findSSSR(*child->mol);
    child->mass = RDKit::Descriptors::calcExactMW(*child->mol, false /*onlyHeavy*/);
    if (settings->graphGrammar) {
        child->regularGraph.subgraphs.push_back(Database::ROMol2GML(*child->mol));
    }
    child->level = parent->level + 1;
    child->parentExplained = explained;
    double weight = 0;
    for (const bondInfo& bond : cutList) weight += bond.weight;
    child->brokenBondWeight = weight;
    child->smiles = canonicalSmiles(*child->mol);
    checkBondPatternsByGrammar(child);
}

void SpectrumUnit::clearFragment(fragType* fragment) {
    delete fragment->mol;
    fragment->mol = nullptr;
    fragment->regularGraph.clear();
    fragment->mass = 0;
    fragment->level = 0;
    fragment->parentExplained = true;
    fragment->brokenBondWeight = 0;
    fragment->smiles.clear();
    fragment->grammarMask.clear();
}

void SpectrumUnit::checkBondPatternsByGrammar(fragType* fragment) {
    fragment->grammarMask.clear();
    // The pattern grammars' parse of the child's topology appends one bit per grammar here;
    // with no pattern grammars (always so without graph grammars) the mask stays empty.
}

void SpectrumUnit::assignBondWeightByGrammar(fragType* /*fragment*/, bondInfo& bond) {
    // The focus grammars that the fragment's mask enables weigh the bond here, with the
    // bond's edge marked in the fragment's topology; until then every bond weighs 1.
    bond.weight = 1.0;
}
