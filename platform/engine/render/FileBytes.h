#pragma once
#include <string>
#include <vector>

namespace engine {

// Reads a whole asset for the drawing side (images, shader sources, sprite sheets, fonts).
// False when the file cannot be read.
bool readFileBytes(const std::string& path, std::vector<unsigned char>& out);
bool readFileText(const std::string& path, std::string& out);
// The path an asset resolves to (used as a cache key); empty when it does not exist.
std::string resolveAssetPath(const std::string& path);

}  // namespace engine
