#include "ParseSpectraFile.h"
#include "FatalError.h"
ParseSpectraFile::ParseSpectraFile(const SettingInfo* s) : settings(s), defaultChargeState(1) {}
void ParseSpectraFile::loadSpectraFile(const std::string&) { fatalError("not built yet"); }
bool ParseSpectraFile::nextBatchSpectra(int, std::vector<SpectrumUnit*>&) { fatalError("not built yet"); }
bool ParseSpectraFile::nextSpectrum(SpectrumUnit*) { fatalError("not built yet"); }
bool ParseSpectraFile::nextSpectrum_internal(SpectrumUnit*) { fatalError("not built yet"); }
bool ParseSpectraFile::nextSpectrum_official(SpectrumUnit*) { fatalError("not built yet"); }
void ParseSpectraFile::ParseDataLine_official(SpectrumUnit*, const std::string&) { fatalError("not built yet"); }
void ParseSpectraFile::ParseSettingLine_official(SpectrumUnit*, const std::string&) { fatalError("not built yet"); }
