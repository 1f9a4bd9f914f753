/*
 * Walks the raw tokens once from left to right and copies the recognised values into the caller's
 * map. A table ties both spellings of an option to one setting name, so a new value option needs a
 * row there but no change to the loop. A recognised option consumes two tokens and anything else
 * one, while a help token met where an option could stand ends the process.
 */
#include "ParseArguments.h"

#include <cstdlib>
#include <iostream>

namespace {

struct ValueOption {
    const char* shortForm;
    const char* longForm;
    const char* key;
};

// The keys must match, letter for letter, the names that PeltoCore::InitializeArguments looks up;
// otherwise the option would count as not given.
const ValueOption valueOptions[] = {
    {"-s", "--spectra", "spectra file path"},
    {"-w", "--working_directory", "working directory"},
    {"-c", "--configure", "configure file path"},
    {"-o", "--output_directory", "output directory"},
    {"-m", "--mode", "running mode"},
    {"-a", "--annotation_file_name", "annotation file name"},
    {"-r", "--results_file_name", "results file name"},
};

const char* const usageLines[] = {
    "Usage: -s spectra_file_path -w working_directory -c configure_file_path",
    "-o output_directory -m mode (internal or official) -a annotation_file_name(optional)",
    "-r results_file_name",
    "-r and -a are just for official mode.",
    "If -r is not specified, the default full output file name is spectra_file_name.meb",
    "If -a is not specified, the default full annotation file name is spectra_file_name.AFT2",
    "If working director is not specified, the current directory will be used as working "
    "directory.",
    "If output directory is not specified, the working directory is the output directory.",
    "the current version doesn't search subdirectory",
};

const ValueOption* findValueOption(const std::string& token) {
    for (const ValueOption& option : valueOptions) {
        if (token == option.shortForm || token == option.longForm) return &option;
    }
    return nullptr;
}

[[noreturn]] void printUsageAndExit() {
    for (const char* line : usageLines) std::cout << line << std::endl;
    std::exit(0);
}

}  // namespace

void ParseArguments(int argc, const char** argv, std::map<std::string, std::string>& arguments) {
    int position = 0;
    while (position < argc) {
        const std::string token = argv[position];
        if (const ValueOption* option = findValueOption(token)) {
            // An option that is the last token has no value: it is ignored, so that the run
            // driver's checks and defaults apply as if it had not been given.
            if (position + 1 < argc) arguments.emplace(option->key, argv[position + 1]);
            // Stepping over the value keeps it from being read as an option itself: in "-a -h" the
            // "-h" becomes the annotation file name and no usage text appears.
            position += 2;
        } else if (token == "-h" || token == "--help") {
            printUsageAndExit();
        } else {
            ++position;
        }
    }
}
