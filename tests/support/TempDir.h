#pragma once
// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes away.

#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's path, without a trailing '/'.
    const std::string& path() const { return _path; }
    // path() + "/" + name.
    std::string file(const std::string& name) const { return _path + "/" + name; }
    // Writes a file below the folder (parent folders are made); false on failure.
    bool write(const std::string& name, const std::string& content) const;
    // The whole content of a file below the folder ("" when it is missing).
    std::string read(const std::string& name) const;

private:
    std::string _path;
};

}  // namespace testsupport
