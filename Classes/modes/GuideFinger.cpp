/*
 * Drives the tutorial finger: startOf picks the point where a step begins, and loop runs one
 * endless action on the sprite from there.
 */
#include "modes/GuideFinger.h"

#include "board/ObjMode.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "modes/GameLayer.h"

void GuideFinger::loop(engine::Sprite* finger, const engine::Vec2& from, const engine::Vec2& to, float pause) {
    if (!finger) return;
    finger->setVisible(true);
    // Ends the loop of the previous step, which would otherwise go on moving the sprite beside the
    // new one.
    finger->stopAllActions();
    finger->setPosition(from);
    finger->setOpacity(0);
    // With a pause of 0.4 one round lasts 0.4 + 0.1 + 1.5 = 2.0 s; the fade-out, from 1.4 to 1.5 s
    // of the move, ends together with it.
    finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(pause), engine::FadeIn::create(kFade),
         engine::Spawn::create({engine::MoveTo::create(kMove, to),
                                engine::Sequence::create({engine::DelayTime::create(kFadeOutAt),
                                                          engine::FadeOut::create(kFade)})}),
         engine::Place::create(from)})));
}

engine::Vec2 GuideFinger::startOf(const GameLayer& layer, int slot, const engine::Vec2& target) {
    if (ObjMode* piece = layer.modeManager.at(slot)) return piece->getPosition();
    if (slot >= 0 && slot < layer.modeManager.slotCount()) return layer.modeManager.getSlotPosition(slot);
    return target;
}
