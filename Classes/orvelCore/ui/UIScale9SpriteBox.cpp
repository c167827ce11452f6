/*
 * Builds the box from its positional parameters, then answers touches and the form's ready call.
 * The constructor runs initWith(), which attaches the backdrop, the touch listener and the sprite,
 * each only when the parameters ask for it. The box is placed before the sprite is made, because
 * the sprite copies the box's size at that moment. Later onFormReadyLogic() can place the box
 * again and has to resize the sprite itself.
 */
#include "orvelCore/ui/UIScale9SpriteBox.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec4.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "orvelCore/effects/ShaderManager.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIBoxLayout.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

// The values index the control's parameter list, so a new entry must not shift those already
// there.
enum Param : int {
    EnterAction = 0,
    OutAction = 1,
    ImageFile = 2,
    InsetLeft = 3,
    InsetRight = 4,
    InsetTop = 5,
    InsetBottom = 6,
    BackdropColor = 7,
    TouchModeParam = 8,
    OutsideTouchAction = 9,
};

enum ReadyLayout : int {
    Ready_Place = 1,
    Ready_PlaceAndSize = 2,
    Ready_PlaceAndUniformSprite = 3,
};

UIManager* ui() { return SingletonT<UIManager>::getInstance(); }

}  // namespace

UIScale9SpriteBox::UIScale9SpriteBox(const std::string& formName, const std::string& elementName,
                                     const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UIScale9SpriteBox::~UIScale9SpriteBox() = default;

void UIScale9SpriteBox::initWith(const std::string& formName, const std::string& elementName,
                                 const UISourceControlData& data) {
    UIBase::init();
    const UIControlParameters p(data);
    // Only the exact value 0 means no backdrop: 0x00FF0000, a fully transparent red, still creates
    // the layer.
    if (const unsigned int argb = p.uintAt(BackdropColor)) makeBackdrop(argb);
    _boxTouchMode = p.intAt(TouchModeParam);
    _outsideTouchActionId = p.intOr(OutsideTouchAction, -1);
    // Any other mode gets no listener, so the touch handlers need to tell only these two apart.
    if (_boxTouchMode == BoxTouch_Inside || _boxTouchMode == BoxTouch_Anywhere) listenForTouches();

    setUIElementName(formName, elementName);
    // makeSprite() copies the box's content size, so placing has to come before it.
    UIBoxLayout::place(*this);
    setEnterActionId(p.intOr(EnterAction, -1));
    setOutActionId(p.intOr(OutAction, -1));

    const std::string file = p.optionalTextAt(ImageFile);
    // With no file name or no such file _sprite stays null, and the later users of the sprite test
    // for that.
    if (!file.empty() && engine::FileUtils::getInstance()->isFileExist(file))
        makeSprite(file, p.floatAt(InsetLeft), p.floatAt(InsetRight), p.floatAt(InsetTop), p.floatAt(InsetBottom));
    UIBoxLayout::hideWhenAsked(*this);
}

void UIScale9SpriteBox::makeBackdrop(unsigned int argb) {
    _backdrop = engine::LayerColor::create(engine::Color4B::fromARGB(argb));
    if (!_backdrop) return;
    _backdrop->setCascadeColorEnabled(true);
    _backdrop->setCascadeOpacityEnabled(true);
    _backdrop->setScale(kBackdropScale);
    // The negative order keeps the backdrop behind the sprite, which is added with the default
    // order.
    addChild(_backdrop, -1);
}

void UIScale9SpriteBox::makeSprite(const std::string& file, float left, float right, float top, float bottom) {
    _sprite = engine::Scale9Sprite::create(file);
    if (!_sprite) return;
    _sprite->setInsetLeft(left);
    _sprite->setInsetRight(right);
    _sprite->setInsetTop(top);
    _sprite->setInsetBottom(bottom);
    // Copied once: the sprite does not follow later size changes of the box.
    _sprite->setContentSize(getContentSize());
    _sprite->setCascadeColorEnabled(true);
    _sprite->setCascadeOpacityEnabled(true);
    // prepareDissolve() works on _sprite, so it may run only after the sprite has been created.
    if (ui()->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::Scale9Flag) == 1) prepareDissolve();
    addChild(_sprite);
}

