// Any text as "EFFECT/atlas.map": the map it gives, and the atlas looked up
// for every skeleton it names.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "orvelCore/effects/SpineAnimationData.h"

// Serves the input from an in-memory provider, rebuilds the static ATLAS_MAP from it and asks for
// the atlas of each key. The provider is installed once and kept for the whole process; the map
// file is added anew on each run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::shared_ptr<engine::MemoryAssetProvider> assets = [] {
        engine::setLogSink([](const std::string&) {});
        auto provider = std::make_shared<engine::MemoryAssetProvider>();
        provider->addFile("EFFECT/a.atlas", "a.png\n");
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->setAssetProvider(provider);
        return provider;
    }();
    assets->addFile("EFFECT/atlas.map", std::string(reinterpret_cast<const char*>(data), size));
    // The map is static and outlives a run; without this, entries of an earlier input could hide
    // what this one does.
    kx::SpineAnimationData::ATLAS_MAP.clear();
    kx::SpineAnimationData::loadAtlasMap();
    if (kx::SpineAnimationData::ATLAS_MAP.empty()) __builtin_trap();  // never left empty
    // The keys are copied first, so the loop below holds no iterator into the map while findAtlas
    // runs.
    std::vector<std::string> names;
    for (const auto& [skeleton, atlas] : kx::SpineAnimationData::ATLAS_MAP) names.push_back(skeleton);
    for (const std::string& name : names) (void)kx::SpineAnimationData::findAtlas(name);
    (void)kx::SpineAnimationData::findAtlas("a");
    return 0;
}
