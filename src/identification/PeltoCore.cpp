#include "PeltoCore.h"
#include "FatalError.h"
PeltoCore::PeltoCore() : pathSeparator('/') {}
PeltoCore::PeltoCore(std::map<std::string, std::string>) : pathSeparator('/') { fatalError("not built yet"); }
PeltoCore::~PeltoCore() {}
void PeltoCore::InitializeArguments(const std::map<std::string, std::string>&) { fatalError("not built yet"); }
std::string PeltoCore::AddPathSeparator(const std::string&) const { fatalError("not built yet"); }
void PeltoCore::Process() { fatalError("not built yet"); }
void PeltoCore::OutputResults(const std::vector<SpectrumUnit*>&) { fatalError("not built yet"); }
void PeltoCore::ClearSpectraVector(std::vector<SpectrumUnit*>&) { fatalError("not built yet"); }
