// Pictures in each format the image decoder reads that the sample pack has
// none of, packed clip-animation images of both kinds (and one whose length
// runs past its bytes), and asset indirection files: a plain one, a chain
// through another indirection, and pieces named outside the asset folder.
#include <cstdint>
#include <string>
#include <vector>

#include "SeedFixture.h"
#include "datawriter/IndirectionWriter.h"
#include "datawriter/PackedImageWriter.h"
#include "stb_image_write.h"

namespace fuzzseeds {
namespace {

constexpr int kWidth = 5, kHeight = 3;

// A small gradient with a transparent corner.
std::vector<uint8_t> pixels() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100), 200,
                                     static_cast<uint8_t>(x + y == 0 ? 0 : 255)});
    return rgba;
}

void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

enum class Format { Png, Jpeg, Bmp, Tga };

std::vector<uint8_t> encode(Format format) {
    const std::vector<uint8_t> rgba = pixels();
    std::vector<uint8_t> out;
    switch (format) {
        case Format::Png: stbi_write_png_to_func(append, &out, kWidth, kHeight, 4, rgba.data(), kWidth * 4); break;
        case Format::Jpeg: stbi_write_jpg_to_func(append, &out, kWidth, kHeight, 4, rgba.data(), 80); break;
        case Format::Bmp: stbi_write_bmp_to_func(append, &out, kWidth, kHeight, 4, rgba.data()); break;
        case Format::Tga: stbi_write_tga_to_func(append, &out, kWidth, kHeight, 4, rgba.data()); break;
    }
    return out;
}

const SeedFixture jpeg("image-jpeg", [] { return bytesOf(encode(Format::Jpeg)); });
const SeedFixture bmp("image-bmp", [] { return bytesOf(encode(Format::Bmp)); });
const SeedFixture tga("image-tga", [] { return bytesOf(encode(Format::Tga)); });

using datawriter::PackedImageWriter;

const SeedFixture packedPng("packed-png", [] { return bytesOf(PackedImageWriter::packPng(encode(Format::Png))); });
const SeedFixture packedJpeg("packed-jpeg",
                             [] { return bytesOf(PackedImageWriter::packFile(encode(Format::Jpeg))); });
const SeedFixture packedLong("packed-long-length", [] {
    const std::vector<uint8_t> png = encode(Format::Png);
    return bytesOf(PackedImageWriter::packRaw(static_cast<int32_t>(png.size() * 2), 0, png));
});

using datawriter::IndirectionWriter;

// The fuzz target's asset folder holds the pieces "p/a" and "p/c", and "p/b"
// is an indirection of the same bytes.
const SeedFixture indirection("indirection-pieces",
                              [] { return bytesOf(IndirectionWriter::buildMeta(0x12A7, 2, "p/a", "p/c")); });
const SeedFixture indirectionChain("indirection-chain",
                                   [] { return bytesOf(IndirectionWriter::buildMeta(0, 0, "p/b", "p/a")); });
const SeedFixture indirectionOutside("indirection-outside",
                                     [] { return bytesOf(IndirectionWriter::buildMeta(1, 100, "/etc/x", "../p/a")); });

}  // namespace
}  // namespace fuzzseeds
