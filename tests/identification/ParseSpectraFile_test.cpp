/*
 * Writes small spectra files into a fresh temporary directory, reads them back through
 * ParseSpectraFile and compares the resulting SpectrumUnit objects with expected values. Text goes
 * from a test through readText or writeFile to the disk, then readAll loads it and pulls batches
 * until the reader answers false. One settings record, shared by fixture and reader, selects the
 * internal or official format and supplies the default polarity and charge, so it has to be filled
 * in before a reader is used. Malformed and unreadable files are tested in child processes, since
 * the reader ends the process with exit code 1 on them.
 */
#include "ParseSpectraFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SettingInfo.h"
#include "SpectrumUnit.h"

namespace {

using Units = std::vector<std::unique_ptr<SpectrumUnit>>;

// "%f" gives six decimals, so two m/z values are compared as they would appear in print, for
// example "181.071225". Text longer than 63 characters is cut by snprintf, which still ends it
// with a zero.
std::string printed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// googletest builds a new fixture for each test, so directory and settings do not carry over from
// one test to the next. Within a test they do: cases run in a loop share them, and a case has to
// set again whatever an earlier one changed.
class SpectraReader : public ::testing::Test {
protected:
    // Ends in a slash, so that a file name can be appended directly.
    std::string dir;
    SettingInfo settings;

