/*
 * Checks the two text files of the official output, run.meb for results and ann.AFT2 for peak
 * annotations, by comparing what is on disk with exact expected text. The fixture points a
 * PeltoCore at a fresh temporary directory. Tests call OutputHead to create both files with their
 * heads, then OutputResults_official to add the candidates of a batch of hand-made spectra, and
 * read the files back. That order matters, because resultLines() finds the results by the column
 * header that the head ends with. The death tests run the same calls in a child process and
 * compare exit status and message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OutputTestSupport.h"
#include "PeltoCore.h"
#include "SettingInfo.h"
#include "SpectrumUnit.h"

namespace {

using namespace OutputTestSupport;

// Comes after the configuration echo in the results file. The column header must stay the last
// line here, since resultLines() takes it from the end of this text.
const char* const legendAndHeader =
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
    "#\n"
    "Filename\tScanNumber\tPrecursorMZ\tRetentionTime\tScanType\tRank\tParentMassError\t"
    "ExplainedPeaks\tScore\tIdentifier\tName\tOriginalInChI\tIdentifiedInChI\tModifications\t"
    "Links\n";

// The first line names the fields of a candidate's line, the second those of the peak lines below
// it. They are the 2 in the line count of HighestOutputRankKeepsTies.
const char* const annotationHead =
    "Filename\tScanNumber\tPrecursorMZ\tRetentionTime\tScanType\tRank\tParentMassError\t"
    "ExplainedPeaks\tScore\tIdentifier\tName\tOriginalInChI\tIdentifiedInChI\tModifications\t"
    "Links\n"
    "m/z\tIntensity\tResolution\tBaseline\tNoise\tCharge\tSMILES\tProtonOffset\tm/zError\t"
    "FragmentationLevel\n";

class OfficialOutput : public testing::Test {
protected:
    void SetUp() override {
        core.settings = new SettingInfo;
        // The writer joins directory and file name as they are, so the slash has to be part of the
        // directory.
        settings().outputDirectory = out.path + "/";
        settings().resultsFileName = "run";
        settings().annotationFileName = "ann";
        settings().configureFilePath = out.file("pelto.conf");
        // OutputHead echoes this file and ends the process if it cannot open it, so it has to
        // exist before a test starts.
        writeFile(settings().configureFilePath, "[metabolite_identification]\n");
    }
    void TearDown() override {
        for (SpectrumUnit* spectrum : batch) delete spectrum;
    }
    SettingInfo& settings() { return *core.settings; }
    std::string results() { return readFile(out.file("run.meb")); }
    std::string annotation() { return readFile(out.file("ann.AFT2")); }
    // The result lines only, without the configuration echo, legend and header.
    std::string resultLines() {
        const std::string text = results();
        // lines() strips line feeds, so the header gets its own back; the text after the match
        // then starts with the first result. The legend cannot match, as its lines begin with "#".
        const std::string header = lines(legendAndHeader).back() + "\n";
        return text.substr(text.find(header) + header.size());
    }
    // Scan numbers follow the position in the batch, from "1" on, and candidates are called C1, C2
    // and so on in the order of the scores, which callers give highest first. The batch owns the
    // spectrum; the returned pointer only lets a test change it further.
    SpectrumUnit* addSpectrum(const std::vector<double>& scores, std::size_t peakCount = 1) {
        SpectrumUnit* spectrum = new SpectrumUnit("run1.ms2", "PositiveIon", 1, core.settings);
        spectrum->scanNumber = std::to_string(batch.size() + 1);
        spectrum->precursorMz = 100;
        for (std::size_t i = 0; i < peakCount; ++i) spectrum->peaks.push_back(peak(50 + i, 1));
        for (std::size_t k = 0; k < scores.size(); ++k)
            spectrum->scores.push_back(
                candidate("C" + std::to_string(k + 1), scores[k], peakCount));
        batch.push_back(spectrum);
        return spectrum;
    }
    // "scan:rank:identifier" for every result line.
    std::vector<std::string> writtenRanks() {
        std::vector<std::string> result;
        for (const std::string& line : lines(resultLines())) {
            std::vector<std::string> fields;
            std::size_t start = 0;
            // Each turn takes the text up to the next tab, so empty fields are kept as empty
            // strings. The last field has no tab behind it and is added after the loop.
            for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos;
                 start = tab + 1)
                fields.push_back(line.substr(start, tab - start));
            fields.push_back(line.substr(start));
            EXPECT_EQ(fields.size(), 15u) << line;
            // Counted from 0, columns 1, 5 and 9 of the header are ScanNumber, Rank and
            // Identifier.
            result.push_back(fields[1] + ":" + fields[5] + ":" + fields[9]);
        }
        return result;
    }

    // Declared before core, so it is destroyed after it and the directory is still there while
    // core goes.
    TempDir out;
    PeltoCore core;
    std::vector<SpectrumUnit*> batch;
};

// The text is split at line feeds and each piece gets "#" and a tab in front, so n line feeds give
// n + 1 echo lines. "[a]\nk = v\n" has two and yields three lines, the last one empty. The cases
// share the same two files, so OutputHead also has to start them over each time.
TEST_F(OfficialOutput, HeadEchoesConfigurationLineByLine) {
    struct EchoCase {
        const char* name;
        std::string configuration;
        std::string echo;
    };
    const EchoCase cases[] = {
        {"final line feed gives one more empty line", "[a]\nk = v\n", "#\t[a]\n#\tk = v\n#\t\n"},
        {"no final line feed gives none", "[a]\nk = v", "#\t[a]\n#\tk = v\n"},
        {"carriage returns stay", "[a]\r\nk = v\r\n", "#\t[a]\r\n#\tk = v\r\n#\t\n"},
        {"comments and blank lines stay", "# c\n\n", "#\t# c\n#\t\n#\t\n"},
        {"empty file", "", "#\t\n"},
    };
    for (const EchoCase& c : cases) {
        writeFile(settings().configureFilePath, c.configuration);
        core.OutputHead();
        EXPECT_EQ(results(), c.echo + legendAndHeader) << c.name;
        EXPECT_EQ(annotation(), annotationHead) << c.name;
    }
}

TEST_F(OfficialOutput, HeadEmptiesExistingFiles) {
    // Comparing whole files proves that the old text is gone, not just that a head was added
    // behind it.
    writeFile(out.file("run.meb"), "old results\n");
    writeFile(out.file("ann.AFT2"), "old annotation\n");
    core.OutputHead();
    EXPECT_EQ(results(), std::string("#\t[metabolite_identification]\n#\t\n") + legendAndHeader);
    EXPECT_EQ(annotation(), annotationHead);
}

TEST_F(OfficialOutput, ResultLineAndAnnotationBlock) {
    SpectrumUnit* spectrum = addSpectrum({}, 0);
    spectrum->scanNumber = "17";
    spectrum->precursorMz = 181.07;
    spectrum->retentionTime = "12.5";
    peakType first = peak(151.0389, 1);
    first.resolution = 20000;
    first.baseline = 0.00001234;
    first.noise = 0.5;
    peakType second = peak(163.06, 0.25);
    second.charge = 2;
    // Two peaks need two entries in the candidate's peakInfos, hence the peak count of 2 in the
    // call below.
    spectrum->peaks = {first, second};
    scoreInfo c = candidate("HMDB1", 0.75, 2, "InChI=1S/C6H12O6/c7-1");
    // Rounds to zero at six decimals but keeps its sign, giving "-0.000000".
    c.parentMassError = -0.0000004;
    c.explainedPeaks = "1>2";
    // Only the first peak gets an explanation. The second keeps the defaults of peakFragmentInfo
    // and is written with NA in its last four columns.
    c.peakInfos[0] = explanation("OCC=O", -1, 0.00042, 2, 0.75);
    spectrum->scores.push_back(c);

    core.OutputHead();
    core.OutputResults_official(batch);
    const std::string line =
        "run1.ms2\t17\t181.070000\t12.5\tPositiveIon\t1\t-0.000000\t1>2\t0.750000\tHMDB1\t"
        "HMDB1 name\tInChI=1S/C6H12O6/c7-1\tInChI=1S/C6H12O6/c7-1\tNA\tdb:HMDB1\n";
    EXPECT_EQ(resultLines(), line);
    // A block is the result line behind "M" and a tab, then one line for each peak. Peak values
    // have six significant digits (151.0389 becomes 151.039), while the m/z error has six decimals
    // (0.00042 becomes 0.000420).
    EXPECT_EQ(annotation(), std::string(annotationHead) + "M\t" + line +
                                "151.039\t1\t20000\t1.234e-05\t0.5\t1\tOCC=O\t-1\t0.000420\t2\n"
                                "163.06\t0.25\t0\t0\t0\t2\tNA\tNA\tNA\tNA\n");
}

// The limit applies to the rank, not to the number of lines. Scores 9, 7, 7, 5 have the ranks 1,
// 2, 2, 4, so limit 2 writes three lines, and limit 3 the same three because no candidate has rank
// 3.
TEST_F(OfficialOutput, HighestOutputRankKeepsTies) {
    struct LimitCase {
        const char* name;
        std::vector<double> scores;
        int limit;
        std::vector<std::string> written;
    };
    const LimitCase cases[] = {
        {"limit 2 keeps the tie at 2", {9, 7, 7, 5}, 2, {"1:1:C1", "1:2:C2", "1:2:C3"}},
        {"limit 3 falls inside the tie", {9, 7, 7, 5}, 3, {"1:1:C1", "1:2:C2", "1:2:C3"}},
        {"limit 4 writes all", {9, 7, 7, 5}, 4, {"1:1:C1", "1:2:C2", "1:2:C3", "1:4:C4"}},
        {"limit 0 writes all", {9, 7, 7, 5}, 0, {"1:1:C1", "1:2:C2", "1:2:C3", "1:4:C4"}},
        {"negative limit writes all", {9, 7, 7, 5}, -3, {"1:1:C1", "1:2:C2", "1:2:C3", "1:4:C4"}},
        {"three tied top scores with limit 1", {6, 6, 6, 2}, 1, {"1:1:C1", "1:1:C2", "1:1:C3"}},
    };
    for (const LimitCase& c : cases) {
        // Without this the spectra of earlier cases would be written again and the new one would
        // not be scan 1.
        for (SpectrumUnit* spectrum : batch) delete spectrum;
        batch.clear();
        settings().highestOutputRank = c.limit;
        addSpectrum(c.scores, 3);
        core.OutputHead();
        core.OutputResults_official(batch);
        EXPECT_EQ(writtenRanks(), c.written) << c.name;
        // Each written candidate adds one "M" line and three peak lines, so three candidates give
        // 2 + 3 * 4 = 14 lines.
        EXPECT_EQ(lines(annotation()).size(), 2 + c.written.size() * 4) << c.name;
    }
}

TEST_F(OfficialOutput, BatchesAppendAndRanksStartAfresh) {
    settings().highestOutputRank = 0;
    core.OutputHead();
    addSpectrum({3, 2});
    addSpectrum({});  // no candidates: adds nothing
    addSpectrum({8, 8});
    core.OutputResults_official(batch);
    // Kept apart from the fixture's batch, so TearDown does not free it and the test has to.
    std::vector<SpectrumUnit*> second = {
        new SpectrumUnit("run1.ms2", "PositiveIon", 1, core.settings)};
    second[0]->scanNumber = "4";
    second[0]->peaks.push_back(peak(50, 1));
    second[0]->scores.push_back(candidate("C9", 1, 1));
    core.OutputResults_official(second);
    delete second[0];
    // Ranks start at 1 for each spectrum: scores 3, 2 give 1, 2 and the tied 8, 8 give 1, 1. Scan
    // 2 is absent for lack of candidates.
    EXPECT_EQ(writtenRanks(),
              (std::vector<std::string>{"1:1:C1", "1:2:C2", "3:1:C1", "3:1:C2", "4:1:C9"}));
}

TEST_F(OfficialOutput, RunWithoutSpectraLeavesHeadsOnly) {
    core.OutputHead();
    core.OutputResults_official(batch);
    EXPECT_EQ(resultLines(), "");
    EXPECT_EQ(annotation(), annotationHead);
}

using OfficialOutputDeathTest = OfficialOutput;

// The messages name both files of a pair, whichever one failed to open. The child has to be a fork
// of this process: started anew, it would draw another random directory name and its message would
// not match.
TEST_F(OfficialOutputDeathTest, OpenFailures) {
    const std::string missing = out.file("missing") + "/";
    settings().configureFilePath = out.file("absent.conf");
    EXPECT_EXIT(
        core.OutputHead(), testing::ExitedWithCode(1),
        "^cannot open files " + out.file("absent.conf") + " or " + out.file("run.meb") + "\n$");
    // Makes the configuration readable again, so that the next failure comes from the output
    // directory alone.
    settings().configureFilePath = out.file("pelto.conf");
    settings().outputDirectory = missing;
    EXPECT_EXIT(core.OutputHead(), testing::ExitedWithCode(1),
                "^cannot open files " + out.file("pelto.conf") + " or " + missing + "run.meb\n$");
    // The batch is empty here, so the files are opened even when there is nothing to write.
    EXPECT_EXIT(core.OutputResults_official(batch), testing::ExitedWithCode(1),
                "^cannot open files " + missing + "run.meb or " + missing + "ann.AFT2\n$");
}

TEST_F(OfficialOutputDeathTest, AnnotationFailureLeavesCompleteResultsHead) {
    settings().annotationFileName = "missing/ann";
    EXPECT_EXIT(core.OutputHead(), testing::ExitedWithCode(1),
                "^cannot open file " + out.file("missing/ann.AFT2") + "\n$");
    // The child wrote into the directory shared with this process, so the finished results head
    // can be read here after its exit.
    EXPECT_EQ(results(), std::string("#\t[metabolite_identification]\n#\t\n") + legendAndHeader);
}

TEST_F(OfficialOutputDeathTest, FullDiskIsFatal) {
    if (!exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Equal scores put all 2000 candidates at rank 1, so the rank limit drops none of them.
    addSpectrum(std::vector<double>(2000, 1.0), 10);
    for (const std::string& path : {out.file("run.meb"), out.file("ann.AFT2")}) {
        // Has to run before the link is set, since it writes to the same path and would fail
        // itself.
        core.OutputHead();
        boost::filesystem::remove(path);
        boost::filesystem::create_symlink("/dev/full", path);
        EXPECT_EXIT(core.OutputResults_official(batch), testing::ExitedWithCode(1),
                    "^cannot write file " + path + "\n$");
        // Removes the link, not the device, so that OutputHead can create a regular file there on
        // the next turn.
        boost::filesystem::remove(path);
    }
}

}  // namespace
