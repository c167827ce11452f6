// The background sprite (its centred texture window, wrap modes and border
// colour) and the nine-slice box (backdrop, touch catcher, dissolve effect,
// ready layout).
#include <fstream>
#include <sstream>

#include "buttons/WidgetFixture.h"
#include "engine/base/Vec4.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "orvelCore/ui/UIAniBox.h"
#include "orvelCore/ui/UIBGSprite.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIScale9SpriteBox.h"
#include "support/PngWriter.h"

namespace buttons_test {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using kx::UIBGSprite;
using kx::UIScale9SpriteBox;

// Builds background sprites and nine-slice boxes from declared layouts and reads back the texture,
// shader, size and position values they end up with; the nine-slice tests also send taps. As with
// other widgets, controls are declared, loaded and then built, and picture or shader assets have
// to be added before that. Parameters go by number, and a number's meaning depends on the control:
// 3 and 4 are wrap modes for a background but insets for a nine-slice box. Background boxes of the
// same image share one texture, so its settings are those of the box that set them last.
constexpr int kBG = kx::UIControlType_BGSprite;
constexpr int kNine = kx::UIControlType_Scale9SpriteBox;
// The centre is (100 + 150, 1280 - (200 + 100)) = (250, 980), because layouts count y from the top
// and the engine from the bottom.
const Layout kRect{{100, 200, 300, 200}};  // centre (250, 980) in engine space

class BGSprite : public WidgetTest {};

TEST_F(BGSprite, ABoxWiderThanItsImageTilesItOutwardFromTheCentre) {
    control("bg", kBG, kRect);
    load();
    auto* box = find<UIBGSprite>(build(), "bg");
    ASSERT_NE(box, nullptr);
    engine::Sprite* sprite = box->getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(box->getWorldPosition(), Vec2(250, 980));
    EXPECT_EQ(box->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The window is centred on the 100 by 100 image: x = (100 - 300) / 2 = -100 and y = (100 -
    // 200) / 2 = -50, at the full size of the box. Parts outside the image are filled by the wrap
    // mode.
    EXPECT_EQ(sprite->getTextureRect(), Rect(-100, -50, 300, 200));
    EXPECT_EQ(sprite->getPosition(), Vec2(150, 100));
    // The 100-unit image spans u 0 to 1: three repeats across, the middle
    // one at the box's centre.
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.texCoords.u, -1.f);
    // The right edge is (-100 + 300) / 100 = 2, as the left one is -100 / 100 = -1.
    EXPECT_FLOAT_EQ(sprite->getQuad().br.texCoords.u, 2.f);
    const engine::Texture2D::TexParams& params = sprite->getTexture()->getTexParameters();
    EXPECT_EQ(params.minFilter, GL_LINEAR);
    EXPECT_EQ(params.magFilter, GL_LINEAR);
    EXPECT_EQ(params.wrapS, GL_REPEAT);
    EXPECT_EQ(params.wrapT, GL_REPEAT);
}

TEST_F(BGSprite, WrapModesComeFromTheTableAndOtherIndicesRepeat) {
    struct Case {
        const char* name;
        int s, t;
        GLuint wrapS, wrapT;
    };
    // Index 1 mirrors, 2 clamps to the edge and 3 clamps to the border. 4 and -1 lie just outside
    // the table, and the huge values would read far beyond it if the index were not checked.
    const Case cases[] = {
        {"mirror_edge", 1, 2, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE},
        {"border", 3, 3, GL_CLAMP_TO_BORDER, GL_CLAMP_TO_BORDER},
        {"past", 4, -1, GL_REPEAT, GL_REPEAT},
        {"far", 1 << 30, 99, GL_REPEAT, GL_REPEAT},
    };
    for (const Case& c : cases) control(c.name, kBG, kRect, {{3, Value::int32(c.s)}, {4, Value::int32(c.t)}});
    load();
    kx::UIBase* form = build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = find<UIBGSprite>(form, c.name);
        ASSERT_NE(box, nullptr);
        // Read from the box and not from the texture: the four boxes share one image, and its
        // texture can hold only one pair of wrap modes.
        EXPECT_EQ(box->getWrapS(), c.wrapS);
        EXPECT_EQ(box->getWrapT(), c.wrapT);
    }
    EXPECT_EQ(UIBGSprite::wrapModeOf(-7), GL_REPEAT);
}

TEST_F(BGSprite, ClampToBorderWithColourZeroLeavesTheOutsideTransparent) {
    control("clear", kBG, kRect, {{3, Value::int32(3)}, {4, Value::int32(3)}, {5, Value::uint32(0)}});
    load();
    auto* box = find<UIBGSprite>(build(), "clear");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->getSprite(), nullptr);
    engine::Texture2D* texture = box->getSprite()->getTexture();
    EXPECT_EQ(texture->getTexParameters().wrapS, GL_CLAMP_TO_BORDER);
    // Colour 0 has no alpha, so what lies outside the image is see-through rather than black.
    EXPECT_EQ(texture->getBorderColor().a, 0.f);

