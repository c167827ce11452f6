/*
 * Tests the path in a fixed order (missing, not a folder, unreadable, empty) and returns the
 * message for the first case that applies.
 */
#include "desktop/AssetFolderCheck.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace desktop {

std::string assetFolderProblem(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string name = "asset folder " + path;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        // A missing path can come back with or without ec set, so both give the plain message;
        // other errors add the system's text.
        if (!ec || ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
            return name + " not found";
        return name + " not found (" + ec.message() + ")";
    }
    if (!fs::is_directory(status)) return name + " is not a folder";
    fs::directory_iterator entries(path, ec);
    if (ec) return name + " cannot be read (" + ec.message() + ")";
    if (entries == fs::directory_iterator()) return name + " is empty";
    return std::string();
}

}  // namespace desktop
