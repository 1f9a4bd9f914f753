// Debug driver: identifies the spectra of a run with the program's own classes and prints,
// per spectrum, every candidate's identifier, score (%f) and explained peaks, in score order
// (candidates of equal score in any order). On standard error it reports the counts and the
// time of the identification, fragments scored included.
//
//   score_dump -c pos_internal.conf -s pos40_internal.txt -m internal
//
// Output, per spectrum:
//   > NAME SCAN CANDIDATES
//   IDENTIFIER<TAB>SCORE<TAB>EXPLAINED
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Database.h"
#include "FatalError.h"
#include "ParseConfigure.h"
#include "ParseSpectraFile.h"
#include "SettingInfo.h"
#include "SpectrumUnit.h"
#include "TextInput.h"

namespace {

// Sums over all batches. The seconds cover identification only, not the loading, reading or
// printing.
struct Totals {
    long spectra = 0;
    long candidates = 0;
    std::uint64_t fragments = 0;
    double seconds = 0;
};

// Runs Process on each unit of the batch, with the records shared read-only between the threads.
// The loop ends with a barrier, so the caller finds every unit finished on return.
void identify(const std::vector<SpectrumUnit*>& batch, const std::vector<dbRecordType>& records) {
    const long n = static_cast<long>(batch.size());
#pragma omp parallel for schedule(guided, 1)
    for (long i = 0; i < n; ++i) {
        // An exception must not leave the body of an OpenMP loop, where it would terminate the
        // program without this message, so it is caught on the thread that raised it.
        try {
            batch[static_cast<std::size_t>(i)]->Process(records);
        } catch (const std::exception& e) {
            fatalError(std::string("error while identifying a spectrum: ") + e.what());
        }
    }
}

void print(const SpectrumUnit& unit, Totals& totals) {
    std::printf("> %s %s %zu\n", unit.spectrumName.c_str(), unit.scanNumber.c_str(),
                unit.scores.size());
    // Nothing is sorted here: the lines come out in the order in which the unit holds its scores.
    for (const scoreInfo& score : unit.scores) {
        std::printf("%s\t%f\t%s\n", score.identifier.c_str(), score.score,
                    score.explainedPeaks.c_str());
    }
    ++totals.spectra;
    totals.candidates += static_cast<long>(unit.scores.size());
    totals.fragments += unit.fragmentsScored;
}

}  // namespace

int main(int argc, char** argv) {
    SettingInfo settings;
    // These values are in place before the configuration file is read.
    settings.numberOfSpectraProcessedTogether = 300;
    settings.hydrogenMass = 1.007825;
    settings.highestOutputRank = 5;
    // Arguments are taken in pairs. An unknown option is skipped with its value, and a last option
    // without a value is ignored: "-c a.conf -s" leaves the spectra path empty and ends in the
    // usage message.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "-c") {
            settings.configureFilePath = argv[i + 1];
        } else if (option == "-s") {
            settings.spectraFilePath = argv[i + 1];
        } else if (option == "-m") {
            settings.runningMode = argv[i + 1];
        }
    }
    if (settings.configureFilePath.empty() || settings.spectraFilePath.empty() ||
        settings.runningMode.empty()) {
        fatalError("usage: score_dump -c CONFIGURATION -s SPECTRA -m internal|official");
    }
    // Letter case does not matter, and any mode other than "internal" gives false.
    settings.internalMode = TextInput::lowerCased(settings.runningMode) == "internal";
    ParseConfigure configure;
    // The path of the compound database is not among the options, so the configuration has to be
    // read before the load below.
    configure.ReadConfigureFile(&settings);

    const auto loadStart = std::chrono::steady_clock::now();
    Database database(&settings);
    database.loadDatabase(settings.metaboliteDatabase);
    const double loadSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStart).count();

    ParseSpectraFile reader(&settings);
    reader.loadSpectraFile(settings.spectraFilePath);
    Totals totals;
    std::vector<SpectrumUnit*> batch;
    while (reader.nextBatchSpectra(settings.numberOfSpectraProcessedTogether, batch)) {
        // The clock covers identify alone; printing and releasing the units stay outside it.
        const auto start = std::chrono::steady_clock::now();
        identify(batch, database.records);
        totals.seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (SpectrumUnit* unit : batch) {
            print(*unit, totals);
            delete unit;
        }
        // The units were released in the loop above, so their pointers must be gone before the
        // vector is filled again.
        batch.clear();
    }
    // Puts the results out before the report when both streams go to the same terminal.
    std::fflush(stdout);
    std::fprintf(stderr,
                 "database records %zu, load %.3f s\n"
                 "spectra %ld, candidates %ld, fragments scored %llu\n"
                 "identification %.3f s: %.2f spectra/s, %.2f candidates/s, %.0f fragments/s\n",
                 database.records.size(), loadSeconds, totals.spectra, totals.candidates,
                 static_cast<unsigned long long>(totals.fragments), totals.seconds,
                 totals.spectra / totals.seconds, totals.candidates / totals.seconds,
                 static_cast<double>(totals.fragments) / totals.seconds);
    return 0;
}
