// Reads arbitrary bytes as a property list and feeds it to the sprite-sheet and particle readers.
#include <cstddef>
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    engine::ValueMap dict =
        engine::FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithDictionary(dict, nullptr, "fuzz.png");
    frames->removeSpriteFrames();
    if (auto* p = engine::ParticleSystemQuad::create(dict)) {
        p->update(0.5f);
        p->update(0.5f);
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
