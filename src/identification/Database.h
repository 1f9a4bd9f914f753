// The compound database: every compound a spectrum can be identified as, each with its
// RDKit molecule and topology, in records sorted by ascending mass. The Database owns the
// compounds and their molecules.
//
// Two tab-separated formats; the first line decides:
// official, with a header (further columns allowed, ignored):
//   Identifier<TAB>Name<TAB>InChI<TAB>Links
//   HMDB0000122<TAB>Glucose<TAB>InChI=1S/C6H12O6/...<TAB>http://...
// internal, exactly five columns and no header (mass in Da as written):
//   HMDB0000122<TAB>InChI=1S/C6H12O6/...<TAB>180.0634<TAB>Glucose<TAB>http://...
#pragma once

#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RegularGraph.h"

namespace RDKit {
class ROMol;
class Bond;
}  // namespace RDKit

class SettingInfo;

class compoundType {
public:
    double mass = 0;  // neutral monoisotopic mass, Da
    std::string identifier;
    std::string name;
    std::string inchi;  // as written in the file
    std::string links;
    RDKit::ROMol* mol = nullptr;  // freed by the Database, not by the compound
    RegularGraph regularGraph;    // the topology as its only subgraph
    std::vector<bool> grammarMask;

    compoundType() = default;
    compoundType(const compoundType&) = delete;
    compoundType& operator=(const compoundType&) = delete;
    ~compoundType() = default;
};

struct dbRecordType {
    double mass;
    compoundType* compound;
};

class Database {
public:
    const SettingInfo* settings;
    std::vector<dbRecordType> records;  // ascending mass after loadDatabase

    explicit Database(const SettingInfo* settings);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    void clear();
    void loadDatabase(const std::string& path);
    void readDatabaseFile(std::ifstream& file);
    void readOfficialDatabaseFile(std::ifstream& file, std::string& header);
    void readInternalDatabaseFile(std::ifstream& file, const std::string& firstLine);
    void readTopologies();
    void readOneTopology(int index);
    static bool lighter(const dbRecordType& a, const dbRecordType& b);
    void checkBondPatternsByGrammar();
    void checkOneBondPatternsByGrammar(std::size_t index);
    // One flag per pattern grammar: does it parse the topology?
    static std::vector<bool> grammarMaskOf(const RegularGraph& topology,
                                           const SettingInfo& settings);

    // The topology of a molecule whose ring information is computed; owned by the caller.
    static GML* ROMol2GML(const RDKit::ROMol& mol);
    static std::string BondType2Str(int bondType);

private:
    // A compound as its line gives it, before its InChI is read.
    struct CompoundLine {
        std::unique_ptr<compoundType> compound;
        long lineNumber;
    };

    std::string path;     // of the file being read, for messages
    long lineNumber = 0;  // of the line last read, for messages

    // Reads the next line, trimmed; false at the end of the file.
    bool nextLine(std::ifstream& file, std::string& line);
    CompoundLine readInternalLine(const std::string& line, std::vector<std::string>& fields) const;
    enum class MassSource { Molecule, File };
    // Reads all the InChIs at once and appends, in file order, a record for every compound
    // whose molecule is one fragment.
    void appendRecords(std::vector<CompoundLine> lines, MassSource massSource);
};
