#pragma once

#include <string>

#include "orvelCore/effects/AniPlayState.h"
#include "orvelCore/effects/AniPlayType.h"
#include "orvelCore/effects/BaseAniPlayer.h"

namespace kx {

struct AnimationID;

// The animation player widgets and game code hold: a node over one inner
// player (a child), chosen by the animation's files (see kx::BaseAniPlayer),
// so the holder need not know whether the animation is a clip animation or a
// skeleton. Colour and opacity cascade to the inner player.
//
// Without an inner player (only after a reset to a class that has neither
// file) the forwards do nothing and the queries give white and kind 0.
class AniPlayer : public engine::Node {
public:
    // Null when the class (or file name) has neither file or its data does
    // not load; callers check for null.
    static AniPlayer* create(const AnimationID& id);
    static AniPlayer* create(int aniClass, int actionId, int sequenceId = 0, bool selfUpdate = true,
                             AniPlayState state = PlayLoop, AniPlayType type = PlayForward);
    static AniPlayer* create(const std::string& fileName, int actionId, int sequenceId = 0, bool selfUpdate = true,
                             AniPlayState state = PlayLoop, AniPlayType type = PlayForward);
    // Null for null; otherwise a new player over it (taken as the child).
    static AniPlayer* create(BaseAniPlayer* inner);

    ~AniPlayer() override;

    // Shows the id's animation: the inner player's own reset when the kind
    // stays; otherwise the old inner player is hidden at once and leaves the
    // tree on the engine thread before the next frame, and a player of the
    // new kind takes its place (none when the class has neither file).
    void resetAnimation(const AnimationID& id);
    // Clip players translate their image paths with the function; skeletal
    // players switch to the skin of that name when it is not empty.
    void setCheckI18nFunc(const BaseAniPlayer::TranslateFunction& translate, const std::string& skinName);
    // A new player over a copy of the inner player with this node's scale
    // and rotation; null without an inner player.
    AniPlayer* clone(bool deep) const;

    // One step of a clip player that does not update itself; the skeletal
    // player's hidden-parent check.
    void update(float delta) override;
    const engine::Color3B& getColor() const override;
    void setColor(const engine::Color3B& color) override;

    virtual int getPlayerType() const;
    virtual void setPlayOverFunction(const BaseAniPlayer::PlayOverFunction& function);
    virtual void setEventNameListener(const BaseAniPlayer::EventNameFunction& listener);
    virtual void setCustomBlendFunc(const engine::BlendFunc& blend);

    BaseAniPlayer* getPlayer() const { return _player; }

protected:
    AniPlayer() = default;
    bool initWithPlayer(BaseAniPlayer* inner);

private:
    BaseAniPlayer* _player = nullptr;
};

}  // namespace kx
