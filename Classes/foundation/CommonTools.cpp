/*
 * Turns common presentation requests into engine actions, scheduled functions and calls on the kx
 * singletons. Work that takes time is attached to a node: delayTimeDo() and coinFly() run action
 * sequences, and shakeNode() schedules a keyed function. The animation helpers reach their player
 * through getAnimation(), and the particle effects come from STools, whose null result is handled
 * at each use. The functions keep no state between calls except formNameStack, which a timed
 * replaceScene() empties.
 */
#include "foundation/CommonTools.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RandomHelper.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/io/Device.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionScene.h"
#include "engine/sched/Scheduler.h"
#include "foundation/STools.h"
#include "foundation/uiData.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/core/MultiLanguageManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIAniBox.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"

std::stack<std::string> CommonTools::formNameStack;

namespace {

constexpr int kTopZOrder = INT_MAX;
constexpr float kCoinShowSeconds = 0.3f;

// int(factor x amplitude), at least 1, so that a small (or broken) amplitude
// never makes a modulus of 0.
int shakeModulus(float factor, float amplitude) {
    const float m = factor * amplitude;
    // Written as a negation so that NaN, which fails every comparison, also gives 1. The next test
    // is needed because converting a float beyond the int range is undefined. Amplitude 2.5 gives
    // 7 for x and 10 for y.
    if (!(m >= 1.0f)) return 1;
    if (m >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(m);
}

}  // namespace

engine::Scene* CommonTools::replaceScene(int stateId, float seconds) {
    return replaceScene(stateId, seconds, Transition::Fade);
}

engine::Scene* CommonTools::replaceScene(int stateId, float seconds, Transition transition) {
    engine::Scene* scene = kx::SingletonT<kx::GameStateManager>::getInstance()->getScene(stateId);
    if (!scene) return nullptr;
    engine::Scene* shown = scene;
    if (seconds > 0) {
        formNameStack = {};
        shown = transition == Transition::Fade ? static_cast<engine::Scene*>(engine::TransitionFade::create(seconds, scene))
                                               : engine::TransitionScene::create(seconds, scene);
        // Without a transition object the switch still happens, just at once.
        if (!shown) shown = scene;
    }
    engine::Director::getInstance()->replaceScene(shown);
    return scene;
}

void CommonTools::delayTimeDo(engine::Node* node, float seconds, const std::function<void()>& fn) {
    if (!node) return;
    // The function is captured by value, as the caller's reference may be gone when the delay
    // ends. An empty one leaves just the delay.
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create([fn] {
             if (fn) fn();
         })}));
}

