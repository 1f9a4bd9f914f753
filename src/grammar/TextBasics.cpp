/*
 * Cleans up lines of text and completes directory paths, by editing strings in place or returning
 * a new one.
 */
#include "TextBasics.h"

#include <string_view>

#include "FatalError.h"

void trimWhiteSpace(std::string& text) {
    // Without any other character, npos + 1 is 0 and the whole text goes.
    text.erase(text.find_last_not_of(whiteSpace) + 1);
    // When the first erase has emptied the text, this search gives npos and erasing from 0 changes
    // nothing.
    text.erase(0, text.find_first_not_of(whiteSpace));
}

void stripComment(std::string& line) {
    const std::size_t comment = line.find('#');
    if (comment != std::string::npos) line.erase(comment);
    trimWhiteSpace(line);
}

void dropByteOrderMark(std::string& firstLine) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (firstLine.compare(0, mark.size(), mark) == 0) firstLine.erase(0, mark.size());
}

std::string withPathSeparator(const std::string& path, char separator) {
    if (path.empty()) {
        warning("Warning: receive empty file path");
        return path;
    }
    // back() needs a non-empty path, which the return above ensures.
    return path.back() == separator ? path : path + separator;
}
