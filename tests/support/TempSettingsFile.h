#pragma once
// Points the settings store (engine::UserDefault) at a file in a fresh
// temporary folder for the lifetime of the object; the store starts empty.
// Afterwards the store is closed and points at its default file again.

#include <string>

#include "support/TempDir.h"

namespace testsupport {

class TempSettingsFile {
public:
    TempSettingsFile();
    ~TempSettingsFile();
    TempSettingsFile(const TempSettingsFile&) = delete;
    TempSettingsFile& operator=(const TempSettingsFile&) = delete;

    // The settings file's path (it exists once something was written).
    const std::string& path() const { return _path; }
    const TempDir& dir() const { return _dir; }
    // Closes the store (writing what is pending) so that the next
    // UserDefault::getInstance() reads the file again, as after a restart.
    void restart();

private:
    TempDir _dir;
    std::string _path;
};

}  // namespace testsupport
