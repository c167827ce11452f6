/*
 * Checks the path from encoded bytes to shared textures: pictures are encoded in memory, decoded
 * into an Image, handed to a Texture2D and kept in a TextureCache. Good pictures pin down sizes
 * and pixels, while damaged or oversized ones must be refused with a plain false. Objects made
 * here with new are reference counted and held in Owned; pointers got from the cache are borrowed
 * and may die when the cache lets go. Two tests change process-wide settings and put them back.
 */
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/render/GLConstants.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"
#include "support/TempDir.h"

using namespace engine;
using testsupport::Rgba;

namespace {

// A 3 x 2 picture with a distinct colour per pixel; the middle top one half transparent.
std::string asText(const std::vector<unsigned char>& b) { return std::string(b.begin(), b.end()); }

// Rows run from the top, so pixel (x, y) is element y * 3 + x: (1, 0) is {200, 100, 50, 128}, and
// (1, 1) has a colour under zero alpha, which premultiplying must wipe out.
std::vector<Rgba> samplePixels() {
    return {{255, 0, 0, 255}, {200, 100, 50, 128}, {0, 0, 255, 255},
            {0, 255, 0, 255}, {10, 20, 30, 0},     {255, 255, 255, 255}};
}

// Gives up the reference that new hands out instead of deleting, so an object that something else
// has retained lives on. unique_ptr does not call its deleter on null, hence no check.
struct Released {
    void operator()(Ref* r) const { r->release(); }
};
template <class T>
using Owned = std::unique_ptr<T, Released>;

Owned<Image> decode(const std::vector<unsigned char>& bytes) {
    Owned<Image> img(new Image());
    if (!img->initWithImageData(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()))) return nullptr;
    return img;
}

}  // namespace

TEST(Image, DecodesPngWithPremultipliedAlpha) {
    auto img = decode(testsupport::encodePng(samplePixels(), 3, 2));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->getWidth(), 3);
    EXPECT_EQ(img->getHeight(), 2);
    EXPECT_EQ(img->getFileType(), Image::Format::PNG);
    EXPECT_TRUE(img->hasAlpha());
    EXPECT_TRUE(img->hasPremultipliedAlpha());
    EXPECT_EQ(img->getDataLen(), 3 * 2 * 4);
    auto p = img->getPixel(0, 0);
    EXPECT_EQ((std::array<int, 4>{p.r, p.g, p.b, p.a}), (std::array<int, 4>{255, 0, 0, 255}));
    p = img->getPixel(1, 0);  // 200 * 128 / 255 rounds to 100
    EXPECT_EQ((std::array<int, 4>{p.r, p.g, p.b, p.a}), (std::array<int, 4>{100, 50, 25, 128}));
    p = img->getPixel(2, 1);
    EXPECT_EQ((std::array<int, 4>{p.r, p.g, p.b, p.a}), (std::array<int, 4>{255, 255, 255, 255}));
    p = img->getPixel(1, 1);  // clear: its colour goes
    EXPECT_EQ((std::array<int, 4>{p.r, p.g, p.b, p.a}), (std::array<int, 4>{0, 0, 0, 0}));
    p = img->getPixel(3, 0);  // outside
    EXPECT_EQ(p.a, 0);
}

TEST(Image, PremultiplyingCanBeSwitchedOff) {
    Image::setPNGPremultipliedAlphaEnabled(false);
    auto img = decode(testsupport::encodePng(samplePixels(), 3, 2));
    // The switch is static and shared by the whole test program. It goes back on before the
    // assertion, because a failed ASSERT_TRUE leaves the function at once and later tests would
    // then decode without premultiplication.
    Image::setPNGPremultipliedAlphaEnabled(true);
    ASSERT_TRUE(img);
    EXPECT_FALSE(img->hasPremultipliedAlpha());
    EXPECT_EQ(img->getPixel(1, 0).r, 200);
}

TEST(Image, DecodesJpegWithoutAlpha) {
    auto img = decode(testsupport::encodeJpeg(testsupport::solidPixels(8, 4, {0, 0, 255, 255}), 8, 4));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->getFileType(), Image::Format::JPG);
    EXPECT_EQ(img->getWidth(), 8);
    EXPECT_EQ(img->getHeight(), 4);
    EXPECT_FALSE(img->hasAlpha());
    EXPECT_FALSE(img->hasPremultipliedAlpha());
    // JPEG is lossy, so the pure blue of the source is matched with a margin and not as exactly
    // 255.
    EXPECT_GT(img->getPixel(3, 2).b, 240);
}

