#pragma once
// Builds small pictures for tests: PNG (and JPEG, TGA, BMP) bytes from RGBA pixels, written to
// memory or to a file.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct Rgba {
    uint8_t r, g, b, a;
};

// A width x height picture, rows top first, filled with one colour.
std::vector<Rgba> solidPixels(int width, int height, Rgba colour);

// PNG file bytes of the pixels (4 channels).
std::vector<unsigned char> encodePng(const std::vector<Rgba>& pixels, int width, int height);
// JPEG file bytes (alpha dropped).
std::vector<unsigned char> encodeJpeg(const std::vector<Rgba>& pixels, int width, int height);
// TGA file bytes (4 channels), raw or run-length packed.
std::vector<unsigned char> encodeTga(const std::vector<Rgba>& pixels, int width, int height, bool runLength);
// BMP file bytes (3 channels, uncompressed).
std::vector<unsigned char> encodeBmp(const std::vector<Rgba>& pixels, int width, int height);

// Writes bytes to a file, creating its folders; false on failure.
bool writeFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
bool writeFileText(const std::string& path, const std::string& text);

// Writes a solid PNG file; false on failure.
bool writeSolidPng(const std::string& path, int width, int height, Rgba colour);

}  // namespace testsupport
