// Reads the spectra file and hands out batches of new SpectrumUnit objects. The run mode
// picks the format.
//
// Official format: setting lines, then tab-separated peak lines of six columns
// (m/z, intensity, resolution, baseline, noise, charge); a non-peak line after peak lines
// starts the next spectrum.
//   S<TAB>17<TAB>17<TAB>181.0707
//   Z<TAB>+0<TAB>180.0634
//   I<TAB>RetentionTime<TAB>12.5
//   85.0284<TAB>1200<TAB>0<TAB>0<TAB>0<TAB>0
// Internal format: "*" header (name, scan, neutral mass, known InChI), "+" peak lines of
// m/z and intensity separated by one space, "//" end line. A block without a header line is
// passed over, with a warning when it holds peaks.
//   *<TAB>S1<TAB>17<TAB>180.0634<TAB>InChI=1S/...
//   +85.0284 1200
//   //
#pragma once

#include <fstream>
#include <string>
#include <vector>

class SettingInfo;
class SpectrumUnit;

class ParseSpectraFile {
public:
    const SettingInfo* settings;
    std::string spectraFileName;
    std::string scanType;
    std::ifstream spectraFile;
    std::string pendingLine;  // official format: first line of the next spectrum
    int defaultPeakCharge = 1;
    int defaultChargeState;

    explicit ParseSpectraFile(const SettingInfo* settings);
    ParseSpectraFile(const ParseSpectraFile&) = delete;
    ParseSpectraFile& operator=(const ParseSpectraFile&) = delete;
    ~ParseSpectraFile() = default;

    void loadSpectraFile(const std::string& path);
    bool nextBatchSpectra(int n, std::vector<SpectrumUnit*>& batch);
    bool nextSpectrum(SpectrumUnit* unit);
    bool nextSpectrum_internal(SpectrumUnit* unit);
    bool nextSpectrum_official(SpectrumUnit* unit);
    void ParseDataLine_official(SpectrumUnit* unit, const std::string& line);
    void ParseSettingLine_official(SpectrumUnit* unit, const std::string& line);
    // Whether any line read so far held more than white space.
    bool hasSeenText() const { return textSeen; }

private:
    std::string path;     // for messages
    long lineNumber = 0;  // of the last line read, for messages
    bool textSeen = false;
    std::vector<std::string> fields;  // reused by the line parsers

    // Reads the next line, trimmed; false at the end of the file.
    bool readLine(std::string& line);
    // A real number that must not be NaN; fatal input error otherwise.
    double mzField(const std::string& text, const char* field) const;
    // Reads up to the next "//" line or the end of the file; true when the block had a header.
    bool readBlock_internal(SpectrumUnit* unit);
    void ParseHeaderLine_internal(SpectrumUnit* unit, const std::string& line);
    void ParsePeakLine_internal(SpectrumUnit* unit, const std::string& line);
};
