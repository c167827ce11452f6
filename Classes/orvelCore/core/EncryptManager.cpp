/*
 * Turns a packed image file into a texture held by the engine's texture cache. The cache is asked
 * first, under the packed file's path; on a miss the file is read through InputStream, unpacked in
 * memory to ordinary image bytes, decoded and added under that same path. A failure on the way
 * gives null.
 */
#include "orvelCore/core/EncryptManager.h"

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "orvelCore/core/InputStream.h"

namespace kx {

namespace {

const uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
// Zero data length, "IEND", its CRC.
const uint8_t kPngEnd[12] = {0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

}  // namespace

EncryptManager::EncryptManager() = default;
EncryptManager::~EncryptManager() = default;

engine::Texture2D* EncryptManager::addEncryptImage(const std::string& imagePath) {
    const std::string key = getKeyPath(imagePath);
    auto* cache = engine::Director::getInstance()->getTextureCache();
    // Lookup and insertion must use the same key, or each request would read and decode the file
    // again.
    if (auto* texture = cache->getTextureForKey(key)) return texture;
    InputStream stream(key);
    if (stream.invalid()) return nullptr;
    std::vector<uint8_t> bytes;
    if (!decodePackedImage(stream, bytes)) return nullptr;
    auto* image = new engine::Image();
    engine::Texture2D* texture = nullptr;
    if (image->initWithImageData(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size())))
        texture = cache->addImage(image, key);
    // Reached whether or not decoding worked, so the image is given up on both paths.
    image->release();
    return texture;
}

std::string EncryptManager::getKeyPath(const std::string& imagePath) {
    const size_t dot = imagePath.rfind('.');
    if (dot == std::string::npos) return imagePath;
    return imagePath.substr(0, dot) + ".bin";
}

bool EncryptManager::decodePackedImage(InputStream& s, std::vector<uint8_t>& out) {
    out.clear();
    const int32_t length = s.ReadJInt32();
    const int32_t kind = s.ReadJInt32();
    // A failed read yields 0, which would pass as length 0 and kind 0; only the overrun flag tells
    // a cut header from a real one. Checking the length first also bounds the allocation below.
    if (s.overrun() || length < 0 || static_cast<size_t>(length) > s.remaining()) return false;
    if (kind != 0 && kind != 1) return false;
    const size_t n = static_cast<size_t>(length);
    // With kind 0 and a length of 100, the result is 8 + 100 + 12 = 120 bytes.
    if (kind == 0) {
        out.reserve(n + sizeof kPngSignature + sizeof kPngEnd);
        out.insert(out.end(), kPngSignature, kPngSignature + sizeof kPngSignature);
    }
    const size_t at = out.size();
    out.resize(at + n);
    s.read(out.data() + at, n);
    if (kind == 0) out.insert(out.end(), kPngEnd, kPngEnd + sizeof kPngEnd);
    return !s.overrun();
}

}  // namespace kx
