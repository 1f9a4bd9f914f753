/*
 * Cuts a text file into spectra and hands them out in batches. loadSpectraFile must come first;
 * nextBatchSpectra is then called until it returns false, building a unit, having nextSpectrum
 * fill it and keeping it if it has peaks. The internal format marks where a spectrum ends. The
 * official one does not, so its reader notices the end only on meeting the first line of the next
 * spectrum, which it carries over in pendingLine. Both take their lines from readLine, which trims
 * them and keeps the line count for messages.
 */
#include "ParseSpectraFile.h"

#include <boost/filesystem/path.hpp>
#include <cmath>
#include <memory>

#include "SettingInfo.h"
#include "SpectrumUnit.h"
#include "TextInput.h"

namespace {

// A line shorter than the prefix gives false, because compare clips its range to the length of the
// line.
bool beginsWith(const std::string& line, const char* prefix) {
    return line.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Lines arrive trimmed, so the first character decides; one that begins with a sign or a decimal
// point is not a data line.
bool isDataLine(const std::string& line) {
    return !line.empty() && line[0] >= '0' && line[0] <= '9';
}

}  // namespace

// Polarity and charge are copied here, so the configuration must have been read before. The
// settings pointer itself is kept and has to outlive the reader.
ParseSpectraFile::ParseSpectraFile(const SettingInfo* settings)
    : settings(settings),
      scanType(settings->defaultPolarityPositive ? "PositiveIon" : "NegativeIon"),
      defaultPeakCharge(1),
      defaultChargeState(settings->defaultChargeState) {}

void ParseSpectraFile::loadSpectraFile(const std::string& path) {
    this->path = path;
    spectraFileName = boost::filesystem::path(path).filename().string();
    spectraFile.open(path);
    if (!spectraFile.is_open()) TextInput::cannotOpenInput(path);
    if (settings->internalMode) return;
    std::string line;
    // Puts the first non-empty line into pendingLine, where nextSpectrum_official expects it. In a
    // blank file pendingLine stays empty and no spectrum is found.
    while (readLine(line)) {
        if (!line.empty()) {
            pendingLine = line;
            return;
        }
    }
}

bool ParseSpectraFile::readLine(std::string& line) {
    if (!std::getline(spectraFile, line)) {
        // A directory opens like a file but cannot be read: not to be taken for an empty file.
        if (spectraFile.bad()) TextInput::inputError(path, lineNumber + 1, "cannot be read");
        return false;
    }
    if (++lineNumber == 1) dropByteOrderMark(line);
    trimWhiteSpace(line);
    if (!line.empty()) textSeen = true;
    return true;
}

// Appends to the batch without clearing it, and the caller takes over ownership of the units. With
// n = 300 and 650 spectra that have peaks, successive calls add 300, 300 and 50 units, and the
// fourth adds none and returns false.
bool ParseSpectraFile::nextBatchSpectra(int n, std::vector<SpectrumUnit*>& batch) {
    if (n <= 0) return false;
    int appended = 0;
    while (appended < n) {
        // A new unit for each attempt keeps the settings of a spectrum without peaks out of the
        // next one; the unique_ptr frees the unit that is passed over.
        std::unique_ptr<SpectrumUnit> unit(
            new SpectrumUnit(spectraFileName, scanType, defaultChargeState, settings));
        if (!nextSpectrum(unit.get())) {
            // From here on the internal reader finds a closed stream and the official one an empty
            // pendingLine, so a further call returns false.
            spectraFile.clear();
            spectraFile.close();
            return appended > 0;
        }
        if (unit->peaks.empty()) continue;  // not handed out, not counted
        batch.push_back(unit.release());
        ++appended;
    }
    return true;
}

bool ParseSpectraFile::nextSpectrum(SpectrumUnit* unit) {
    return settings->internalMode ? nextSpectrum_internal(unit) : nextSpectrum_official(unit);
}

// A peak or precursor m/z that is not a number would have no place in the m/z order the
// peaks are sorted by, and a NaN precursor matches no candidate: both are rejected as input
// errors like any other malformed number. (An official peak line begins with a digit, so
// there only the internal format can bring a NaN peak.)
double ParseSpectraFile::mzField(const std::string& text, const char* field) const {
    const double value = TextInput::realField(text, {path, lineNumber, field});
    if (std::isnan(value)) {
        TextInput::inputError(path, lineNumber,
                              std::string(field) + ": \"" + text + "\" is not a number");
    }
    return value;
}

bool ParseSpectraFile::nextSpectrum_internal(SpectrumUnit* unit) {
    while (spectraFile.is_open() && spectraFile.good()) {
        // The same unit is used until a block has a header, which works because readBlock_internal
        // removes the peaks of a block it rejects.
        if (readBlock_internal(unit)) return true;
    }
    return false;
}

bool ParseSpectraFile::readBlock_internal(SpectrumUnit* unit) {
    bool hasHeader = false;
    long firstPeakLine = 0;
    std::string line;
    // The end of the file closes a block just as "//" does, so the last spectrum needs no end
    // line. Lines with any other beginning are ignored.
    while (readLine(line) && !beginsWith(line, "//")) {
        if (beginsWith(line, "*")) {
            // Copied because parsing the header overwrites the name. The peaks gathered so far
            // stay, so a merged spectrum holds the peaks of both under the later header.
            const std::string earlierName = unit->spectrumName;
            ParseHeaderLine_internal(unit, line);
            if (hasHeader) {
                TextInput::inputWarning(path, lineNumber,
                                        "no \"//\" before this header line: spectrum \"" +
                                            earlierName + "\" is merged into \"" +
                                            unit->spectrumName + "\"");
            }
            hasHeader = true;
        } else if (beginsWith(line, "+")) {
            // Line numbers start at 1, so 0 can stand for "no peak line yet".
            if (firstPeakLine == 0) firstPeakLine = lineNumber;
            ParsePeakLine_internal(unit, line);
        }
    }
    if (!hasHeader && firstPeakLine != 0) {
        TextInput::inputWarning(path, firstPeakLine,
                                "the peaks of a block without a \"*\" header line are left out");
        unit->peaks.clear();
    }
    return hasHeader;
}

void ParseSpectraFile::ParseHeaderLine_internal(SpectrumUnit* unit, const std::string& line) {
    TextInput::split(line, '\t', fields);
    if (fields.size() < 5) {
        TextInput::inputError(path, lineNumber, "header line has fewer than five fields");
    }
    unit->spectrumName = fields[1];
    unit->scanNumber = fields[2];
    const double neutralMass = mzField(fields[3], "neutral mass");
    unit->referenceInchi = fields[4];
    const double h = settings->hydrogenMass;
    const double z = static_cast<double>(defaultChargeState);
    // With neutral mass 180.0634, h = 1.007825 and z = 1 this gives 181.071225 in positive and
    // 179.055575 in negative polarity; z = 2 gives 91.039525 in positive. A zero z would divide by
    // zero, which ParseConfigure::CheckSettings rules out for internal mode.
    unit->precursorMz =
        settings->defaultPolarityPositive ? (neutralMass + h * z) / z : (neutralMass - h * z) / z;
}

void ParseSpectraFile::ParsePeakLine_internal(SpectrumUnit* unit, const std::string& line) {
    // The first number follows the "+" at once; a space there makes the first field empty.
    TextInput::split(line.substr(1), ' ', fields);
    if (fields.size() < 2) {
        TextInput::inputError(path, lineNumber, "peak line has fewer than two fields");
    }
    peakType peak;
    peak.mz = mzField(fields[0], "m/z");
    peak.intensity = TextInput::realField(fields[1], {path, lineNumber, "intensity"});
    peak.charge = defaultPeakCharge;
    unit->peaks.push_back(peak);
}

bool ParseSpectraFile::nextSpectrum_official(SpectrumUnit* unit) {
    if (pendingLine.empty()) return false;
    std::string line;
    line.swap(pendingLine);
    bool dataSeen = false;
    do {
        // In a do-while loop continue jumps to the condition, so the next line is still read.
        if (line.empty()) continue;
        if (isDataLine(line)) {
            dataSeen = true;
            ParseDataLine_official(unit, line);
        } else if (dataSeen) {
            // This line opens the next spectrum. Nothing is read before the next call parses it,
            // so lineNumber still fits it in messages.
            pendingLine.swap(line);
            return true;
        } else {
            ParseSettingLine_official(unit, line);
        }
    } while (readLine(line));
    // At the end of the file pendingLine is empty, so this spectrum is the last and the next call
    // returns false.
    return true;
}

void ParseSpectraFile::ParseDataLine_official(SpectrumUnit* unit, const std::string& line) {
    TextInput::split(line, '\t', fields);
    // A line with another number of columns adds no peak, but it has already ended the setting
    // lines of this spectrum.
    if (fields.size() != 6) return;
    peakType peak;
    peak.mz = mzField(fields[0], "m/z");
    peak.intensity = TextInput::realField(fields[1], {path, lineNumber, "intensity"});
    peak.resolution = TextInput::realField(fields[2], {path, lineNumber, "resolution"});
    peak.baseline = TextInput::realField(fields[3], {path, lineNumber, "baseline"});
    peak.noise = TextInput::realField(fields[4], {path, lineNumber, "noise"});
    peak.charge = TextInput::intField(fields[5], {path, lineNumber, "charge"});
    if (peak.charge == 0) peak.charge = defaultPeakCharge;
    unit->peaks.push_back(peak);
}

void ParseSpectraFile::ParseSettingLine_official(SpectrumUnit* unit, const std::string& line) {
    TextInput::split(line, '\t', fields);
    const std::string& kind = fields[0];
    if (kind == "S") {
        if (fields.size() != 4) return;
        unit->scanNumber = fields[1];
        unit->precursorMz = mzField(fields[3], "precursor m/z");
    } else if (kind == "Z") {
        if (fields.size() != 3) return;
        const std::string& charge = fields[1];
        // A signed zero takes the default charge with that sign: with a default of 1, "+0" gives 1
        // and "-0" gives -1. A bare "0" leaves the unit's charge as it was.
        if (charge == "+0") {
            unit->charge = defaultChargeState;
        } else if (charge == "-0") {
            unit->charge = -defaultChargeState;
        } else if (charge != "0") {
            unit->charge = TextInput::intField(charge, {path, lineNumber, "charge"});
        }
    } else if (kind == "I") {
        if (fields.size() < 2)
            TextInput::inputError(path, lineNumber, "I line has no second field");
        if (fields[1] == "RetentionTime" && fields.size() >= 3) unit->retentionTime = fields[2];
    }
}
