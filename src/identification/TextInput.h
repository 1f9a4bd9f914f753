// Helpers shared by the readers of the configuration, database and spectra files:
// trimming, splitting, lower-casing, strict number conversion and the open-failure report.
#pragma once

#include <string>
#include <vector>

#include "TextBasics.h"

namespace TextInput {

// A copy of the text without the white space at both ends.
std::string trimmed(const std::string& text);

// Splits at every occurrence of the separator; two separators in a row give an empty
// field between them, and a text without separator is one field.
std::vector<std::string> split(const std::string& text, char separator);
void split(const std::string& text, char separator, std::vector<std::string>& fields);

// Maps A-Z to a-z and leaves every other byte unchanged (no locale).
std::string lowerCased(const std::string& text);

// Strict conversions: the whole text must be a number of the kind.
// Integer: optional "+" or "-" then decimal digits, within the 32-bit signed range.
// Real: decimal or exponent notation, or inf/infinity/nan in any case with an optional sign;
// a text ending in "+", "-", "e" or "E" is malformed. Both return false on malformed text.
bool parseInt(const std::string& text, int& value);
bool parseReal(const std::string& text, double& value);

// Where a value came from, for the message of a malformed number, e.g.
// conf.txt line 7: default_charge_state: "2.0" is not an integer
struct FieldPlace {
    const std::string& file;
    long line;
    const std::string& field;
};
int intField(const std::string& text, const FieldPlace& place);
double realField(const std::string& text, const FieldPlace& place);
// Fatal input error "FILE line N: WHAT" for any other broken rule of a format.
[[noreturn]] void inputError(const std::string& file, long line, const std::string& what);
// Warning "Warning: FILE line N: WHAT" for input that is lost while the run goes on.
void inputWarning(const std::string& file, long line, const std::string& what);

// The report for an input file that cannot be opened: "we are at", the output of the shell
// command pwd, "Can't open file PATH !", exit status 1.
[[noreturn]] void cannotOpenInput(const std::string& path);

}  // namespace TextInput
