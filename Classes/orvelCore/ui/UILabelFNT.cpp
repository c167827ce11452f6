/*
 * Shows bitmap-font text and counts numbers up or down over several frames. A roll is plain state:
 * startRoll sets the start, target and direction and puts _counter at 0, and each update moves the
 * counter on by one and shows a value until the counter passes the step count plus the extra wait.
 * Setting a key bypasses the roll, while setting a number starts one when _rolling is on. initWith
 * must store the font path and size before its final setString, which reads both.
 */
#include "orvelCore/ui/UILabelFNT.h"

#include "engine/io/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/text/Label.h"
#include "orvelCore/core/MultiLanguageManager.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

enum Param : int {
    AnchorType = 0,
    EnterAction = 1,
    OutAction = 2,
    Text = 3,
    FontFile = 4,
    FontSize = 5,
    Color = 6,
    Italics = 7,
    Shadow = 8,
    ShadowColor = 9,
    ShadowOffsetX = 10,
    ShadowOffsetY = 11,
    ShadowBlur = 12,
    Strikethrough = 13,
    Underline = 14,
    Wrap = 15,
    Kerning = 16,
    LineSpacing = 17,
    RollSteps = 18,
    RollSound = 19,
    RollSoundInterval = 20,
};

}  // namespace

UILabelFNT::UILabelFNT(const std::string& formName, const std::string& elementName,
                       const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

void UILabelFNT::initWith(const std::string& formName, const std::string& elementName,
                          const UISourceControlData& data) {
    UIBase::init();
    const UIControlParameters p(data);
    setUIElementName(formName, elementName);
    const UIManager* ui = SingletonT<UIManager>::getInstance();
    setUILocalZOrder(ui->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::LocalZOrder));
    setLocalZOrder(getUILocalZOrder());

    _fontPath = p.textAt(FontFile);
    _fontSize = p.intAt(FontSize);
    placeByEditorRect();
    const engine::Rect& rect = getEditorRect();
    if (engine::Label* label =
            engine::Label::createWithBMFont(_fontPath, p.textAt(Text), engine::TextHAlignment::CENTER)) {
        using engine::Color4B;
        if (p.isOn(Italics)) label->enableItalics();
        if (p.isOn(Shadow))
            label->enableShadow(Color4B::fromARGB(p.uintAt(ShadowColor)),
                                engine::Size(static_cast<float>(p.intAt(ShadowOffsetX)),
                                             static_cast<float>(p.intAt(ShadowOffsetY))),
                                p.intAt(ShadowBlur));
        if (p.isOn(Underline))
            label->enableUnderline();
        else if (p.isOn(Strikethrough))
            label->enableStrikethrough();
        label->setBMFontSize(static_cast<float>(_fontSize));
        const uint32_t argb = p.uintAt(Color);
        // The low 24 bits are the colour and the top byte the opacity: 0x80FF0000 is red at
        // opacity 128.
        label->setColor(engine::Color3B::fromRGB(argb));
        label->setOpacity(static_cast<uint8_t>(argb >> 24));
        if (p.isOn(Wrap)) label->setMaxLineWidth(rect.size.width);
        label->setAdditionalKerning(p.floatAt(Kerning));
        label->setLineSpacing(p.floatAt(LineSpacing));
        // Has to come before setAnchorType, which aligns and positions only when there is a label.
        setInnerLabel(label);
    }
    setAnchorType(p.intAt(AnchorType));
    setEnterActionId(p.intAt(EnterAction));
    setOutActionId(p.intAt(OutAction));

    const int steps = p.intAt(RollSteps);
    if (steps > 0) {
        _stepCount = steps;
        // With 10 steps the next update moves the counter to 11, which matches neither branch that
        // shows a number, so the initial text stays.
        _counter = steps;  // no roll pending
        _rolling = true;
        scheduleUpdate();
        _soundPath = p.textAt(RollSound);
        // update takes an empty path to mean no sound.
        if (!_soundPath.empty() && !engine::FileUtils::getInstance()->isFileExist(_soundPath)) _soundPath.clear();
        _soundInterval = p.intAt(RollSoundInterval);
    }
    // This is the key version, so the first text appears at once even with rolling on. It replaces
    // the untranslated key the label was created with.
    setString(p.textAt(Text));
    if (ui->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::StartHidden) == 1) setVisible(false);
}

