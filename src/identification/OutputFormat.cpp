#include "OutputFormat.h"

#include <cstdio>

#include "FatalError.h"

namespace OutputFormat {

namespace {

// The C library formats in the "C" locale (the program sets none): "." as the decimal point.
void appendPrintf(std::string& text, const char* format, double value) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, value);
    if (length < 0) return;
    if (static_cast<std::size_t>(length) < sizeof buffer) {
        text.append(buffer, static_cast<std::size_t>(length));
        return;
    }
    // %f of a very large magnitude needs up to about 320 characters.
    std::string wide(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(&wide[0], wide.size(), format, value);
    wide.resize(static_cast<std::size_t>(length));
    text += wide;
}

}  // namespace

void appendFixed(std::string& text, double value) { appendPrintf(text, "%f", value); }

void appendGeneral(std::string& text, double value) { appendPrintf(text, "%g", value); }

void appendInteger(std::string& text, int value) { text += std::to_string(value); }

int CompetitionRanking::next(double score) {
    ++position;
    if (position == 1 || score != previousScore) rank = position;
    previousScore = score;
    return rank;
}

void closeChecked(std::ofstream& file, const std::string& path) {
    file.close();
    if (file.fail()) fatalError("cannot write file " + path);
}

}  // namespace OutputFormat
