/*
 * Redirects the process-wide settings store, so two of these objects must not be alive at once.
 */
#include "support/TempSettingsFile.h"

#include "engine/io/UserDefault.h"

namespace testsupport {

// _path is built from _dir, which must therefore stay declared before it.
TempSettingsFile::TempSettingsFile() : _path(_dir.file("UserDefault.json")) {
    engine::UserDefault::setFilePath(_path);
}

TempSettingsFile::~TempSettingsFile() { engine::UserDefault::setFilePath(""); }

void TempSettingsFile::restart() { engine::UserDefault::destroyInstance(); }

}  // namespace testsupport
