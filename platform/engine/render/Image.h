#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A decoded picture: always held as 8-bit RGBA rows, top row first.
// Decodes PNG, JPEG, BMP, GIF (first frame), TGA, PSD, HDR, PIC and PNM from a file or from
// memory; also takes raw RGBA. Corrupt or truncated data gives false, never a crash: an
// uncompressed picture whose pixels do not fit the bytes given is refused, and bytes without
// any signature are taken only as a well-formed TGA whose data fits.
class Image : public Ref {
public:
    enum class Format { JPG, PNG, BMP, GIF, TGA, PSD, HDR, PIC, PNM, RAW_DATA, UNKNOWN };

    // Pictures larger than this on either side are refused (a hostile header cannot make the
    // decoder allocate gigabytes).
    static constexpr int kMaxSide = 8192;
    // Nor more pixels than this in all (16 megapixels, 64 MB decoded; 4096 x 4096 fits).
    static constexpr int64_t kMaxPixels = int64_t(4096) * 4096;

    Image();
    ~Image() override;

    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const unsigned char* data, std::ptrdiff_t dataLen);
    // Raw pixels: bitsPerComponent 8, four components per pixel (RGBA), rows top first.
    bool initWithRawData(const unsigned char* data, std::ptrdiff_t dataLen, int width, int height,
                         int bitsPerComponent, bool preMulti = false);

    const unsigned char* getData() const { return _data.empty() ? nullptr : _data.data(); }
    unsigned char* getData() { return _data.empty() ? nullptr : _data.data(); }
    std::ptrdiff_t getDataLen() const { return static_cast<std::ptrdiff_t>(_data.size()); }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    Format getFileType() const { return _fileType; }
    const std::string& getFilePath() const { return _filePath; }
    // Whether the source had an alpha channel (RGBA is held either way).
    bool hasAlpha() const { return _hasAlpha; }
    bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
    int getBitPerPixel() const { return 32; }

    // The pixel at (x, y), y from the top; transparent black outside.
    struct Pixel {
        unsigned char r = 0, g = 0, b = 0, a = 0;
    };
    Pixel getPixel(int x, int y) const;

    // Writes a PNG (".png") or a JPEG (".jpg", ".jpeg"); isToRGB drops the alpha channel.
    bool saveToFile(const std::string& filename, bool isToRGB = true) const;

    // PNGs with alpha are premultiplied when loaded (on by default), as the renderer expects.
    static void setPNGPremultipliedAlphaEnabled(bool enabled);
    static bool isPNGPremultipliedAlphaEnabled();

    static Format detectFormat(const unsigned char* data, std::ptrdiff_t dataLen);

private:
    void premultiplyAlpha();

    std::vector<unsigned char> _data;
    int _width = 0;
    int _height = 0;
    Format _fileType = Format::UNKNOWN;
    std::string _filePath;
    bool _hasAlpha = false;
    bool _hasPremultipliedAlpha = false;
};

}  // namespace engine
