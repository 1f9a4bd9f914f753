/*
 * Loads a compound table into records sorted by mass and gives each a graph for the grammars. The
 * first line decides between two formats; both readers collect compounds with their line numbers
 * and pass them to appendRecords, which reads the InChIs, drops unusable compounds and takes over
 * the molecules. After the sort, each record's topology is built from its molecule and, if the
 * settings ask for it, parsed with the pattern grammars into a mask. These last steps work in
 * parallel on separate records, so the record list must not change size meanwhile.
 */
#include "Database.h"

#include <GraphMol/Descriptors/MolDescriptors.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/ROMol.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/RingInfo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "FatalError.h"
#include "InchiReader.h"
#include "ParallelLoop.h"
#include "ParseRegularGraph.h"
#include "SettingInfo.h"
#include "TextInput.h"

namespace {

const std::string kOfficialHeader = "identifier\tname\tinchi\tlinks";

bool isOneFragment(const RDKit::ROMol& mol) {
    std::vector<int> atomToFragment;
    return RDKit::MolOps::getMolFrags(mol, atomToFragment) == 1;
}

// The compound text that an official column fills, or nullptr for a column that is ignored.
std::string* officialField(compoundType& compound, const std::string& column) {
    if (column == "identifier") return &compound.identifier;
    if (column == "name") return &compound.name;
    if (column == "inchi") return &compound.inchi;
    if (column == "links") return &compound.links;
    return nullptr;
}

// Joins ring membership, aromaticity, conjugation and bond type in this fixed order. A single bond
// in no ring, neither aromatic nor conjugated, becomes linear|f|f|SINGLE.
std::string bondLabel(const RDKit::Bond& bond, const RDKit::RingInfo& rings) {
    std::string label = rings.numBondRings(bond.getIdx()) != 0 ? "ring|" : "linear|";
    label += bond.getIsAromatic() ? "t|" : "f|";
    label += bond.getIsConjugated() ? "t|" : "f|";
    label += Database::BondType2Str(bond.getBondType());
    return label;
}

}  // namespace

Database::Database(const SettingInfo* s) : settings(s) {}

Database::~Database() { clear(); }

void Database::clear() {
    for (dbRecordType& record : records) {
        delete record.compound->mol;
        record.compound->mol = nullptr;
        delete record.compound;
    }
    // Swapping with an empty vector also gives back the memory, which clear() need not do.
    std::vector<dbRecordType>().swap(records);
}

void Database::loadDatabase(const std::string& databasePath) {
    path = databasePath;
    std::ifstream file(databasePath);
    if (!file.is_open()) TextInput::cannotOpenInput(databasePath);
    readDatabaseFile(file);
    // A path that opens but cannot be read (a directory, say) would otherwise look like an
    // empty database.
    if (file.bad()) fatalError("cannot read file " + databasePath);
    // Not stable: records of equal mass end in no fixed order.
    std::sort(records.begin(), records.end(), lighter);
    // The grammar check parses the topologies, so they have to be built first.
    readTopologies();
    if (settings->graphGrammar) checkBondPatternsByGrammar();
}

bool Database::nextLine(std::ifstream& file, std::string& line) {
    if (!std::getline(file, line)) return false;
    // Counts blank lines too, so that messages give the line number in the file.
    if (++lineNumber == 1) dropByteOrderMark(line);
    trimWhiteSpace(line);
    return true;
}

void Database::readDatabaseFile(std::ifstream& file) {
    lineNumber = 0;
    std::string firstLine;
    nextLine(file, firstLine);  // stays empty for an empty file
    // Compares the beginning only, so further columns may follow the four. Any other first line is
    // already data and is passed on to the internal reader.
    if (TextInput::lowerCased(firstLine).compare(0, kOfficialHeader.size(), kOfficialHeader) == 0) {
        readOfficialDatabaseFile(file, firstLine);
    } else {
        readInternalDatabaseFile(file, firstLine);
    }
}

