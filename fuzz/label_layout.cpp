// Lays out arbitrary text in a label with sizes, wrapping and overflow taken from the input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "engine/text/Label.h"

// Lets the first six bytes pick the label's settings and the rest its text, so inputs under 6 or
// over 4096 bytes return early. The font provider is installed once per process, while each run
// makes its own label and empties the autorelease pool at the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        auto assets = std::make_shared<engine::MemoryAssetProvider>();
        assets->addFile("f.ttf", "font");
        engine::FileUtils::getInstance()->setAssetProvider(assets);
        return true;
    }();
    (void)once;
    if (size < 6 || size > 4096) return 0;
    const float fontSize = 1.f + data[0] % 64;
    // An even third byte gives width 0 whatever the second byte holds; that same byte also sets
    // the line spacing below.
    const float width = static_cast<float>(data[1]) * (data[2] & 1 ? 1.f : 0.f);
    const float height = static_cast<float>(data[3]);
    const auto overflow = static_cast<engine::Label::Overflow>(data[4] % 4);
    std::string text(reinterpret_cast<const char*>(data + 6), size - 6);
    engine::Label* l = engine::Label::createWithTTF(text, "f.ttf", fontSize);
    if (l) {
        l->setOverflow(overflow);
        l->setDimensions(width, height);
        l->setLineBreakWithoutSpace(data[5] & 1);
        // Read as signed: 0xF1 is -15, so kerning is -0.9375, and its set low bit also turns on
        // breaking without spaces.
        l->setAdditionalKerning(static_cast<float>(static_cast<int8_t>(data[5])) / 16.f);
        l->setLineSpacing(static_cast<float>(static_cast<int8_t>(data[2])) / 8.f);
        (void)l->getContentSize();
        (void)l->getLetter(static_cast<int>(data[5]));
        (void)l->getStringNumLines();
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
