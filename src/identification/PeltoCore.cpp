/*
 * Runs an identification from the parsed command line to the written results. The constructor
 * fills one SettingInfo in layers, first built-in defaults, then arguments, then the configuration
 * file, and Process works from that record. Process loads the compound database once and then
 * repeats a cycle: read a batch of spectra, identify them in parallel, write their results and
 * free them. Memory for spectra is thus bounded by the batch size and not by the file. Warnings
 * cover runs that finish but are likely to give nothing useful.
 */
#include "PeltoCore.h"

#include <boost/filesystem/path.hpp>
#include <cstddef>
#include <string>

#include "Database.h"
#include "FatalError.h"
#include "ParallelLoop.h"
#include "ParseConfigure.h"
#include "ParseSpectraFile.h"
#include "SettingInfo.h"
#include "SpectrumUnit.h"
#include "TextInput.h"

namespace {

// Null means the argument was not given, which differs from an empty value. The pointer leads into
// the map and is valid only as long as that entry.
const std::string* findArgument(const std::map<std::string, std::string>& arguments,
                                const char* key) {
    const auto found = arguments.find(key);
    return found == arguments.end() ? nullptr : &found->second;
}

void takeArgument(const std::map<std::string, std::string>& arguments, const char* key,
                  std::string& member) {
    if (const std::string* value = findArgument(arguments, key)) member = *value;
}

const char* polarityName(const SettingInfo& settings) {
    return settings.defaultPolarityPositive ? "positive" : "negative";
}

// Looks only at the list for the polarity in use, so a filled list for the other polarity does not
// silence the warning.
void warnOfMissingWindows(const SettingInfo& settings) {
    const std::vector<int>& windows = settings.defaultPolarityPositive
                                          ? settings.positiveIonFragmentMassWindows
                                          : settings.negativeIonFragmentMassWindows;
    if (!windows.empty()) return;
    warning("Warning: " + settings.configureFilePath + " gives no " + polarityName(settings) +
            "_ion_fragment_mass_windows, so every score is 0; check that key and default_polarity");
}

void warnOfNoSpectrum(const SettingInfo& settings) {
    const char* const format =
        settings.internalMode
            ? "internal mode needs a \"*\" header line and peak lines that begin with \"+\""
            : "official mode needs peak lines of six tab-separated columns";
    warning("Warning: " + settings.spectraFilePath +
            " gave no spectrum with peaks; check -m and the file's format: " + format);
}

// The hint about Z lines is left out in internal mode, whose format has none.
void warnOfNoCandidate(const SettingInfo& settings, std::size_t spectra, std::size_t compounds) {
    warning("Warning: no spectrum has a candidate (spectra read: " + std::to_string(spectra) +
            ", compounds loaded: " + std::to_string(compounds) +
            "); check metabolite_database, default_polarity (read as " + polarityName(settings) +
            "), mass_tolerance_parent_ion and the charges" +
            (settings.internalMode ? "" : " (a Z line needs a minus sign in negative mode)"));
}

}  // namespace

PeltoCore::PeltoCore() : pathSeparator(platformPathSeparator) {}

PeltoCore::PeltoCore(std::map<std::string, std::string> arguments)
    : pathSeparator(platformPathSeparator) {
    settings = new SettingInfo();
    // These values must be set before the file is read, since number_of_spectra_processed_together
    // and hightest_output_rank may replace two of them.
    settings->numberOfSpectraProcessedTogether = 300;
    settings->hydrogenMass = 1.007825;
    settings->highestOutputRank = 5;
    // Has to precede ReadConfigureFile, which takes the file's path and the running mode from the
    // settings.
    InitializeArguments(arguments);
    ParseConfigure configure;
    configure.ReadConfigureFile(settings);
}

// The reader and the spectra work with this same settings object, so it must outlive them; Process
// is done with both before it returns.
PeltoCore::~PeltoCore() { delete settings; }

