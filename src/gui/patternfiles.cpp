// The pattern tables' places; the build names the installed one and the file's name.
#include "patternfiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::vector<std::string> PatternFiles() {
    std::vector<std::string> files;
    // A file chosen is the one meant: none of the others stands in for it unseen.
    if (const char* chosen = std::getenv("MOSARO_PATTERN_FILE"); chosen && *chosen) {
        files.emplace_back(chosen);
        return files;
    }
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path name =
            std::filesystem::path("share/mosaro") / MOSARO_PATTERN_NAME;
        files.push_back((program.parent_path().parent_path() / name).string());
        files.push_back((program.parent_path().parent_path().parent_path() / name).string());
    }
    files.emplace_back(MOSARO_PATTERN_INSTALLED);
    return files;
}
