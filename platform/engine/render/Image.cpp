/*
 * Turns encoded picture bytes into 8-bit RGBA pixels and writes held pixels back out as PNG or
 * JPEG. A load from a file reads the bytes and hands them to the memory path, which detects the
 * format by signature, has ImageDataCheck test the layout of some formats, and only then calls
 * stb_image. The members are set after decoding has succeeded, so a refused load leaves the
 * previous picture in place. One process-wide flag decides whether loaded PNGs with alpha are
 * premultiplied.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

#include "engine/render/FileBytes.h"
#include "engine/render/ImageDataCheck.h"

namespace engine {

namespace {
bool gPngPremultiplied = true;

bool hasPrefix(const unsigned char* d, std::ptrdiff_t n, const char* sig, std::ptrdiff_t sn) {
    return n >= sn && std::memcmp(d, sig, static_cast<size_t>(sn)) == 0;
}

std::string lowerExtension(const std::string& name) {
    auto dot = name.find_last_of('.');
    auto slash = name.find_last_of('/');
    // A dot before the last slash belongs to a directory: "a.b/pic" gives an empty string, while
    // "a.b/pic.PNG" gives ".png", dot included.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = name.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}
}  // namespace

Image::Image() = default;
Image::~Image() = default;

void Image::setPNGPremultipliedAlphaEnabled(bool enabled) { gPngPremultiplied = enabled; }
bool Image::isPNGPremultipliedAlphaEnabled() { return gPngPremultiplied; }

Image::Format Image::detectFormat(const unsigned char* d, std::ptrdiff_t n) {
    if (!d || n <= 0) return Format::UNKNOWN;
    if (hasPrefix(d, n, "\x89PNG\r\n\x1a\n", 8)) return Format::PNG;
    if (hasPrefix(d, n, "\xFF\xD8", 2)) return Format::JPG;
    if (hasPrefix(d, n, "GIF8", 4)) return Format::GIF;
    if (hasPrefix(d, n, "BM", 2)) return Format::BMP;
    if (hasPrefix(d, n, "8BPS", 4)) return Format::PSD;
    if (hasPrefix(d, n, "#?RADIANCE", 10) || hasPrefix(d, n, "#?RGBE", 6)) return Format::HDR;
    if (hasPrefix(d, n, "\x53\x80\xF6\x34", 4)) return Format::PIC;
    if (n >= 2 && d[0] == 'P' && (d[1] == '5' || d[1] == '6')) return Format::PNM;
    return Format::UNKNOWN;  // TGA has no signature; the decoder may still accept it
}

bool Image::initWithImageFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!readFileBytes(path, bytes) || bytes.empty()) return false;
    if (!initWithImageData(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()))) return false;
    // Set last, so a failed load keeps the path it had.
    _filePath = path;
    return true;
}

bool Image::initWithImageData(const unsigned char* data, std::ptrdiff_t dataLen) {
    // stb_image takes the length as an int, so a longer buffer is refused before the cast below
    // could change its value.
    if (!data || dataLen <= 0 || dataLen > INT_MAX) return false;
    const int len = static_cast<int>(dataLen);
    const Format format = detectFormat(data, dataLen);
    const size_t size = static_cast<size_t>(dataLen);
    // Data the decoder would read past its end (as zeros) is refused first.
    switch (format) {
        // No signature matched, so the bytes must pass as a TGA. GIF, HDR and PIC get no check in
        // this switch and depend on the decoder's own result.
        case Format::UNKNOWN: if (!ImageDataCheck::tgaFits(data, size)) return false; break;
        case Format::BMP: if (!ImageDataCheck::bmpFits(data, size)) return false; break;
        case Format::PNM: if (!ImageDataCheck::pnmFits(data, size)) return false; break;
        case Format::PSD: if (!ImageDataCheck::psdFits(data, size)) return false; break;
        case Format::PNG: if (!ImageDataCheck::pngChunksFit(data, size)) return false; break;
        case Format::JPG: if (!ImageDataCheck::jpegHuffmanTablesFit(data, size)) return false; break;
        default: break;
    }
    auto sizeOk = [](int w, int h) {
        // Both limits count: 8192 x 2048 is exactly kMaxPixels and passes, while 8192 x 4096 is
        // within the side limit but has too many pixels.
        return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && int64_t(w) * h <= kMaxPixels;
    };
    int w = 0, h = 0, comp = 0;
    // Reads the size from the header, so an oversized picture is refused before the decoder
    // allocates its pixels.
    if (!stbi_info_from_memory(data, len, &w, &h, &comp) || !sizeOk(w, h)) return false;
    // The 4 makes stb_image expand to RGBA whatever the source holds, while comp still receives
    // the source's own channel count. _hasAlpha depends on that: 2 is grey with alpha, 4 is RGBA.
    unsigned char* pixels = stbi_load_from_memory(data, len, &w, &h, &comp, 4);
    if (!pixels) return false;
    if (!sizeOk(w, h)) {
        stbi_image_free(pixels);
        return false;
    }
    _width = w;
    _height = h;
    _data.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    _fileType = format == Format::UNKNOWN ? Format::TGA : format;
    _hasAlpha = comp == 2 || comp == 4;
    _hasPremultipliedAlpha = false;
    // Must follow the filling of _data and the reset of the flag above, since premultiplyAlpha
    // works on _data in place and sets the flag to true.
    if (_fileType == Format::PNG && _hasAlpha && gPngPremultiplied) premultiplyAlpha();
    return true;
}

bool Image::initWithRawData(const unsigned char* data, std::ptrdiff_t dataLen, int width, int height,
                            int bitsPerComponent, bool preMulti) {
    if (!data || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    if (bitsPerComponent != 8) return false;
    const std::ptrdiff_t need = static_cast<std::ptrdiff_t>(width) * height * 4;
    if (dataLen < need) return false;
    _data.assign(data, data + need);
    _width = width;
    _height = height;
    _fileType = Format::RAW_DATA;
    _hasAlpha = true;
    _hasPremultipliedAlpha = preMulti;
    return true;
}

void Image::premultiplyAlpha() {
    // Most pixels of packed pictures are opaque or clear: the first keep
    // their colour, the second become black, as the rounding gives.
    unsigned char* p = _data.data();
    const size_t end = _data.size() / 4 * 4;
    for (size_t i = 0; i < end; i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            p[i] = p[i + 1] = p[i + 2] = 0;
            continue;
        }
        // Adding 127 rounds to the nearest value instead of down: colour 200 at alpha 128 gives
        // (25600 + 127) / 255 = 100.
        for (size_t c = 0; c < 3; ++c) p[i + c] = static_cast<unsigned char>((p[i + c] * a + 127) / 255);
    }
    _hasPremultipliedAlpha = true;
}

Image::Pixel Image::getPixel(int x, int y) const {
    Pixel p;
    if (x < 0 || y < 0 || x >= _width || y >= _height) return p;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    p.r = _data[i];
    p.g = _data[i + 1];
    p.b = _data[i + 2];
    p.a = _data[i + 3];
    return p;
}

bool Image::saveToFile(const std::string& filename, bool isToRGB) const {
    if (_data.empty() || _width <= 0 || _height <= 0) return false;
    const std::string ext = lowerExtension(filename);
    const int comp = isToRGB ? 3 : 4;
    std::vector<unsigned char> out;
    const unsigned char* src = _data.data();
    // Colours are written as held: premultiplied pixels are not divided by their alpha before it
    // is dropped.
    if (isToRGB) {
        out.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 3);
        for (size_t i = 0, j = 0; i + 3 < _data.size(); i += 4, j += 3) {
            out[j] = _data[i];
            out[j + 1] = _data[i + 1];
            out[j + 2] = _data[i + 2];
        }
        src = out.data();
    }
    if (ext == ".png") return stbi_write_png(filename.c_str(), _width, _height, comp, src, _width * comp) != 0;
    if (ext == ".jpg" || ext == ".jpeg") return stbi_write_jpg(filename.c_str(), _width, _height, comp, src, 90) != 0;
    return false;
}

}  // namespace engine
