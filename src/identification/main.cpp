#include <exception>
#include <iostream>
#include <map>
#include <string>

#include "FatalError.h"
#include "ParseArguments.h"
#include "PeltoCore.h"

int main(int argc, char** argv) {
    // Every stage reports its own errors; this only keeps an unexpected exception from
    // reaching the user as a multi-line abort.
    try {
        std::map<std::string, std::string> arguments;
        ParseArguments(argc, const_cast<const char**>(argv), arguments);
        PeltoCore core(arguments);
        std::cout << "Processing..." << std::endl;
        core.Process();
        std::cout << "Done!" << std::endl;
    } catch (const std::exception& e) {
        fatalError(std::string("unexpected error: ") + e.what());
    } catch (...) {
        fatalError("unexpected error");
    }
    return 0;
}
