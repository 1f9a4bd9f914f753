#include "FatalError.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>

void fatalError(const std::string& message) {
    // Two threads failing at once must not interleave their lines: the second waits
    // here until the first has ended the process.
    static std::mutex fatalMutex;
    fatalMutex.lock();
    std::cout.flush();
    std::cerr << message << std::endl;
    std::fflush(nullptr);
    std::_Exit(1);
}

void warning(const std::string& message) { std::cerr << message + '\n' << std::flush; }
