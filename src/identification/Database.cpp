#include "Database.h"
#include "FatalError.h"
Database::Database(const SettingInfo* s) : settings(s) {}
Database::~Database() {}
void Database::clear() { fatalError("not built yet"); }
void Database::loadDatabase(const std::string&) { fatalError("not built yet"); }
void Database::readDatabaseFile(std::ifstream&) { fatalError("not built yet"); }
void Database::readOfficialDatabaseFile(std::ifstream&, std::string&) { fatalError("not built yet"); }
void Database::readInternalDatabaseFile(std::ifstream&, const std::string&) { fatalError("not built yet"); }
void Database::readTopologies() { fatalError("not built yet"); }
void Database::readOneTopology(int) { fatalError("not built yet"); }
bool Database::lighter(const dbRecordType&, const dbRecordType&) { fatalError("not built yet"); }
void Database::checkBondPatternsByGrammar() { fatalError("not built yet"); }
GML* Database::ROMol2GML(const RDKit::ROMol&) { fatalError("not built yet"); }
std::string Database::BondType2Str(int) { fatalError("not built yet"); }