void Database::readOfficialDatabaseFile(std::ifstream& file, std::string& header) {
    header = TextInput::lowerCased(header);
    const std::vector<std::string> columns = TextInput::split(header, '\t');
    std::vector<std::string> fields;
    std::vector<CompoundLine> lines;
    std::string line;
    while (nextLine(file, line)) {
        if (line.empty()) continue;
        TextInput::split(line, '\t', fields);
        auto compound = std::make_unique<compoundType>();
        // A column named twice is applied twice: the rightmost one wins.
        for (std::size_t i = 0; i < columns.size(); ++i) {
            std::string* target = officialField(*compound, columns[i]);
            if (target == nullptr) continue;
            // Checked just for columns that are used: a line may lack the field of an ignored
            // column, and fields beyond the header's columns are not looked at.
            if (i >= fields.size()) {
                TextInput::inputError(
                    path, lineNumber,
                    "no field for column " + std::to_string(i + 1) + " \"" + columns[i] + "\"");
            }
            *target = fields[i];
        }
        lines.push_back({std::move(compound), lineNumber});
    }
    appendRecords(std::move(lines), MassSource::Molecule);
}

void Database::readInternalDatabaseFile(std::ifstream& file, const std::string& firstLine) {
    std::vector<std::string> fields;
    std::vector<CompoundLine> lines;
    std::string line = firstLine;
    // The first line was consumed by the format check, so it is handled before another is read;
    // lineNumber then still matches the line in hand.
    do {
        if (!line.empty()) lines.push_back(readInternalLine(line, fields));
    } while (nextLine(file, line));
    appendRecords(std::move(lines), MassSource::File);
}

Database::CompoundLine Database::readInternalLine(const std::string& line,
                                                  std::vector<std::string>& fields) const {
    TextInput::split(line, '\t', fields);
    if (fields.size() != 5) fatalError("wrong database format, internal format requires 5 columns");
    auto compound = std::make_unique<compoundType>();
    compound->identifier = fields[0];
    compound->inchi = fields[1];
    compound->mass = TextInput::realField(fields[2], {path, lineNumber, "mass"});
    // A NaN mass has no place in the mass order that the sort and the candidate search need.
    if (std::isnan(compound->mass)) {
        TextInput::inputError(path, lineNumber, "mass: \"" + fields[2] + "\" is not a number");
    }
    compound->name = fields[3];
    compound->links = fields[4];
    return {std::move(compound), lineNumber};
}

// Works in three steps: the InChIs are read in one batch, molecules are checked and weighed in
// parallel, and the records are appended serially. Index i means the same compound in lines,
// inchis and readings throughout. The serial loop keeps warnings and new records in file order.
void Database::appendRecords(std::vector<CompoundLine> lines, MassSource massSource) {
    std::vector<std::string> inchis;
    inchis.reserve(lines.size());
    for (const CompoundLine& line : lines) inchis.push_back(line.compound->inchi);
    std::vector<InchiReading> readings = readInchis(inchis);
    forEachInParallel(lines.size(), "loading the database", [&](std::size_t i) {
        std::unique_ptr<RDKit::RWMol>& mol = readings[i].mol;
        // A compound of several fragments loses its molecule here and is then skipped below
        // without a warning.
        if (mol && !isOneFragment(*mol)) mol.reset();
        // The false makes the mass include hydrogens, not heavy atoms alone.
        if (mol && massSource == MassSource::Molecule)
            lines[i].compound->mass = RDKit::Descriptors::calcExactMW(*mol, false);
    });

    for (std::size_t i = 0; i < lines.size(); ++i) {
        compoundType& compound = *lines[i].compound;
        if (readings[i].libraryFailed) {
            TextInput::inputWarning(path, lines[i].lineNumber,
                                    "compound \"" + compound.identifier +
                                        "\" is left out: the InChI library crashed or ran out of "
                                        "time or memory on its InChI");
        }
        if (!readings[i].mol) continue;
        // From here on clear() is responsible for deleting both the molecule and the compound.
        compound.mol = readings[i].mol.release();
        records.push_back({compound.mass, lines[i].compound.release()});
    }
}