    // Another box of the same image sets the shared texture's border colour.
    control("red", kBG, kRect, {{3, Value::int32(3)}, {4, Value::int32(3)}, {5, Value::uint32(0x80FF0000)}});
    load();
    auto* red = find<UIBGSprite>(build(), "red");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(red->getSprite(), nullptr);
    // The parameter packs alpha first: in 0x80FF0000 alpha is 0x80, or 128 / 255, red is 0xFF, or
    // 1, and green and blue are 0.
    const engine::Color4F border = red->getSprite()->getTexture()->getBorderColor();
    EXPECT_FLOAT_EQ(border.r, 1.f);
    EXPECT_FLOAT_EQ(border.g, 0.f);
    EXPECT_FLOAT_EQ(border.a, 128.f / 255.f);
}

TEST_F(BGSprite, ThePathIsTrimmedAndAMissingImageLeavesTheBoxEmpty) {
    Layout hidden = kRect;
    hidden.hidden = 1;
    control("spaced", kBG, kRect, {{2, Value::string("  img/tile.png \t")}});
    // The box with no image is also hidden and has an enter action, to show that the rest of its
    // set-up is still carried out.
    control("missing", kBG, hidden, {{2, Value::string("img/nowhere.png")}, {0, Value::int32(3)}});
    load();
    kx::UIBase* form = build();
    auto* spaced = find<UIBGSprite>(form, "spaced");
    auto* missing = find<UIBGSprite>(form, "missing");
    ASSERT_NE(spaced, nullptr);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(spaced->getImagePath(), "img/tile.png");
    EXPECT_NE(spaced->getSprite(), nullptr);
    EXPECT_EQ(missing->getSprite(), nullptr);
    EXPECT_EQ(missing->getEnterActionId(), 3);
    EXPECT_FALSE(missing->isVisible());
    EXPECT_EQ(missing->getContentSize(), Size(300, 200));
}

class NineSlice : public WidgetTest {
protected:
    // The pack's own dissolve shader and a noise picture.
    void addDissolveAssets() {
        std::ifstream in(std::string(TEST_SOURCE_DIR) + "/assets/shader/dissolve.fsh");
        std::stringstream text;
        text << in.rdbuf();
        // Stored under the names the box itself asks for, so this has to run before the form is
        // built.
        assets.add(UIScale9SpriteBox::kDissolveShader, text.str());
        // One flat colour is enough, since the tests compare which texture is bound and not what
        // it looks like.
        const auto png = testsupport::encodePng(testsupport::solidPixels(8, 8, {128, 0, 0, 255}), 8, 8);
        assets.add(UIScale9SpriteBox::kDissolveTexture, std::string(png.begin(), png.end()));
    }
};

TEST_F(NineSlice, TheSpriteFillsTheBoxWithItsInsetsOverAScreenWideBackdrop) {
    // The four insets differ, so a swapped pair would show: parameters 3 to 6 are left, right, top
    // and bottom. Parameter 7 packs the backdrop colour with alpha first, giving opacity 0x80 and
    // colour 0x11, 0x22, 0x33.
    control("panel", kNine, kRect,
            {{0, Value::int32(6)},
             {3, Value::hundredths(2)},
             {4, Value::hundredths(3)},
             {5, Value::hundredths(4)},
             {6, Value::hundredths(5)},
             {7, Value::uint32(0x80112233)}});
    load();
    auto* box = find<UIScale9SpriteBox>(build(), "panel");
    ASSERT_NE(box, nullptr);
    engine::Scale9Sprite* sprite = box->getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(300, 200));
    EXPECT_FLOAT_EQ(sprite->getInsetLeft(), 2.f);
    EXPECT_FLOAT_EQ(sprite->getInsetRight(), 3.f);
    EXPECT_FLOAT_EQ(sprite->getInsetTop(), 4.f);
    EXPECT_FLOAT_EQ(sprite->getInsetBottom(), 5.f);
    // Without cascading, fading the sprite would not fade the child nodes it may draw its slices
    // with.
    EXPECT_TRUE(sprite->isCascadeOpacityEnabled());
    EXPECT_EQ(box->getWorldPosition(), Vec2(250, 980));
    EXPECT_EQ(box->getEnterActionId(), 6);

    engine::LayerColor* backdrop = box->getBackdrop();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getColor(), engine::Color3B(0x11, 0x22, 0x33));
    EXPECT_EQ(backdrop->getOpacity(), 0x80);
    EXPECT_FLOAT_EQ(backdrop->getScaleX(), UIScale9SpriteBox::kBackdropScale);
    // A negative z puts the backdrop behind the box's other content.
    EXPECT_EQ(backdrop->getLocalZOrder(), -1);
    EXPECT_EQ(box->getBaseGLProgramState(), sprite->getGLProgramState());
}

