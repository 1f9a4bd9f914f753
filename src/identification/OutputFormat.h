// Text pieces shared by the result writers of both run modes: the three number formats,
// competition ranking of candidates in score order, and checked whole-file output.
#pragma once

#include <fstream>
#include <string>

namespace OutputFormat {

// Six fixed decimals, as printf %f: 0.5 -> 0.500000; -0.0000004 -> -0.000000.
void appendFixed(std::string& text, double value);
// At most six significant digits, as printf %g: 151.0389 -> 151.039; 0.00001234 -> 1.234e-05.
void appendGeneral(std::string& text, double value);
// Decimal digits with a minus sign when negative.
void appendInteger(std::string& text, int value);

// Standard competition ranking over scores fed in descending order: 9, 7, 7, 5 give
// 1, 2, 2, 4. Equal means exactly equal: no tolerance.
class CompetitionRanking {
public:
    int next(double score);

private:
    int position = 0;
    int rank = 0;
    double previousScore = 0;
};

// Closes the file and ends the run with "cannot write file PATH" when any write to it failed
// (a full disk, for instance), so that a truncated output never passes for a complete one.
void closeChecked(std::ofstream& file, const std::string& path);

}  // namespace OutputFormat