// A running roll is not stopped here: its next step writes over this text. reset is the call that
// ends a roll.
void UILabelFNT::setString(const std::string& key) {
    if (!_label) return;
    const std::string text = localise(key);
    const std::string path = SingletonT<MultiLanguageManager>::getInstance()->getCurrentLanguageFontPath(_fontPath);
    // Loading the same font again would change nothing.
    if (path != _label->getBMFontFilePath()) _label->setBMFontFilePath(path, engine::Vec2::ZERO, 0);
    // Set after any font change, so that the configured size applies to the font now in use.
    _label->setBMFontSize(static_cast<float>(_fontSize));
    _label->setString(text);
}

void UILabelFNT::setString(int value) {
    if (!_rolling) {
        setString(std::to_string(value));
        return;
    }
    // Drops the formatter of an earlier roll, and also one given through setNumberFormatter.
    _numberFormatter = nullptr;
    // Starting from the shown text lets a new target take over in mid-roll: a label that has
    // reached 150 goes on from 150.
    startRoll(_label ? Tools::toInt(_label->getString()) : 0, value);
}

void UILabelFNT::setString(int value, bool roll) {
    const bool was = _rolling;
    _rolling = roll;
    setString(value);
    _rolling = was;
}

void UILabelFNT::setString(int start, int target, NumberFormatter formatter) {
    _numberFormatter = std::move(formatter);
    startRoll(start, target);
}

// Nothing is drawn until the next update. An unchanged target counts as direction 1, which update
// relies on to end such a roll in its first frame.
void UILabelFNT::startRoll(int start, int target) {
    _startValue = start;
    _targetValue = target;
    _currentValue = static_cast<float>(start);
    _counter = 0;
    _direction = target < start ? -1 : 1;
}

void UILabelFNT::reset(int value) {
    // Goes straight to the label, without key lookup, formatter, prefix or suffix.
    if (_label) _label->setString(std::to_string(value));
    // Past the finish callback's frame too, whatever the extra wait.
    _counter = _stepCount + std::max(0, _extraWait) + 1;
}

void UILabelFNT::showNumber(int value) {
    if (!_label) return;
    _label->setString(_numberFormatter ? _numberFormatter(value) : _prefix + std::to_string(value) + _suffix);
}

void UILabelFNT::update(float delta) {
    UILabelBase::update(delta);
    const int n = _stepCount;
    // The check on n also protects the division below.
    if (!_rolling || !_label || n <= 0) return;
    // Idle once the finish callback's frame has gone by (the counter would
    // only grow).
    if (_counter > n + std::max(0, _extraWait)) return;
    // From 0 to 100 in 8 steps this is 12.5: the frames show 12, 25, 37, 50, 62, 75 and 87, then
    // 100.
    const float step = static_cast<float>(_targetValue - _startValue) / static_cast<float>(n);
    const int k = _counter;
    _counter = k + 1;

    if (k < n && step != 0 && !_soundPath.empty()) {
        // k is still the count before this frame, hence k + 1: an interval of 3 plays in frames 3,
        // 6 and 9. An interval of 0, or a negative one other than -1, plays nothing.
        const bool due = _soundInterval == -1 ? k == 0 : _soundInterval > 0 && (k + 1) % _soundInterval == 0;
        if (due && SingletonT<SoundManager>::getInstance()->isSoundCanPlay())
            engine::AudioEngine::play2d(_soundPath, false, 1.0f);
    }

    if (_counter < n) {
        _currentValue += step;
        // A step that does not lead towards the target jumps to the end. With target equal to
        // start the step is 0, so the counter goes from 1 straight to n, and without an extra wait
        // the finish callback runs in this same frame.
        if ((_direction == -1 && step >= 0) || (_direction == 1 && step <= 0)) _counter = n;
        showNumber(static_cast<int>(_currentValue));
        if (_stepCallback) _stepCallback(step);
    } else if (_counter == n) {
        // The target itself is shown, not the running sum, since rounding in the repeated float
        // additions could leave the truncated value one off.
        showNumber(_targetValue);
        if (_stepCallback) _stepCallback(step);
    }
    // Not an else branch, because with no extra wait the last step and the finish fall in one
    // frame. With 10 steps and a wait of 5 it runs in frame 15.
    if (_counter == n + _extraWait && _finishCallback) {
        // Called through a copy, so the callback may replace or clear _finishCallback while it
        // runs. It may also start a new roll, as nothing after it touches the counter.
        FinishCallback callback = _finishCallback;
        callback();
    }
}

}  // namespace kx
