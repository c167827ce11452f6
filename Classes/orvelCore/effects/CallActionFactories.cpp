// The call actions that need no form: the event callback, running another
// game-action id, hiding and showing, sounds and music. Each runs once when
// it is reached, with the node that runs it.

#include <string>
#include <utility>

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Node.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ActionFactories.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/VantaActionCreater.h"

namespace kx::actionfactories {

namespace {

bool visible(const engine::Node* node) { return node && node->isVisible(); }

}  // namespace

engine::FiniteTimeAction* event(const ActionFactoryArgs& a) {
    const VantaActionCreater* creater = &a.creater;
    const int value = a.integer(0);
    return engine::CallFuncN::create([creater, value](engine::Node*) {
        if (const auto& callback = creater->getEventCallback()) callback(value);
    });
}

engine::FiniteTimeAction* runAction(const ActionFactoryArgs& a) {
    VantaActionDataManager* data = &a.data;
    const int id = a.integer(0);
    return engine::CallFuncN::create([data, id](engine::Node* node) { data->runActionByNode(node, id, -1); });
}

engine::FiniteTimeAction* hide(const ActionFactoryArgs&) {
    return engine::CallFuncN::create([](engine::Node* node) {
        if (node) node->setVisible(false);
    });
}

engine::FiniteTimeAction* show(const ActionFactoryArgs&) {
    return engine::CallFuncN::create([](engine::Node* node) {
        if (node) node->setVisible(true);
    });
}

// Position 1 (a fraction) is part of the type and has no effect.
engine::FiniteTimeAction* sound(const ActionFactoryArgs& a) {
    return engine::CallFuncN::create([path = a.text(0)](engine::Node* node) {
        if (visible(node)) SingletonT<SoundManager>::getInstance()->playSound(path, false, 1.f, nullptr);
    });
}

// An empty path stops the music; the track already playing is not restarted.
engine::FiniteTimeAction* music(const ActionFactoryArgs& a) {
    return engine::CallFuncN::create([path = a.text(0)](engine::Node* node) {
        if (!visible(node)) return;
        SoundManager* sound = SingletonT<SoundManager>::getInstance();
        if (path.empty())
            sound->setMusicStop();
        else
            sound->playMusic(path, true, 1.f, nullptr, false);
    });
}

}  // namespace kx::actionfactories
