// Defines OutputHead and OutputResults_official of PeltoCore (PeltoCore.h).
//
// Official mode's two output files. The results file (.meb) begins with the configuration
// echoed behind "#\t", a legend and the column header; the annotation file (.AFT2) begins with
// the same column header and the peak column header. Each batch then appends, per written
// candidate, its result line to the results file and, to the annotation file, "M\t" with the
// same line followed by one line per peak of the spectrum (SMILES, proton offset, m/z error
// and level of its best fragment, or "NA" four times when the candidate does not explain it):
//   M<TAB>run1.ms2<TAB>1<TAB>181.070000<TAB>NA<TAB>PositiveIon<TAB>1<TAB>0.000504<TAB>...
//   163.06<TAB>1<TAB>0<TAB>0<TAB>0<TAB>1<TAB>OCC1OC=CC(O)C1O<TAB>1<TAB>-0.000425<TAB>1
//   171.2<TAB>0.25<TAB>0<TAB>0<TAB>0<TAB>1<TAB>NA<TAB>NA<TAB>NA<TAB>NA
// Files are opened in binary mode so that every platform writes the same bytes.
#include <fstream>
#include <string>
#include <vector>

#include "FatalError.h"
#include "OutputFormat.h"
#include "PeltoCore.h"
#include "SettingInfo.h"
#include "SpectrumUnit.h"

namespace {

const char* const columnHeader =
    "Filename\tScanNumber\tPrecursorMZ\tRetentionTime\tScanType\tRank\tParentMassError\t"
    "ExplainedPeaks\tScore\tIdentifier\tName\tOriginalInChI\tIdentifiedInChI\tModifications\t"
    "Links\n";

const char* const peakColumnHeader =
    "m/z\tIntensity\tResolution\tBaseline\tNoise\tCharge\tSMILES\tProtonOffset\tm/zError\t"
    "FragmentationLevel\n";

const char* const legend =
    "#\n"
    "#\tFilename: Filename of the input MS2 file\n"
    "#\tScanNumber: Scan number(s). Merged scans will have multiple numbers\n"
    "#\tPrecursorMZ: precursor m/z\n"
    "#\tRetentionTime: retention time\n"
    "#\tScanType: Scan types, e.g. positive/negative ion mode\n"
    "#\tRank: Rank of this identification\n"
    "#\tParentMassError: mass error of the parent ion\n"
    "#\tExplainedPeaks: e.g. 8>10 means, out of the 10 peaks, 8 are explained by this compound\n"
    "#\tScore: Score of this identification\n"
    "#\tIdentifier: Identifier from the database\n"
    "#\tName: Name from the database\n"
    "#\tOriginalInChI: Original InChI from the database\n"
    "#\tIdentifiedInChI: Identified InChI with potential modifications\n"
    "#\tModifications: Modifications added to the metabolite\n"
    "#\tLinks: Links from the database\n"
    "#\n";

std::string resultsPath(const SettingInfo& settings) {
    return settings.outputDirectory + settings.resultsFileName + ".meb";
}

std::string annotationPath(const SettingInfo& settings) {
    return settings.outputDirectory + settings.annotationFileName + ".AFT2";
}

// Every line of the configuration file behind "#\t". A line is everything before its line
// feed, carriage return included. The test comes before each read and the text of a read is
// written even when that read met the end, so a file that ends with a line feed gives one
// last line holding only "#\t".
void echoConfiguration(std::ifstream& configuration, std::ofstream& results) {
    std::string line;
    while (!configuration.eof() && !configuration.fail()) {
        line.clear();
        std::getline(configuration, line);
        results << "#\t" << line << '\n';
    }
}

// Fields 1 to 5 of a result line, each followed by a tab.
void appendSpectrumPrefix(std::string& text, const SpectrumUnit& spectrum) {
    text += spectrum.spectraFileName;
    text += '\t';
    text += spectrum.scanNumber;
    text += '\t';
    OutputFormat::appendFixed(text, spectrum.precursorMz);
    text += '\t';
    text += spectrum.retentionTime;
    text += '\t';
    text += spectrum.scanType;
    text += '\t';
}

// Fields 6 to 15 of a result line, without a tab at the end.
void appendCandidateText(std::string& text, int rank, const scoreInfo& candidate) {
    OutputFormat::appendInteger(text, rank);
    text += '\t';
    OutputFormat::appendFixed(text, candidate.parentMassError);
    text += '\t';
    text += candidate.explainedPeaks;
    text += '\t';
    OutputFormat::appendFixed(text, candidate.score);
    text += '\t';
    text += candidate.identifier;
    text += '\t';
    text += candidate.name;
    text += '\t';
    text += candidate.inchi;
    text += '\t';
    text += candidate.inchi;  // the identified InChI: no modifications are ever made
    text += '\t';
    text += candidate.modifications;
    text += '\t';
    text += candidate.links;
}

void appendPeakLine(std::string& text, const peakType& peak, const peakFragmentInfo& fragment) {
    OutputFormat::appendGeneral(text, peak.mz);
    text += '\t';
    OutputFormat::appendGeneral(text, peak.intensity);
    text += '\t';
    OutputFormat::appendGeneral(text, peak.resolution);
    text += '\t';
    OutputFormat::appendGeneral(text, peak.baseline);
    text += '\t';
    OutputFormat::appendGeneral(text, peak.noise);
    text += '\t';
    OutputFormat::appendInteger(text, peak.charge);
    text += '\t';
    if (fragment.smiles.empty()) {
        text += "NA\tNA\tNA\tNA\n";
        return;
    }
    text += fragment.smiles;
    text += '\t';
    OutputFormat::appendInteger(text, fragment.protonOffset);
    text += '\t';
    OutputFormat::appendFixed(text, fragment.mzError);
    text += '\t';
    OutputFormat::appendInteger(text, fragment.fragmentLevel);
    text += '\n';
}

// One spectrum's result lines and annotation blocks. Candidates stand in score order; the
// list stops at the first rank above the limit (a limit of 0 or less writes every candidate),
// so candidates tied at the limit are all written.
void appendSpectrum(const SpectrumUnit& spectrum, int highestOutputRank, std::string& results,
                    std::string& annotation) {
    std::string prefix;
    appendSpectrumPrefix(prefix, spectrum);
    std::string candidateText;
    OutputFormat::CompetitionRanking ranking;
    for (const scoreInfo& candidate : spectrum.scores) {
        const int rank = ranking.next(candidate.score);
        if (highestOutputRank > 0 && rank > highestOutputRank) break;
        candidateText.clear();
        appendCandidateText(candidateText, rank, candidate);
        results += prefix;
        results += candidateText;
        results += '\n';
        annotation += "M\t";
        annotation += prefix;
        annotation += candidateText;
        annotation += '\n';
        for (std::size_t i = 0; i < candidate.peakInfos.size(); ++i)
            appendPeakLine(annotation, spectrum.peaks[i], candidate.peakInfos[i]);
    }
}

}  // namespace

