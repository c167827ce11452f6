/*
 * Lights up to four animation parts according to how far and in which direction a stick is pushed.
 * The constructor reads the layout values and positional parameters into _parts and _sectors,
 * which share the index k. Every frame, update takes one reading of pressed, degree and strength
 * from _tracker, asks isPartLit about each part and hands the answer to showPart. The finger is
 * seen here only through _tracker.
 */
#include "orvelCore/ui/UIJoyStickWithFourButton.h"

#include "orvelCore/effects/BaseAniPlayer.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

enum Param : int {
    EnterAction = 1,
    OutAction = 2,
    JoyIndex = 3,
    FirstSector = 4,        // Ck, Hk pairs from here
    FirstMinStrength = 12,  // T0 to T3
};

}  // namespace

UIJoyStickWithFourButton::UIJoyStickWithFourButton(const std::string& formName, const std::string& elementName,
                                                   const UISourceControlData& data) {
    UIBase::init();
    setUIElementName(formName, elementName);
    const UIManager* manager = SingletonT<UIManager>::getInstance();
    auto value = [&](int type) { return manager->getBlockDataByType(getFormIndex(), getElementIndex(), type); };
    setCascadeColorAndOpacityEnabled(true);
    setUILocalZOrder(value(UIManager::LocalZOrder));
    setLocalZOrder(getUILocalZOrder());

    const engine::Rect rect(value(UIManager::RectX), value(UIManager::RectY), value(UIManager::RectWidth),
                            value(UIManager::RectHeight));
    setEditorRect(rect);
    const engine::Vec2 centre = UIJoyStickTracker::layoutCentre(rect);
    _firstAction = value(UIManager::AniAction);
    for (int k = 0; k < kPartCount; ++k) {
        // Each part owns two consecutive actions, idle then lit: with a first action of 10, part 2
        // starts on 14 and lights on 15.
        Player* part = UIJoyStickTracker::makePlayer(value(UIManager::AniFile), _firstAction + 2 * k,
                                                     value(UIManager::AniFrame));
        // The slot stays null when no player could be made, so the remaining parts keep the index
        // of their sector.
        if (!part) continue;
        part->setPosition(centre);
        addChild(part);
        _parts[static_cast<size_t>(k)] = part;
    }

    // The radius comes from the width alone: a rectangle of 200 by 100 gives a circle of radius
    // 100.
    setUpCircle(centre, rect.size.width / 2);
    const UIControlParameters p(data);
    setEnterActionId(p.intOr(EnterAction, -1));
    setOutActionId(p.intOr(OutAction, -1));
    for (int k = 0; k < kPartCount; ++k) {
        Sector& sector = _sectors[static_cast<size_t>(k)];
        // Part 2 reads its centre at position 8, its half width at 9 and its minimum strength at
        // 14.
        sector.centre = p.floatAt(FirstSector + 2 * k);
        sector.halfWidth = p.floatAt(FirstSector + 2 * k + 1);
        sector.minStrength = p.floatAt(FirstMinStrength + k);
    }
    setJoyIndex(p.intOr(JoyIndex, -1));
}

UIJoyStickWithFourButton::~UIJoyStickWithFourButton() = default;

// ---- Frames --------------------------------------------------------------------------------

const UIJoyStickWithFourButton::Sector& UIJoyStickWithFourButton::getSector(int k) const {
    // Static, so that the reference returned for a bad index stays valid after the call.
    static const Sector none;
    return k >= 0 && k < kPartCount ? _sectors[static_cast<std::size_t>(k)] : none;
}

bool UIJoyStickWithFourButton::isPartLit(int part, float d, int s) const {
    if (part < 0 || part >= kPartCount) return false;
    const Sector& sector = _sectors[static_cast<size_t>(part)];
    // A strength equal to the minimum is enough.
    if (static_cast<float>(s) < sector.minStrength) return false;
    // With centre 0 and half width 45 the part is dark from 45 to 315, both included, and lit at
    // 10 or 350. A centre of 10 widens the lit range on both sides of 0, to below 55 and above
    // 305, instead of turning it.
    if (part == 0) return !(sector.centre + sector.halfWidth <= d && d <= 360 - sector.centre - sector.halfWidth);
    // The edges are dark: centre 90 and half width 45 light 46 but not 45. There is no wrap
    // through 0 for these parts.
    return !(d <= sector.centre - sector.halfWidth || d >= sector.centre + sector.halfWidth);
}

void UIJoyStickWithFourButton::showPart(int k, bool lit) {
    Player* part = _parts[static_cast<size_t>(k)];
    if (!part || !part->getPlayer()) return;
    // Not forced: an unchanged action keeps playing.
    part->getPlayer()->setActionID(_firstAction + 2 * k + (lit ? 1 : 0), false, 0);
}

void UIJoyStickWithFourButton::update(float) {
    // Counted while released as well, because the gap between two taps is measured in these
    // frames.
    _tracker.tick();
    const bool pressed = _tracker.isPressed();
    const float degree = _tracker.getDegree();
    const int strength = _tracker.getStrength();
    // A released stick sends every part back to its idle action.
    for (int k = 0; k < kPartCount; ++k) showPart(k, pressed && isPartLit(k, degree, strength));
    if (pressed) callTouchCallback(getTouchingCallback());
}

}  // namespace kx
