#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/base/Vec2.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/effects/AniPlayState.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/ui/UIAniPlayerLink.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

namespace kx {

// Control type 0: an element showing one animation player chosen by its
// layout values, able to switch to the up to three animations its data
// defines (EditorAniID), to lay a plain coloured backdrop behind itself and
// to answer a simple tap. The base of the button and of the check-box
// groups.
//
// Layout values: 1 z-order, 2-4 the first animation (UI animation id,
// action, sequence; sequence -1 loops sequence 0, another holds it), 7 start
// hidden, 9-12 the rectangle, 15-16 the player's scale in percent, 17 the
// ready layout, 19-21 the second animation, 22-23 the third (kind-3
// elements only).
//
// Parameters by position: 0 anchor type, 1 enter action, 2 exit action,
// 3 backdrop colour 0xAARRGGBB (0 none), 4 touch mode (0 none, 1 a tap
// inside, 2 a tap anywhere), 5 the game action run when a mode-2 tap ends
// outside (-1 none), 6 player state mode (0 loop, 1 once, 2 once then the
// second animation looping, 3 once then the second once), 7 the backdrop
// covers the screen when 1 (and when the element has fewer than 8
// parameters), 8 language-dependent images (more than 8 parameters). The
// game-action ids of a definition without them are -1 (none).
class UIAniBox : public CreateSimpleT<UIAniBox, UIBase> {
public:
    // The three data-defined animations.
    enum EditorAniID : int {
        EditorAni_First = 0,   // layout values 2 and 3
        EditorAni_Second = 1,  // layout values 19 and 20
        EditorAni_Third = 2,   // layout values 22 and 23
    };
    using PlayOverFunction = UIAniPlayerLink::PlayOverFunction;
    using Player = UIAniPlayerLink::Player;

    // Key of the cached 4 x 4 white texture the backdrops are made of.
    static constexpr const char* kBackdropTextureKey = "/orvel_4x4_white_image";
    // The scale of a backdrop that covers the screen.
    static constexpr float kFullScreenBackdropScale = 10000.f;

    UIAniBox();
    // initWith with the full flag set.
    UIAniBox(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    ~UIAniBox() override;

    // Builds the box from its data. Without `full` (the button and the groups
    // build their box so) parameters 3 to 8 are not read: no backdrop, no
    // touch listener, no player state mode, and language-dependent images
    // keep their current value.
    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data,
                  bool full);
    // A bare box from the layout values of the element at that position of
    // the form-layout data: its player (sequence -1 holds sequence 0, another
    // loops), placed at the rectangle's centre with its size. No name,
    // anchor type or actions.
    void initWith(int formIndex, int elementIndex);

    // Switches the player to the id's animation; nothing when the id's class
    // or action is negative. Without a player one is made, given the
    // language images, and placed by the anchor type.
    void setAnimationID(const AnimationID& id);
    // The same by animation file name (its class from the scene
    // configuration, -1 when unknown).
    void setAnimationID(const std::string& fileName, int action, int sequence, bool selfUpdate, AniPlayState state);
    // Plays a data-defined animation in the given state; nothing for an
    // undefined one or without a player. With PlayOnce `onEnd` becomes the
    // player's play-over function on the engine thread's next run (while the
    // box exists).
    void setAnimationIDByEditorAniID(EditorAniID which, AniPlayState state, PlayOverFunction onEnd);
    // The data-defined id; the empty id for any other value.
    AnimationID getAnimationIdByEditorAniId(EditorAniID which) const;
    // Back to the first animation in the data's player state mode.
    void reset();
    // Applies the player state mode to the player.
    void setAniplayerPlayerState();
    // Scales the player (the box's own when null) so that its collision box
    // fills the box's content size; returns the two factors. (1, 1), and no
    // scale change, without a player or with an empty collision box.
    engine::Vec2 resizeAniplayerByCollisionBox(Player* player = nullptr);

    // ---- Overrides ----------------------------------------------------------------
    // Shows or hides the player too; showing restarts the animation.
    void setVisible(bool visible) override;
    // Layout value 17: 1 places the box again by its scaled rectangle; 2 and
    // 3 also take the scaled size and player scales.
    void onFormReadyLogic() override;
    engine::GLProgramState* getBaseGLProgramState() override;
    // Places the box, its player and its backdrop by the anchor table (see
    // UIAnchorTable) and keeps the position as placed position.
    void setAnchorType(int type) override;

    Player* getPlayer() const { return _player; }
    engine::Sprite* getBackdrop() const { return _backdrop; }
    int getPlayerStateMode() const { return _playerStateMode; }
    void setPlayerStateMode(int mode) { _playerStateMode = mode; }
    float getPlayerScaleX() const { return _playerScaleX; }
    float getPlayerScaleY() const { return _playerScaleY; }
    bool isLanguageImages() const { return _languageImages; }
    void setLanguageImages(bool on) { _languageImages = on; }
    int getBoxTouchMode() const { return _boxTouchMode; }

protected:
    // The animation class registered under a UI animation id's file name
    // (-1 when unknown).
    static int classOfUIAni(int uiAniId);
    // Adds the player as the box's player (a child); the box's scales, the
    // anchor type's offset and the language images are the caller's.
    void adoptPlayer(Player* player);

    Player* _player = nullptr;
    int _playerStateMode = 0;
    // The first and second animations of the layout values (UI animation
    // id, action, sequence).
    int _aniFile = -1, _aniAction = -1, _aniFrame = -1;
    int _ani2File = -1, _ani2Action = -1, _ani2Frame = -1;
    float _playerScaleX = 1.0f;
    float _playerScaleY = 1.0f;
    engine::Sprite* _backdrop = nullptr;
    std::array<AnimationID, 3> _editorAniIds;
    bool _languageImages = false;
    bool _restartOnShow = true;

private:
    void readAnimations(int formIndex, int elementIndex);
    void makeBackdrop(unsigned int argb, bool fullScreen);
    void listenForTaps(int mode);
    bool onBoxTouchBegan(engine::Touch* touch);
    void onBoxTouchEnded(engine::Touch* touch);
    bool isInNodeTouchRect(engine::Touch* touch) const;
    // Queued after the first animation played once (modes 2 and 3).
    void switchToSecondAnimation(AniPlayState state);

    int _boxTouchMode = 0;
    int _outsideTapActionId = -1;
};

}  // namespace kx
