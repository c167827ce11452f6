/*
 * Names a folder by process id and a running counter, creates it, and hands out paths inside it.
 */
#pragma once
// A fresh folder under the system temp folder, removed with the object.
#include <filesystem>
#include <string>
#include <unistd.h>

class TempDir {
public:
    TempDir() {
        static int counter = 0;
        _path = std::filesystem::temp_directory_path() /
                ("render_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        // Passing ec makes a failed removal report there instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    std::string file(const std::string& name) const { return (_path / name).string(); }
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};
