/*
 * Fills a box with one image by showing a texture window of the box's size, the wrap modes
 * deciding what appears past the image's edges. All work is done in the constructor, which places
 * the box first because the window is computed from its content size. Without a usable image the
 * box stays, with no sprite in it.
 */
#include "orvelCore/ui/UIBGSprite.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "orvelCore/ui/UIBoxLayout.h"
#include "orvelCore/ui/UIControlParameters.h"

namespace kx {

namespace {

enum Param : int {
    EnterAction = 0,
    OutAction = 1,
    ImagePath = 2,
    WrapS = 3,
    WrapT = 4,
    BorderColor = 5,
};

// Text made only of blanks gives an empty string, which the constructor takes as no image.
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

GLuint UIBGSprite::wrapModeOf(int index) {
    // The index comes from the data, so values outside the table fall back to repeating.
    if (index < 0 || static_cast<size_t>(index) >= kWrapModes.size()) return GL_REPEAT;
    return kWrapModes[static_cast<size_t>(index)];
}

UIBGSprite::UIBGSprite(const std::string& formName, const std::string& elementName, const UISourceControlData& data) {
    UIBase::init();
    setUIElementName(formName, elementName);
    UIBoxLayout::place(*this);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const UIControlParameters p(data);
    setEnterActionId(p.intOr(EnterAction, -1));
    setOutActionId(p.intOr(OutAction, -1));

    _wrapS = wrapModeOf(p.intAt(WrapS));
    _wrapT = wrapModeOf(p.intAt(WrapT));
    _borderColor = engine::Color4B::fromARGB(p.uintAt(BorderColor));
    _imagePath = trimmed(p.textAt(ImagePath));

    const engine::Size size = getContentSize();
    _sprite = _imagePath.empty() ? nullptr : engine::Sprite::create(_imagePath);
    if (_sprite && _sprite->getTexture()) {
        engine::Texture2D* texture = _sprite->getTexture();
        // For a 400 x 300 box and a 100 x 100 image the window starts at (-150, -100) and spans 4
        // by 3 image sizes.
        const engine::Size image = texture->getContentSize();
        // A window of the box's size centred on the image: a repeating wrap
        // mode tiles the image outward from the box's centre.
        _sprite->setTextureRect(engine::Rect((image.width - size.width) / 2, (image.height - size.height) / 2,
                                             size.width, size.height));
        // Set on the texture, not the sprite, so other sprites sharing it are affected too.
        texture->setTexParameters({GL_LINEAR, GL_LINEAR, _wrapS, _wrapT});
        texture->setBorderColor(engine::Color4F(_borderColor));
        _sprite->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        addChild(_sprite);
    } else {
        // Keeps _sprite non-null only for a sprite that was added as a child.
        _sprite = nullptr;
    }
    UIBoxLayout::hideWhenAsked(*this);
}

UIBGSprite::~UIBGSprite() = default;

}  // namespace kx
