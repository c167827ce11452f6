#include "engine/render/FileBytes.h"

#include "engine/io/FileUtils.h"

namespace engine {

// The engine's loaders read with the file utilities' own whole-file read (the qualified call),
// not with a replacement installed by the game: that one serves the game's own data reads.

bool readFileBytes(const std::string& path, std::vector<unsigned char>& out) {
    out.clear();
    if (path.empty()) return false;
    FileUtils* fu = FileUtils::getInstance();
    if (!fu->isFileExist(path)) return false;
    Data d = fu->FileUtils::getDataFromFile(path);
    if (d.getBytes()) out.assign(d.getBytes(), d.getBytes() + d.getSize());
    return true;
}

bool readFileText(const std::string& path, std::string& out) {
    out.clear();
    if (path.empty()) return false;
    FileUtils* fu = FileUtils::getInstance();
    if (!fu->isFileExist(path)) return false;
    out = fu->FileUtils::getStringFromFile(path);
    return true;
}

std::string resolveAssetPath(const std::string& path) {
    if (path.empty()) return {};
    return FileUtils::getInstance()->fullPathForFilename(path);
}

}  // namespace engine
