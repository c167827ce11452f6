/*
 * Builds a box around one animation player from layout values and parameters, then lets taps, show
 * and hide calls and animation switches act on that player. Both initialisers read the animations
 * first and create the player from them; the data one then adds scales, play mode, backdrop and
 * touch listener, and calls setAnchorType near its end because that places whatever has been made
 * so far. The player can be missing at any time, so methods test for it or go through the
 * null-safe UIAniPlayerLink. Changes that follow a finished animation are queued on the scheduler
 * with a life token, which tells whether the box still exists when they run.
 */
#include "orvelCore/ui/UIAniBox.h"

#include <cstring>

#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIAnchorTable.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UITouchRules.h"

namespace kx {

namespace {

// The values are positions in the element's parameter list, so their numbers must match the order
// of the data.
enum Param : int {
    AnchorType = 0,
    EnterAction = 1,
    OutAction = 2,
    BackdropColor = 3,
    BoxTouchModeParam = 4,
    OutsideTapAction = 5,
    PlayerStateMode = 6,
    FullScreenBackdrop = 7,
    LanguageImages = 8,
};

// The mode comes unchecked from the data. An unknown value such as 3 still gets a listener, but
// onBoxTouchBegan then refuses every touch.
enum BoxTouchMode : int {
    BoxTouch_None = 0,
    BoxTouch_Inside = 1,
    BoxTouch_Anywhere = 2,
};

UIManager* ui() { return SingletonT<UIManager>::getInstance(); }
const engine::Size& designSize() { return SingletonT<GlobleConfig>::getInstance()->designSize; }

// The backdrops' 4 x 4 opaque white texture, made on first need and kept in
// the texture cache for the rest of the run.
engine::Texture2D* backdropTexture() {
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    // Looking in the cache first lets all backdrops share one texture.
    if (engine::Texture2D* texture = cache->getTextureForKey(UIAniBox::kBackdropTextureKey)) return texture;
    unsigned char pixels[4 * 4 * 4];
    std::memset(pixels, 0xFF, sizeof(pixels));
    auto* image = new engine::Image();
    engine::Texture2D* texture = nullptr;
    // The buffer holds 4 x 4 pixels of 4 bytes, 64 in all, each byte 0xFF. White lets a sprite's
    // colour show unchanged. If the image cannot be set up, null is returned and makeBackdrop
    // makes nothing.
    if (image->initWithRawData(pixels, sizeof(pixels), 4, 4, 8))
        texture = cache->addImage(image, UIAniBox::kBackdropTextureKey);
    image->release();
    return texture;
}

}  // namespace

UIAniBox::UIAniBox() = default;

UIAniBox::UIAniBox(const std::string& formName, const std::string& elementName, const UISourceControlData& data) {
    // During construction, virtual calls such as setAnchorType and setVisible reach this class's
    // versions. A subclass that needs its own overrides to run uses the default constructor and
    // calls initWith afterwards.
    initWith(formName, elementName, data, true);
}

UIAniBox::~UIAniBox() = default;

int UIAniBox::classOfUIAni(int uiAniId) {
    return SingletonT<SceneCommonDataManager>::getInstance()->getClassIDByAniFileName(
        ui()->getAniFileNameByUIAniID(uiAniId));
}

// Fills two stores: the fields, from which initWith, reset and the second-animation switch work,
// and _editorAniIds, from which setAnimationIDByEditorAniID works.
void UIAniBox::readAnimations(int formIndex, int elementIndex) {
    const UIManager* manager = ui();
    auto value = [&](int type) { return manager->getBlockDataByType(formIndex, elementIndex, type); };
    _aniFile = value(UIManager::AniFile);
    _aniAction = value(UIManager::AniAction);
    _aniFrame = value(UIManager::AniFrame);
    _ani2File = value(UIManager::Ani2File);
    _ani2Action = value(UIManager::Ani2Action);
    _ani2Frame = value(UIManager::Ani2Frame);
    const int files[3] = {_aniFile, _ani2File, value(UIManager::Ani3File)};
    const int actions[3] = {_aniAction, _ani2Action, value(UIManager::Ani3Action)};
    for (int i = 0; i < 3; ++i) {
        // A negative file id means the animation is not defined; its slot keeps the default
        // AnimationID.
        if (files[i] < 0) continue;
        // Just class and action go in. The layout's sequence values do not reach these ids.
        _editorAniIds[static_cast<size_t>(i)] = AnimationID(classOfUIAni(files[i]), actions[i]);
    }
}

// A former player is not removed and would stay a child, so setAnimationID comes here only while
// there is none.
void UIAniBox::adoptPlayer(Player* player) {
    _player = player;
    addChild(player);
}

void UIAniBox::initWith(const std::string& formName, const std::string& elementName,
                        const UISourceControlData& data, bool full) {
    UIBase::init();
    // The name is set before the form and element indices are asked for, because those indices
    // select every layout value read below.
    setUIElementName(formName, elementName);
    const UIControlParameters p(data);
    const UIManager* manager = ui();
    const int formIndex = getFormIndex(), elementIndex = getElementIndex();
    auto value = [&](int type) { return manager->getBlockDataByType(formIndex, elementIndex, type); };

    // Read before the player is made, since the flag is applied to it right after creation. A
    // count above 8 means that position 8 exists.
    if (full && p.count() > LanguageImages) _languageImages = p.isOn(LanguageImages);
    readAnimations(formIndex, elementIndex);
    if (_aniFile >= 0) {
        // A sequence of -1 loops the action from its start; another holds.
        const bool hold = _aniFrame != -1;
        // A frame value of 5 gives sequence 5 with PlayPaused; -1 gives sequence 0 with PlayLoop.
        if (Player* player = UIAniPlayerLink::create(manager->getAniFileNameByUIAniID(_aniFile), _aniAction,
                                                     hold ? _aniFrame : 0, true, hold ? PlayPaused : PlayLoop,
                                                     PlayForward)) {
            if (_languageImages) UIAniPlayerLink::useLanguageImages(player);
            adoptPlayer(player);
        }
    }

    setUILocalZOrder(value(UIManager::LocalZOrder));
    setLocalZOrder(getUILocalZOrder());
    const int scaleX = value(UIManager::ScaleXPercent);
    const int scaleY = value(UIManager::ScaleYPercent);
    // The percent is kept as a factor, 150 becoming 1.5, because setAnchorType writes the stored
    // factors to the player each time it runs. At 100 the field keeps its value.
    if (scaleX != 100) {
        _playerScaleX = static_cast<float>(scaleX) / 100.f;
        if (_player) _player->setScaleX(_playerScaleX);
    }
    if (scaleY != 100) {
        _playerScaleY = static_cast<float>(scaleY) / 100.f;
        if (_player) _player->setScaleY(_playerScaleY);
    }

    if (full) {
        _playerStateMode = p.intAt(PlayerStateMode);
        // Mode 0 loops the animation, unless the layout holds one of its
        // sequences (a still picture): the hold stays.
        if (_playerStateMode != 0 || _aniFrame == -1) setAniplayerPlayerState();
        // Only the whole value 0 means no backdrop; 0x00FF0000 still makes one, with opacity 0.
        // The count test comes first, so position 7 is read only when it exists.
        if (const unsigned int argb = p.uintAt(BackdropColor))
            makeBackdrop(argb, p.count() <= FullScreenBackdrop || p.isOn(FullScreenBackdrop));
        _boxTouchMode = p.intAt(BoxTouchModeParam);
        // The default is -1 rather than 0 because onBoxTouchEnded takes every id from 0 up as an
        // action to run.
        _outsideTapActionId = p.intOr(OutsideTapAction, -1);
        if (_boxTouchMode != BoxTouch_None) listenForTaps(_boxTouchMode);
    }

    const float x = value(UIManager::RectX), y = value(UIManager::RectY);
    const float w = value(UIManager::RectWidth), h = value(UIManager::RectHeight);
    setEditorRect(engine::Rect(x, y, w, h));
    // Layout y runs down from the top, node y up from the bottom. With a design height of 640, y =
    // 100 and h = 40 give 640 - 120 = 520.
    const engine::Vec2 centre(x + w / 2, designSize().height - (y + h / 2));
    setPosition(centre);
    setBasePosition(centre);
    setContentSize(engine::Size(w, h));

    // Needs the editor rectangle set above and the finished player and backdrop. It replaces the
    // centre position just assigned with the one for the anchor type.
    setAnchorType(p.intAt(AnchorType));
    setEnterActionId(p.intOr(EnterAction, -1));
    setOutActionId(p.intOr(OutAction, -1));
    // Done after the player exists, so that setVisible hides it along with the box.
    if (value(UIManager::StartHidden) == 1) setVisible(false);
}

void UIAniBox::initWith(int formIndex, int elementIndex) {
    UIBase::init();
    const UIManager* manager = ui();
    // The lookups use the indices passed in, as no name has been set from which the box could find
    // its own.
    auto value = [&](int type) { return manager->getBlockDataByType(formIndex, elementIndex, type); };
    readAnimations(formIndex, elementIndex);
    setUILocalZOrder(value(UIManager::LocalZOrder));
    if (_aniFile >= 0) {
        // Unlike the data initialiser: -1 holds sequence 0, another loops.
        const bool hold = _aniFrame == -1;
        if (Player* player = UIAniPlayerLink::create(manager->getAniFileNameByUIAniID(_aniFile), _aniAction,
                                                     hold ? 0 : _aniFrame, true, hold ? PlayPaused : PlayLoop,
                                                     PlayForward))
            adoptPlayer(player);
    }
    const float x = value(UIManager::RectX), y = value(UIManager::RectY);
    const float w = value(UIManager::RectWidth), h = value(UIManager::RectHeight);
    setEditorRect(engine::Rect(x, y, w, h));
    const engine::Vec2 centre(x + w / 2, designSize().height - (y + h / 2));
    // No setAnchorType call follows here, so the centre stays the box's position until one is
    // made.
    setPosition(centre);
    setBasePosition(centre);
    setContentSize(engine::Size(w, h));
}

// ---- Backdrop and taps -------------------------------------------------------------

void UIAniBox::makeBackdrop(unsigned int argb, bool fullScreen) {
    engine::Texture2D* texture = backdropTexture();
    engine::Sprite* backdrop = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!backdrop) return;
    // The colour and the alpha are set separately: 0x80FF0000 gives red with opacity 128.
    backdrop->setColor(engine::Color3B::fromRGB(argb));
    backdrop->setOpacity(static_cast<uint8_t>(argb >> 24));
    if (fullScreen) {
        // The 4-unit texture becomes 40000 units a side, so the small offset that setAnchorType
        // gives the backdrop later does not uncover the screen.
        backdrop->setScale(kFullScreenBackdropScale);
    } else {
        const UIManager* manager = ui();
        const float w = manager->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::RectWidth);
        const float h = manager->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::RectHeight);
        const engine::Size& design = designSize();
        // The table's backdrop offsets are meant for a lower-left corner, hence this anchor point.
        backdrop->setAnchorPoint(engine::Vec2(0, 0));
        // Dividing by the texture's 4 units makes the sprite as wide as the rectangle: w = 200
        // gives a scale of 50. Each axis is compared with the design size on its own.
        backdrop->setScaleX(w >= design.width ? kFullScreenBackdropScale : w / 4);
        backdrop->setScaleY(h >= design.height ? kFullScreenBackdropScale : h / 4);
    }
    // Order -1 draws the backdrop behind the player. Its position is left to setAnchorType.
    addChild(backdrop, -1);
    _backdrop = backdrop;
}

