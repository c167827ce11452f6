#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvelCore/core/SingletonT.h"

namespace engine {
class Texture2D;
}

namespace kx {

class InputStream;

// Packed clip-animation images. A packed image (the image path with its
// extension replaced by ".bin") holds a big-endian int32 length L, a
// big-endian int32 kind and L image bytes: kind 0 is a PNG without its
// signature and its closing IEND chunk, kind 1 an image file as it is.
class EncryptManager : public SingletonT<EncryptManager> {
public:
    EncryptManager();
    ~EncryptManager();

    // The texture of the image, loaded from its packed file into the
    // engine's texture cache (under the packed file's path) on first use;
    // null when the packed file is missing or damaged.
    engine::Texture2D* addEncryptImage(const std::string& imagePath);

    // Everything from the path's last "." on becomes ".bin" ("vfs/a.png"
    // gives "vfs/a.bin", "a.b/c" gives "a.bin"); a path without "." stays.
    static std::string getKeyPath(const std::string& imagePath);
    // The image file bytes a decoder is given; false for an unknown kind or
    // a length that is negative or beyond the stream.
    static bool decodePackedImage(InputStream& stream, std::vector<uint8_t>& imageBytes);
};

}  // namespace kx
