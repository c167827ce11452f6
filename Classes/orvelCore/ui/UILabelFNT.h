#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "orvelCore/ui/UILabelBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace kx {

// Control type 3: a bitmap-font label that can roll a number towards a new
// value, one step per frame.
//
// A roll of N steps (the step count) from the shown number to a target shows
// the intermediate values (truncated) in frames 1 to N - 1 and the exact
// target in frame N; the step callback gets the step size every frame of the
// roll, and the finish callback runs once, `extra wait` frames after frame N.
// A roll that goes nowhere (target = start) ends in its first frame. Without
// a formatter a rolled number is shown as prefix + number + suffix. The roll
// sound plays at the first step (interval -1) or at every interval-th step,
// while the user's sound switch is on.
//
// Parameters by position: 0 anchor type, 1 enter action, 2 exit action,
// 3 text key or number, 4 bitmap-font file, 5 font size, 6 colour
// 0xAARRGGBB (colour and opacity), 7 italics, 8 shadow (9 colour, 10 and 11
// offset, 12 blur radius), 13 strikethrough, 14 underline (wins over 13),
// 15 wrap at the element width, 16 extra kerning, 17 line spacing, 18 roll
// step count (above 0 switches rolling on), 19 roll sound file (dropped when
// it does not exist), 20 roll sound interval; 21 and 22 unused.
class UILabelFNT : public CreateSimpleT<UILabelFNT, UILabelBase> {
public:
    using NumberFormatter = std::function<std::string(int)>;
    using FinishCallback = std::function<void()>;
    using StepCallback = std::function<void(float)>;

    UILabelFNT(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    // The key's text; the font becomes the current language's font for the
    // configured file, at the configured size.
    void setString(const std::string& key) override;
    // Rolling off: the decimal text at once. Rolling on: a roll from the
    // shown number (0 when it is not one) to `value`, without formatter.
    void setString(int value) override;
    // setString(value) with rolling switched to `roll` for this call only.
    void setString(int value, bool roll);
    // A roll from `start` to `target` shown through the formatter; it runs
    // while rolling is on.
    virtual void setString(int start, int target, NumberFormatter formatter);

    // Shows the number at once and stops a running roll; its finish callback
    // never runs.
    void reset(int value);

    void update(float delta) override;

    void setRolling(bool rolling) { _rolling = rolling; }
    bool isRolling() const { return _rolling; }
    void setStepCount(int steps) { _stepCount = steps; }
    int getStepCount() const { return _stepCount; }
    void setFinishCallback(FinishCallback callback) { _finishCallback = std::move(callback); }
    void setStepCallback(StepCallback callback) { _stepCallback = std::move(callback); }
    void setNumberFormatter(NumberFormatter formatter) { _numberFormatter = std::move(formatter); }
    void setPrefix(const std::string& prefix) { _prefix = prefix; }
    void setSuffix(const std::string& suffix) { _suffix = suffix; }
    // Frames between the roll's last step and its finish callback.
    void setExtraWait(int frames) { _extraWait = frames; }
    void setRollSound(const std::string& path, int interval) {
        _soundPath = path;
        _soundInterval = interval;
    }
    const std::string& getRollSoundPath() const { return _soundPath; }
    int getRollSoundInterval() const { return _soundInterval; }
    int getTargetValue() const { return _targetValue; }
    // Whether a roll is under way (its finish callback still to come).
    bool isRollRunning() const { return _stepCount > 0 && _counter < _stepCount + _extraWait; }

    const std::string& getFontPath() const { return _fontPath; }
    int getFontSize() const { return _fontSize; }

private:
    void showNumber(int value);
    void startRoll(int start, int target);

    std::string _fontPath;
    int _fontSize = 12;

    bool _rolling = false;
    int _startValue = 0;
    float _currentValue = 0;
    int _targetValue = 0;
    int _counter = 0;
    int _stepCount = 0;
    int8_t _direction = 1;
    int _extraWait = 0;

    std::string _soundPath;
    int _soundInterval = -1;

    FinishCallback _finishCallback;
    StepCallback _stepCallback;
    NumberFormatter _numberFormatter;
    std::string _prefix;
    std::string _suffix;
};

}  // namespace kx