TEST(Image, RefusesBadData) {
    const auto png = testsupport::encodePng(samplePixels(), 3, 2);
    // 40 bytes hold the signature (8), the IHDR chunk (25) and the first 7 bytes of the next
    // chunk: its length and three of the four letters of its type.
    std::vector<unsigned char> truncated(png.begin(), png.begin() + 40);
    std::vector<unsigned char> garbage(64, 0x5A);
    // The IHDR width of the PNG set to 1,000,000 pixels.
    std::vector<unsigned char> huge = png;
    // The width is a big-endian 32-bit number at offset 16, after the signature, the chunk length
    // and the chunk type: 0x000F4240 is 1,000,000. With the height still 2 that makes 2,000,000
    // pixels, below Image::kMaxPixels, so the pixel limit is not what turns this one away.
    huge[16] = 0x00;
    huge[17] = 0x0F;
    huge[18] = 0x42;
    huge[19] = 0x40;
    // The IDAT chunk (after the 8-byte signature and the 25-byte IHDR chunk) claims 2 GB.
    std::vector<unsigned char> longChunk = png;
    // 0x7FF0F0F0 stays positive as a signed 32-bit number, so a check for a negative length would
    // let it through; it has to be compared with the bytes that are left.
    longChunk[33] = 0x7F;
    longChunk[34] = longChunk[35] = longChunk[36] = 0xF0;
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // 6666666666 is above even 2^32 - 1 = 4294967295, so in 32 bits the width would wrap to some
    // other size.
    const std::string pnm = "P6 6666666666 2 255\n";
    // A PNG whose first image-data chunk is empty (found by fuzzing).
    const std::vector<unsigned char> emptyIdat = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
        0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x00, 0x00, 0x00, 0x00, 0x9d, 0x44, 0x52, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49,
        0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x86, 0x19, 0x90, 0x39, 0x00, 0x9b, 0x7e, 0x0b,
        0xf5, 0x72, 0xb0, 0xb9, 0x3c, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60};
    for (const Case& c : {Case{"truncated", truncated}, Case{"garbage", garbage}, Case{"huge", huge},
                          Case{"PNM size beyond an int", std::vector<unsigned char>(pnm.begin(), pnm.end())},
                          Case{"empty first IDAT", emptyIdat}, Case{"chunk longer than the file", longChunk},
                          Case{"signature only", std::vector<unsigned char>(png.begin(), png.begin() + 8)}}) {
        SCOPED_TRACE(c.name);
        Owned<Image> img(new Image());
        EXPECT_FALSE(img->initWithImageData(c.bytes.data(), static_cast<std::ptrdiff_t>(c.bytes.size())));
    }
    Owned<Image> img(new Image());
    EXPECT_FALSE(img->initWithImageData(nullptr, 10));
    EXPECT_FALSE(img->initWithImageData(png.data(), 0));
    EXPECT_FALSE(img->initWithImageFile("/nonexistent/picture.png"));
}

