// Parses arbitrary markup into a rich text and lays it out, wrapped per word
// or per character at a width from the input, or unwrapped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "orvelCore/ui/richtext/RichText.h"

// Takes three setting bytes and treats the rest as markup, so shorter inputs, and those over 8192
// bytes, return early. Width, wrapping and font are set before the markup is parsed, and
// formatText runs before the letters and size are read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        auto assets = std::make_shared<engine::MemoryAssetProvider>();
        assets->addFile("f.ttf", "font");
        engine::FileUtils::getInstance()->setAssetProvider(assets);
        return true;
    }();
    (void)once;
    if (size < 3 || size > 8192) return 0;
    kx::RichText* text = kx::RichText::create();
    text->setContentSize(engine::Size(static_cast<float>(data[0]) * 2, 100));
    // The second byte serves four settings: 5 wraps per character, leaves the content-adapt flag
    // off, sets the font face and gives a vertical space of 0.625.
    text->setWrapMode(data[1] & 1 ? kx::RichText::WRAP_PER_CHAR : kx::RichText::WRAP_PER_WORD);
    text->ignoreContentAdaptWithSize(data[1] & 2);
    text->setFontSize(1.f + data[2] % 40);
    if (data[1] & 4) text->setFontFace("f.ttf");
    text->setVerticalSpace(static_cast<float>(static_cast<int8_t>(data[1])) / 8.f);
    text->initWithXML(std::string(reinterpret_cast<const char*>(data + 3), size - 3));
    text->formatText();
    (void)text->getAllLetters();
    (void)text->getRealSize();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