void CommonTools::shakeNode(engine::Node* node, float duration, float delay, float interval, float amplitude) {
    if (!node) return;
    struct Shake {
        float elapsed = 0;
        float end = 0;
        engine::Vec2 position;
        float scaleX = 1, scaleY = 1;
        int modX = 1, modY = 1;
    };
    // Shared, so that copies of the scheduled lambda count the same elapsed time; the lambda is
    // not mutable and could not change a value it captured directly.
    auto shake = std::make_shared<Shake>();
    // The delay is included because elapsed counts it too: duration 0.5 and delay 0.2 end at 0.7,
    // which leaves 0.5 s of shaking.
    shake->end = duration + delay;
    shake->position = node->getPosition();
    shake->scaleX = node->getScaleX();
    shake->scaleY = node->getScaleY();
    shake->modX = shakeModulus(3.0f, amplitude);
    shake->modY = shakeModulus(4.0f, amplitude);
    // The scheduler hands the first call the delay as its time, so the
    // elapsed time counts from this call.
    node->schedule(
        [node, shake](float dt) {
            shake->elapsed += dt;
            if (shake->elapsed >= shake->end) {
                node->unschedule(kShakeKey);
                node->setPosition(shake->position);
                node->setScaleX(shake->scaleX);
                node->setScaleY(shake->scaleY);
                return;
            }
            // The unused draw still advances the C random sequence; removing it would change the
            // offsets that a given seed produces.
            std::rand();
            int x = std::rand() % shake->modX + 1;
            int y = std::rand() % shake->modY + 1;
            // y can turn negative only when x did, so about half the jumps go to (+,+) and a
            // quarter each to (-,+) and (-,-).
            if (std::rand() % 2 == 1) {
                x = -x;
                if (std::rand() % 2 == 1) y = -y;
            }
            // Measured from the saved position, not the current one, so the jumps do not add up to
            // a drift.
            node->setPosition(shake->position + engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
        },
        interval, engine::Scheduler::REPEAT_FOREVER, delay, kShakeKey);
}

void CommonTools::vibrate(float seconds) {
    if (kx::SingletonT<uiData>::getInstance()->isVibrateOpen) engine::Device::vibrate(seconds);
}

std::string CommonTools::toMultiString(const std::string& key) {
    return kx::SingletonT<kx::MultiLanguageManager>::getInstance()->getString(key, 1, true);
}

void CommonTools::runAction(engine::Node* node, int gameActionId) {
    if (!node) return;
    kx::SingletonT<kx::VantaActionDataManager>::getInstance()->runActionByNode(node, gameActionId, -1);
}

void CommonTools::popBubble(kx::UIBase* element, int gameActionId) {
    if (!element) return;
    if (engine::FiniteTimeAction* action =
            kx::SingletonT<kx::VantaActionDataManager>::getInstance()->getGameActionBy(gameActionId))
        element->runAction(action);
    else
        element->setVisible(true);
}

void CommonTools::removePopUp(const std::string& formName) {
    kx::SingletonT<kx::UIManager>::getInstance()->removePopUpFormByName(formName);
}

void CommonTools::setBtnEnable(kx::UIBase* button, bool enable) {
    if (!button) return;
    button->setVisible(enable);
    button->setEnableUserTouch(enable);
}

kx::AniPlayer* CommonTools::getAnimation(kx::UIBase* element) {
    // dynamic_cast gives null for a null pointer as well as for another element type, so one test
    // covers both.
    auto* box = dynamic_cast<kx::UIAniBox*>(element);
    return box ? box->getPlayer() : nullptr;
}

kx::AniPlayer* CommonTools::changeAnimation(kx::UIBase* element, const kx::AnimationID& id) {
    // Tested before the lookup, so a null result does not prove that the element has no player.
    if (id.aniClass < 0 || id.actionId < 0) return nullptr;
    kx::AniPlayer* player = getAnimation(element);
    if (player) player->resetAnimation(id);
    return player;
}

kx::AniPlayer* CommonTools::changeAniAction(kx::UIBase* element, int actionId) {
    kx::AniPlayer* player = getAnimation(element);
    // Two levels are tested: the box's AniPlayer, and the inner player that takes the action id.
    if (!player || !player->getPlayer()) return nullptr;
    player->getPlayer()->setActionID(actionId, true, 0);
    return player;
}

kx::AniPlayer* CommonTools::createAniPlayer(const kx::AnimationID& id) {
    kx::AniPlayer* player = kx::AniPlayer::create(id);
    if (player)
        player->setCheckI18nFunc(
            [](const std::string& name) {
                // The language is looked up at each call of this function, not fixed when the
                // player is created.
                return kx::SingletonT<kx::MultiLanguageManager>::getInstance()->getCurrentLanguageFontPath(name);
            },
            "");
    return player;
}

engine::Layer* CommonTools::addScreenTouchParticle(engine::Node* parent, engine::EventDispatcher* dispatcher) {
    if (!parent) return nullptr;
    engine::Layer* layer = engine::Layer::create();
    if (!layer) return nullptr;
    layer->setPosition(engine::Vec2(0, 0));
    parent->addChild(layer, kTopZOrder);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [layer](engine::Touch* touch, engine::Event*) {
        if (engine::Node* sparkle = STools::CreateParticle(kTouchEffect)) {
            // A child's position is relative to its parent, so the touch location is converted
            // into the layer's space first.
            sparkle->setPosition(layer->convertToNodeSpace(touch->getLocation()));
            layer->addChild(sparkle);
        }
        return true;
    };
    (dispatcher ? dispatcher : layer->getEventDispatcher())->addEventListenerWithSceneGraphPriority(listener, layer);
    return layer;
}

std::string CommonTools::subNickName(const std::string& name) {
    if (name.size() <= kNickNameBytes) return name;
    // Back over at most three continuation bytes (10xxxxxx) to the start of
    // the character that byte 9 belongs to; a text that is not UTF-8 there
    // is cut at byte 9.
    size_t cut = kNickNameBytes;
    while (cut > kNickNameBytes - 3 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    // The search stops at byte 6; a continuation byte still there means that no character start
    // was found.
    if ((static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) cut = kNickNameBytes;
    // Two ASCII letters and three 3-byte characters make 11 bytes. Byte 9 lies inside the
    // character starting at 8, so the cut moves to 8 and two of the three remain.
    return name.substr(0, cut) + "...";
}

void CommonTools::coinFly(engine::Node* parent, float delay, const engine::Vec2& start, const engine::Vec2& end,
                          const engine::Vec2& offset, float duration, const std::function<void()>& fn) {
    if (!parent) return;
    engine::BezierConfig path;
    path.endPosition = end;
    // The offset moves the start and both control points but not the end, so coins given different
    // offsets set out apart and meet at one point.
    path.controlPoint_1 = start + offset;
    // Two separate statements fix which draw goes to x; as arguments of one call their order would
    // be unspecified.
    const float ux = engine::RandomHelper::rand_0_1();
    const float uy = engine::RandomHelper::rand_0_1();
    const float lowX = std::min(start.x, end.x), highX = std::max(start.x, end.x);
    const float lowY = std::min(start.y, end.y), highY = std::max(start.y, end.y);
    // A random point in the box spanned by start and end, then shifted. From (0,0) to (100,200)
    // with offset (10,0), ux 0.5 and uy 0.25 give (60,50).
    path.controlPoint_2 = engine::Vec2(offset.x + lowX + (highX - lowX) * ux, offset.y + lowY + (highY - lowY) * uy);

    // Without the coin effect the flight runs on an empty node, so that the
    // arrival and the function still come.
    engine::Node* coin = STools::CreateParticle(kCoinEffect);
    if (!coin) coin = engine::Node::create();
    parent->addChild(coin, kTopZOrder);
    coin->setPosition(start + offset);
    coin->setVisible(false);
    // The waits add up: delay 0.5 and duration 1 bring the arrival and fn at 0.5 + 0.3 + 1 = 1.8
    // s.
    coin->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::Show::create(), engine::DelayTime::create(kCoinShowSeconds),
         engine::BezierTo::create(duration, path), engine::CallFunc::create([parent, coin, end, fn] {
             // Removing the coin can destroy its action and this lambda with its captures, so the
             // function is copied to a local first. Keep every use of a capture above the removal.
             const std::function<void()> done = fn;
             if (engine::Node* arrival = STools::CreateParticle(kCoinArrivalEffect)) {
                 arrival->setPosition(end);
                 parent->addChild(arrival, kTopZOrder);
             }
             coin->removeFromParent();
             if (done) done();
         })}));
}

void CommonTools::showNetLoading(const std::string&) {}

bool CommonTools::hasNetLoading() { return false; }

void CommonTools::removeNetLoading() {}

// Neither callback is called, so a caller must not wait for one.
void CommonTools::login(const std::function<void()>&, const std::function<void()>&) {}
