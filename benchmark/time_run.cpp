// The driver of measure.sh. Takes pelto's options, loads the database and identifies the spectra
// as pelto does, writes no results, and prints the counts and times as cells of a table row.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Database.h"
#include "ParseArguments.h"
#include "ParseSpectraFile.h"
#include "PeltoCore.h"
#include "SettingInfo.h"
#include "SpectrumUnit.h"

namespace {

// Takes the work as a callable, so that the two clock readings enclose nothing but the call.
template <typename Action>
double secondsOf(Action action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The highest resident memory of the process so far, which Linux gives in KiB. It never falls, so
// the difference of two calls shows only growth beyond the earlier peak.
double peakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

}  // namespace

int main(int argc, const char** argv) {
    std::map<std::string, std::string> arguments;
    ParseArguments(argc, argv, arguments);
    PeltoCore core(arguments);
    // A reference into core, which is declared before the database and the reader and therefore
    // outlives them.
    const SettingInfo& settings = *core.settings;

    Database database(&settings);
    const double startKiB = peakMemoryKiB();
    const double loading = secondsOf([&] { database.loadDatabase(settings.metaboliteDatabase); });
    const double compoundKiB = (peakMemoryKiB() - startKiB) / database.records.size();

    ParseSpectraFile reader(&settings);
    reader.loadSpectraFile(settings.spectraFilePath);
    double identifying = 0;
    std::size_t candidates = 0;
    double fragments = 0;
    std::vector<SpectrumUnit*> batch;
    while (reader.nextBatchSpectra(settings.numberOfSpectraProcessedTogether, batch)) {
        identifying += secondsOf([&] { PeltoCore::IdentifyBatch(batch, database.records); });
        // The counts are taken before the batch goes to ClearSpectraVector.
        for (const SpectrumUnit* spectrum : batch) {
            candidates += spectrum->scores.size();
            fragments += spectrum->fragmentsScored;
        }
        core.ClearSpectraVector(batch);
    }
    // Fragments are printed in millions, the time per candidate in milliseconds and the peak in
    // MiB: 2 s for 4000 candidates gives 0.50.
    std::printf("%.2f | %.0f | %zu | %.1f | %.2f | %.2f | %.0f |\n", loading, compoundKiB,
                candidates, fragments / 1e6, identifying, 1000 * identifying / candidates,
                peakMemoryKiB() / 1024);
    return 0;
}
