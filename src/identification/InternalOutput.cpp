#include "PeltoCore.h"
#include "SpectrumUnit.h"
#include "FatalError.h"
void PeltoCore::OutputResults_internal(const std::vector<SpectrumUnit*>&) { fatalError("not built yet"); }
void SpectrumUnit::OutputResults_internal() const { fatalError("not built yet"); }
