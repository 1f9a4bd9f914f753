#include "SpectrumUnit.h"
#include "FatalError.h"
SpectrumUnit::SpectrumUnit(const std::string&, const std::string&, int, const SettingInfo* s) : settings(s) {}
void SpectrumUnit::Process(const std::vector<dbRecordType>&) { fatalError("not built yet"); }
