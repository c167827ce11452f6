/*
 * Encodes the pixels in memory, writes the bytes to a temporary file and renames that over the
 * target. Each failing return sets the error first; on success the error string is left as it was.
 */
#include "desktop/PngFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <stb_image_write.h>

namespace desktop {

namespace {
// Called by the encoder with a piece of the output; context is the caller's vector. Appending
// keeps the order however many pieces come.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool writePngFile(const std::string& path, const unsigned char* rgba, int width, int height, std::string& error) {
    if (path.empty()) {
        error = "a picture needs a file name";
        return false;
    }
    if (!rgba || width <= 0 || height <= 0) {
        error = "cannot write " + path + ": the picture is empty";
        return false;
    }
    std::vector<unsigned char> png;
    // The row stride is width * 4, so rows must be packed without padding.
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba, width * 4) || png.empty()) {
        error = "cannot write " + path + ": the picture could not be encoded";
        return false;
    }
    const std::string temp = path + ".part" + std::to_string(static_cast<long>(::getpid()));
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Saved before fclose can overwrite it. Buffered bytes may reach the disk only at fclose, so a
    // full disk can show up there first.
    int savedErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!closed) savedErrno = errno;
    if (!written || !closed) {
        std::remove(temp.c_str());
        error = "cannot write " + path + ": " + std::strerror(savedErrno);
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved because remove can change errno.
        savedErrno = errno;
        std::remove(temp.c_str());
        error = "cannot write " + path + ": " + std::strerror(savedErrno);
        return false;
    }
    return true;
}

}  // namespace desktop
