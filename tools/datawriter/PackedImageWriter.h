#pragma once

#include <cstdint>
#include <vector>

namespace datawriter {

// Writes packed clip-animation images (".bin"): a big-endian int32 length L,
// a big-endian int32 kind, then L image bytes. Kind 0 stores a PNG without
// its 8-byte signature and its closing IEND chunk; kind 1 any image file.
class PackedImageWriter {
public:
    // Kind 0 from a complete PNG; empty when `png` is not a PNG that ends
    // with an IEND chunk.
    static std::vector<uint8_t> packPng(const std::vector<uint8_t>& png);
    // Kind 1: the image file as it is.
    static std::vector<uint8_t> packFile(const std::vector<uint8_t>& image);
    // Any header: for damaged fixtures (a wrong length or kind).
    static std::vector<uint8_t> packRaw(int32_t length, int32_t kind, const std::vector<uint8_t>& bytes);
};

}  // namespace datawriter
