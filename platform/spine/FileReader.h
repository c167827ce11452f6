#pragma once

#include <string>

namespace spine {

// Reads a whole file the runtime needs (atlas text, skeleton JSON) through the
// engine's file utilities. False when the file cannot be read.
bool readFile(const std::string& path, std::string& out);

}  // namespace spine
