// Defines the members of SpectrumUnit (declared in SpectrumUnit.h) that walk below one fragment
// of a candidate: which bonds are cut and what they weigh, the two children of every cut that
// splits the fragment in two, and the depth-first recursion into them.
#include <algorithm>

#include <GraphMol/RWMol.h>

#include "Database.h"
#include "FatalError.h"
#include "ParseRegularGraph.h"
#include "SettingInfo.h"
#include "SpectrumUnit.h"

namespace {

const double lowestGrammarWeight = -10.0;

}  // namespace

void SpectrumUnit::bondClassify(fragType* fragment, std::vector<bondInfo>& linearBonds,
                                std::vector<bondPair>& ringBondPairs) {
    buildBondInformation(fragment, walk->bondMap);
    generateAllRingBondPairs(fragment->bondRings(), ringBondPairs, walk->ringBondSet,
                             walk->bondMap);
    identifyAllLinearBonds(walk->ringBondSet, walk->bondMap, linearBonds);
}

void SpectrumUnit::buildBondInformation(fragType* fragment, std::vector<bondInfo>& bondMap) const {
    bondMap = fragment->skeleton().bonds;
    if (!settings->graphGrammar) return;
    for (bondInfo& bond : bondMap) assignBondWeightByGrammar(fragment, bond);
}

void SpectrumUnit::generateAllRingBondPairs(const BondRings& bondRings,
                                            std::vector<bondPair>& ringBondPairs,
                                            std::vector<bool>& ringBondSet,
                                            const std::vector<bondInfo>& bondMap) {
    ringBondSet.assign(bondMap.size(), false);
    // Fused rings are not de-duplicated: a shared bond takes part in the pairs of each ring.
    for (const std::vector<int>& ring : bondRings) {
        for (std::size_t j = 0; j < ring.size(); ++j) {
            ringBondSet[ring[j]] = true;
            for (std::size_t k = j + 1; k < ring.size(); ++k) {
                ringBondPairs.push_back({bondMap[ring[j]], bondMap[ring[k]]});
            }
        }
    }
}

void SpectrumUnit::identifyAllLinearBonds(const std::vector<bool>& ringBondSet,
                                          const std::vector<bondInfo>& bondMap,
                                          std::vector<bondInfo>& linearBonds) {
    for (const bondInfo& bond : bondMap) {
        if (!ringBondSet[bond.bondIdx]) linearBonds.push_back(bond);
    }
}

void SpectrumUnit::scoreFollowingFragmentLevels_original(scoreInfo& record, fragType* fragment,
                                                         const std::vector<bondInfo>& linearBonds,
                                                         const std::vector<bondPair>& ringBondPairs,
                                                         double plausibility, bool explained) {
    cuttingInfo& cut = walk->levels[fragment->level];
    const auto tryCut = [&](std::initializer_list<bondInfo> bonds) {
        cut.cutList = bonds;
        if (!nextTwoFragments(fragment, cut.cutList, explained, &cut.first, &cut.second)) return;
        processFragment_original(record, &cut.first, plausibility);
        processFragment_original(record, &cut.second, plausibility);
    };
    for (const bondInfo& bond : linearBonds) tryCut({bond});
    if (!settings->breakRings) return;
    for (const bondPair& pair : ringBondPairs) tryCut({pair.first, pair.second});
}

bool SpectrumUnit::nextTwoFragments(fragType* parent, const std::vector<bondInfo>& cutList,
                                    bool explained, fragType* firstChild,
                                    fragType* secondChild) const {
    if (!parent->skeleton().split(parent->atoms, cutList, firstChild->atoms, secondChild->atoms)) {
        return false;
    }
    completeNewFrag(firstChild, parent, cutList, explained);
    completeNewFrag(secondChild, parent, cutList, explained);
    return true;
}

void SpectrumUnit::completeNewFrag(fragType* child, const fragType* parent,
                                   const std::vector<bondInfo>& cutList, bool explained) const {
    child->reset();
    child->candidate = parent->candidate;
    child->mass = child->candidate->massOf(child->atoms);
    child->level = parent->level + 1;
    child->parentExplained = explained;
    child->brokenBondWeight = 0;
    for (const bondInfo& bond : cutList) child->brokenBondWeight += bond.weight;
    // Topology and mask serve only to weigh the child's own bonds.
    if (settings->graphGrammar && child->level < settings->fragmentationDepth) {
        child->regularGraph.subgraphs.push_back(Database::ROMol2GML(child->molecule()));
        checkBondPatternsByGrammar(child);
    }
}

void SpectrumUnit::checkBondPatternsByGrammar(fragType* fragment) const {
    fragment->grammarMask = Database::grammarMaskOf(fragment->regularGraph, *settings);
}

void SpectrumUnit::assignBondWeightByGrammar(fragType* fragment, bondInfo& bond) const {
    const ParseRegularGraph parser(true);
    std::size_t position = 0;
    std::string savedLabel;
    updateEdgeAnnotation(fragment->regularGraph, bond.bondIdx, position, savedLabel);
    double best = lowestGrammarWeight;
    bool found = false;
    for (std::size_t k = 0; k < fragment->grammarMask.size(); ++k) {
        if (fragment->grammarMask[k] &&
            parser.parseGraph(fragment->regularGraph, *settings->focusGrammars[k])) {
            found = true;
            best = std::max(best, settings->grammarWeights[k]);
        }
    }
    fragment->regularGraph.subgraphs.front()->edges[position]->label = std::move(savedLabel);
    bond.weight = found ? best : 1.0;
}

void SpectrumUnit::updateEdgeAnnotation(RegularGraph& graph, std::uint32_t bondIdx,
                                        std::size_t& position, std::string& savedLabel) {
    const std::vector<Edge*>& edges = graph.subgraphs.front()->edges;
    const auto isBond = [bondIdx](const Edge* edge) { return edge->id == std::int64_t{bondIdx}; };
    position = bondIdx < edges.size() && isBond(edges[bondIdx])
                   ? bondIdx
                   : std::find_if(edges.begin(), edges.end(), isBond) - edges.begin();
    if (position == edges.size()) fatalError("cannot find edge with id " + std::to_string(bondIdx));
    savedLabel = edges[position]->label;
    edges[position]->label = SettingInfo::focusAnnotation + ("|" + savedLabel);
}
