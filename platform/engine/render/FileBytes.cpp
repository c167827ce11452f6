#include "engine/render/FileBytes.h"

#include <fstream>
#include <iterator>

namespace engine {

bool readFileBytes(const std::string& path, std::vector<unsigned char>& out) {
    out.clear();
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool readFileText(const std::string& path, std::string& out) {
    std::vector<unsigned char> bytes;
    if (!readFileBytes(path, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

std::string resolveAssetPath(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    return in ? path : std::string();
}

}  // namespace engine
