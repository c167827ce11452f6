/*
 * Holds the pad board as one map of states per joystick and per button. Setters write Holding
 * directly and pass the momentary states through two nested queued functions, the first setting
 * the state and the second clearing it. The queued parts carry an index and not a pointer, and
 * find their entry again through the writable lookups. Getters read the maps without changing
 * them.
 */
#include "orvelCore/ui/ControlManager.h"

#include <functional>

#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

namespace kx {

namespace {

void queue(std::function<void()> function) {
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(function));
}

// A new entry of either list: every state unset (with zero values), Idle set.
template <class Data>
Data newEntry() {
    // operator[] creates all five keys here. reset() walks only the keys that exist, so it relies
    // on this to reach each state.
    Data entry;
    for (int s = 0; s < ControlManager::kControlStateCount; ++s)
        entry[static_cast<ControlManager::ControlState>(s)].set = s == ControlManager::Idle;
    return entry;
}

}  // namespace

void ControlManager::initButtonControlCount(int n) {
    // Replaces the old entries, so state pointers and references obtained earlier no longer hold.
    _buttons.assign(n > 0 ? static_cast<size_t>(n) : 0, newEntry<ButtonControlData>());
}

void ControlManager::initJoyControlCount(int n) {
    _joys.assign(n > 0 ? static_cast<size_t>(n) : 0, newEntry<JoyControlData>());
}

// The pointer is for immediate use only: initButtonControlCount() may replace the entry it points
// into.
ControlManager::ButtonBaseState* ControlManager::writableButtonState(int index, ControlState state) {
    if (!accepts(_buttons, index)) return nullptr;
    return &_buttons[static_cast<size_t>(index)][state];
}

ControlManager::JoyBaseState* ControlManager::writableJoyState(int index, ControlState state) {
    if (!accepts(_joys, index)) return nullptr;
    return &_joys[static_cast<size_t>(index)][state];
}

void ControlManager::setJoyState(int index, int state, bool set, int degree, int strength) {
    if (!accepts(_joys, index)) return;
    switch (state) {
        case Holding: _joys[static_cast<size_t>(index)][Holding] = {set, degree, strength}; return;
        case DoubleTap:
        case Pressed:
        case Released: break;
        default: return;
    }
    // As for the buttons, each queued part looks its entry up again.
    const auto which = static_cast<ControlState>(state);
    queue([this, index, which, set, degree, strength] {
        JoyBaseState* entry = writableJoyState(index, which);
        if (!entry) return;
        *entry = {set, degree, strength};
        if (!set) return;
        queue([this, index, which] {
            if (JoyBaseState* later = writableJoyState(index, which)) *later = {false, 0, 0};
        });
    });
}

const ControlManager::JoyBaseState& ControlManager::getJoyState(int index, int state) const {
    // Static, so the returned reference outlives the call.
    static const JoyBaseState unset;
    if (index < 0 || static_cast<size_t>(index) >= _joys.size()) return unset;
    const JoyControlData& entry = _joys[static_cast<size_t>(index)];
    auto it = entry.find(static_cast<ControlState>(state));
    return it == entry.end() ? unset : it->second;
}

void ControlManager::setButtonState(int index, int state, bool set) {
    if (!accepts(_buttons, index)) return;
    switch (state) {
        case Holding: _buttons[static_cast<size_t>(index)][Holding].set = set; return;
        case DoubleTap:
        case Pressed:
        case Released: break;
        // Idle and numbers outside the enum end here. A button's Idle follows from the queued
        // parts and reset(), not from a caller.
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
        // Needs no null test: the same index was accepted just above and nothing in between
        // changes the list or the flag.
        writableButtonState(index, Idle)->set = false;
        queue([this, index, which] {
            ButtonBaseState* later = writableButtonState(index, which);
            if (!later) return;
            later->set = false;
            // A press sets Pressed and clears Idle on one run, then clears Pressed on the next,
            // leaving Idle off while the button is down. A release sets Released first; on the
            // next run Released and Holding go off and Idle comes back on.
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
    // Clears what is set now; momentary parts still queued are refused for as long as the board
    // stays inactive.
    if (!active) reset();
}

void ControlManager::reset() {
    for (JoyControlData& entry : _joys)
        for (auto& [state, value] : entry) value.set = state == Idle;
    for (ButtonControlData& entry : _buttons)
        for (auto& [state, value] : entry) value.set = state == Idle;
}

}  // namespace kx
