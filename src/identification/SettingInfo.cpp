/*
 * Gives each plain setting its start value and frees the grammars that the record owns.
 */
#include "SettingInfo.h"

#include "GraphGrammar.h"

SettingInfo::SettingInfo()
    : numberOfSpectraProcessedTogether(0),
      hydrogenMass(1.007825),
      highestOutputRank(5),
      internalMode(false),
      defaultPolarityPositive(true),
      defaultChargeState(1),
      massToleranceParentIon(0.01),
      massToleranceFragmentIons(0.01),
      breakRings(true),
      fragmentationDepth(3),
      numberOfProcesses(1),
      graphGrammar(false) {}

SettingInfo::~SettingInfo() {
    for (std::size_t k = 0; k < patternGrammars.size(); ++k) {
        delete patternGrammars[k];
        // The size check keeps the shared index within focusGrammars should that list be the
        // shorter one.
        if (k < focusGrammars.size()) delete focusGrammars[k];
    }
}
