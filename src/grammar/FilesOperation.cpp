/*
 * Collects the entries of one folder whose names pass a test on their ending, without descending
 * into subfolders.
 */
#include "FilesOperation.h"

#include <filesystem>
#include <system_error>

bool FilesOperation::PatternMatch(const std::string& name, const std::string& pattern) {
    if (name == "." || name == ".." || name == "lost+found") return false;
    if (name.size() < pattern.size()) return false;
    return pattern == "*" || name.substr(name.size() - pattern.size()) == pattern;
}

std::vector<std::string> FilesOperation::LocateFilesWithPattern(const std::string& directory,
                                                                const std::string& pattern) {
    std::vector<std::string> paths;
    std::error_code error;
    // The error code keeps a folder that cannot be read from throwing: the loop stops, and the
    // paths gathered up to then are returned.
    for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (PatternMatch(name, pattern)) paths.push_back(directory + name);
    }
    return paths;
}
