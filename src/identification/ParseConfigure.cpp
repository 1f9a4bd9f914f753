#include "ParseConfigure.h"
#include "FatalError.h"
void ParseConfigure::ReadConfigureFile(SettingInfo*) { fatalError("not built yet"); }
void ParseConfigure::ParseConfigureInfo(SettingInfo*, std::ifstream&) { fatalError("not built yet"); }
void ParseConfigure::ParseLine(SettingInfo*, std::string, std::string, const std::string&) { fatalError("not built yet"); }
void ParseConfigure::ParseGraphGrammarInfo(SettingInfo*, const std::string&, const std::string&) { fatalError("not built yet"); }
void ParseConfigure::ProcessGraphGrammar(SettingInfo*) { fatalError("not built yet"); }
