// Text and path helpers that the graph grammar engine and the identification program share.
#pragma once

#include <string>

inline constexpr const char* whiteSpace = " \t\r\n\v\f";

#ifdef _WIN32
inline constexpr char platformPathSeparator = '\\';
#else
inline constexpr char platformPathSeparator = '/';
#endif

// Removes the white space at both ends.
void trimWhiteSpace(std::string& text);

// Cuts the line at its first "#" and trims what is left.
void stripComment(std::string& line);

// Removes the UTF-8 byte-order mark that some editors put in front of a file's first line.
void dropByteOrderMark(std::string& firstLine);

// The directory path ending with the separator. An empty path draws a warning and stays empty,
// so that paths built on it are relative to the current directory (a lone separator would
// point at the file system root).
std::string withPathSeparator(const std::string& path, char separator);
