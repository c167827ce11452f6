/*
 * Fills a placed box with one effect, a group from the particle data or an engine system from a
 * file, and holds back its start when a delay is given. The delay is an action run on the box
 * itself, whose callback later shows the group or resumes the system. Both children are kept as
 * raw pointers, and removeChild clears them, which is why the callbacks, reset and setVisible test
 * them before use.
 */
#include "orvelCore/ui/UIParticleBox.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ParticleSystemQuad.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/ui/UIBoxLayout.h"
#include "orvelCore/ui/UIControlParameters.h"

namespace kx {

namespace {

enum Param : int {
    EnterAction = 0,
    OutAction = 1,
    StartDelay = 2,
    EffectName = 3,
    AutoRemove = 4,
    PositionTypeParam = 5,
};

// The engine's position types run from FREE (0) to GROUPED (2).
engine::ParticleSystem::PositionType positionTypeOf(int value) {
    switch (value) {
        case 1: return engine::ParticleSystem::PositionType::RELATIVE;
        case 2: return engine::ParticleSystem::PositionType::GROUPED;
        // A value outside the known types, such as -1 or 7, falls back to FREE.
        default: return engine::ParticleSystem::PositionType::FREE;
    }
}

}  // namespace

UIParticleBox::UIParticleBox(const std::string& formName, const std::string& elementName,
                             const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UIParticleBox::~UIParticleBox() = default;

void UIParticleBox::initWith(const std::string& formName, const std::string& elementName,
                             const UISourceControlData& data) {
    UIBase::init();
    setUIElementName(formName, elementName);
    UIBoxLayout::place(*this);
    const UIControlParameters p(data);
    setEnterActionId(p.intOr(EnterAction, -1));
    setOutActionId(p.intOr(OutAction, -1));
    // Has to be set before makeSystem runs, which hands it on to the engine system.
    _autoRemove = p.intAt(AutoRemove) != 0;

    const float delay = p.floatAt(StartDelay);
    const std::string& name = p.textAt(EffectName);
    auto* particles = SingletonT<ExtendParticleDataManager>::getInstance();
    // The particle data wins when a group and a file share the name. If neither is found the box
    // stays empty but is still placed and can be shown or hidden.
    if (!name.empty() && particles->getParticleGroupEditorData(name)) {
        makeEffect(particles->createParticleGroupByName(name), delay);
    } else if (!name.empty() && engine::FileUtils::getInstance()->isFileExist(name)) {
        makeSystem(name, p.intAt(PositionTypeParam), delay);
    }
    UIBoxLayout::hideWhenAsked(*this);
}

void UIParticleBox::makeEffect(ParticleGroup* group, float delay) {
    if (!group) return;
    _group = group;
    group->setPosition(engine::Vec2::ZERO);
    addChild(group);
    if (delay <= 0) return;
    // Hidden rather than left out, so getParticleGroup already returns the group during the delay.
    group->setVisible(false);
    // Showing the effect restarts it.
    runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                            // The group may have been removed while the delay ran;
                                            // removeChild has set the pointer to null by then.
                                            if (_group) _group->setVisible(true);
                                        })}));
}

void UIParticleBox::makeSystem(const std::string& file, int positionType, float delay) {
    _system = engine::ParticleSystemQuad::create(file);
    // A file that can't be read as a system leaves _system null, and the box goes on without an
    // effect.
    if (!_system) return;
    _system->setPositionType(positionTypeOf(positionType));
    _system->setPosition(engine::Vec2::ZERO);
    addChild(_system);
    if (delay > 0) {
        // The system is a child from the start but emits nothing yet. With a delay of 1.5 it
        // resumes after 1.5 seconds and is reset then, so the effect plays from its beginning.
        _system->pauseEmissions();
        runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                                if (!_system) return;
                                                _system->resumeEmissions();
                                                _system->resetSystem();
                                            })}));
    }
    _system->setAutoRemoveOnFinish(_autoRemove);
}

void UIParticleBox::reset() {
    // The data effect isn't touched here; it is restarted through setVisible(true).
    if (!_autoRemove && _system) _system->resetSystem();
}

void UIParticleBox::setVisible(bool visible) {
    UIBase::setVisible(visible);
    // This happens on any call with true, even when the box was visible already.
    if (visible && _group) _group->reset();
}

void UIParticleBox::removeChild(engine::Node* child, bool cleanup) {
    // The pointers are cleared before the base call, because that call may free the child. Testing
    // child first keeps a null argument from matching an unset pointer.
    if (child && child == _system) _system = nullptr;
    if (child && child == _group) _group = nullptr;
    UIBase::removeChild(child, cleanup);
}

}  // namespace kx
