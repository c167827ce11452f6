#pragma once
#include <string>

namespace desktop {

// Writes RGBA rows (top row first) as a PNG file. The picture goes to a temporary name beside
// the file first and is renamed over it once complete, so a failed write never leaves a
// half-written picture under the name asked for. False with `error` naming the path and the
// cause (a missing folder, one that cannot be written, a full disk).
bool writePngFile(const std::string& path, const unsigned char* rgba, int width, int height, std::string& error);

}  // namespace desktop
