#include "PeltoCore.h"
#include "FatalError.h"
void PeltoCore::OutputHead() { fatalError("not built yet"); }
void PeltoCore::OutputResults_official(const std::vector<SpectrumUnit*>&) { fatalError("not built yet"); }
