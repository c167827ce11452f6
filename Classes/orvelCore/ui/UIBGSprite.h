#pragma once

#include <array>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/GLConstants.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine {
class Sprite;
}

namespace kx {

// Control type 22: a background image filling the editor rectangle, tiled
// (or mirrored, or clamped) outward from the image's centre: the sprite
// shows a window of the box's size centred on its texture, and the
// texture's wrap modes decide what lies outside the image.
//
// Parameters by position: 0 enter action, 1 exit action, 2 image path
// (spaces at both ends are removed), 3 and 4 horizontal and vertical wrap
// mode as an index into kWrapModes (another index keeps repeat), 5 the
// border colour of clamp-to-border as 0xAARRGGBB. Layout values: 1
// z-order, 7 start hidden, 9-12 the rectangle.
//
// The wrap modes, filters and border colour are set on the image's texture,
// which the texture cache shares with every other user of that image.
class UIBGSprite : public CreateSimpleT<UIBGSprite, UIBase> {
public:
    // Indexed by parameters 3 and 4.
    static constexpr std::array<GLuint, 4> kWrapModes = {
        GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER};

    UIBGSprite(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    ~UIBGSprite() override;

    // The wrap mode of an index: repeat for an index outside the table.
    static GLuint wrapModeOf(int index);

    engine::Sprite* getSprite() const { return _sprite; }
    const std::string& getImagePath() const { return _imagePath; }
    GLuint getWrapS() const { return _wrapS; }
    GLuint getWrapT() const { return _wrapT; }
    const engine::Color4B& getBorderColor() const { return _borderColor; }

private:
    GLuint _wrapS = GL_REPEAT;
    GLuint _wrapT = GL_REPEAT;
    engine::Color4B _borderColor;
    std::string _imagePath;
    engine::Sprite* _sprite = nullptr;
};

}  // namespace kx