void UIAniBox::listenForTaps(int mode) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing applies to touches that onBoxTouchBegan accepts; refused ones go on to other
    // listeners.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onBoxTouchBegan(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onBoxTouchEnded(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    setTouchListener(listener);
    _boxTouchMode = mode;
}

bool UIAniBox::isInNodeTouchRect(engine::Touch* touch) const {
    // The touch is converted to the box's own space first, because the touch rectangle is
    // expressed there.
    return getTouchRect().containsPoint(convertToNodeSpace(touch->getLocation()));
}

// Returning true claims the touch, and only then does onBoxTouchEnded get called for it.
bool UIAniBox::onBoxTouchBegan(engine::Touch* touch) {
    if (!isVisible() || !UITouchRules::isInTouchGroupMask(*this) || !getEnableUserTouch()) return false;
    if (_boxTouchMode == BoxTouch_Inside) {
        // Opacity and position are tested for inside taps alone; in the anywhere mode a fully
        // transparent box still takes touches.
        if (getOpacity() == 0 || !isInNodeTouchRect(touch)) return false;
    } else if (_boxTouchMode != BoxTouch_Anywhere) {
        return false;
    }
    UITouchRules::keepForFrame(*this);
    callTouchCallback(getTouchEnterCallback());
    return true;
}

