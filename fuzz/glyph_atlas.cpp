// Reads arbitrary bytes as the font file of a glyph atlas and draws a few glyphs from it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "engine/text/GlyphAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto assets = [] {
        auto a = std::make_shared<engine::MemoryAssetProvider>();
        engine::FileUtils::getInstance()->setAssetProvider(a);
        return a;
    }();
    if (size < 2 || size > 1 << 20) return 0;
    const int pixelSize = 1 + data[0] % 96;
    assets->addFile("fuzz.ttf", std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    engine::GlyphAtlas::purgeAll();
    if (engine::GlyphAtlas* atlas = engine::GlyphAtlas::get("fuzz.ttf", pixelSize)) {
        for (char32_t c : {U'A', U'g', U'0', U'\u00e9', U'\u4e00', char32_t(data[0])}) (void)atlas->cellOf(c);
    }
    engine::GlyphAtlas::purgeAll();
    return 0;
}
