/*
 * Checks the result files of internal mode byte by byte. Each test fills a SpectrumUnit by hand
 * instead of scoring it, calls OutputResults_internal and reads back the file named after the
 * spectrum. Such a file opens with the rank of the known compound and the spectrum name, followed
 * by a line, a peak header and the explained peaks for each candidate. The death tests cover names
 * and targets that cannot be written, where the program must end with exit code 1 and a message.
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

// Written after each candidate line, even when no peak line follows it.
const char* const peakHeader =
    "mz\tnormalized_int\tpeak_score\tsmiles\tfragment_level\tproton_offset\tmz_error\n";

class InternalOutput : public testing::Test {
protected:
    void SetUp() override {
        // The file name is appended directly to this text, so the slash at the end is needed.
        settings.outputDirectory = out.path + "/";
        settings.highestOutputRank = 1;  // plays no part in internal mode
    }
    std::string resultOf(const std::string& name) {
        return readFile(out.file(name + ".output.txt"));
    }

    TempDir out;
    SettingInfo settings;
};

TEST_F(InternalOutput, WholeFile) {
    SpectrumUnit spectrum("spectra.txt", "PositiveIon", 1, &settings);
    spectrum.spectrumName = "S12";
    spectrum.referenceInchi = "InChI=1S/B";
    spectrum.peaks = {peak(85.0284, 1), peak(97.5, 0.25), peak(120, 0.5)};
    // The third argument is the number of peaks: peakInfos has one entry per peak at the same
    // index, so entry 2 belongs to m/z 120. An entry left alone, like 1 here, means the peak is
    // unexplained.
    scoreInfo first = candidate("C1", 0.9, 3, "InChI=1S/A");
    first.explainedPeaks = "2>3";
    // The helper takes the proton offset and m/z error before level and score, while the file has
    // the score first and the level before the offset. The values of the next explanation, offset
    // -1 and level 2, would reveal a swap.
    first.peakInfos[0] = explanation("O=CC=CC=O", 1, 0.0001, 1, 0.65);
    first.peakInfos[2] = explanation("OC=O", -1, -0.0000004, 2, 0.25);
    scoreInfo second = candidate("C2", 0.1, 3, "InChI=1S/B");
    second.explainedPeaks = "1>3";
    second.peakInfos[1] = explanation("CC", 0, 0.002, 0, 0.1);
    spectrum.scores = {first, second};

    spectrum.OutputResults_internal();
    // The 2 in the first line is the rank of C2, whose InChI equals the reference. Numbers have
    // six decimals, so the error of -0.0000004 rounds to zero but keeps its sign.
    EXPECT_EQ(resultOf("S12"),
              std::string(">2\tS12\n") + "1\t0.900000\tNA\tC1\tInChI=1S/A\tNA\t2>3\n" + peakHeader +
                  "85.028400\t1.000000\t0.650000\tO=CC=CC=O\t1\t1\t0.000100\n"
                  "120.000000\t0.500000\t0.250000\tOC=O\t2\t-1\t-0.000000\n"
                  "2\t0.100000\tNA\tC2\tInChI=1S/B\tNA\t1>3\n" +
                  peakHeader + "97.500000\t0.250000\t0.100000\tCC\t0\t0\t0.002000\n");
}

TEST_F(InternalOutput, SpectrumWithoutCandidates) {
    SpectrumUnit spectrum("spectra.txt", "PositiveIon", 1, &settings);
    spectrum.spectrumName = "empty";
    spectrum.peaks = {peak(50, 3)};
    spectrum.OutputResults_internal();
    // With no candidates there is no reference rank, hence 0, and no peak header either.
    EXPECT_EQ(resultOf("empty"), ">0\tempty\n");
}

TEST_F(InternalOutput, UnexplainedPeaksGetNoLine) {
    SpectrumUnit spectrum("spectra.txt", "PositiveIon", 1, &settings);
    spectrum.spectrumName = "S1";
    spectrum.peaks = {peak(50, 1), peak(60, 0.5)};
    scoreInfo c = candidate("C1", 0, 2);
    // A stored explanation whose score is not above 0 is no explanation.
    c.peakInfos[1] = explanation("CC", 0, 0.001, 1, 0);
    spectrum.scores = {c};
    spectrum.OutputResults_internal();
    // The candidate itself is still written and ranked with a score of 0, and only its peak lines
    // are left out.
    EXPECT_EQ(resultOf("S1"),
              std::string(">0\tS1\n1\t0.000000\tNA\tC1\tInChI=1S/X\tNA\t0>2\n") + peakHeader);
}

TEST_F(InternalOutput, RanksAndReferenceRank) {
    struct RankCase {
        const char* name;
        std::vector<double> scores;
        std::vector<std::string> inchis;
        std::string reference;
        // Tied candidates take the rank of the first among them and the next one skips ahead:
        // scores 9, 7, 7, 5 give 1, 2, 2, 4.
        std::vector<int> ranks;
        // 0 when no candidate has exactly the reference InChI. If several have it, the last one
        // counts: R in places 2 and 5 gives 5.
        int referenceRank;
    };
    const RankCase cases[] = {
        {"every candidate written, ties share a rank",
         {9, 7, 7, 5},
         {"A", "B", "C", "D"},
         "A",
         {1, 2, 2, 4},
         1},
        {"last match in score order decides",
         {9, 8, 7, 6, 5},
         {"A", "R", "B", "C", "R"},
         "R",
         {1, 2, 3, 4, 5},
         5},
        {"no candidate has the known InChI", {9, 8}, {"A", "B"}, "R", {1, 2}, 0},
        {"letter case counts", {9, 8}, {"A", "InChI=1S/abc"}, "InChI=1S/ABC", {1, 2}, 0},
        {"a tie shares the rank before", {9, 7, 7}, {"A", "B", "R"}, "R", {1, 2, 2}, 2},
        {"a longer InChI is no match", {9}, {"RR"}, "R", {1}, 0},
    };
    for (const RankCase& c : cases) {
        SpectrumUnit spectrum("spectra.txt", "PositiveIon", 1, &settings);
        spectrum.spectrumName = "ranks";
        spectrum.referenceInchi = c.reference;
        spectrum.peaks = {peak(50, 1)};
        for (std::size_t k = 0; k < c.scores.size(); ++k)
            spectrum.scores.push_back(
                candidate("C" + std::to_string(k), c.scores[k], 1, c.inchis[k]));
        spectrum.OutputResults_internal();

        const std::vector<std::string> fileLines = lines(resultOf("ranks"));
        ASSERT_EQ(fileLines.size(), 1 + 2 * c.scores.size()) << c.name;
        EXPECT_EQ(fileLines[0], ">" + std::to_string(c.referenceRank) + "\tranks") << c.name;
        for (std::size_t k = 0; k < c.ranks.size(); ++k) {
            const std::string& line = fileLines[1 + 2 * k];
            EXPECT_EQ(line.substr(0, line.find('\t')), std::to_string(c.ranks[k])) << c.name;
        }
    }
}

TEST_F(InternalOutput, BatchWritesEveryFileAndSameNameReplaces) {
    PeltoCore core;
    std::vector<SpectrumUnit*> batch;
    for (const char* name : {"A", "B", "A"}) {
        batch.push_back(new SpectrumUnit("spectra.txt", "PositiveIon", 1, &settings));
        batch.back()->spectrumName = name;
        // The size is read after the push, so the three spectra get scan numbers 1 to 3 and
        // candidates C1 to C3. The two named A differ in scan number but still share one file.
        batch.back()->scanNumber = std::to_string(batch.size());
        batch.back()->peaks = {peak(50, 1)};
        batch.back()->scores = {candidate("C" + std::to_string(batch.size()), 1, 1)};
    }
    core.OutputResults_internal(batch);
    // The batch holds plain pointers and writing does not take them over, so the test frees them
    // itself.
    for (SpectrumUnit* spectrum : batch) delete spectrum;
    // The spectrum later in the batch must win, so file A holds C3 and not C1.
    EXPECT_NE(resultOf("A").find("\tC3\t"), std::string::npos);
    EXPECT_NE(resultOf("B").find("\tC2\t"), std::string::npos);
}

using InternalOutputDeathTest = InternalOutput;

TEST_F(InternalOutputDeathTest, NamesThatCannotNameAFile) {
    // With this folder in place a/b would be a path that can be opened, so only the check of the
    // name can stop the write. The folder must still be empty at the end.
    boost::filesystem::create_directories(out.file("a"));
    struct NameCase {
        const char* name;
        std::string spectrumName;
        std::string message;
    };
    const NameCase cases[] = {
        {"slash", "a/b", "^spectrum name \"a/b\" holds a directory separator"},
        {"trailing slash", "a/", "^spectrum name \"a/\" holds a directory separator"},
        {"NUL byte", std::string("db\0", 3), "^spectrum name holds a NUL byte after \"db\""},
        {"empty", "", "^spectrum with scan number \"7\" has an empty name"},
        {"dot", ".", "^spectrum name \".\" cannot name its result file\n$"},
        {"dot dot", "..", "^spectrum name \"..\" cannot name its result file\n$"},
    };
    for (const NameCase& c : cases) {
        SpectrumUnit spectrum("spectra.txt", "PositiveIon", 1, &settings);
        spectrum.spectrumName = c.spectrumName;
        spectrum.scanNumber = "7";
        // The call runs in a child process, but a file it created would stay on disk, so the
        // parent can look for it afterwards.
        EXPECT_EXIT(spectrum.OutputResults_internal(), testing::ExitedWithCode(1), c.message)
            << c.name;
        EXPECT_FALSE(exists(out.file(c.spectrumName + ".output.txt"))) << c.name;
    }
    EXPECT_TRUE(boost::filesystem::is_empty(out.file("a")));
}

TEST_F(InternalOutputDeathTest, FullDiskIsFatal) {
    if (!exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Opening /dev/full works and writing to it fails for lack of space. Output this short may sit
    // in a buffer until the file is flushed or closed, so the error has to be looked for at that
    // point too.
    boost::filesystem::create_symlink("/dev/full", out.file("S1.output.txt"));
    SpectrumUnit spectrum("spectra.txt", "PositiveIon", 1, &settings);
    spectrum.spectrumName = "S1";
    EXPECT_EXIT(spectrum.OutputResults_internal(), testing::ExitedWithCode(1),
                "^cannot write file " + out.file("S1.output.txt") + "\n$");
}

TEST_F(InternalOutputDeathTest, MissingOutputDirectory) {
    // The folder is not created on demand. The message says open here and write in the test above,
    // which tells the two failures apart.
    settings.outputDirectory = out.file("missing") + "/";
    SpectrumUnit spectrum("spectra.txt", "PositiveIon", 1, &settings);
    spectrum.spectrumName = "S1";
    EXPECT_EXIT(spectrum.OutputResults_internal(), testing::ExitedWithCode(1),
                "^cannot open " + out.file("missing/S1.output.txt") + "\n$");
}

}  // namespace
