// Defines OutputResults_internal of PeltoCore (PeltoCore.h) and of SpectrumUnit (SpectrumUnit.h).
//
// Internal mode's result file, one per spectrum, named after the spectrum: a head line with
// the rank of the spectrum's known compound (0 when no candidate has its InChI), then every
// candidate in score order with the peaks it explains:
//   >2<TAB>S12
//   1<TAB>0.912345<TAB>NA<TAB>C1<TAB>InChI=1S/...<TAB>NA<TAB>3>4
//   mz<TAB>normalized_int<TAB>peak_score<TAB>smiles<TAB>fragment_level<TAB>proton_offset<TAB>mz_error
//   85.028400<TAB>1.000000<TAB>0.912345<TAB>O=CC=CC=O<TAB>1<TAB>1<TAB>0.000100
#include <fstream>
#include <string>
#include <vector>

#include "FatalError.h"
#include "OutputFormat.h"
#include "PeltoCore.h"
#include "SettingInfo.h"
#include "SpectrumUnit.h"

namespace {

const char* const peakHeader =
    "mz\tnormalized_int\tpeak_score\tsmiles\tfragment_level\tproton_offset\tmz_error\n";

bool holdsDirectorySeparator(const std::string& name) {
#ifdef _WIN32
    return name.find_first_of("/\\") != std::string::npos;
#else
    return name.find('/') != std::string::npos;
#endif
}

// The name becomes a file name inside the output directory: it must not lead elsewhere, and
// an empty name or a bare "." or ".." would only give hidden files that no user asked for.
void checkSpectrumName(const SpectrumUnit& spectrum) {
    const std::string& name = spectrum.spectrumName;
    if (name.empty())
        fatalError("spectrum with scan number \"" + spectrum.scanNumber +
                   "\" has an empty name, which cannot name its result file");
    // The system would end the path at the NUL byte and overwrite the file of that name.
    if (const std::size_t nul = name.find('\0'); nul != std::string::npos)
        fatalError("spectrum name holds a NUL byte after \"" + name.substr(0, nul) +
                   "\", which cannot be in its result file name");
    if (holdsDirectorySeparator(name))
        fatalError("spectrum name \"" + name +
                   "\" holds a directory separator, which cannot be in its result file name");
    if (name == "." || name == "..")
        fatalError("spectrum name \"" + name + "\" cannot name its result file");
}

void appendCandidateLine(std::string& text, int rank, const scoreInfo& candidate) {
    OutputFormat::appendInteger(text, rank);
    text += '\t';
    OutputFormat::appendFixed(text, candidate.score);
    text += "\tNA\t";
    text += candidate.identifier;
    text += '\t';
    text += candidate.inchi;
    text += "\tNA\t";
    text += candidate.explainedPeaks;
    text += '\n';
}

// Only the peaks the candidate explains (score above 0), in ascending m/z.
void appendExplainedPeaks(std::string& text, const std::vector<peakType>& peaks,
                          const scoreInfo& candidate) {
    for (std::size_t i = 0; i < candidate.peakInfos.size(); ++i) {
        const peakFragmentInfo& fragment = candidate.peakInfos[i];
        if (!(fragment.score > 0)) continue;
        OutputFormat::appendFixed(text, peaks[i].mz);
        text += '\t';
        OutputFormat::appendFixed(text, peaks[i].intensity);
        text += '\t';
        OutputFormat::appendFixed(text, fragment.score);
        text += '\t';
        text += fragment.smiles;
        text += '\t';
        OutputFormat::appendInteger(text, fragment.fragmentLevel);
        text += '\t';
        OutputFormat::appendInteger(text, fragment.protonOffset);
        text += '\t';
        OutputFormat::appendFixed(text, fragment.mzError);
        text += '\n';
    }
}

}  // namespace

void SpectrumUnit::OutputResults_internal() const {
    checkSpectrumName(*this);
    const std::string path = settings->outputDirectory + spectrumName + ".output.txt";
    std::ofstream file(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file.is_open()) fatalError("cannot open " + path);

    // The reference rank is that of the last candidate with the known InChI (exact bytes,
    // letter case counts); ranks never fall along the list, so it is the largest such rank.
    std::string body;
    int referenceRank = 0;
    OutputFormat::CompetitionRanking ranking;
    for (const scoreInfo& candidate : scores) {
        const int rank = ranking.next(candidate.score);
        if (candidate.inchi == referenceInchi) referenceRank = rank;
        appendCandidateLine(body, rank, candidate);
        body += peakHeader;
        appendExplainedPeaks(body, peaks, candidate);
    }

    std::string text = ">";
    OutputFormat::appendInteger(text, referenceRank);
    text += '\t';
    text += spectrumName;
    text += '\n';
    text += body;
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    OutputFormat::closeChecked(file, path);
}

void PeltoCore::OutputResults_internal(const std::vector<SpectrumUnit*>& batch) {
    for (const SpectrumUnit* spectrum : batch) {
        if (!writtenSpectrumNames.insert(spectrum->spectrumName).second) {
            warning("Warning: spectrum name \"" + spectrum->spectrumName +
                    "\" is repeated: the later spectrum replaces the earlier one's result file");
        }
        spectrum->OutputResults_internal();
    }
}
