// The run driver: fills the settings from the command line and the configuration file,
// then loads the database, reads the spectra batch by batch, identifies every spectrum of
// a batch in one parallel loop and writes the batch's output on the calling thread.
#pragma once

#include <map>
#include <string>
#include <unordered_set>
#include <vector>

class SettingInfo;
class SpectrumUnit;
struct dbRecordType;

class PeltoCore {
public:
    SettingInfo* settings = nullptr;  // owned
    char pathSeparator;

    PeltoCore();
    explicit PeltoCore(std::map<std::string, std::string> arguments);
    PeltoCore(const PeltoCore&) = delete;
    PeltoCore& operator=(const PeltoCore&) = delete;
    ~PeltoCore();

    void InitializeArguments(const std::map<std::string, std::string>& arguments);
    std::string AddPathSeparator(const std::string& path) const;
    void Process();
    // One spectrum per iteration of a parallel loop; each writes only its own SpectrumUnit.
    static void IdentifyBatch(const std::vector<SpectrumUnit*>& batch,
                              const std::vector<dbRecordType>& records);
    void OutputResults(const std::vector<SpectrumUnit*>& batch);
    void ClearSpectraVector(std::vector<SpectrumUnit*>& batch);

    // Official mode: results file (.meb) and annotation file (.AFT2).
    void OutputHead();
    void OutputResults_official(const std::vector<SpectrumUnit*>& batch);
    // Internal mode: one result file per spectrum.
    void OutputResults_internal(const std::vector<SpectrumUnit*>& batch);

private:
    std::unordered_set<std::string> writtenSpectrumNames;  // internal mode, over all batches
};