TEST_F(NineSlice, CatchingEveryTouchRunsTheOutsideActionAndNothingBelowGetsIt) {
    Layout front = kRect;
    front.z = 5;
    control("below", kx::UIControlType_AniBox, Layout{{0, 0, 720, 1280}}, {{4, Value::int32(2)}});
    // Parameter 8 set to 2 catches touches anywhere on the screen, and 9 names the action for
    // those outside the box. With z 5 the panel is in front of the full-screen "below".
    control("panel", kNine, front, {{8, Value::int32(2)}, {9, Value::int32(5)}});
    load();
    kx::UIBase* form = build();
    auto* box = find<UIScale9SpriteBox>(form, "panel");
    auto* below = find<kx::UIAniBox>(form, "below");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(below, nullptr);
    box->setTouchEnterCallback(record("enter"));
    box->setTouchEndCallback(record("end"));
    below->setTouchEnterCallback(record("below"));

    // The box spans x 100 to 400 and y 880 to 1080, so this point is outside it. The panel still
    // gets the touch, and action 5 follows its callbacks.
    tap({600, 100});
    harness.step();
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter", "end", "action:5"}));
    recorded().clear();
    tap({250, 980});
    harness.step();
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter", "end"}));

    // Hidden, it lets every touch through.
    recorded().clear();
    box->setVisible(false);
    tap({250, 980});
    EXPECT_EQ(recorded(), (std::vector<std::string>{"below"}));
}

TEST_F(NineSlice, CatchingTouchesOnTheBoxNeedsSomeOpacity) {
    Layout front = kRect;
    front.z = 5;
    control("below", kx::UIControlType_AniBox, Layout{{0, 0, 720, 1280}}, {{4, Value::int32(2)}});
    // Parameter 8 set to 1 catches touches on the box alone. The tap at (600, 100) therefore goes
    // to "below", and action 5 does not run for it.
    control("panel", kNine, front, {{8, Value::int32(1)}, {9, Value::int32(5)}});
    load();
    kx::UIBase* form = build();
    auto* box = find<UIScale9SpriteBox>(form, "panel");
    ASSERT_NE(box, nullptr);
    box->setTouchEnterCallback(record("enter"));
    box->setTouchEndCallback(record("end"));
    find<kx::UIAniBox>(form, "below")->setTouchEnterCallback(record("below"));

    tap({250, 980});
    tap({600, 100});
    harness.step();
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter", "end", "below"}));
    recorded().clear();
    // At opacity 0 the box counts as absent for touches even though it is still visible, so the
    // same point now reaches "below".
    box->setOpacity(0);
    tap({250, 980});
    EXPECT_EQ(recorded(), (std::vector<std::string>{"below"}));
}

