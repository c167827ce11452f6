/*
 * Checks for a sibling indirection file before each whole-file read and picks the source
 * accordingly. Since FileEncryptManager reads through the file utilities too, these methods can be
 * re-entered: reading "a.png" looks for "a.png.meta", and opening that looks for
 * "a.png.meta.meta".
 */
#include "orvelCore/core/FileUtilsExtendAndroid.h"

#include "orvelCore/core/FileEncryptManager.h"

namespace kx {

FileUtilsExtendAndroid::FileUtilsExtendAndroid() = default;
FileUtilsExtendAndroid::~FileUtilsExtendAndroid() = default;

std::string FileUtilsExtendAndroid::getStringFromFile(const std::string& filename) {
    const std::string metaPath = filename + ".meta";
    if (isFileExist(metaPath)) return FileEncryptManager::getInstance()->getUnencryptString(metaPath);
    return engine::FileUtils::getStringFromFile(filename);
}

engine::Data FileUtilsExtendAndroid::getDataFromFile(const std::string& filename) {
    const std::string metaPath = filename + ".meta";
    if (isFileExist(metaPath)) return FileEncryptManager::getInstance()->getUnencryptData(metaPath);
    return engine::FileUtils::getDataFromFile(filename);
}

}  // namespace kx
