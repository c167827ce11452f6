/*
 * Animates one gem through a chain of callbacks on a single skeleton. The end of the show
 * animation starts the move, a timed call during the move starts the landing and lowers the
 * display's count, and the end of the landing removes the skeleton and calls gone. Each stage
 * replaces or clears the complete listener of the stage before it.
 */
#include "modes/GemFlight.h"

#include <string>

#include "board/ObjJewel.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "modes/ChallengeGameMode.h"
#include "modes/GameLayer.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/Spine.h"
#include "screens/UIFormChallenge.h"

namespace {

// Null when the layer has no form or one of another class: land then changes no count, and fly
// aims at the design centre.
UIFormChallenge* displayOf(const GameLayer* layer) { return dynamic_cast<UIFormChallenge*>(layer->gameForm); }

void land(const GameLayer* layer, int kind, int n) {
    if (UIFormChallenge* display = displayOf(layer)) display->changeCollectText(kind, n);
}

}  // namespace

void GemFlight::fly(GameLayer* layer, ObjJewel* cell, int n, std::function<void()> gone) {
    // With a null layer or cell gone is not called either, so a caller that counts flights has to
    // pass both.
    if (!layer || !cell) return;
    const int kind = cell->getProperty(ObjJewel::ChallengeJewel);
    const engine::Vec2 from = cell->getParent()
                                  ? layer->convertToNodeSpace(cell->getParent()->convertToWorldSpace(cell->getPosition()))
                                  : cell->getPosition();
    UIFormChallenge* display = displayOf(layer);
    const engine::Vec2 to = layer->convertToNodeSpace(
        display ? display->getCollectFlyTargetPostion(kind) : kx::SingletonT<kx::GlobleConfig>::getInstance()->designCenter);

    kx::Spine* goal = kx::Spine::create(kSkeleton, "");
    // Kinds count from 1 and skins from 0: kind 3 wears skin "2". A missing skin is only logged,
    // and the flight goes on.
    if (goal && !goal->setSkin(std::to_string(kind - 1)))
        engine::log("GemFlight::fly: %s has no skin %d", kSkeleton, kind - 1);
    if (!goal || !goal->setAnimation(0, kShow, false)) {
        engine::log("GemFlight::fly: no skeleton %s with %s, the gem lands at once", kSkeleton, kShow);
        land(layer, kind, n);
        if (gone) gone();
        return;
    }
    goal->setPosition(from);
    layer->addChild(goal, kZOrder);
    goal->setCompleteListener(
        [layer, goal, from, to, kind, n, gone](spine::TrackEntry*) {
            goal->setAnimation(0, kStand, true);
            const float seconds = 0.8f + static_cast<float>(ChallengeGameMode::Rand() % 2) * 0.1f;
            engine::BezierConfig path;
            // Both control points coincide, halfway across at the start's height: from (100, 200)
            // to (500, 900) they are (300, 200), so the gem leaves level and then bends towards
            // the slot.
            path.controlPoint_1 = engine::Vec2((from.x + to.x) / 2, from.y);
            path.controlPoint_2 = path.controlPoint_1;
            path.endPosition = to;
            auto* landing = engine::CallFunc::create([layer, goal, kind, n, gone] {
                goal->setCompleteListener(nullptr, nullptr);
                const bool playing = goal->setAnimation(0, kLand, false) != nullptr;
                land(layer, kind, n);
                if (!playing) {
                    goal->removeFromParent();
                    if (gone) gone();
                    return;
                }
                goal->setCompleteListener(
                    [goal, gone](spine::TrackEntry*) {
                        goal->setCompleteListener(nullptr, nullptr);
                        goal->removeFromParent();
                        if (gone) gone();
                    },
                    nullptr);
            });
            // Move and countdown run side by side, so the landing starts 0.6 s into a 0.8 s flight
            // while the gem is still moving.
            goal->runAction(engine::Spawn::create(
                {engine::EaseSineInOut::create(engine::BezierTo::create(seconds, path)),
                 engine::Sequence::create({engine::DelayTime::create(seconds - 0.2f), landing})}));
            // The looping stand animation completes once per loop; a listener left in place would
            // start another flight each time.
            goal->setCompleteListener(nullptr, nullptr);
        },
        nullptr);
}