void PeltoCore::OutputHead() {
    const std::string results = resultsPath(*settings);
    const std::string annotation = annotationPath(*settings);

    // Both are opened before either is tested.
    std::ifstream configuration(settings->configureFilePath, std::ios::in | std::ios::binary);
    std::ofstream resultsFile(results, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!configuration.is_open() || !resultsFile.is_open())
        fatalError("cannot open files " + settings->configureFilePath + " or " + results);
    echoConfiguration(configuration, resultsFile);
    resultsFile << legend << columnHeader;
    configuration.close();
    OutputFormat::closeChecked(resultsFile, results);

    std::ofstream annotationFile(annotation, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!annotationFile.is_open()) fatalError("cannot open file " + annotation);
    annotationFile << columnHeader << peakColumnHeader;
    OutputFormat::closeChecked(annotationFile, annotation);
}

void PeltoCore::OutputResults_official(const std::vector<SpectrumUnit*>& batch) {
    const std::string results = resultsPath(*settings);
    const std::string annotation = annotationPath(*settings);

    std::ofstream resultsFile(results, std::ios::out | std::ios::app | std::ios::binary);
    std::ofstream annotationFile(annotation, std::ios::out | std::ios::app | std::ios::binary);
    if (!resultsFile.is_open() || !annotationFile.is_open())
        fatalError("cannot open files " + results + " or " + annotation);

    // Text is gathered per spectrum, not per batch: with no rank limit a batch may hold
    // millions of annotation lines.
    std::string resultsText;
    std::string annotationText;
    for (const SpectrumUnit* spectrum : batch) {
        resultsText.clear();
        annotationText.clear();
        appendSpectrum(*spectrum, settings->highestOutputRank, resultsText, annotationText);
        resultsFile.write(resultsText.data(), static_cast<std::streamsize>(resultsText.size()));
        annotationFile.write(annotationText.data(),
                             static_cast<std::streamsize>(annotationText.size()));
    }
    OutputFormat::closeChecked(resultsFile, results);
    OutputFormat::closeChecked(annotationFile, annotation);
}