void PeltoCore::InitializeArguments(const std::map<std::string, std::string>& arguments) {
    const std::string* workingDirectory = findArgument(arguments, "working directory");
    settings->workingDirectory = AddPathSeparator(workingDirectory ? *workingDirectory : ".");
    const std::string* outputDirectory = findArgument(arguments, "output directory");
    // Without an output directory the finished working directory is reused: "-w data" alone gives
    // both settings the same text.
    settings->outputDirectory =
        outputDirectory ? AddPathSeparator(*outputDirectory) : settings->workingDirectory;

    takeArgument(arguments, "spectra file path", settings->spectraFilePath);
    takeArgument(arguments, "configure file path", settings->configureFilePath);
    takeArgument(arguments, "running mode", settings->runningMode);
    takeArgument(arguments, "annotation file name", settings->annotationFileName);
    takeArgument(arguments, "results file name", settings->resultsFileName);

    // Testing for empty text catches an option that was left out as well as one given with an
    // empty value.
    if (settings->spectraFilePath.empty() || settings->configureFilePath.empty() ||
        settings->runningMode.empty()) {
        fatalError("-s -c -m should be specified!");
    }

    // Compared without regard to case, so "Internal" works too. Other text goes on to the file
    // name defaults below, which internal mode does not get.
    if (TextInput::lowerCased(settings->runningMode) == "internal") {
        settings->internalMode = true;
        return;
    }
    // The default names carry no extension: the output step appends ".meb" and ".AFT2" to
    // every name, so spectra path data/run1.ms2 gives run1.ms2.meb and run1.ms2.AFT2, and a
    // name given with -r or -a gets its extension once as well.
    const std::string spectraFileName =
        boost::filesystem::path(settings->spectraFilePath).filename().string();
    if (settings->resultsFileName.empty()) settings->resultsFileName = spectraFileName;
    if (settings->annotationFileName.empty()) settings->annotationFileName = spectraFileName;
}

std::string PeltoCore::AddPathSeparator(const std::string& path) const {
    return withPathSeparator(path, pathSeparator);
}

void PeltoCore::Process() {
    Database database(settings);
    std::vector<SpectrumUnit*> batch;
    database.loadDatabase(settings->metaboliteDatabase);

    ParseSpectraFile spectraReader(settings);
    spectraReader.loadSpectraFile(settings->spectraFilePath);

    if (!settings->internalMode) OutputHead();
    warnOfMissingWindows(*settings);

    std::size_t spectraRead = 0;
    bool anyCandidate = false;
    // A batch size of 0 or less makes the first call return false, so no spectrum is read at all.
    while (spectraReader.nextBatchSpectra(settings->numberOfSpectraProcessedTogether, batch)) {
        IdentifyBatch(batch, database.records);
        // The count and the candidate test need the batch while it is still filled;
        // ClearSpectraVector deletes the spectra at the end of the round. One spectrum with scores
        // is enough to keep anyCandidate true for the run.
        spectraRead += batch.size();
        for (const SpectrumUnit* spectrum : batch) anyCandidate |= !spectrum->scores.empty();
        OutputResults(batch);
        ClearSpectraVector(batch);
    }

    if (spectraRead > 0) {
        // Reading no spectra is blamed on the format only if the batch size allowed reading and
        // the file held some text; a blank file gets no warning here.
        if (!anyCandidate) warnOfNoCandidate(*settings, spectraRead, database.records.size());
    } else if (settings->numberOfSpectraProcessedTogether > 0 && spectraReader.hasSeenText()) {
        warnOfNoSpectrum(*settings);
    }
}

void PeltoCore::IdentifyBatch(const std::vector<SpectrumUnit*>& batch,
                              const std::vector<dbRecordType>& records) {
    // Each step works on its own element of the batch, and the results are written only after the
    // loop has finished, so the output keeps the order of the file however the threads are
    // scheduled.
    forEachInParallel(batch.size(), "identifying a spectrum",
                      [&](std::size_t i) { batch.at(i)->Process(records); });
}

void PeltoCore::OutputResults(const std::vector<SpectrumUnit*>& batch) {
    if (settings->internalMode) {
        OutputResults_internal(batch);
    } else {
        OutputResults_official(batch);
    }
}

void PeltoCore::ClearSpectraVector(std::vector<SpectrumUnit*>& batch) {
    for (SpectrumUnit* spectrum : batch) delete spectrum;
    // The reader appends to this vector, so without the clearing the next round would process
    // pointers to deleted spectra.
    batch.clear();
}