void UIAniBox::onBoxTouchEnded(engine::Touch* touch) {
    // Comes before the callback, which may remove the box, because members are still read after it
    // returns.
    UITouchRules::keepForFrame(*this);
    if (_boxTouchMode == BoxTouch_Inside) {
        // Releasing outside cancels an inside tap: no end callback is made.
        if (isInNodeTouchRect(touch)) callTouchCallback(getTouchEndCallback());
        return;
    }
    if (_boxTouchMode != BoxTouch_Anywhere) return;
    callTouchCallback(getTouchEndCallback());
    // The release point decides, not the point where the touch began, so a press inside that ends
    // outside runs the action. The end callback has already run by then.
    if (!isInNodeTouchRect(touch) && _outsideTapActionId >= 0) {
        if (engine::FiniteTimeAction* action =
                SingletonT<VantaActionDataManager>::getInstance()->getGameActionBy(_outsideTapActionId))
            runAction(action);
    }
}

// ---- Player ---------------------------------------------------------------------------

void UIAniBox::setAniplayerPlayerState() {
    if (!_player) return;
    switch (_playerStateMode) {
        case 0: UIAniPlayerLink::setPlayState(_player, PlayLoop); break;
        case 1: UIAniPlayerLink::setPlayState(_player, PlayOnce); break;
        case 2:
        case 3: {
            const AniPlayState then = _playerStateMode == 2 ? PlayLoop : PlayOnce;
            UIAniPlayerLink::setPlayState(_player, PlayOnce);
            // The switch is queued because it replaces the play-over function, which must not
            // happen while that function is running. The token is tested before the box is
            // touched, as the box may be gone by the time the queue runs.
            UIAniPlayerLink::setPlayOverFunction(_player, [this, token = getLifeToken(), then](void*) {
                getScheduler()->performFunctionInEngineThread([this, token, then] {
                    if (!token.expired()) switchToSecondAnimation(then);
                });
            });
            break;
        }
        // Unknown modes leave the player in its current state.
        default: break;
    }
}

