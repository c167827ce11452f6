/*
 * Checks how EncryptManager turns packed bytes back into an ordinary image file and how
 * addEncryptImage takes them on into the texture cache. Packed data starts with a length and a
 * kind, four bytes each with the high byte first, followed by the body. Kind 0 is a PNG without
 * its signature and end chunk, and kind 1 is a file stored unchanged. The path ending in .bin
 * names both the file to open and the cache entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/PackedImageWriter.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "orvelCore/core/EncryptManager.h"
#include "orvelCore/core/InputStream.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes png(int w, int h) {
    auto b = testsupport::encodePng(testsupport::solidPixels(w, h, {10, 20, 30, 255}), w, h);
    return Bytes(b.begin(), b.end());
}

bool decode(const Bytes& packed, Bytes& out) {
    kx::InputStream s(packed.data(), packed.size());
    return kx::EncryptManager::decodePackedImage(s, out);
}

}  // namespace

TEST(PackedImage, KeyPathReplacesFromTheLastDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"vfs/hero_01.png", "vfs/hero_01.bin"},
        {"a.b/c", "a.bin"},
        {"vfs/noext", "vfs/noext"},
        {"x.tar.gz", "x.tar.bin"},
        {".png", ".bin"},
    };
    // The cut is at the last dot of the whole path, not of the file name, so a.b/c loses
    // everything from .b on.
    for (const auto& [path, key] : cases) EXPECT_EQ(kx::EncryptManager::getKeyPath(path), key) << path;
}

TEST(PackedImage, KindZeroGetsThePngSignatureAndEndChunkBack) {
    const Bytes original = png(3, 2);
    const Bytes packed = datawriter::PackedImageWriter::packPng(original);
    ASSERT_FALSE(packed.empty());
    // The 20 bytes left out are the 8-byte PNG signature and the 12-byte IEND chunk (length, type
    // and checksum, no data). The 8 bytes added are the length and the kind.
    EXPECT_EQ(packed.size(), original.size() - 20 + 8);
    Bytes out;
    ASSERT_TRUE(decode(packed, out));
    EXPECT_EQ(out, original);
    auto* image = new engine::Image();
    EXPECT_TRUE(image->initWithImageData(out.data(), static_cast<std::ptrdiff_t>(out.size())));
    EXPECT_EQ(image->getWidth(), 3);
    EXPECT_EQ(image->getHeight(), 2);
    image->release();
}

TEST(PackedImage, KindOneIsTheFileAsItIs) {
    auto jpeg = testsupport::encodeJpeg(testsupport::solidPixels(4, 4, {200, 0, 0, 255}), 4, 4);
    const Bytes file(jpeg.begin(), jpeg.end());
    Bytes out;
    ASSERT_TRUE(decode(datawriter::PackedImageWriter::packFile(file), out));
    EXPECT_EQ(out, file);
    // Bytes after the stated length are not part of the image.
    Bytes longer = datawriter::PackedImageWriter::packRaw(3, 1, {1, 2, 3, 4, 5});
    ASSERT_TRUE(decode(longer, out));
    EXPECT_EQ(out, (Bytes{1, 2, 3}));
}

TEST(PackedImage, DamagedHeadersGiveNothing) {
    const Bytes body{1, 2, 3, 4};
    // The body has four bytes, so a length of 5 is just one too many. The unknown kind comes with
    // the right length, which leaves the kind as its only reason to fail, and the cut header has 6
    // of its 8 bytes.
    const std::pair<const char*, Bytes> cases[] = {
        {"length beyond the file", datawriter::PackedImageWriter::packRaw(5, 1, body)},
        {"huge length", datawriter::PackedImageWriter::packRaw(0x7FFFFFFF, 0, body)},
        {"negative length", datawriter::PackedImageWriter::packRaw(-1, 1, body)},
        {"unknown kind", datawriter::PackedImageWriter::packRaw(4, 2, body)},
        {"cut header", Bytes{0, 0, 0, 4, 0, 0}},
        {"empty", Bytes{}},
    };
    for (const auto& [name, packed] : cases) {
        // Only the return value is checked, so nothing is settled here about what out holds after
        // a failure.
        Bytes out{9};
        EXPECT_FALSE(decode(packed, out)) << name;
    }
}

TEST(PackedImage, AddEncryptImageLoadsOnceIntoTheTextureCache) {
    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    const Bytes p0 = datawriter::PackedImageWriter::packPng(png(5, 3));
    auto j = testsupport::encodeJpeg(testsupport::solidPixels(2, 2, {0, 0, 255, 255}), 2, 2);
    const Bytes p1 = datawriter::PackedImageWriter::packFile(Bytes(j.begin(), j.end()));
    // bad.bin states 16 bytes but carries 5, so it fails in decoding; notimage.bin states 3 and
    // has them, so it decodes and fails later as an image. The sizes 8 + 5 = 13 and 8 + 3 = 11
    // must be given, because a string made from the bare literal would end at its first zero byte.
    assets.add("vfs/hero_01.bin", std::string(p0.begin(), p0.end()))
        .add("vfs/fx.bin", std::string(p1.begin(), p1.end()))
        .add("vfs/bad.bin", std::string("\0\0\0\x10\0\0\0\x01short", 13))
        .add("vfs/notimage.bin", std::string("\0\0\0\x03\0\0\0\x01xyz", 11));
    auto* manager = kx::EncryptManager::getInstance();
    auto* cache = engine::Director::getInstance()->getTextureCache();

    engine::Texture2D* hero = manager->addEncryptImage("vfs/hero_01.png");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getPixelsWide(), 5);
    EXPECT_EQ(hero->getPixelsHigh(), 3);
    EXPECT_EQ(cache->getTextureForKey("vfs/hero_01.bin"), hero);
    // The second call does not open the file again.
    assets.remove("vfs/hero_01.bin");
    EXPECT_EQ(manager->addEncryptImage("vfs/hero_01.png"), hero);

    // The asked extension is dropped on the way to fx.bin, so the stored bytes decide the image
    // format.
    engine::Texture2D* fx = manager->addEncryptImage("vfs/fx.jpg");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->getPixelsWide(), 2);

    // Taken after both good loads, so that any entry left by a failed one shows as a difference.
    const size_t before = cache->getTextureCount();
    for (const char* path : {"vfs/missing.png", "vfs/bad.png", "vfs/notimage.png"}) {
        EXPECT_EQ(manager->addEncryptImage(path), nullptr) << path;
    }
    EXPECT_EQ(cache->getTextureCount(), before);
    // The cache belongs to the Director and not to this test, so the entries are taken out again.
    cache->removeTextureForKey("vfs/hero_01.bin");
    cache->removeTextureForKey("vfs/fx.bin");
}
