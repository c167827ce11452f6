// The two uniform actions: a float tween and a vec4 set, on a node's own
// program state or an element's base state; targets without one.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Sprite.h"
#include "orvelCore/effects/ShaderManager.h"
#include "orvelCore/effects/ShaderUniformFloatChangeTo.h"
#include "orvelCore/effects/ShaderUniformVec4Change.h"
#include "orvelCore/ui/UIBase.h"

namespace {

// An element whose base state is a shader state of its own.
class ShadedElement : public kx::UIBase {
public:
    // The element takes the state through safeAssign, and the destructor gives it back with
    // safeRelease, so the two must stay paired. A null state is allowed: the last test makes an
    // element that way.
    static ShadedElement* create(engine::GLProgramState* state) {
        auto* e = new ShadedElement();
        e->init();
        engine::safeAssign(e->_state, state);
        e->autorelease();
        return e;
    }
    ~ShadedElement() override { engine::safeRelease(_state); }
    engine::GLProgramState* getBaseGLProgramState() override { return _state; }

private:
    engine::GLProgramState* _state = nullptr;
};

// The constructor gives the sprite a glow program state before any test body runs, so a test can
// start an action on it directly and read the uniforms back.
class UniformActionTest : public effects_test::EffectsTest {
protected:
    UniformActionTest() {
        sprite = engine::Sprite::create("img/dot.png");
        shaders.initGLProgram(sprite, "shader/glow.fsh");
        scene->addChild(sprite);
    }
    // Gives -1 both for a null state and for a uniform that was never set. The tweens here stay
    // between 0 and 3, so -1 cannot pass for one of their values.
    static float level(engine::GLProgramState* s) {
        const engine::UniformValue* v = s ? s->getUniformValue("u_level") : nullptr;
        return v ? v->floatValue : -1.f;
    }

    ShaderManager shaders;
    engine::Sprite* sprite = nullptr;
};

TEST_F(UniformActionTest, AFloatTweenIsHalfWayAtHalfTime) {
    auto* tween = ShaderUniformFloatChangeTo::create(2.f, 0.f, 1.f, "u_level");
    sprite->runAction(tween);
    harness.step();  // started: 0
    EXPECT_FLOAT_EQ(level(sprite->getGLProgramState()), 0);
    // 60 frames of 1/60 s are one second of the two, which puts the tween at 0.5. The step before
    // only started it and added no time.
    harness.step(60);
    EXPECT_NEAR(level(sprite->getGLProgramState()), 0.5f, 1e-5);
    EXPECT_NEAR(tween->getCurrentValue(), 0.5f, 1e-5);
    // 130 frames have passed by now where 120 are enough, so this also checks that the value stops
    // at 1 and does not run past it.
    harness.step(70);
    EXPECT_FLOAT_EQ(level(sprite->getGLProgramState()), 1);
}

TEST_F(UniformActionTest, ReversesClonesAndZeroDurations) {
    auto* tween = ShaderUniformFloatChangeTo::create(2.f, 0.25f, 0.75f, "u_level");
    auto* back = tween->reverse();
    back->startWithTarget(sprite);
    // Starting alone already sets the current value to the reversed start, 0.75, before any
    // update.
    EXPECT_FLOAT_EQ(back->getCurrentValue(), 0.75f);
    back->update(1);
    EXPECT_FLOAT_EQ(level(sprite->getGLProgramState()), 0.25f);
    auto* copy = tween->clone();
    copy->startWithTarget(sprite);
    // The clone keeps both ends of the range: 0.25 + 0.5 * (0.75 - 0.25) = 0.5.
    copy->update(0.5f);
    EXPECT_FLOAT_EQ(level(sprite->getGLProgramState()), 0.5f);

    auto* instant = ShaderUniformFloatChangeTo::create(0.f, 0.f, 3.f, "u_level");
    instant->startWithTarget(sprite);
    // Without a duration even time 0 has to give the end value 3, not the start value 0.
    instant->update(0);
    EXPECT_FLOAT_EQ(level(sprite->getGLProgramState()), 3);
}

TEST_F(UniformActionTest, AVec4IsSetAtEveryUpdate) {
    auto* set = ShaderUniformVec4Change::create("u_tint", engine::Vec4(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(set->getDuration(), 0);
    // The action has no duration and is done after one step. This reference keeps it alive for the
    // reverse and the clone taken from it later.
    set->retain();
    sprite->runAction(set);
    harness.step();
    const engine::UniformValue* v = sprite->getGLProgramState()->getUniformValue("u_tint");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->vec4Value, engine::Vec4(1, 0.5f, 0.25f, 1));
    auto* again = set->reverse();
    EXPECT_EQ(again->getValue(), set->getValue());
    auto* copy = set->clone();
    // Overwrites the tint, so that the check below passes only if the clone writes the value
    // itself.
    sprite->getGLProgramState()->setUniformVec4("u_tint", engine::Vec4());
    copy->startWithTarget(sprite);
    copy->update(1);
    EXPECT_EQ(sprite->getGLProgramState()->getUniformValue("u_tint")->vec4Value, engine::Vec4(1, 0.5f, 0.25f, 1));
    set->release();
}

TEST_F(UniformActionTest, ElementsUseTheirBaseStateAndTargetsWithoutOneAreLeftAlone) {
    engine::GLProgramState* own = shaders.getOrCreateWithGLProgram("shader/glow.fsh", false);
    ShadedElement* element = ShadedElement::create(own);
    scene->addChild(element);
    // With a duration of 0 a single step is enough to reach 0.5.
    element->runAction(ShaderUniformFloatChangeTo::create(0.f, 0.f, 0.5f, "u_level"));
    harness.step();
    EXPECT_FLOAT_EQ(level(own), 0.5f);
    EXPECT_EQ(ShaderUniformFloatChangeTo::programStateOf(element), own);

    // A plain element has no base state, whatever its node state is.
    kx::UIBase* plain = kx::UIBase::create();
    plain->setGLProgramState(shaders.getOrCreateWithGLProgram("shader/glow.fsh", false));
    engine::Node* bare = engine::Node::create();
    ShadedElement* stateless = ShadedElement::create(nullptr);
    // The casts give the list one element type; with mixed pointer types it could not be deduced.
    for (engine::Node* target : {static_cast<engine::Node*>(plain), bare, static_cast<engine::Node*>(stateless)}) {
        scene->addChild(target);
        target->runAction(ShaderUniformFloatChangeTo::create(0.1f, 0.f, 1.f, "u_level"));
        target->runAction(ShaderUniformVec4Change::create("u_tint", engine::Vec4(1, 1, 1, 1)));
    }
    // Ten frames outlast the 0.1 s tween, so its start, its updates and its end all meet a target
    // without a state.
    harness.step(10);
    EXPECT_EQ(plain->getGLProgramState()->getUniformValue("u_level"), nullptr);
    EXPECT_EQ(ShaderUniformFloatChangeTo::programStateOf(nullptr), nullptr);
}

}  // namespace