void UIAniBox::switchToSecondAnimation(AniPlayState state) {
    // Cleared first; otherwise in mode 3 the end of the second animation would queue this switch
    // again.
    UIAniPlayerLink::setPlayOverFunction(_player, nullptr);
    setAnimationID(ui()->getAniFileNameByUIAniID(_ani2File), _ani2Action, _ani2Frame, true, state);
}

void UIAniBox::setAnimationID(const std::string& fileName, int action, int sequence, bool selfUpdate,
                              AniPlayState state) {
    const int aniClass = SingletonT<SceneCommonDataManager>::getInstance()->getClassIDByAniFileName(fileName);
    setAnimationID(AnimationID(aniClass, action, sequence, selfUpdate, state, PlayForward));
}

void UIAniBox::setAnimationID(const AnimationID& id) {
    // An unknown file name arrives here as class -1 and leaves the current animation alone.
    if (id.aniClass < 0 || id.actionId < 0) return;
    if (_player) {
        // The existing player is reused, so its position, scale and language images stay.
        UIAniPlayerLink::resetAnimation(_player, id);
        return;
    }
    Player* player = UIAniPlayerLink::create(id);
    if (!player) return;
    UIAniPlayerLink::useLanguageImages(player);
    adoptPlayer(player);
    // Gives the new player its scale and offset. It also puts the box itself back at its table
    // position and size, undoing any move made since.
    setAnchorType(getAnchorType());
}

AnimationID UIAniBox::getAnimationIdByEditorAniId(EditorAniID which) const {
    // An enum can carry any int, and a negative one cast to size_t would index far outside the
    // array.
    if (which < EditorAni_First || which > EditorAni_Third) return AnimationID();
    return _editorAniIds[static_cast<size_t>(which)];
}

void UIAniBox::setAnimationIDByEditorAniID(EditorAniID which, AniPlayState state, PlayOverFunction onEnd) {
    AnimationID id = getAnimationIdByEditorAniId(which);
    if (id.aniClass < 0 || id.actionId < 0 || !_player) return;
    // Changes the local copy, so the stored id keeps its own play state.
    id.playState = state;
    UIAniPlayerLink::resetAnimation(_player, id);
    // In other states onEnd is dropped.
    if (state != PlayOnce) return;
    // Queued so that a call made from within a play-over function does not replace that function
    // while it runs. Box and player are both checked again on arrival.
    getScheduler()->performFunctionInEngineThread([this, token = getLifeToken(), onEnd = std::move(onEnd)] {
        if (!token.expired() && _player) UIAniPlayerLink::setPlayOverFunction(_player, onEnd);
    });
}

