/*
 * Encodes RGBA pixels into picture bytes with stb_image_write and writes bytes to disk. The
 * encoders share one callback that appends stb's output to a local vector, so an encoding that
 * produces nothing returns an empty vector. The pixels must hold at least width * height entries,
 * row after row, as the encoders do not check this.
 */
#include "support/PngWriter.h"

#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

namespace testsupport {

namespace {
// stb may deliver one picture in several chunks, so this appends and never overwrites. The context
// is the address of the encoder's vector.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* p = static_cast<unsigned char*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<Rgba> solidPixels(int width, int height, Rgba colour) {
    return std::vector<Rgba>(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
}

std::vector<unsigned char> encodePng(const std::vector<Rgba>& pixels, int width, int height) {
    std::vector<unsigned char> out;
    // The last argument is the row stride in bytes: a picture 3 pixels wide has rows of 12,
    // without padding.
    stbi_write_png_to_func(appendBytes, &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

std::vector<unsigned char> encodeJpeg(const std::vector<Rgba>& pixels, int width, int height) {
    std::vector<unsigned char> out;
    // 95 is the quality on a scale of 1 to 100; the result is still lossy, so decoded colours can
    // differ slightly.
    stbi_write_jpg_to_func(appendBytes, &out, width, height, 4, pixels.data(), 95);
    return out;
}

std::vector<unsigned char> encodeTga(const std::vector<Rgba>& pixels, int width, int height, bool runLength) {
    std::vector<unsigned char> out;
    // The run-length switch is a global of stb, so the old value is put back for later callers.
    const int saved = stbi_write_tga_with_rle;
    stbi_write_tga_with_rle = runLength ? 1 : 0;
    stbi_write_tga_to_func(appendBytes, &out, width, height, 4, pixels.data());
    stbi_write_tga_with_rle = saved;
    return out;
}

std::vector<unsigned char> encodeBmp(const std::vector<Rgba>& pixels, int width, int height) {
    std::vector<unsigned char> rgb;
    // Packs three bytes per pixel to match the channel count below; a 2 x 2 picture becomes 12
    // bytes.
    for (const Rgba& p : pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
    std::vector<unsigned char> out;
    stbi_write_bmp_to_func(appendBytes, &out, width, height, 3, rgb.data());
    return out;
}

bool writeFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // The error code is not examined: when the folders cannot be made, opening the file fails and
    // gives false.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool writeFileText(const std::string& path, const std::string& text) {
    return writeFileBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

bool writeSolidPng(const std::string& path, int width, int height, Rgba colour) {
    return writeFileBytes(path, encodePng(solidPixels(width, height, colour), width, height));
}

}  // namespace testsupport