    void SetUp() override {
        // mkdtemp overwrites the six X in place with a unique suffix, so it needs a writable
        // buffer, and pattern holds the real directory name afterwards.
        std::string pattern = ::testing::TempDir() + "spectra_XXXXXX";
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without
        // its directory.
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern + "/";
        settings.numberOfSpectraProcessedTogether = 300;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string writeFile(const std::string& name, const std::string& content) {
        const std::string path = dir + name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a reader opens it. Binary mode keeps "\r\n" and a missing final newline
        // exactly as given. An existing file of that name is replaced, so cases in a loop can
        // reuse one name.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Every spectrum of the file, asking for batches of batchSize; batchSizes gets the size
    // of every batch handed out. Checks that the reader stays at its end after the first false.
    Units readAll(const std::string& path, int batchSize, std::vector<int>* batchSizes = nullptr) {
        ParseSpectraFile reader(&settings);
        reader.loadSpectraFile(path);
        Units units;
        std::vector<SpectrumUnit*> batch;
        // The reader hands out raw pointers, and the caller has to free them; units takes them
        // over below.
        while (reader.nextBatchSpectra(batchSize, batch)) {
            // Without this check a reader that kept answering true with nothing in the batch would
            // keep the loop running forever.
            if (batch.empty()) {
                ADD_FAILURE() << "true with an empty batch";
                break;
            }
            if (batchSizes) batchSizes->push_back(static_cast<int>(batch.size()));
            for (SpectrumUnit* unit : batch) units.emplace_back(unit);
            // The pointers belong to units now. Leaving them in the batch could wrap the same
            // object in a second unique_ptr and delete it twice.
            batch.clear();
        }
        // False has to come with an empty batch: spectra left in it at the end would be neither
        // counted nor owned by units.
        EXPECT_TRUE(batch.empty());
        EXPECT_FALSE(reader.nextBatchSpectra(batchSize, batch));
        EXPECT_TRUE(batch.empty());
        return units;
    }

    // Selects the format before the reader is created. The contents passed here hold a handful of
    // spectra at most, so a batch size of 300 returns them in a single batch.
    Units readText(const std::string& content, bool internal) {
        settings.internalMode = internal;
        return readAll(writeFile("spectra.txt", content), 300);
    }
};

// Spectra numbered 1..count, each with one peak at m/z 50 + k; after every emptyEvery-th
// one a spectrum without peaks (0: none).
std::string generated(bool internal, int count, int emptyEvery) {
    std::string text;
    // For k = 3 the internal form is a header with scan number 3 and neutral mass 103, the peak
    // line "+53 10" and the closing "//". The official form is an S line with m/z 103 and a
    // tab-separated peak line of six fields starting with 53.
    for (int k = 1; k <= count; ++k) {
        const std::string n = std::to_string(k);
        if (internal) {
            text += "*\tname" + n + "\t" + n + "\t" + std::to_string(100 + k) + "\tInChI=1S/X\n+" +
                    std::to_string(50 + k) + " 10\n//\n";
        } else {
            text += "S\t" + n + "\t" + n + "\t" + std::to_string(100 + k) + "\n" +
                    std::to_string(50 + k) + "\t10\t0\t0\t0\t0\n";
        }
        // emptyEvery is tested first because k % 0 is undefined. With 301 spectra and emptyEvery 7
        // there are 43 empty ones, the last of them after spectrum 301, so the end of the file is
        // also reached through a spectrum without peaks.
        if (emptyEvery > 0 && k % emptyEvery == 0) {
            // An official spectrum needs a data line to end; one with spaces is no peak.
            text += internal ? "*\tempty\t0\t1\tInChI=1S/X\n//\n" : "S\tempty\t0\t1\n9 9 0 0 0 0\n";
        }
    }
    return text;
}

// Batches are filled up to the requested size and the last one may be shorter: 700 spectra in
// batches of 300 give 300, 300 and 100. With exactly 300 spectra no empty second batch may follow.
// Skipped spectra do not count, so 301 real ones among 43 empty ones still split into 300 and 1.
TEST_F(SpectraReader, BatchesInBothFormats) {
    struct Case {
        const char* name;
        int spectra;
        int emptyEvery;
        int batchSize;
        // Expected batch sizes in order; empty where the first call already has to answer false.
        std::vector<int> batches;
    };
    const std::vector<Case> cases = {
        {"exactly one batch", 300, 0, 300, {300}},
        {"one spectrum over a batch", 301, 0, 300, {300, 1}},
        {"700 in batches of 300", 700, 0, 300, {300, 300, 100}},
        {"spectra without peaks take no place", 301, 7, 300, {300, 1}},
        {"batch size 0 reads nothing", 5, 0, 0, {}},
        {"negative batch size reads nothing", 5, 0, -3, {}},
    };
    for (bool internal : {false, true}) {
        settings.internalMode = internal;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (internal ? " (internal)" : " (official)"));
            const std::string path =
                writeFile("many.txt", generated(internal, c.spectra, c.emptyEvery));
            std::vector<int> batches;
            const Units units = readAll(path, c.batchSize, &batches);
            EXPECT_EQ(batches, c.batches);
            // The number of units expected follows from the batch sizes, so it is 0 for the batch
            // sizes 0 and -3 although the file holds five spectra.
            int total = 0;
            for (int size : c.batches) total += size;
            ASSERT_EQ(units.size(), static_cast<std::size_t>(total));
            for (int k = 0; k < total; ++k) {
                // Consecutive numbers show that no spectrum was lost, repeated or reordered at a
                // batch border, and that none of the empty ones slipped in.
                ASSERT_EQ(units[k]->scanNumber, std::to_string(k + 1));
                ASSERT_EQ(units[k]->peaks.size(), 1u);
            }
        }
    }
}

// The same reader is asked again after two refused calls. Getting all three spectra then shows
// that a size of 0 or -1 consumes nothing and does not put the reader into its end state.
TEST_F(SpectraReader, NonPositiveBatchSizeLeavesTheFileUnread) {
    settings.internalMode = false;
    ParseSpectraFile reader(&settings);
    reader.loadSpectraFile(writeFile("few.ms2", generated(false, 3, 0)));
    std::vector<SpectrumUnit*> batch;
    EXPECT_FALSE(reader.nextBatchSpectra(0, batch));
    EXPECT_FALSE(reader.nextBatchSpectra(-1, batch));
    // Asking for ten when three are left still answers true, with a short batch.
    ASSERT_TRUE(reader.nextBatchSpectra(10, batch));
    EXPECT_EQ(batch.size(), 3u);
    // This test calls the reader directly instead of through readAll, so it has to free the units
    // itself.
    for (SpectrumUnit* unit : batch) delete unit;
}

TEST_F(SpectraReader, EmptyFilesGiveNoSpectrum) {
    for (const char* content : {"", "\n", " \t\r\n\n  \n"}) {
        for (bool internal : {false, true}) {
            settings.internalMode = internal;
            ParseSpectraFile reader(&settings);
            reader.loadSpectraFile(writeFile("empty.txt", content));
            // Checked before a batch is requested: loading alone must leave no pending text when
            // the file is empty or holds nothing but whitespace.
            EXPECT_EQ(reader.pendingLine, "");
            std::vector<SpectrumUnit*> batch;
            EXPECT_FALSE(reader.nextBatchSpectra(300, batch));
            EXPECT_TRUE(batch.empty());
        }
    }
}

// The file name is stored without its directory. The default charge is configured as a positive
// number, and the polarity gives it its sign: 2 becomes -2 for a negative scan.
TEST_F(SpectraReader, UnitsCarryFileNameScanTypeAndCharge) {
    struct Case {
        const char* name;
        bool positive;
        const char* scanType;
        int charge;
    };
    for (const Case& c :
         {Case{"positive", true, "PositiveIon", 2}, Case{"negative", false, "NegativeIon", -2}}) {
        SCOPED_TRACE(c.name);
        settings.defaultPolarityPositive = c.positive;
        settings.defaultChargeState = 2;
        settings.internalMode = false;
        const Units units =
            readAll(writeFile("run1.ms2", "S\t1\t1\t100\n10\t1\t0\t0\t0\t0\n"), 300);
        ASSERT_EQ(units.size(), 1u);
        EXPECT_EQ(units[0]->spectraFileName, "run1.ms2");
        EXPECT_EQ(units[0]->scanType, c.scanType);
        EXPECT_EQ(units[0]->charge, c.charge);
    }
}

// What a spectrum should contain after reading. Where the file gives no value, the defaults are an
// empty scan number, precursor m/z 0 and retention time "NA".
struct ExpectedSpectrum {
    std::string scanNumber;
    double precursorMz;
    std::string retentionTime;
    std::vector<double> peakMz;
};

void expectSpectra(const Units& units, const std::vector<ExpectedSpectrum>& expected) {
    // The sizes must agree before expected is indexed. A failed ASSERT leaves only this helper, so
    // the calling loop goes on with its next case.
    ASSERT_EQ(units.size(), expected.size());
    for (std::size_t k = 0; k < units.size(); ++k) {
        SCOPED_TRACE("spectrum " + std::to_string(k));
        EXPECT_EQ(units[k]->scanNumber, expected[k].scanNumber);
        EXPECT_DOUBLE_EQ(units[k]->precursorMz, expected[k].precursorMz);
        EXPECT_EQ(units[k]->retentionTime, expected[k].retentionTime);
        std::vector<double> mz;
        for (const peakType& peak : units[k]->peaks) mz.push_back(peak.mz);
        // The vectors are compared exactly, which works because the peak m/z values in these cases
        // are small whole numbers that a double holds without rounding.
        EXPECT_EQ(mz, expected[k].peakMz);
    }
}

// An official spectrum has no end mark: setting lines come first, then data lines, and the first
// non-blank line after them that is not a data line opens the next spectrum. Only a line starting
// with a digit counts as data here, so ".5", "-5" and "nan" each open a new one.
TEST_F(SpectraReader, OfficialSpectrumBoundaries) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<ExpectedSpectrum> spectra;
    };
    const std::vector<Case> cases = {
        {"lines before the first S belong to the first spectrum",
         "H\tCreationDate\ttoday\nH\tx\nS\t7\t7\t150.5\n10\t1\t0\t0\t0\t0\n",
         {{"7", 150.5, "NA", {10}}}},
        {"byte-order mark",
         "\xEF\xBB\xBFS\t7\t7\t150.5\n10\t1\t0\t0\t0\t0\n",
         {{"7", 150.5, "NA", {10}}}},
        {"no S line keeps the defaults", "10\t1\t0\t0\t0\t0\n", {{"", 0, "NA", {10}}}},
        {"two spectra without blank line, blank lines inside",
         "S\t1\t1\t100\n\n  \n10\t1\t0\t0\t0\t0\n\n11\t1\t0\t0\t0\t0\nS\t2\t2\t200\n"
         "I\tRetentionTime\t3\n\n20\t1\t0\t0\t0\t0\n",
         {{"1", 100, "NA", {10, 11}}, {"2", 200, "3", {20}}}},
        {"space-separated peak line ends the settings and is no peak",
         "S\t1\t1\t100\n10 1 0 0 0 0\nI\tRetentionTime\t5\n11\t1\t0\t0\t0\t0\n",
         {{"", 0, "5", {11}}}},
        {"peak lines of other field counts are ignored",
         "S\t1\t1\t100\n10\t1\t0\t0\t0\n11\t1\t0\t0\t0\t0\n12\t1\t0\t0\t0\t0\t0\n",
         {{"1", 100, "NA", {11}}}},
        {"a line starting with . or - after data starts the next spectrum",
         "S\t1\t1\t100\n10\t1\t0\t0\t0\t0\n.5\t1\t0\t0\t0\t0\n11\t1\t0\t0\t0\t0\n"
         "-5\t1\t0\t0\t0\t0\n12\t1\t0\t0\t0\t0\n",
         {{"1", 100, "NA", {10}}, {"", 0, "NA", {11}}, {"", 0, "NA", {12}}}},
        {"the last S wins, S with other field counts ignored",
         "S\t1\t1\t100\nS\t2\t2\t200\nS\t3\t3\nS\t4\t4\t400\t9\n10\t1\t0\t0\t0\t0\n",
         {{"2", 200, "NA", {10}}}},
        {"retention time lines",
         "I\tRetentionTime\t12.5\nI\tOther\t3\nI\tRetentionTime\n10\t1\t0\t0\t0\t0\n"
         "I\tretentiontime\t4\n11\t1\t0\t0\t0\t0\n",
         {{"", 0, "12.5", {10}}, {"", 0, "NA", {11}}}},
        {"keywords are compared exactly",
         "s\t1\t1\t100\nS \t2\t2\t200\n10\t1\t0\t0\t0\t0\n",
         {{"", 0, "NA", {10}}}},
        {"CRLF lines and a last line without LF",
         "S\t1\t1\t100\r\nI\tRetentionTime\t2\r\n10\t1\t0\t0\t0\t0\r\n11\t1\t0\t0\t0\t0",
         {{"1", 100, "2", {10, 11}}}},
        {"a nan line is no data line: it starts the next spectrum",
         "S\t1\t1\t100\n10\t1\t0\t0\t0\t0\nnan\t1\t0\t0\t0\t0\n11\t1\t0\t0\t0\t0\n",
         {{"1", 100, "NA", {10}}, {"", 0, "NA", {11}}}},
        {"a spectrum at the end without peaks is skipped",
         "S\t1\t1\t100\n10\t1\t0\t0\t0\t0\nS\t2\t2\t200\n",
         {{"1", 100, "NA", {10}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectSpectra(readText(c.content, false), c.spectra);
    }
}

// The six columns are m/z, intensity, resolution, baseline, noise and charge. The first line has a
// different value in each, so swapped columns would show. Exponents are accepted in numbers ("2e3"
// is 2000) and an explicit plus sign in the charge.
TEST_F(SpectraReader, OfficialPeakColumns) {
    const Units units = readText(
        "S\t1\t1\t100\n10.5\t2e3\t3.5\t4\t5\t0\n11\t1\t0\t0\t0\t-1\n12\t1\t0\t0\t0\t+3\n", false);
    ASSERT_EQ(units.size(), 1u);
    const std::vector<peakType>& peaks = units[0]->peaks;
    ASSERT_EQ(peaks.size(), 3u);
    EXPECT_DOUBLE_EQ(peaks[0].mz, 10.5);
    EXPECT_DOUBLE_EQ(peaks[0].intensity, 2000);
    EXPECT_DOUBLE_EQ(peaks[0].resolution, 3.5);
    EXPECT_DOUBLE_EQ(peaks[0].baseline, 4);
    EXPECT_DOUBLE_EQ(peaks[0].noise, 5);
    EXPECT_EQ(peaks[0].charge, 1);  // 0 becomes the default peak charge
    EXPECT_EQ(peaks[1].charge, -1);
    EXPECT_EQ(peaks[2].charge, 3);
}

// Zero has three meanings depending on how it is written. With default charge 2, "+0" gives 2 and
// "-0" gives -2 whatever the polarity, while a bare "0" leaves the charge that the polarity had
// set. The sign therefore has to be looked at before the text becomes a number, where all three
// would be equal.
TEST_F(SpectraReader, OfficialChargeLine) {
    struct Case {
        const char* name;
        // One or more whole lines without the final newline; they are placed between the S line
        // and the only peak.
        const char* zLines;
        bool positive;
        int charge;
    };
    // default_charge_state 2 throughout
    const std::vector<Case> cases = {
        {"+0 gives the default charge", "Z\t+0\t1", true, 2},
        {"+0 gives the default charge whatever the scan type", "Z\t+0\t1", false, 2},
        {"-0 gives its negative", "Z\t-0\t1", true, -2},
        {"0 keeps the charge of the scan type, positive", "Z\t0\t1", true, 2},
        {"0 keeps the charge of the scan type, negative", "Z\t0\t1", false, -2},
        {"2 gives 2 whatever the scan type", "Z\t2\t1", false, 2},
        {"signed value taken as written", "Z\t-3\t1", true, -3},
        {"Z with other field counts ignored", "Z\t5\nZ\t5\t1\t1", true, 2},
        {"the last Z wins", "Z\t3\t1\nZ\t4\t1", true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.defaultChargeState = 2;
        settings.defaultPolarityPositive = c.positive;
        const Units units =
            readText(std::string("S\t1\t1\t100\n") + c.zLines + "\n10\t1\t0\t0\t0\t0\n", false);
        ASSERT_EQ(units.size(), 1u);
        EXPECT_EQ(units[0]->charge, c.charge);
        // A Z line changes the charge alone. "+0" in a negative scan ends with charge 2 and still
        // "NegativeIon".
        EXPECT_EQ(units[0]->scanType, c.positive ? "PositiveIon" : "NegativeIon");
    }
}

// The internal format gives a neutral mass, from which the precursor m/z is computed as (mass ±
// charge * hydrogen mass) / charge, with plus for positive polarity. For charge 2 and positive
// polarity that is (180.0634 + 2.01565) / 2 = 91.039525.
TEST_F(SpectraReader, InternalPrecursorFromNeutralMass) {
    struct Case {
        const char* name;
        bool positive;
        // Always the positive number of the setting; the direction comes from the polarity.
        int charge;
        double expected;
        const char* printedMz;
    };
    const double m = 180.0634;
    const double h = 1.007825;
    const std::vector<Case> cases = {
        {"positive, charge 1", true, 1, (m + h * 1.0) / 1.0, "181.071225"},
        {"negative, charge 1", false, 1, (m - h * 1.0) / 1.0, "179.055575"},
        {"positive, charge 2", true, 2, (m + h * 2.0) / 2.0, "91.039525"},
        {"negative, charge 2", false, 2, (m - h * 2.0) / 2.0, "89.023875"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.defaultPolarityPositive = c.positive;
        settings.defaultChargeState = c.charge;
        settings.hydrogenMass = h;
        const Units units =
            readText("*\tglucose\t17\t180.0634\tInChI=1S/C6H12O6\n+100.5 20\n//\n", true);
        ASSERT_EQ(units.size(), 1u);
        EXPECT_DOUBLE_EQ(units[0]->precursorMz, c.expected);
        EXPECT_EQ(printed(units[0]->precursorMz), c.printedMz);
        EXPECT_EQ(units[0]->spectrumName, "glucose");
        EXPECT_EQ(units[0]->scanNumber, "17");
        EXPECT_EQ(units[0]->referenceInchi, "InChI=1S/C6H12O6");
        EXPECT_EQ(units[0]->retentionTime, "NA");
    }
}

// Internal peak lines are split at single spaces and carry m/z and intensity only. A third field
// is ignored, and the columns that the format lacks become 0, with charge 1.
TEST_F(SpectraReader, InternalPeakLine) {
    const Units units = readText("*\tn\t1\t100\tI\n+100.5 20\n+101 30 extra\n//\n", true);
    ASSERT_EQ(units.size(), 1u);
    const std::vector<peakType>& peaks = units[0]->peaks;
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_DOUBLE_EQ(peaks[0].mz, 100.5);
    EXPECT_DOUBLE_EQ(peaks[0].intensity, 20);
    EXPECT_EQ(peaks[0].resolution, 0);
    EXPECT_EQ(peaks[0].baseline, 0);
    EXPECT_EQ(peaks[0].noise, 0);
    EXPECT_EQ(peaks[0].charge, 1);
    EXPECT_DOUBLE_EQ(peaks[1].intensity, 30);
}

TEST_F(SpectraReader, InternalBlocks) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<ExpectedSpectrum> spectra;  // precursorMz: neutral mass + 1.007825
    };
    // The settings keep their initial values in this test, so "mass + h" holds only while these
    // mean positive polarity, charge 1 and this hydrogen mass.
    const double h = 1.007825;
    // A block ends at a line starting with "//" or at the end of the file. In the case of the
    // second header, "/" and "noise" are skipped, "*x" still counts as a header, and the peaks
    // read before it stay, so the result is spectrum 2 with peaks 10 and 11.
    const std::vector<Case> cases = {
        {"a last block without // is complete",
         "*\ta\t1\t100\tI\n+10 1\n//\n*\tb\t2\t200\tI\n+20 1",
         {{"1", 100 + h, "NA", {10}}, {"2", 200 + h, "NA", {20}}}},
        {"a block without header loses only its own peaks",
         "*\ta\t1\t100\tI\n+10 1\n//\n+30 1\n//\n*\tb\t2\t200\tI\n+20 1\n//\n",
         {{"1", 100 + h, "NA", {10}}, {"2", 200 + h, "NA", {20}}}},
        {"a block without peaks is skipped",
         "*\ta\t1\t100\tI\n//\n*\tb\t2\t200\tI\n+20 1\n//\n",
         {{"2", 200 + h, "NA", {20}}}},
        {"a second header overwrites, other lines ignored",
         "*\ta\t1\t100\tI\n/\n+10 1\nnoise\n*x\tb\t2\t200\tI\textra\n+11 1\n//rest\n",
         {{"2", 200 + h, "NA", {10, 11}}}},
        {"CRLF lines, blank lines and a last line without LF",
         "\r\n*\ta\t1\t100\tI\r\n\r\n+10 1\r\n//\r\n*\tb\t2\t200\tI\r\n+20 1\r\n//",
         {{"1", 100 + h, "NA", {10}}, {"2", 200 + h, "NA", {20}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectSpectra(readText(c.content, true), c.spectra);
    }
}

TEST_F(SpectraReader, InputErrorsAreFatal) {
    struct Case {
        const char* name;
        bool internal;
        std::string content;
        // Used as a regular expression, which is why the plus sign of "+2147483648" is escaped.
        const char* message;  // after "<path> "
    };
    // The last five fields of a valid peak line, so that a case supplies just the m/z in front.
    const std::string peak = "\t1\t0\t0\t0\t0\n";
    const std::vector<Case> cases = {
        {"header neutral mass malformed", true, "\n*\ta\t1\t18O\tI\n+1 1\n",
         "line 2: neutral mass: \"18O\" is not a number"},
        {"header neutral mass NaN", true, "*\ta\t1\tnan\tI\n+1 1\n",
         "line 1: neutral mass: \"nan\" is not a number"},
        {"header with four fields", true, "*\ta\t1\t100\n+1 1\n",
         "line 1: header line has fewer than five fields"},
        {"space after +", true, "*\ta\t1\t100\tI\n+ 100.5 20\n",
         "line 2: m/z: \"\" is not a number"},
        {"two spaces between the numbers", true, "*\ta\t1\t100\tI\n+100.5  20\n",
         "line 2: intensity: \"\" is not a number"},
        {"peak line with one field", true, "*\ta\t1\t100\tI\n\n\n+100.5\n",
         "line 4: peak line has fewer than two fields"},
        {"peak m/z NaN", true, "*\ta\t1\t100\tI\n+NaN 20\n",
         "line 2: m/z: \"NaN\" is not a number"},
        {"CRLF line counted and stripped", true, "*\ta\t1\t100\tI\r\n+1 2,5\r\n",
         "line 2: intensity: \"2,5\" is not a number"},
        {"S m/z malformed", false, "\n\nS\t1\t1\tx\n",
         "line 3: precursor m/z: \"x\" is not a number"},
        {"S m/z NaN", false, "S\t1\t1\t-nan\n", "line 1: precursor m/z: \"-nan\" is not a number"},
        {"peak m/z malformed", false, "S\t1\t1\t100\n1e" + peak,
         "line 2: m/z: \"1e\" is not a number"},
        {"peak intensity", false, "10\t\t0\t0\t0\t0\n", "line 1: intensity: \"\" is not a number"},
        {"peak resolution", false, "10\t1\ta\t0\t0\t0\n",
         "line 1: resolution: \"a\" is not a number"},
        {"peak baseline", false, "10\t1\t0\tb\t0\t0\n", "line 1: baseline: \"b\" is not a number"},
        {"peak noise", false, "10\t1\t0\t0\tc\t0\n", "line 1: noise: \"c\" is not a number"},
        {"peak charge", false, "10\t1\t0\t0\t0\t1.0\n",
         "line 1: charge: \"1.0\" is not an integer"},
        {"Z charge", false, "S\t1\t1\t100\nZ\t2.5\t1\n",
         "line 2: charge: \"2.5\" is not an integer"},
        {"Z charge out of range", false, "Z\t+2147483648\t1\n",
         "line 1: charge: \"\\+2147483648\" is not an integer"},
        {"lone I", false, "S\t1\t1\t100\nI\n", "line 2: I line has no second field"},
        {"error in a later spectrum", false,
         "S\t1\t1\t100\n1" + peak + "S\t2\t2\t200\n2" + peak + "I\n",
         "line 5: I line has no second field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.internalMode = c.internal;
        const std::string path = writeFile("bad.txt", c.content);
        // The exit happens in a child process, so the loop survives it. Anchoring the pattern at
        // both ends requires the message to be the whole error output, with nothing before or
        // after it.
        EXPECT_EXIT(readAll(path, 300), ::testing::ExitedWithCode(1),
                    "^" + path + " " + c.message + "\n$");
    }
}

TEST_F(SpectraReader, UnreadableFilesAreFatal) {
    // Never created; the directory is new for this test, so the name cannot exist by accident.
    const std::string missing = dir + "missing.ms2";
    EXPECT_EXIT(readAll(missing, 300), ::testing::ExitedWithCode(1),
                "we are at\nCan't open file " + missing + " !\n$");
    // A directory opens like a file; it must not pass for an empty spectra file.
    EXPECT_EXIT(readAll(dir, 300), ::testing::ExitedWithCode(1), "line 1: cannot be read\n$");
}

}  // namespace