void UIAniBox::reset() {
    if (!_player) return;
    // Keeps a callback of the interrupted animation from firing after the reset. In modes 2 and 3
    // setAniplayerPlayerState then installs the hand-over to the second animation anew.
    UIAniPlayerLink::setPlayOverFunction(_player, nullptr);
    UIAniPlayerLink::resetAnimation(_player, AnimationID(classOfUIAni(_aniFile), _aniAction));
    setAniplayerPlayerState();
}

engine::Vec2 UIAniBox::resizeAniplayerByCollisionBox(Player* player) {
    if (!player) player = _player;
    if (!player) return engine::Vec2(1, 1);
    const engine::Rect box = UIAniPlayerLink::getCollisionBox(player);
    // An empty box has nothing to fit (and would divide by zero).
    if (box.size.width <= 0 || box.size.height <= 0) return engine::Vec2(1, 1);
    const engine::Size& size = getContentSize();
    // Each axis is fitted alone, so proportions can change: a 200 x 100 box and a 50 x 50
    // collision box give (4, 2). The factors are not stored, so the next setAnchorType returns the
    // player to its own scales.
    const engine::Vec2 factors(size.width / box.size.width, size.height / box.size.height);
    player->setScaleX(factors.x);
    player->setScaleY(factors.y);
    return factors;
}

engine::GLProgramState* UIAniBox::getBaseGLProgramState() { return UIAniPlayerLink::getBaseGLProgramState(_player); }

// ---- Overrides ------------------------------------------------------------------------

void UIAniBox::setVisible(bool visible) {
    if (_player) {
        _player->setVisible(visible);
        // Also restarts when the box was already visible, so repeated show calls rewind the
        // animation.
        if (visible && _restartOnShow) UIAniPlayerLink::restart(_player);
    }
    UIBase::setVisible(visible);
}

void UIAniBox::onFormReadyLogic() {
    const UIManager* manager = ui();
    const int mode = manager->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::ReadyLayout);
    if (mode < 1 || mode > 3) return;
    // Saved beforehand because placing the box again can change its content size, which mode 1 has
    // to keep.
    const engine::Size size = getContentSize();
    placeByEditorRect();
    if (mode == 1) {
        setContentSize(size);
        return;
    }
    // The product is cut to a whole percent: a layout scale of 1.25 and 90 percent give 112.5,
    // hence 112 and a factor of 1.12.
    const int scaleX = static_cast<int>(
        manager->layoutScaleX * manager->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::ScaleXPercent));
    const int scaleY = static_cast<int>(
        manager->layoutScaleY * manager->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::ScaleYPercent));
    if (scaleX != 100) {
        _playerScaleX = static_cast<float>(scaleX) / 100.f;
        if (_player) _player->setScaleX(_playerScaleX);
    }
    if (scaleY != 100) {
        _playerScaleY = static_cast<float>(scaleY) / 100.f;
        if (_player) _player->setScaleY(_playerScaleY);
    }
}

// Example with a design height of 640, type 1 and the rectangle (10, 20, 200, 100): the box goes
// to (10, 620), the player to (100, -50) and a backdrop to (0, -100). The player thus lands on
// (110, 570), the rectangle's centre.
void UIAniBox::setAnchorType(int type) {
    UIBase::setAnchorType(type);
    const engine::Rect rect = UIAnchorTable::placementRect(*this);
    setContentSize(rect.size);
    if (_player) {
        // Written again on each call, which covers a player made after the scales were read.
        _player->setScaleX(_playerScaleX);
        _player->setScaleY(_playerScaleY);
        _player->setPosition(UIAnchorTable::playerOffset(type, rect.size));
    }
    if (_backdrop) _backdrop->setPosition(UIAnchorTable::backdropOffset(type, rect.size));
    const engine::Vec2 position = UIAnchorTable::position(type, rect);
    setPosition(position);
    setBasePosition(position);
}

}  // namespace kx
