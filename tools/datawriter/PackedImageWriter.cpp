/*
 * Puts an eight-byte header in front of image bytes; packPng() and packFile() both end in
 * packRaw(), giving it the length of the bytes they pass.
 */
#include "datawriter/PackedImageWriter.h"

#include <cstring>

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

std::vector<uint8_t> PackedImageWriter::packRaw(int32_t length, int32_t kind, const std::vector<uint8_t>& bytes) {
    BigEndianWriter w;
    w.writeJInt32(length);
    w.writeJInt32(kind);
    w.writeBytes(bytes);
    return w.take();
}

std::vector<uint8_t> PackedImageWriter::packFile(const std::vector<uint8_t>& image) {
    return packRaw(static_cast<int32_t>(image.size()), 1, image);
}

std::vector<uint8_t> PackedImageWriter::packPng(const std::vector<uint8_t>& png) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 20 is the 8-byte signature plus the 12-byte closing chunk, so the subtractions below stay
    // inside the buffer.
    if (png.size() < 20 || std::memcmp(png.data(), signature, 8) != 0) return {};
    const uint8_t* end = png.data() + png.size() - 12;
    if (std::memcmp(end + 4, "IEND", 4) != 0) return {};
    // A PNG of 100 bytes leaves a body of 80.
    std::vector<uint8_t> body(png.begin() + 8, png.end() - 12);
    return packRaw(static_cast<int32_t>(body.size()), 0, body);
}

}  // namespace datawriter