TEST_F(NineSlice, TheDissolveEffectGivesEachBoxAProgramStateOfItsOwn) {
    addDissolveAssets();
    Layout dissolving = kRect;
    dissolving.scale9 = 1;
    control("a", kNine, dissolving);
    control("b", kNine, dissolving);
    control("plain", kNine, kRect);
    load();
    kx::UIBase* form = build();
    auto* a = find<UIScale9SpriteBox>(form, "a");
    auto* b = find<UIScale9SpriteBox>(form, "b");
    auto* plain = find<UIScale9SpriteBox>(form, "plain");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(plain, nullptr);
    engine::GLProgramState* state = a->getBaseGLProgramState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state, a->getSprite()->getGLProgramState());
    // Uniform values live in the program state. If a and b shared one, raising the threshold of a
    // would dissolve b too.
    EXPECT_NE(state, b->getBaseGLProgramState());
    for (const char* uniform : {"_DissolveMap", "_DissolveThreshold", "_Color"})
        EXPECT_TRUE(state->getGLProgram()->declaresUniform(uniform)) << uniform;

    const engine::UniformValue* map = state->getUniformValue("_DissolveMap");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->texture,
              engine::Director::getInstance()->getTextureCache()->getTextureForKey(UIScale9SpriteBox::kDissolveTexture));
    ASSERT_NE(state->getUniformValue("_DissolveThreshold"), nullptr);
    // The effect starts with threshold 0 and an all-zero colour, both set explicitly rather than
    // left without a value.
    EXPECT_EQ(state->getUniformValue("_DissolveThreshold")->floatValue, 0.f);
    ASSERT_NE(state->getUniformValue("_Color"), nullptr);
    EXPECT_EQ(state->getUniformValue("_Color")->vec4Value, engine::Vec4(0, 0, 0, 0));
    const engine::GLProgramState* plainState = plain->getBaseGLProgramState();
    // A plain box may have no state at all or one without the noise map; either shows that the
    // effect was not applied to it.
    EXPECT_TRUE(plainState == nullptr || plainState->getUniformValue("_DissolveMap") == nullptr);
}

TEST_F(NineSlice, WithoutItsImageTheBoxKeepsItsBackdropAndCatcher) {
    Layout dissolving = kRect;
    dissolving.scale9 = 1;
    // Dissolve is asked for here too, but without a sprite there is nothing to carry a program
    // state, so it must be skipped without harm to the backdrop and the catcher.
    control("panel", kNine, dissolving,
            {{2, Value::string("img/nowhere.png")}, {7, Value::uint32(0xFF000000)}, {8, Value::int32(2)}});
    load();
    auto* box = find<UIScale9SpriteBox>(build(), "panel");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getSprite(), nullptr);
    EXPECT_EQ(box->getBaseGLProgramState(), nullptr);
    EXPECT_NE(box->getBackdrop(), nullptr);
    EXPECT_NE(box->getTouchListener(), nullptr);
    box->setTouchEndCallback(record("end"));
    // Far outside the box, so the touch can only be taken by the screen-wide catcher that
    // parameter 8 asks for.
    tap({10, 10});
    EXPECT_EQ(recorded(), (std::vector<std::string>{"end"}));
}

TEST_F(NineSlice, TheReadyLayoutPlacesAndSizesByTheScaledRectangle) {
    struct Case {
        const char* name;
        int ready;
        Size box, sprite;
    };
    // Scaling by 1.5 and 2 turns 300 by 200 into 450 by 400. Mode 1 moves the box but keeps its
    // size, and mode 2 gives box and sprite the scaled size. Mode 3 does so for the box but scales
    // the sprite by 2 on both axes, to 600 by 400, which keeps its proportions.
    const Case cases[] = {
        {"one", 1, {300, 200}, {300, 200}},
        {"two", 2, {450, 400}, {450, 400}},
        {"three", 3, {450, 400}, {600, 400}},
    };
    for (const Case& c : cases) {
        Layout layout = kRect;
        layout.ready = c.ready;
        control(c.name, kNine, layout);
    }
    control("none", kNine, kRect);
    load();
    ui->layoutScaleX = 1.5f;
    ui->layoutScaleY = 2.0f;
    kx::UIBase* form = build();
    // The scale is needed only while the form is built. Resetting it before the checks shows that
    // the boxes keep the result and do not work it out again.
    ui->layoutScaleX = ui->layoutScaleY = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = find<UIScale9SpriteBox>(form, c.name);
        ASSERT_NE(box, nullptr);
        // (150, 400, 450, 400): centre (375, 1280 - 600).
        EXPECT_EQ(box->getWorldPosition(), Vec2(375, 680));
        // The base position has to match the scaled place, or anything that returns the box to it
        // would undo the layout.
        EXPECT_EQ(box->getBasePosition(), box->getPosition());
        EXPECT_EQ(box->getContentSize(), c.box);
        ASSERT_NE(box->getSprite(), nullptr);
        EXPECT_EQ(box->getSprite()->getContentSize(), c.sprite);
    }
    // Without a ready mode the scale is ignored, and the box stays at the unscaled centre.
    EXPECT_EQ(find<UIScale9SpriteBox>(form, "none")->getWorldPosition(), Vec2(250, 980));
}

}  // namespace
}  // namespace buttons_test
