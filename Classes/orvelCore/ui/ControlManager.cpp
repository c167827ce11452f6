#include "orvelCore/ui/ControlManager.h"

#include <functional>

#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

namespace kx {

namespace {

void queue(std::function<void()> function) {
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(function));
}

}  // namespace

ControlManager::ButtonControlData ControlManager::newButtonEntry() {
    ButtonControlData entry;
    for (int s = 0; s < kControlStateCount; ++s) entry[static_cast<ControlState>(s)].set = s == Idle;
    return entry;
}

void ControlManager::initButtonControlCount(int n) {
    _buttons.assign(n > 0 ? static_cast<size_t>(n) : 0, newButtonEntry());
}

bool ControlManager::accepts(int index) const {
    return _active && index >= 0 && static_cast<size_t>(index) < _buttons.size();
}

ControlManager::ButtonBaseState* ControlManager::writableButtonState(int index, ControlState state) {
    if (!accepts(index)) return nullptr;
    return &_buttons[static_cast<size_t>(index)][state];
}

void ControlManager::setButtonState(int index, int state, bool set) {
    if (!accepts(index)) return;
    switch (state) {
        case Holding: _buttons[static_cast<size_t>(index)][Holding].set = set; return;
        case DoubleTap:
        case Pressed:
        case Released: break;
        default: return;
    }
    // The list may be re-sized, or the board deactivated, before a queued
    // part runs: each looks its entry up again then.
    const auto which = static_cast<ControlState>(state);
    queue([this, index, which, set] {
        ButtonBaseState* entry = writableButtonState(index, which);
        if (!entry) return;
        entry->set = set;
        if (!set) return;
        writableButtonState(index, Idle)->set = false;
        queue([this, index, which] {
            ButtonBaseState* later = writableButtonState(index, which);
            if (!later) return;
            later->set = false;
            if (which != Released) return;
            writableButtonState(index, Holding)->set = false;
            writableButtonState(index, Idle)->set = true;
        });
    });
}

const ControlManager::ButtonBaseState& ControlManager::getButtonState(int index, int state) const {
    static const ButtonBaseState unset;
    if (index < 0 || static_cast<size_t>(index) >= _buttons.size()) return unset;
    const ButtonControlData& entry = _buttons[static_cast<size_t>(index)];
    auto it = entry.find(static_cast<ControlState>(state));
    return it == entry.end() ? unset : it->second;
}

void ControlManager::setActivate(bool active) {
    _active = active;
    if (!active) reset();
}

void ControlManager::reset() {
    for (ButtonControlData& entry : _buttons)
        for (auto& [state, value] : entry) value.set = state == Idle;
}

}  // namespace kx
