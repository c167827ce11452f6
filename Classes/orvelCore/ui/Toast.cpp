/*
 * Shows a message by building a label inside a coloured box, adding it to the running scene and
 * leaving it to a timed action sequence that also removes it. Nothing is kept here, so each call
 * makes its own box and messages can overlap.
 */
#include "orvelCore/ui/Toast.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace {

// The text's place inside the box, and the box's margin around the text.
const engine::Vec2 kTextOffset(10.f, 8.f);
// Twice the text offset, which leaves equal space on opposite sides: text of 100x30 gives a box of
// 120x46, with 10 left and right and 8 above and below.
const engine::Size kBoxMargin(20.f, 16.f);
const engine::Color4B kBoxColour(130, 120, 120, 255);

}  // namespace

void Toast::Show(const std::string& text, float seconds) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return;
    engine::Label* label = engine::Label::createWithSystemFont(text, kFont, kFontSize);
    if (!label) return;
    label->setColor(engine::Color3B::WHITE);
    // Makes the label's position mean its lower-left corner, as the offset assumes.
    label->setAnchorPoint(engine::Vec2::ZERO);
    label->setPosition(kTextOffset);
    const engine::Size& textSize = label->getContentSize();
    engine::LayerColor* box = engine::LayerColor::create(kBoxColour, textSize.width + kBoxMargin.width,
                                                         textSize.height + kBoxMargin.height);
    if (!box) return;
    box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size visible = director->getVisibleSize();
    box->setPosition(director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
    // Without this the fade would change the box only and leave the text opaque.
    box->setCascadeOpacityEnabled(true);
    box->addChild(label);
    scene->addChild(box, kZOrder);
    box->runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()}));
}
