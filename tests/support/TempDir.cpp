/*
 * Makes a uniquely named folder and reads and writes small files below it. If the folder cannot be
 * made, the path stays empty and the destructor removes nothing.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

TempDir::TempDir() {
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    if (ec || base.empty()) base = "/tmp";
    std::string tmpl = base + "/bptest-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer.
    if (char* made = mkdtemp(tmpl.data())) _path = made;
}

TempDir::~TempDir() {
    if (_path.empty()) return;
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_path, ec);
}

bool TempDir::write(const std::string& name, const std::string& content) const {
    std::filesystem::path p = file(name);
    std::error_code ec;
    // A name may contain folders: "a/b.txt" makes "a" first.
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return static_cast<bool>(out);
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testsupport
