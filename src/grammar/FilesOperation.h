// Lists the entries of a folder by the ending of their names.
#pragma once

#include <string>
#include <vector>

class FilesOperation {
public:
    // True when the name ends with the pattern, letter case included; "" and "*" stand for any
    // ending. ".", ".." and "lost+found" never match.
    static bool PatternMatch(const std::string& name, const std::string& pattern);

    // The matching entries of any kind, in the directory's own order, each as the directory text
    // (which must end with the separator) and the name. None when the directory cannot be opened.
    static std::vector<std::string> LocateFilesWithPattern(const std::string& directory,
                                                           const std::string& pattern);
};
