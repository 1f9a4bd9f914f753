/*
 * Cuts text into fields and converts them to numbers under strict rules, with one message form for
 * bad input. The parse functions only return false on malformed text; the field functions call
 * them and turn a failure into a fatal error that names file, line and field. Warnings use the
 * same form but let the run go on. No state is kept between calls.
 */
#include "TextInput.h"

#include <boost/lexical_cast.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "FatalError.h"

namespace TextInput {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string located(const std::string& file, long line, const std::string& what) {
    return file + " line " + std::to_string(line) + ": " + what;
}
}  // namespace

std::string trimmed(const std::string& text) {
    std::string copy = text;
    trimWhiteSpace(copy);
    return copy;
}

// Clears the caller's vector first, so one vector can serve for many lines. There is always at
// least one field: an empty text gives one empty field, and "a,b," gives "a", "b" and an empty
// last one.
void split(const std::string& text, char separator, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            fields.emplace_back(text, start);
            return;
        }
        fields.emplace_back(text, start, end - start);
        start = end + 1;
    }
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    split(text, separator, fields);
    return fields;
}

std::string lowerCased(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool parseInt(const std::string& text, int& value) {
    std::size_t digitsStart = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    // Catches both the empty text and a lone sign, which the digit loop would let through for lack
    // of anything to check.
    if (digitsStart == text.size()) return false;
    for (std::size_t i = digitsStart; i < text.size(); ++i) {
        if (!isDigit(text[i])) return false;
    }
    // lexical_cast rejects values outside the int range.
    return boost::conversion::try_lexical_convert(text, value);
}

bool parseReal(const std::string& text, double& value) {
    if (text.empty()) return false;
    const char last = text.back();
    if (last == '+' || last == '-' || last == 'e' || last == 'E') return false;
    for (char c : text) {
        // lexical_cast has no locale-dependent or white-space leniency we want; guard anyway.
        if (c == ' ' || c == '\t' || c == ',') return false;
    }
    return boost::conversion::try_lexical_convert(text, value);
}

int intField(const std::string& text, const FieldPlace& place) {
    int value = 0;
    // inputError does not return, so the initial 0 never reaches the caller as a result.
    if (!parseInt(text, value)) {
        inputError(place.file, place.line, place.field + ": \"" + text + "\" is not an integer");
    }
    return value;
}

double realField(const std::string& text, const FieldPlace& place) {
    double value = 0;
    if (!parseReal(text, value)) {
        inputError(place.file, place.line, place.field + ": \"" + text + "\" is not a number");
    }
    return value;
}

void inputError(const std::string& file, long line, const std::string& what) {
    fatalError(located(file, line, what));
}

void inputWarning(const std::string& file, long line, const std::string& what) {
    warning("Warning: " + located(file, line, what));
}

void cannotOpenInput(const std::string& path) {
    std::cerr << "we are at" << std::endl;
    // The shell command writes to the same output from its own process; flushing first keeps
    // earlier buffered text ahead of the directory it prints.
    std::cout.flush();
    // When the shell cannot be started the open failure below is still reported.
    [[maybe_unused]] const int pwdStatus = std::system("pwd");
    fatalError("Can't open file " + path + " !");
}

}  // namespace TextInput