// The decoder reads past the end of its data as zeros: an uncompressed picture cut short, or
// bytes that merely start like a TGA header, would decode into a large picture of nothing.
TEST(Image, RefusesPicturesWhosePixelsDoNotFitTheBytes) {
    using Bytes = std::vector<unsigned char>;
    const auto pixels = testsupport::solidPixels(16, 16, {10, 20, 30, 255});
    const Bytes tga = testsupport::encodeTga(pixels, 16, 16, false);
    const Bytes packed = testsupport::encodeTga(pixels, 16, 16, true);
    const Bytes bmp = testsupport::encodeBmp(pixels, 16, 16);
    auto text = [](const std::string& t) { return Bytes(t.begin(), t.end()); };
    auto cut = [](const Bytes& b, size_t drop) { return Bytes(b.begin(), b.end() - static_cast<std::ptrdiff_t>(drop)); };
    auto withSamples = [](Bytes b, size_t n) {
        // 0x40 and not zero, so that appended samples can be told from the zeros read past the
        // end.
        b.resize(b.size() + n, 0x40);
        return b;
    };
    const Bytes pnm = withSamples(text("P6\n# comment\n16 16\n255\n"), 16 * 16 * 3);
    // A PSD: header (RGB, 8 bits), three empty sections, raw planes.
    auto psd = [&](int channels, int width, int height, size_t planeBytes) {
        Bytes b = text("8BPS");
        const unsigned char rest[] = {0, 1, 0, 0, 0, 0, 0, 0, 0, static_cast<unsigned char>(channels)};
        b.insert(b.end(), rest, rest + sizeof rest);
        // Height comes before width, both big-endian in four bytes. The upper two are fixed at
        // zero, so sizes up to 65535 can be written.
        for (int v : {height, width}) b.insert(b.end(), {0, 0, static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)});
        b.insert(b.end(), {0, 8, 0, 3});
        for (int section = 0; section < 3; ++section) b.insert(b.end(), {0, 0, 0, 0});
        b.insert(b.end(), {0, 0});
        return withSamples(b, planeBytes);
    };
    // A raw TGA header claiming 4096 x 4096 x 32 bits, followed by a few bytes.
    Bytes claim(18, 0);
    // Type 2 is uncompressed true colour. Width and height are little-endian, so 0x10 in their
    // high bytes gives 0x1000 = 4096 for both. The product is exactly kMaxPixels, so the pixel
    // limit lets it through and the refusal has to come from the byte count: 67,108,864 bytes are
    // claimed and 315 follow the header.
    claim[2] = 2;
    claim[13] = claim[15] = 0x10;
    claim[16] = 32;
    claim = withSamples(claim, 315);
    Bytes noise(333);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<unsigned char>(i * 37 + 11);
    struct Case {
        const char* name;
        Bytes bytes;
        bool decodes;
    };
    // Intact pictures stand beside their damaged versions, so a check that refuses too much fails
    // as well as one that refuses too little. The PNM keeps 767 of its 768 sample bytes and the
    // PSD 11 of 12, while the BMP loses 96 bytes, two rows of 16 pixels at three bytes each.
    const Case cases[] = {
        {"raw TGA", tga, true},
        {"raw TGA, one byte short", cut(tga, 1), false},
        {"raw TGA, half of it", cut(tga, tga.size() / 2), false},
        {"packed TGA", packed, true},
        {"packed TGA, last packet cut", cut(packed, 2), false},
        {"TGA header claiming 16 megapixels", claim, false},
        {"signature-less noise", noise, false},
        {"signature-less zeros", Bytes(333, 0), false},
        {"BMP", bmp, true},
        {"BMP, rows missing", cut(bmp, 16 * 3 * 2), false},
        {"PNM", pnm, true},
        {"PNM, one sample short", cut(pnm, 1), false},
        {"PSD", psd(3, 2, 2, 3 * 4), true},
        {"PSD, last plane short", psd(3, 2, 2, 3 * 4 - 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<Image> img(new Image());
        const bool decoded = img->initWithImageData(c.bytes.data(), static_cast<std::ptrdiff_t>(c.bytes.size()));
        EXPECT_EQ(decoded, c.decodes);
        if (!decoded) continue;
        auto p = img->getPixel(img->getWidth() - 1, img->getHeight() - 1);
        EXPECT_NE(p.r + p.g + p.b, 0) << "pixels read past the end of the data";
    }
}

// Whatever the format, no one picture may hold more than 16 megapixels.
TEST(Image, RefusesMoreThanSixteenMegapixels) {
    // A run-length packed TGA of 4097 x 4096: packets of 128 equal pixels, so its bytes
    // cover every pixel in well under a megabyte.
    std::vector<unsigned char> tga(18, 0);
    tga[2] = 10;
    tga[12] = 0x01, tga[13] = 0x10;  // 4097
    tga[15] = 0x10;                  // 4096
    tga[16] = 24;
    // Rounds up to whole packets: 16,781,312 pixels make 131,104 packets, here without a
    // remainder. At four bytes a packet that is 524,416 bytes.
    const size_t packets = (size_t(4097) * 4096 + 127) / 128;
    // The top bit of 0xFF marks a run and the low seven bits hold its length less one, so the
    // packet repeats its three colour bytes 128 times.
    for (size_t i = 0; i < packets; ++i) tga.insert(tga.end(), {0xFF, 10, 20, 30});
    Owned<Image> img(new Image());
    // The data covers the picture completely, so the refusal rests on the size, 4,096 pixels over
    // the limit.
    EXPECT_FALSE(img->initWithImageData(tga.data(), static_cast<std::ptrdiff_t>(tga.size())));
    EXPECT_EQ(Image::kMaxPixels, 4096 * 4096);
}

// Huffman tables the decoder cannot use made it read and write past its
// tables (both found by fuzzing): one whose 16 code counts add up to more than
// 256 codes, wherever the decoder meets it, and a scan that decodes with a
// table no segment defined (whatever the decoder's memory held).
TEST(Image, RefusesJpegHuffmanTablesTheDecoderCannotUse) {
    const auto jpeg = testsupport::encodeJpeg(testsupport::solidPixels(8, 8, {0, 128, 255, 255}), 8, 8);
    size_t segment = 0;  // the first table segment: DC 0, AC 0, DC 1, AC 1
    while (segment + 1 < jpeg.size() && !(jpeg[segment] == 0xFF && jpeg[segment + 1] == 0xC4)) ++segment;
    ASSERT_LT(segment + 21, jpeg.size());
    const size_t first = segment + 4;  // a table: class and index, 16 counts, the codes
    // The counts say how many codes there are of each length from 1 to 16 bits, and every code has
    // one symbol byte. Their sum is therefore the distance from the end of the counts to the next
    // table.
    size_t firstCodes = 0;
    for (size_t k = 1; k <= 16; ++k) firstCodes += jpeg[first + k];
    const size_t second = first + 17 + firstCodes;
    // The high four bits give the class and the low four the index, so 0x10 is AC table 0. Finding
    // it here confirms that the tables share one segment, as the offsets assume.
    ASSERT_EQ(jpeg[second], 0x10);

    std::vector<unsigned char> overfull = jpeg;
    // Two counts of 255 already make 510 codes, past the limit of 256 whatever the other counts
    // are.
    overfull[first + 15] = overfull[first + 16] = 0xFF;  // the last two of the 16 counts
    // The overfull table's segment start again after the scan, before the end marker.
    std::vector<unsigned char> late = jpeg;
    // The copied piece is 21 bytes long, from the marker through the last count, with no code
    // bytes after it. It goes in front of the two-byte end marker, so the decoder meets it after
    // the scan.
    late.insert(late.end() - 2, overfull.begin() + static_cast<std::ptrdiff_t>(segment),
                overfull.begin() + static_cast<std::ptrdiff_t>(first) + 17);
    std::vector<unsigned char> undefinedTable = jpeg;
    undefinedTable[second] = 0x11;  // AC table 0, which the scan uses, is never defined
    for (const auto& [name, bytes] : {std::pair{"overfull in the header", overfull},
                                      std::pair{"overfull after the first scan", late},
                                      std::pair{"a scan with an undefined table", undefinedTable}}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(decode(bytes));
    }
    // The untouched file decodes, which ties the refusals above to the edits and not to the
    // encoder.
    EXPECT_TRUE(decode(jpeg));
}

TEST(Image, RawDataNeedsEnoughBytes) {
    const unsigned char px[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    Owned<Image> img(new Image());
    // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes. One byte short, 16 bits per channel and a zero
    // width are refused in turn, and the same object must still accept good data afterwards.
    EXPECT_FALSE(img->initWithRawData(px, 15, 2, 2, 8));
    EXPECT_FALSE(img->initWithRawData(px, 16, 2, 2, 16));
    EXPECT_FALSE(img->initWithRawData(px, 16, 0, 2, 8));
    ASSERT_TRUE(img->initWithRawData(px, 16, 2, 2, 8, true));
    EXPECT_EQ(img->getFileType(), Image::Format::RAW_DATA);
    EXPECT_TRUE(img->hasPremultipliedAlpha());
    EXPECT_EQ(img->getPixel(1, 1).a, 16);
}

TEST(Image, SavesPngAndJpegThatDecodeAgain) {
    testsupport::TempDir dir;
    auto img = decode(testsupport::encodePng(samplePixels(), 3, 2));
    ASSERT_TRUE(img);
    ASSERT_TRUE(img->saveToFile(dir.file("out.png"), false));
    ASSERT_TRUE(img->saveToFile(dir.file("out.jpg"), true));
    EXPECT_FALSE(img->saveToFile(dir.file("out.gif"), true));
    // The files are read back from the temporary directory and registered as in-memory assets, so
    // that the relative names below resolve to them.
    testsupport::MemoryAssets assets;
    assets.add("shots/out.png", dir.read("out.png")).add("shots/out.jpg", dir.read("out.jpg"));
    Owned<Image> back(new Image());
    ASSERT_TRUE(back->initWithImageFile("shots/out.png"));
    EXPECT_EQ(back->getWidth(), 3);
    // This pixel is opaque, so premultiplying left it alone and the lossless PNG returns it
    // exactly. For the JPEG below just a dimension is compared.
    EXPECT_EQ(back->getPixel(2, 0).b, 255);
    EXPECT_EQ(back->getFilePath(), "shots/out.png");
    Owned<Image> jpg(new Image());
    ASSERT_TRUE(jpg->initWithImageFile("shots/out.jpg"));
    EXPECT_EQ(jpg->getHeight(), 2);
}

TEST(Texture2D, SizesAndPixelsComeFromTheImage) {
    auto img = decode(testsupport::encodePng(samplePixels(), 3, 2));
    ASSERT_TRUE(img);
    Owned<Texture2D> tex(new Texture2D());
    ASSERT_TRUE(tex->initWithImage(img.get()));
    EXPECT_EQ(tex->getPixelsWide(), 3);
    EXPECT_EQ(tex->getPixelsHigh(), 2);
    EXPECT_EQ(tex->getContentSize(), Size(3, 2));
    EXPECT_TRUE(tex->hasPremultipliedAlpha());
    EXPECT_EQ(tex->getPixels().size(), 24u);
    EXPECT_NE(tex->getName(), 0u);
    Owned<Texture2D> other(new Texture2D());
    EXPECT_NE(other->getName(), tex->getName());
    EXPECT_FALSE(other->initWithImage(nullptr));
    // raw data shorter than its size says
    const unsigned char px[8] = {};
    // RGBA8888 at 2 x 2 needs 16 bytes and is refused; the same eight bytes are enough for 4 x 2
    // pixels of one-byte A8.
    EXPECT_FALSE(other->initWithData(px, 8, Texture2D::PixelFormat::RGBA8888, 2, 2, Size(2, 2)));
    EXPECT_TRUE(other->initWithData(px, 8, Texture2D::PixelFormat::A8, 4, 2, Size(4, 2)));
}

TEST(Texture2D, TextureParametersAndBorderColour) {
    Owned<Texture2D> tex(new Texture2D());
    EXPECT_EQ(tex->getTexParameters().minFilter, GL_LINEAR);
    EXPECT_EQ(tex->getTexParameters().wrapS, GL_CLAMP_TO_EDGE);
    struct Case {
        GLuint wrapS, wrapT;
    };
    // The second case has to stay last: it leaves GL_CLAMP_TO_BORDER in wrapT, which the check
    // after setAliasTexParameters expects to find.
    for (Case c : {Case{GL_REPEAT, GL_MIRRORED_REPEAT}, Case{GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER}}) {
        tex->setTexParameters({GL_NEAREST, GL_LINEAR, c.wrapS, c.wrapT});
        EXPECT_EQ(tex->getTexParameters().minFilter, GL_NEAREST);
        EXPECT_EQ(tex->getTexParameters().magFilter, GL_LINEAR);
        EXPECT_EQ(tex->getTexParameters().wrapS, c.wrapS);
        EXPECT_EQ(tex->getTexParameters().wrapT, c.wrapT);
    }
    tex->setAliasTexParameters();
    EXPECT_EQ(tex->getTexParameters().minFilter, GL_NEAREST);
    EXPECT_EQ(tex->getTexParameters().magFilter, GL_NEAREST);
    EXPECT_EQ(tex->getTexParameters().wrapT, GL_CLAMP_TO_BORDER);  // wrap modes untouched
    tex->setAntiAliasTexParameters();
    EXPECT_EQ(tex->getTexParameters().magFilter, GL_LINEAR);
    tex->setBorderColor(Color4F(1, 0.5f, 0, 1));
    EXPECT_EQ(tex->getBorderColor(), Color4F(1, 0.5f, 0, 1));
}

TEST(TextureCache, LoadsOncePerPathAndReleasesUnused) {
    testsupport::MemoryAssets assets;
    assets.add("img/a.png", asText(testsupport::encodePng(testsupport::solidPixels(4, 3, {9, 9, 9, 255}), 4, 3)));
    Owned<TextureCache> cache(new TextureCache());
    Texture2D* a = cache->addImage("img/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixelsWide(), 4);
    EXPECT_EQ(cache->addImage("img/./a.png"), a);  // the same file by another spelling
    EXPECT_EQ(cache->getTextureForKey("img/a.png"), a);
    EXPECT_EQ(cache->addImage("img/missing.png"), nullptr);
    EXPECT_EQ(cache->addImage(""), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 1u);

    auto img = decode(testsupport::encodePng(samplePixels(), 3, 2));
    Texture2D* keyed = cache->addImage(img.get(), "vfs/hero.bin");
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(cache->getTextureForKey("vfs/hero.bin"), keyed);
    EXPECT_EQ(cache->addImage(img.get(), "vfs/hero.bin"), keyed);
    EXPECT_EQ(cache->addImage(nullptr, "x"), nullptr);

    // From here two references exist, the cache's and this one. removeUnusedTextures drops
    // textures that nobody but the cache holds, so a is gone afterwards and must not be
    // dereferenced, while keyed stays.
    keyed->retain();  // someone else still uses it
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("img/a.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("vfs/hero.bin"), keyed);
    cache->removeTextureForKey("vfs/hero.bin");
    EXPECT_EQ(cache->getTextureForKey("vfs/hero.bin"), nullptr);
    // Removal by key gave up the cache's reference, 2 - 1 = 1; the last one is released by hand
    // below.
    EXPECT_EQ(keyed->getReferenceCount(), 1u);
    keyed->release();
}

// A name once resolved to a kept texture is not resolved again, until the
// way names resolve changes or the texture leaves the cache.
TEST(TextureCache, RememberedNamesFollowSearchPathsAndRemovals) {
    testsupport::MemoryAssets assets;
    assets.add("img/a.png", asText(testsupport::encodePng(testsupport::solidPixels(4, 3, {9, 9, 9, 255}), 4, 3)));
    assets.add("hd/img/a.png", asText(testsupport::encodePng(testsupport::solidPixels(8, 6, {9, 9, 9, 255}), 8, 6)));
    Owned<TextureCache> cache(new TextureCache());
    Texture2D* plain = cache->addImage("img/a.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(cache->addImage("img/a.png"), plain);

    // A search path in front: the name now means the other file.
    FileUtils::getInstance()->addSearchPath("hd", true);
    Texture2D* hd = cache->addImage("img/a.png");
    ASSERT_NE(hd, nullptr);
    EXPECT_NE(hd, plain);
    EXPECT_EQ(hd->getPixelsWide(), 8);
    EXPECT_EQ(cache->getTextureForKey("img/a.png"), hd);

    // Gone from the cache: loaded again from its file.
    cache->removeTexture(hd);
    EXPECT_EQ(cache->getTextureForKey("img/a.png"), nullptr);
    // The width is checked and not the pointer, since a new texture may land at the address the
    // old one had.
    Texture2D* again = cache->addImage("img/a.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPixelsWide(), 8);

    // With no search path the name means the first file again, whose texture never left the cache.
    // The setting lives in a shared instance, so this also takes the path away from whatever runs
    // next.
    FileUtils::getInstance()->setSearchPaths({});
    EXPECT_EQ(cache->addImage("img/a.png"), plain);
}

TEST(TextureCache, WhiteTextureIsTwoByTwoOpaqueWhite) {
    Owned<TextureCache> cache(new TextureCache());
    Texture2D* w = cache->getWhiteTexture();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(cache->getWhiteTexture(), w);
    EXPECT_EQ(w->getPixelsWide(), 2);
    EXPECT_EQ(w->getPixelsHigh(), 2);
    for (unsigned char c : w->getPixels()) EXPECT_EQ(c, 255);
    cache->removeTexture(w);
    EXPECT_EQ(cache->getTextureCount(), 0u);
}