void UIScale9SpriteBox::prepareDissolve() {
    engine::Texture2D* noise = engine::Director::getInstance()->getTextureCache()->addImage(kDissolveTexture);
    // A state of its own (not the cached one): each box dissolves alone.
    engine::GLProgramState* state = SingletonT<ShaderManager>::getInstance()->getOrCreateWithGLProgram(kDissolveShader,
                                                                                                       false);
    // Without a program state the sprite keeps the one it was created with and is drawn without
    // the effect.
    if (!state) return;
    _sprite->setGLProgramState(state);
    state->setUniformTexture("_DissolveMap", noise);
    state->setUniformFloat("_DissolveThreshold", 0.f);
    state->setUniformVec4("_Color", engine::Vec4(0, 0, 0, 0));
}

// ---- Touches ----------------------------------------------------------------------------

void UIScale9SpriteBox::listenForTouches() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Both callbacks hold the box as a bare pointer, so the listener must not outlive it.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onBoxTouchBegan(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onBoxTouchEnded(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    setTouchListener(listener);
}

// The touch location is brought into the box's own space first, so the box's position and scale
// need no handling here.
bool UIScale9SpriteBox::isInTouchRect(engine::Touch* touch) const {
    return getTouchRect().containsPoint(convertToNodeSpace(touch->getLocation()));
}

// Returning false leaves the touch to other listeners, and no end call follows for it. A hidden
// box refuses in both modes, while zero opacity matters only in mode 1.
bool UIScale9SpriteBox::onBoxTouchBegan(engine::Touch* touch) {
    if (!isVisible()) return false;
    if (_boxTouchMode == BoxTouch_Inside && (getOpacity() == 0 || !isInTouchRect(touch))) return false;
    callTouchCallback(getTouchEnterCallback());
    return true;
}

void UIScale9SpriteBox::onBoxTouchEnded(engine::Touch* touch) {
    // Tested before the callbacks run, so a callback that moves the box cannot change the outcome.
    const bool inside = isInTouchRect(touch);
    if (_boxTouchMode == BoxTouch_Inside) {
        // A touch that began on the box but is lifted outside it ends without a callback, which
        // lets the user back out of a press.
        if (inside) callTouchCallback(getTouchEndCallback());
        return;
    }
    callTouchCallback(getTouchEndCallback());
    if (inside || _outsideTouchActionId < 0) return;
    // An id without an action gives null, and nothing is run.
    if (engine::FiniteTimeAction* action =
            SingletonT<VantaActionDataManager>::getInstance()->getGameActionBy(_outsideTouchActionId))
        runAction(action);
}

// ---- Overrides ----------------------------------------------------------------------------

engine::GLProgramState* UIScale9SpriteBox::getBaseGLProgramState() {
    return _sprite ? _sprite->getGLProgramState() : nullptr;
}

void UIScale9SpriteBox::onFormReadyLogic() {
    const UIManager* manager = ui();
    const int mode = manager->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::ReadyLayout);
    if (mode < Ready_Place || mode > Ready_PlaceAndUniformSprite) return;
    // Kept as a copy, because placeByEditorRect() changes the content size.
    const engine::Size unscaled = getContentSize();
    placeByEditorRect();
    switch (mode) {
        // Puts the earlier size back, so that only the move remains.
        case Ready_Place: setContentSize(unscaled); break;
        case Ready_PlaceAndSize:
            if (_sprite) _sprite->setContentSize(getContentSize());
            break;
        default: {
            // One factor for both axes keeps the picture's proportions: an unscaled 100 by 50 with
            // scales 1.2 and 1.5 gives a sprite of 150 by 75, while the box keeps the size it was
            // just given.
            const float scale = std::max(manager->layoutScaleX, manager->layoutScaleY);
            if (_sprite) _sprite->setContentSize(engine::Size(unscaled.width * scale, unscaled.height * scale));
            break;
        }
    }
}

}  // namespace kx
