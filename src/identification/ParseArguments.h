// The command line: turns the option tokens into the argument map that the run driver reads.
//
// Each value option maps its setting name to the token that follows it, whatever that token
// holds (it may be empty, begin with "-" or equal another option); the first occurrence of an
// option wins and the short and long forms are one option:
//   pelto -s run1.ms2 -c conf.txt -m official
//   -> {"configure file path": "conf.txt", "running mode": "official",
//       "spectra file path": "run1.ms2"}
// Tokens that are no option are skipped; -h or --help prints the usage text and ends the
// process with status 0.
#pragma once

#include <map>
#include <string>

void ParseArguments(int argc, const char** argv, std::map<std::string, std::string>& arguments);
