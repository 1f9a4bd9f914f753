// Helpers for the output writer tests: a fresh temporary directory, whole-file reading and
// hand-made processed spectra.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "SpectrumUnit.h"

namespace OutputTestSupport {

// A new empty directory, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir() {
        path = (boost::filesystem::temp_directory_path() /
                boost::filesystem::unique_path("pelto-output-%%%%-%%%%-%%%%"))
                   .string();
        boost::filesystem::create_directories(path);
    }
    ~TempDir() {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(path, ignored);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

inline std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

inline bool exists(const std::string& path) { return boost::filesystem::exists(path); }

inline peakType peak(double mz, double intensity) {
    peakType p;
    p.mz = mz;
    p.intensity = intensity;
    return p;
}

inline peakFragmentInfo explanation(const std::string& smiles, int protonOffset, double mzError,
                                    int level, double score) {
    peakFragmentInfo info;
    info.smiles = smiles;
    info.protonOffset = protonOffset;
    info.mzError = mzError;
    info.fragmentLevel = level;
    info.score = score;
    return info;
}

// A candidate that explains none of the given number of peaks.
inline scoreInfo candidate(const std::string& identifier, double score, std::size_t peakCount,
                           const std::string& inchi = "InChI=1S/X") {
    scoreInfo c;
    c.identifier = identifier;
    c.name = identifier + " name";
    c.inchi = inchi;
    c.links = "db:" + identifier;
    c.score = score;
    c.explainedPeaks = "0>" + std::to_string(peakCount);
    c.peakInfos.resize(peakCount);
    return c;
}

// Lines of a text, each without its line feed.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) result.push_back(line);
    return result;
}

}  // namespace OutputTestSupport
