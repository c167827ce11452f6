// Any bytes as a skeleton action file "ANIMATION/fz.sp", read while a small
// skeleton loads, then every action looked up by index and its boxes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "orvelCore/effects/SpineAnimationData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::shared_ptr<engine::MemoryAssetProvider> assets = [] {
        engine::setLogSink([](const std::string&) {});
        auto provider = std::make_shared<engine::MemoryAssetProvider>();
        provider->addFile("EFFECT/fz.json", R"({"bones": [{"name": "root"}], "slots": [], "animations": {"a": {}}})");
        provider->addFile("EFFECT/fz.atlas", "fz.png\nsize: 4,4\n");
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->setAssetProvider(provider);
        return provider;
    }();
    assets->addFile("ANIMATION/fz.sp", std::string(reinterpret_cast<const char*>(data), size));
    auto skeleton = kx::SpineAnimationData::createWithFileName("fz", "");
    if (!skeleton) __builtin_trap();  // the skeleton itself is fine: it must load
    const int n = skeleton->getActionCount();
    for (int i = -1; i <= n; ++i) {
        const std::string& name = skeleton->getActionNameByIndex(i);
        (void)skeleton->getActionIndexByName(name);
        (void)skeleton->getAttackBox(i, 0);
        (void)skeleton->getCollisionBox(i, 0);
        (void)skeleton->hasAnimation(name);
    }
    return 0;
}
