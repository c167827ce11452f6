#pragma once

#include <functional>
#include <string>

#include "orvelCore/core/CreateT.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/ui/UIAniPlayerLink.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine {
class Label;
}

namespace kx {

class UIButton;

// Control type 9: a button (the inner button, a child) with a cooldown cover
// animation, an effect animation and a countdown number, all driven every
// frame by a state provider that fills in the state the owner wants shown.
// The cover shows while the skill is not ready; the countdown label shows
// while the number is 1 or more. The first valid effect id makes the effect
// player, attached on the engine thread's next run; later ids do not switch
// it.
//
// Parameters 0 to 8 are the button's (the inner button is built from the
// same element), then 9 the countdown's bitmap-font file, 10 unused, 11 the
// label colour 0xAARRGGBB, 12 the skill id. Layout values 19 to 21 give the
// cover animation.
//
// The touch callback setters, setTouchEnable and setEnableUserTouch forward
// to the inner button, so callbacks receive the inner button.
class UISkillButton : public CreateT<UISkillButton, UIBase> {
public:
    using Player = UIAniPlayerLink::Player;

    // What the owner wants shown.
    struct SkillState {
        AnimationID effectId = AnimationID(-1, -1, -1);
        bool ready = true;
        int countdown = 0;
    };
    using StateProvider = std::function<void(UISkillButton*, SkillState&, int skillId)>;

    UISkillButton();
    UISkillButton(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    ~UISkillButton() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    // Without form data: the inner button of the file's action (held), the
    // effect player when the effect id is valid, the cover of `coverId`.
    void initWith(const std::string& fileName, int actionId, const AnimationID& effectId, const AnimationID& coverId,
                  const std::string& fontFile, UIBase::TouchMode touchMode);
    // The bare inner button of that layout record, its cover from layout
    // values 19 to 21.
    void initWith(int formIndex, int elementIndex, const std::string& fontFile, UIBase::TouchMode touchMode);

    // The state provider, then the effect, the cover and the countdown.
    void update(float delta) override;

    // ---- Forwarded to the inner button -------------------------------------------
    void setContentSize(const engine::Size& size) override;
    void setVisible(bool visible) override;
    void setTouchEnterCallback(TouchCallback callback) override;
    void setTouchingCallback(TouchCallback callback) override;
    void setTouchEndCallback(TouchCallback callback) override;
    void setTouchDoubleCallback(TouchCallback callback) override;
    void setTouchCancelCallback(TouchCallback callback) override;
    void setTouchEnable(bool enable) override;
    void setEnableUserTouch(bool enable) override;

    void setStateProvider(StateProvider provider) { _stateProvider = std::move(provider); }
    SkillState& getDesiredState() { return _desiredState; }
    UIButton* getButton() const { return _button; }
    Player* getEffectPlayer() const { return _effectPlayer; }
    Player* getCoverPlayer() const { return _coverPlayer; }
    engine::Label* getCountdownLabel() const { return _countdownLabel; }
    int getSkillId() const { return _skillId; }
    void setSkillId(int id) { _skillId = id; }
    const AnimationID& getCurrentEffectId() const { return _currentEffectId; }
    bool isShownReady() const { return _shownReady; }
    int getShownCountdown() const { return _shownCountdown; }

private:
    // The inner button added as a child at (0, 0).
    void adoptButton(UIButton* button);
    // The cover: a hidden player on the inner button at z-order 1.
    void addCover(Player* cover);
    void addCountdownLabel(const std::string& fontFile, unsigned int argb);
    void makeEffectPlayer(const AnimationID& id, bool deferred);

    AnimationID _currentEffectId = AnimationID(-1, -1, -1);
    UIButton* _button = nullptr;
    Player* _effectPlayer = nullptr;
    Player* _coverPlayer = nullptr;
    engine::Label* _countdownLabel = nullptr;
    SkillState _desiredState;
    bool _shownReady = true;
    int _shownCountdown = -1;
    int _skillId = 0;
    StateProvider _stateProvider;
};

}  // namespace kx
