/*
 * Checks that the path is non-empty and exists, then copies the file's bytes into the caller's
 * string, which stays untouched on false.
 */
#include "spine/FileReader.h"

#include "engine/io/FileUtils.h"

namespace spine {

bool readFile(const std::string& path, std::string& out) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (path.empty() || !files->isFileExist(path)) return false;
    engine::Data data = files->getDataFromFile(path);
    const unsigned char* bytes = data.getBytes();
    // The explicit size keeps zero bytes inside the file from ending the text.
    out.assign(bytes ? reinterpret_cast<const char*>(bytes) : "", data.getSize());
    return true;
}

}  // namespace spine