void Database::readTopologies() {
    forEachInParallel(records.size(), "building the topologies",
                      [this](std::size_t i) { readOneTopology(static_cast<int>(i)); });
}

void Database::readOneTopology(int index) {
    compoundType* compound = records[index].compound;
    compound->regularGraph.subgraphs.push_back(ROMol2GML(*compound->mol));
}

bool Database::lighter(const dbRecordType& a, const dbRecordType& b) { return a.mass < b.mass; }

void Database::checkBondPatternsByGrammar() {
    forEachInParallel(records.size(), "parsing the compounds with the grammars",
                      [this](std::size_t i) { checkOneBondPatternsByGrammar(i); });
}

void Database::checkOneBondPatternsByGrammar(std::size_t index) {
    compoundType* compound = records[index].compound;
    compound->grammarMask = grammarMaskOf(compound->regularGraph, *settings);
}

// Entry i of the mask tells whether patternGrammars[i] parsed the topology. The true switches on
// partial parsing; it is the same argument that VornCore fills from its partialParse.
std::vector<bool> Database::grammarMaskOf(const RegularGraph& topology,
                                          const SettingInfo& settings) {
    const ParseRegularGraph parser(true);
    std::vector<bool> mask;
    for (const GraphGrammar* grammar : settings.patternGrammars) {
        mask.push_back(parser.parseGraph(topology, *grammar));
    }
    return mask;
}

// Makes a node per atom and an undirected edge per bond, labelled by element symbol and by
// bondLabel. Nodes come first because edges look up their ends by atom index. Hydrogens that the
// molecule holds only implicitly get no node. The caller owns the graph.
GML* Database::ROMol2GML(const RDKit::ROMol& mol) {
    GML* graph = new GML;
    graph->setDirected(Undirected);
    graph->nodes.reserve(mol.getNumAtoms());
    for (const RDKit::Atom* atom : mol.atoms()) {
        Node* node = new Node;
        node->id = static_cast<int>(atom->getIdx());
        node->label = atom->getSymbol();
        graph->nodeIndexById.emplace(node->id, graph->nodes.size());
        graph->nodes.push_back(node);
    }
    const RDKit::RingInfo& rings = *mol.getRingInfo();
    graph->edges.reserve(mol.getNumBonds());
    for (const RDKit::Bond* bond : mol.bonds()) {
        Edge* edge = new Edge;
        edge->setDirected(false);
        edge->id = static_cast<int>(bond->getIdx());
        edge->label = bondLabel(*bond, rings);
        edge->sourceId = static_cast<int>(bond->getBeginAtomIdx());
        edge->targetId = static_cast<int>(bond->getEndAtomIdx());
        edge->source = graph->nodes[graph->nodeIndexById.at(edge->sourceId)];
        edge->target = graph->nodes[graph->nodeIndexById.at(edge->targetId)];
        // Either end files the edge under the other end's id: a bond from atom 1 to atom 2 is
        // stored under 2 at node 1 and under 1 at node 2.
        edge->source->undirectedEdges.emplace(edge->targetId, edge);
        edge->target->undirectedEdges.emplace(edge->sourceId, edge);
        graph->edges.push_back(edge);
    }
    return graph;
}

// The position in the table is the numeric value of RDKit's bond type, so the order must not
// change: 1 gives SINGLE, 12 gives AROMATIC. Values outside 0 to 21 give an empty string.
std::string Database::BondType2Str(int bondType) {
    static const char* const kNames[] = {
        "UNSPECIFIED",  "SINGLE",       "DOUBLE",      "TRIPLE",      "QUADRUPLE",
        "QUINTUPLE",    "HEXTUPLE",     "ONEANDAHALF", "TWOANDAHALF", "THREEANDAHALF",
        "FOURANDAHALF", "FIVEANDAHALF", "AROMATIC",    "IONIC",       "HYDROGEN",
        "THREECENTER",  "DATIVEONE",    "DATIVE",      "DATIVEL",     "DATIVER",
        "OTHER",        "ZERO"};
    const int count = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
    return bondType >= 0 && bondType < count ? kNames[bondType] : "";
}
