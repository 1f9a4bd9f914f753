// The one way the program ends on an error: one line on standard error, then exit status 1.
#pragma once

#include <string>

// Writes the message and an end of line to standard error, flushes standard output and
// standard error, and ends the process with status 1 at once. Safe on a worker thread:
// the process ends without running static destructors while other threads still work.
[[noreturn]] void fatalError(const std::string& message);
