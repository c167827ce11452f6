// Any bytes as a clip-animation file ".actor" (after four bytes choosing the action, the
// sequence, the play state and type, the flip, the boxes, a zone and a suit), shown by a clip
// player stepped by hand: every placed module of every sequence it reaches is drawn (all its
// images translated to one picture that loads), with actions and directions changed on the
// way, and its queries asked.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ClipAniPlayer.h"

namespace {

constexpr const char* kPicture = "vfs/fuzz.png";

engine::MemoryAssetProvider& assets() {
    static std::shared_ptr<engine::MemoryAssetProvider> provider = [] {
        auto p = std::make_shared<engine::MemoryAssetProvider>();
        engine::FileUtils::getInstance()->setAssetProvider(p);
        std::vector<unsigned char> pixels(16 * 16 * 4, 255);
        auto* image = new engine::Image();
        image->initWithRawData(pixels.data(), std::ptrdiff_t(pixels.size()), 16, 16, 8);
        engine::Director::getInstance()->getTextureCache()->addImage(image, kPicture);
        image->release();
        return p;
    }();
    return *provider;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    assets().addFile("ANIMATION/fuzz.actor", std::string(reinterpret_cast<const char*>(data) + 4, size - 4));
    kx::SingletonT<kx::EditorDataManager>::getInstance()->clearAnimationCaches();
    const int action = static_cast<int8_t>(data[0]);
    const int sequence = static_cast<int8_t>(data[1]);
    const auto state = static_cast<kx::AniPlayState>(data[2] % 3);
    const auto type = static_cast<kx::AniPlayType>((data[2] / 3) % 2);
    kx::ClipAniPlayer* p = kx::ClipAniPlayer::create("fuzz", action, sequence, false, state, type);
    if (!p) return 0;
    p->retain();
    p->setI18nFunc([](const std::string&) { return std::string(kPicture); }, "");
    p->setFlippedX(data[3] & 1);
    p->setShowColAtkBoxRect(data[3] & 2);
    p->setShowCustomZoneBox(data[3] >> 4, true, engine::Color4F(1, 1, 1, 1));
    p->setSuitChange(data[3] & 3, (data[3] >> 2) & 3);
    for (int i = 0; i < 48; ++i) {
        p->update(0);
        (void)p->getGoAttackSequenceFrame();
        (void)p->isNeedUpdateSequence();
        (void)p->getAttackBox();
        (void)p->isKeyFrameDataNeedToDeal();
        (void)p->getKeyFrameCustomZoneData(data[3] >> 4);
        if (i % 12 == 11) {
            p->setActionID(action + i / 12, false, 0);
            p->setPlayType(i % 24 == 11 ? kx::PlayBackward : kx::PlayForward, true);
            p->setSequenceID(sequence - i / 12);
        }
    }
    if (kx::BaseAniPlayer* copy = p->clone(false)) copy->update(0);
    p->initAllPlayerAniChildren();
    p->update(0);
    p->release();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
