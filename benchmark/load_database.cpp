// Loads a compound database file with the program's own Database and reports how many
// records it kept, how many lines it dropped as several fragments or as unreadable InChIs,
// and how long the load took. Given a second database of the same compounds, it also
// compares the two masses of every identifier found in both.
//
//   load_database compounds_official.tsv [compounds_internal.tsv]
#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Database.h"
#include "InchiReader.h"
#include "SettingInfo.h"
#include "TextInput.h"

namespace {

// Each data line adds one to lines and one to exactly one of the other three counts, so lines
// equals their sum once takeCensus returns.
struct Census {
    long lines = 0;
    long single = 0;
    long severalFragments = 0;
    long unreadable = 0;
};

// Re-reads the file's InChI column to tell why lines were dropped.
Census takeCensus(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    trimWhiteSpace(line);
    // Without a header line the InChI is taken from the second field, index 1; a column named
    // "inchi" in a header replaces this.
    std::size_t inchiColumn = 1;
    bool firstIsData = true;
    // The prefix is 27 characters long, tabs included, so a header with further columns after
    // "links" still counts as one, and a shorter line compares unequal.
    if (TextInput::lowerCased(line).compare(0, 27, "identifier\tname\tinchi\tlinks") == 0) {
        const std::vector<std::string> columns =
            TextInput::split(TextInput::lowerCased(line), '\t');
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i] == "inchi") inchiColumn = i;
        }
        // Makes the loop below pass over one non-empty line: the header, which is still held in
        // line.
        firstIsData = false;
    }
    Census census;
    // The body runs before the next getline because the first line has already been read. A
    // continue jumps to that getline, so blank lines and the header are left out of the counts.
    do {
        trimWhiteSpace(line);
        if (line.empty()) continue;
        if (!firstIsData) {
            firstIsData = true;
            continue;
        }
        ++census.lines;
        const std::vector<std::string> fields = TextInput::split(line, '\t');
        std::unique_ptr<RDKit::RWMol> mol(inchiToMol(fields.at(inchiColumn)));
        if (!mol) {
            ++census.unreadable;
            continue;
        }
        std::vector<int> mapping;
        if (RDKit::MolOps::getMolFrags(*mol, mapping) == 1) {
            ++census.single;
        } else {
            ++census.severalFragments;
        }
    } while (std::getline(file, line));
    return census;
}

// Indexes the second database by identifier, then looks up each record of the first. When an
// identifier repeats in the second, the mass of its last record counts.
void compareMasses(const Database& first, const Database& second) {
    std::map<std::string, double> secondMass;
    for (const dbRecordType& record : second.records)
        secondMass[record.compound->identifier] = record.mass;
    long compared = 0;
    long beyond1e4 = 0;
    double largest = 0;
    std::string largestIdentifier;
    for (const dbRecordType& record : first.records) {
        const auto found = secondMass.find(record.compound->identifier);
        if (found == secondMass.end()) continue;
        ++compared;
        const double difference = std::fabs(record.mass - found->second);
        if (difference > 1e-4) ++beyond1e4;
        // The comparison is strict and starts from 0, so when all masses agree the identifier
        // stays empty and the report ends in "()".
        if (difference > largest) {
            largest = difference;
            largestIdentifier = record.compound->identifier;
        }
    }
    std::printf(
        "masses compared: %ld, differing by more than 1e-4 Da: %ld, largest difference %.6f Da "
        "(%s)\n",
        compared, beyond1e4, largest, largestIdentifier.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: load_database DATABASE [SECOND_DATABASE]" << std::endl;
        return 1;
    }
    SettingInfo settings;
    std::vector<std::unique_ptr<Database>> databases;
    for (int i = 1; i < argc && i <= 2; ++i) {
        databases.push_back(std::make_unique<Database>(&settings));
        const auto start = std::chrono::steady_clock::now();
        databases.back()->loadDatabase(argv[i]);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        // The census parses every InChI a second time, so it runs only after the clock has been
        // read.
        const Census census = takeCensus(argv[i]);
        std::printf(
            "%s: %ld lines, kept %zu, dropped as several fragments %ld, dropped as unreadable %ld, "
            "load %.2f s\n",
            argv[i], census.lines, databases.back()->records.size(), census.severalFragments,
            census.unreadable, seconds.count());
        // Cross-checks two independent counts: each single-fragment molecule of the census should
        // have given one record.
        if (census.single != static_cast<long>(databases.back()->records.size())) {
            std::printf("  census disagrees with the load: %ld single-fragment molecules\n",
                        census.single);
        }
    }
    if (databases.size() == 2) compareMasses(*databases[0], *databases[1]);
    return 0;
}
