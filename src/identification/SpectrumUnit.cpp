#include "SpectrumUnit.h"

#include "FatalError.h"
#include "SettingInfo.h"

SpectrumUnit::SpectrumUnit(const std::string& spectraFileName, const std::string& scanType,
                           int charge, const SettingInfo* settings)
    : settings(settings), spectraFileName(spectraFileName), scanType(scanType) {
    if (scanType == "PositiveIon") {
        this->charge = charge;
        fragmentWindows = settings->positiveIonFragmentMassWindows;
    } else {
        this->charge = -charge;
        fragmentWindows = settings->negativeIonFragmentMassWindows;
    }
    fragmentSigma = settings->massToleranceFragmentIons * 0.5;
}

void SpectrumUnit::Process(const std::vector<dbRecordType>&) { fatalError("not built yet"); }
