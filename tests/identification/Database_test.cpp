/*
 * Checks how a compound table is loaded into mass-ordered records, in two formats. A first line
 * that begins with the official column names selects the official format, where columns are found
 * by name and the mass is computed from the molecule; otherwise each line must have exactly five
 * columns, with the mass given. Each case writes a file, loads it into a fresh Database and
 * compares the records, or expects the process to end with an exact message. Molecules that cannot
 * be used are dropped silently, but a malformed line is fatal.
 */
#include "Database.h"

#include <GraphMol/ROMol.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "SettingInfo.h"

namespace {

const std::string kGlycine = "InChI=1S/C2H5NO2/c3-1-2(4)5/h1,3H2,(H,4,5)";
const std::string kCaffeine = "InChI=1S/C8H10N4O2/c1-10-4-9-6-5(10)7(13)12(3)8(14)11(6)2/h4H,1-3H3";
const std::string kBenzoicAcid = "InChI=1S/C7H6O2/c8-7(9)6-4-2-1-3-5-6/h1-5H,(H,8,9)";
const std::string kEthanol = "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3";
const std::string kDimethylEther = "InChI=1S/C2H6O/c1-3-2/h1-2H3";
// Acetate and sodium are two separate fragments, which makes this the example of a salt that
// loading must drop.
const std::string kSodiumAcetate = "InChI=1S/C2H4O2.Na/c1-2(3)4;/h1H3,(H,3,4);/q;+1/p-1";
// Has the InChI prefix but no valid content, so no molecule can be made from it.
const std::string kBroken = "InChI=1S/garbage";

const double kGlycineMass = 75.032028;
const double kCaffeineMass = 194.080376;
const double kBenzoicAcidMass = 122.036779;
// Ethanol and dimethyl ether share the formula C2H6O and therefore the same mass, which gives the
// sort test a genuine tie.
const double kC2H6OMass = 46.041865;

std::string writeFile(const std::string& name, const std::string& content) {
    const std::string path = ::testing::TempDir() + "pelto_database_" + name + ".tsv";
    // Binary mode keeps the CRLF and byte-order mark cases byte for byte on every platform. The
    // unnamed stream closes at the end of this statement, so the file is complete before its path
    // is returned. A later call with the same name overwrites it.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// Identifier, name, links and mass of one kept record.
struct Kept {
    std::string identifier;
    std::string name;
    std::string links;
    double mass;
};

void expectRecords(const Database& database, const std::vector<Kept>& expected,
                   const std::string& what) {
    // A wrong count ends this helper at once, since the loop below indexes records by the expected
    // size. The calling test goes on with its next case.
    ASSERT_EQ(database.records.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const dbRecordType& record = database.records[i];
        const compoundType& compound = *record.compound;
        EXPECT_EQ(compound.identifier, expected[i].identifier) << what << " record " << i;
        EXPECT_EQ(compound.name, expected[i].name) << what << " record " << i;
        EXPECT_EQ(compound.links, expected[i].links) << what << " record " << i;
        EXPECT_NEAR(compound.mass, expected[i].mass, 1e-6) << what << " record " << i;
        // The mass is held twice, in the record for sorting and in the compound. Both must be the
        // very same value, so no tolerance is allowed.
        EXPECT_EQ(record.mass, compound.mass) << what << " record " << i;
        ASSERT_NE(compound.mol, nullptr) << what << " record " << i;
        ASSERT_EQ(compound.regularGraph.subgraphs.size(), 1u) << what << " record " << i;
        // The graph has one node per atom of the molecule, all in a single subgraph, as only
        // molecules of one fragment are kept.
        EXPECT_EQ(compound.regularGraph.subgraphs[0]->nodes.size(), compound.mol->getNumAtoms())
            << what << " record " << i;
        // Loading leaves the mask empty.
        EXPECT_TRUE(compound.grammarMask.empty()) << what << " record " << i;
    }
}

struct LoadCase {
    const char* name;
    std::string content;
    std::vector<Kept> kept;  // in mass order
};

TEST(Database, ReadsBothFormatsAndKeepsSingleFragmentMolecules) {
    // White space is cut from both ends of a line but not from inner fields: "  my id" loses its
    // blanks, " gly cine " keeps them. The header "linksandmore" still passes as official, but no
    // column is then named links, so that field stays empty. When a name occurs twice the
    // rightmost column counts, which is why the broken InChI in the first inchi column does no
    // harm. In the internal format the written mass stands even if it is wrong for the molecule,
    // as 100.5 for glycine shows.
    const LoadCase cases[] = {
        {"empty file", "", {}},
        {"blank lines only", "\n  \n\t\n", {}},
        {"official header only", "Identifier\tName\tInChI\tLinks\n", {}},
        {"official header in capitals: exact mass of the molecule",
         "IDENTIFIER\tNAME\tINCHI\tLINKS\nG1\tglycine\t" + kGlycine + "\thttp://g\n",
         {{"G1", "glycine", "http://g", kGlycineMass}}},
        {"official header after leading white space, extra columns ignored",
         " \tIdentifier\tName\tInChI\tLinks\tFormula\nG1\tglycine\t" + kGlycine +
             "\tl\tC2H5NO2\textra\n",
         {{"G1", "glycine", "l", kGlycineMass}}},
        {"fourth header name runs on: no links column",
         "identifier\tname\tinchi\tlinksandmore\nG1\tglycine\t" + kGlycine + "\thttp://g\n",
         {{"G1", "glycine", "", kGlycineMass}}},
        {"official column named twice: the rightmost wins",
         "identifier\tname\tinchi\tlinks\tname\tinchi\nX\tfirst\t" + kBroken + "\tl\tsecond\t" +
             kGlycine + "\n",
         {{"X", "second", "l", kGlycineMass}}},
        {"official: salt and unreadable InChI dropped, blank lines skipped",
         "identifier\tname\tinchi\tlinks\nS\tsalt\t" + kSodiumAcetate + "\tl\n\nB\tbroken\t" +
             kBroken + "\tl\nG1\tglycine\t" + kGlycine + "\tl\n",
         {{"G1", "glycine", "l", kGlycineMass}}},
        {"internal: mass as written, not the molecule's",
         "G1\t" + kGlycine + "\t100.5\tglycine\tl\n",
         {{"G1", "glycine", "l", 100.5}}},
        {"internal: salt and unreadable InChI dropped",
         "S\t" + kSodiumAcetate + "\t82.0\tsalt\tl\nB\t" + kBroken + "\t1\tbroken\tl\nG1\t" +
             kGlycine + "\t75.032028\tglycine\tl\n",
         {{"G1", "glycine", "l", kGlycineMass}}},
        {"internal: exponent mass and CRLF line ends",
         "G1\t" + kGlycine + "\t1.8006e2\tglycine\tl\r\nC1\t" + kCaffeine +
             "\t194.08\tcaffeine\tl\r\n",
         {{"G1", "glycine", "l", 180.06}, {"C1", "caffeine", "l", 194.08}}},
        {"official: CRLF line ends, last line without line feed",
         "Identifier\tName\tInChI\tLinks\r\nC1\tcaffeine\t" + kCaffeine + "\tl\r\nG1\tglycine\t" +
             kGlycine + "\tm",
         {{"G1", "glycine", "m", kGlycineMass}, {"C1", "caffeine", "l", kCaffeineMass}}},
        {"internal: last line without line feed",
         "G1\t" + kGlycine + "\t75\tglycine\tl",
         {{"G1", "glycine", "l", 75}}},
        {"official: byte-order mark",
         "\xEF\xBB\xBFidentifier\tname\tinchi\tlinks\nG1\tglycine\t" + kGlycine + "\tl\n",
         {{"G1", "glycine", "l", kGlycineMass}}},
        {"inner spaces and spaces at the edges of inner fields are kept",
         "  my id\t" + kGlycine + "\t75\t gly cine \tlink one  \n",
         {{"my id", " gly cine ", "link one", 75}}},
    };
    SettingInfo settings;
    for (const LoadCase& c : cases) {
        // A new Database for each case keeps records of one case out of the next; the file name is
        // reused and its content replaced.
        Database database(&settings);
        database.loadDatabase(writeFile("load", c.content));
        expectRecords(database, c.kept, c.name);
    }
}

TEST(Database, SortsByMassAndKeepsEqualMasses) {
    SettingInfo settings;
    Database official(&settings);
    official.loadDatabase(writeFile(
        "sort_official", "identifier\tname\tinchi\tlinks\nC1\tcaffeine\t" + kCaffeine +
                             "\tl\nE1\tethanol\t" + kEthanol + "\tl\nB1\tbenzoic acid\t" +
                             kBenzoicAcid + "\tl\nD1\tether\t" + kDimethylEther + "\tl\n"));
    ASSERT_EQ(official.records.size(), 4u);
    // The two lightest records have equal masses, so their order is not fixed. Sorting their
    // identifiers makes the comparison independent of it.
    std::vector<std::string> lightest = {official.records[0].compound->identifier,
                                         official.records[1].compound->identifier};
    std::sort(lightest.begin(), lightest.end());
    EXPECT_EQ(lightest, (std::vector<std::string>{"D1", "E1"}));
    EXPECT_NEAR(official.records[0].mass, kC2H6OMass, 1e-6);
    EXPECT_NEAR(official.records[1].mass, kC2H6OMass, 1e-6);
    EXPECT_EQ(official.records[2].compound->identifier, "B1");
    EXPECT_EQ(official.records[3].compound->identifier, "C1");

    Database internal(&settings);
    // Infinite and negative masses are accepted as numbers and sorted like others: -5, 3, inf
    // gives B, C, A.
    internal.loadDatabase(writeFile("sort_internal", "A\t" + kGlycine + "\tinf\ta\tl\nB\t" +
                                                         kGlycine + "\t-5\tb\tl\nC\t" + kGlycine +
                                                         "\t3\tc\tl\n"));
    ASSERT_EQ(internal.records.size(), 3u);
    EXPECT_EQ(internal.records[0].compound->identifier, "B");
    EXPECT_EQ(internal.records[1].compound->identifier, "C");
    EXPECT_EQ(internal.records[2].compound->identifier, "A");
}

// A comparison used for sorting must be false for equal elements, or std::sort has undefined
// behaviour. The last check has equal masses with two different compounds, so the pointers must
// not break the tie.
TEST(Database, LighterIsStrictlyLessByMass) {
    compoundType a;
    compoundType b;
    EXPECT_TRUE(Database::lighter({1.0, &a}, {2.0, &b}));
    EXPECT_FALSE(Database::lighter({2.0, &a}, {1.0, &b}));
    EXPECT_FALSE(Database::lighter({1.0, &a}, {1.0, &b}));
}

TEST(Database, ClearEmptiesTheRecords) {
    SettingInfo settings;
    Database database(&settings);
    database.loadDatabase(writeFile("clear", "G1\t" + kGlycine + "\t75\tglycine\tl\n"));
    ASSERT_EQ(database.records.size(), 1u);
    database.clear();
    EXPECT_TRUE(database.records.empty());
    // Capacity 0 shows that the storage itself was given back; a plain clear on a vector would
    // leave its capacity as it was.
    EXPECT_EQ(database.records.capacity(), 0u);
}

// Puts a backslash before each character with a special meaning in a regular expression, because
// the death tests match their output as a pattern. For instance, the dot in "load.tsv" would
// otherwise match any character.
std::string regexLiteral(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

struct FatalCase {
    const char* name;
    std::string content;
    std::string message;  // after the file path when it starts with " line"
};

TEST(DatabaseDeathTest, BrokenFilesEndTheProgram) {
    const std::string fiveColumns = "wrong database format, internal format requires 5 columns";
    const std::string good = "G1\t" + kGlycine + "\t75\tglycine\tl\n";
    const FatalCase cases[] = {
        {"three header names are no header", "identifier\tname\tinchi\n", fiveColumns},
        {"header on the second line", "\nidentifier\tname\tinchi\tlinks\n", fiveColumns},
        {"internal line of four fields after good lines",
         good + good + "G2\t" + kGlycine + "\t75\tglycine\n", fiveColumns},
        {"internal line of six fields", "G2\t" + kGlycine + "\t75\tglycine\tl\textra\n",
         fiveColumns},
        {"internal line with empty links column", "G2\t" + kGlycine + "\t75\tglycine\t\n",
         fiveColumns},
        {"mass with a space before its digits", good + "G2\t" + kGlycine + "\t 75\tglycine\tl\n",
         " line 2: mass: \" 75\" is not a number"},
        {"mass with a decimal comma", "G2\t" + kGlycine + "\t75,03\tglycine\tl\n",
         " line 1: mass: \"75,03\" is not a number"},
        {"empty mass", "G2\t" + kGlycine + "\t\tglycine\tl\n",
         " line 1: mass: \"\" is not a number"},
        {"mass that is not a number", "\n\nG2\t" + kGlycine + "\tNaN\tglycine\tl\n",
         " line 3: mass: \"NaN\" is not a number"},
        {"official line without links field",
         "Identifier\tName\tInChI\tLinks\nG1\tglycine\t" + kGlycine + "\t\n",
         " line 2: no field for column 4 \"links\""},
        {"official line without inchi field", "Identifier\tName\tInChI\tLinks\nG1\tglycine\n",
         " line 2: no field for column 3 \"inchi\""},
    };
    SettingInfo settings;
    for (const FatalCase& c : cases) {
        const std::string path = writeFile("fatal", c.content);
        // Messages about a line start with the file path, known only now; the leading blank marks
        // them.
        const std::string message = c.message[0] == ' ' ? path + c.message : c.message;
        // The load runs in a child process, as it ends the program. The anchors make the pattern
        // cover the whole error output, so an extra warning would fail the case too.
        EXPECT_EXIT(
            {
                Database database(&settings);
                database.loadDatabase(path);
            },
            ::testing::ExitedWithCode(1), "^" + regexLiteral(message) + "\n$")
            << c.name;
    }
}

TEST(DatabaseDeathTest, MissingFileIsReported) {
    SettingInfo settings;
    const std::string path = ::testing::TempDir() + "pelto_database_does_not_exist.tsv";
    EXPECT_EXIT(
        {
            Database database(&settings);
            database.loadDatabase(path);
        },
        ::testing::ExitedWithCode(1),
        "^we are at\nCan't open file " + regexLiteral(path) + " !\n$");
}

// A directory opens like a file but cannot be read; it must not pass for an empty database.
TEST(DatabaseDeathTest, UnreadableFileIsReported) {
    SettingInfo settings;
    // The path is the temporary directory itself, not a file in it.
    const std::string path = ::testing::TempDir();
    EXPECT_EXIT(
        {
            Database database(&settings);
            database.loadDatabase(path);
        },
        ::testing::ExitedWithCode(1), "^cannot read file " + regexLiteral(path) + "\n$");
}

}  // namespace
