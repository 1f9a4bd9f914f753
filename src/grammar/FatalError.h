// Reports on standard error: the fatal error, the one way the program ends on a failure, and
// the warning, after which the run goes on.
#pragma once

#include <string>

// Writes the message and an end of line to standard error, flushes standard output and
// standard error, and ends the process with status 1 at once. Safe on a worker thread:
// the process ends without running static destructors while other threads still work.
[[noreturn]] void fatalError(const std::string& message);

// Writes the message and an end of line to standard error in one piece, so that the lines of
// several threads do not mix.
void warning(const std::string& message);
