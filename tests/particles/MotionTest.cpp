// Movement in gravity and radius mode, the direction turn, and deaths with
// the swap from the end.
#include <cmath>

#include "EmitterFixture.h"

using namespace particle_test;

TEST_F(EmitterTest, GravityModeMovesByDirectionGravityAndAccelerations) {
    // Angle 0, speed 10, gravity (0, -4); move factor 50 % halves the step.
    Writer::Record r = record("gravity");
    setLine(r, line(TL::TL_SPEED, 10));
    setLine(r, line(TL::TL_GRAVITY_Y, -4));
    setLine(r, line(TL::TL_MOVE_FACTOR, 50));
    Writer::Record radial = record("radial");
    setLine(radial, line(TL::TL_ZONE_WIDTH, 20));  // born at x in [-10, 10)
    setLine(radial, line(TL::TL_RADIAL_ACCEL, 6));
    setLine(radial, line(TL::TL_TANGENTIAL_ACCEL, 8));
    setLine(radial, line(TL::TL_RADIAL_FACTOR, 50));
    setLine(radial, line(TL::TL_TANGENTIAL_FACTOR, 100));
    load({r, radial});

    TestEmitter* e = add("gravity");
    e->addParticles(1);
    e->update(0.5f);
    const ParticleDataExtend& d = e->data();
    EXPECT_FLOAT_EQ(d.dirX[0], 10);
    EXPECT_FLOAT_EQ(d.dirY[0], -2);
    EXPECT_FLOAT_EQ(d.previousX[0], 0);
    EXPECT_FLOAT_EQ(d.posx[0], 2.5f);
    EXPECT_FLOAT_EQ(d.posy[0], -0.5f);
    EXPECT_EQ(e->getGravity(), engine::Vec2(0, -4));

    // Radial and tangential accelerations push along and across the unit
    // vector of the position, scaled by their factors.
    TestEmitter* a = add("radial");
    a->addParticles(1);
    const float x0 = a->data().posx[0];
    ASSERT_NE(x0, 0.f);
    const float n = x0 > 0 ? 1.f : -1.f;
    a->update(0.5f);
    EXPECT_FLOAT_EQ(a->data().dirX[0], n * 1.5f);
    EXPECT_FLOAT_EQ(a->data().dirY[0], n * 4);
}

TEST_F(EmitterTest, TheRotationCanFollowTheDirection) {
    Writer::Record r = record("heading");
    r.rotationFollowsDirection = true;
    setLine(r, line(TL::TL_ANGLE, 90));
    setLine(r, line(TL::TL_SPEED, 10));
    load({r});
    TestEmitter* e = add("heading");
    EXPECT_TRUE(e->getRotationIsDir());
    e->addParticles(1);
    EXPECT_NEAR(e->data().rotation[0], -90, 1e-3f);
    e->update(0.1f);
    EXPECT_NEAR(e->data().rotation[0], -90, 1e-3f);
}

TEST_F(EmitterTest, ADirectionTurnTurnsEveryUpdate) {
    Writer::Record r = record("turn");
    setLine(r, line(TL::TL_SPEED, 10));  // heading along +x
    setLine(r, line(TL::TL_DIRECTION_TURN, 30));
    Writer::Record none = record("no_turn");
    setLine(none, line(TL::TL_SPEED, 10));
    setLine(none, line(TL::TL_DIRECTION_TURN, 0));
    load({r, none});
    TestEmitter* e = add("turn");
    TestEmitter* s = add("no_turn");
    for (TestEmitter* t : {e, s}) t->addParticles(1);
    // 30 degrees clockwise per update, whatever the update's length (the
    // heading is measured with 3.14 for pi, so the turn is a little more).
    const float headings[2] = {-30, -60};
    for (float expected : headings) {
        e->update(0.001f);
        s->update(0.001f);
        EXPECT_NEAR(std::atan2(e->data().dirY[0], e->data().dirX[0]) * 57.2957795f, expected, 0.2f);
        EXPECT_NEAR(std::hypot(e->data().dirX[0], e->data().dirY[0]), 10, 1e-3f);
        EXPECT_FLOAT_EQ(s->data().dirY[0], 0);
    }
}

TEST_F(EmitterTest, RadiusModeTurnsParticlesAroundTheSource) {
    // Start radius 40 toward end radius 20 over 2 s, at angle 0, turning 90
    // degrees a second.
    Writer::Record r = record("radius");
    r.emitterMode = 1;
    setLine(r, line(TL::TL_LIFE, 2));
    setLine(r, line(TL::TL_START_RADIUS, 40));
    setLine(r, line(TL::TL_END_RADIUS, 20));
    setLine(r, line(TL::TL_ROTATE_PER_SECOND, 90));
    Writer::Record stays = r;
    stays.name = "radius_stays";
    stays.namePath = "fx\\layer\\radius_stays";
    setLine(stays, line(TL::TL_END_RADIUS, -1));
    load({r, stays});
    TestEmitter* e = add("radius");
    e->addParticles(1);
    const ParticleDataExtend& d = e->data();
    EXPECT_FLOAT_EQ(d.radius[0], 40);
    EXPECT_FLOAT_EQ(d.deltaRadius[0], -10);
    EXPECT_FLOAT_EQ(d.degreesPerSecond[0], 90 * 0.01745329252f);
    e->update(1);
    EXPECT_FLOAT_EQ(d.radius[0], 30);
    // Position = (-cos(angle), -sin(angle)) x radius.
    EXPECT_NEAR(d.posx[0], 0, 1e-4f);
    EXPECT_NEAR(d.posy[0], -30, 1e-4f);

    TestEmitter* s = add("radius_stays");
    s->addParticles(1);
    EXPECT_EQ(s->data().deltaRadius[0], 0.f);
    s->update(1);
    EXPECT_FLOAT_EQ(s->data().radius[0], 40);
}

TEST_F(EmitterTest, DeadParticlesAreReplacedFromTheEnd) {
    load({record("deaths")});
    TestEmitter* e = add("deaths");
    e->addParticles(5);
    ParticleDataExtend& d = e->data();
    for (int i = 0; i < 5; ++i) d.posx[i] = static_cast<float>(i);  // a mark per particle
    // Slots 0, 3 and 4 die: the trailing dead go first, then the last live
    // particle fills slot 0.
    for (int i : {0, 3, 4}) d.timeToLive[i] = 0;
    e->removeDead();
    ASSERT_EQ(e->getParticleCount(), 2);
    EXPECT_EQ(d.posx[0], 2.f);
    EXPECT_EQ(d.posx[1], 1.f);

    // All dead, and a single one.
    d.timeToLive[0] = d.timeToLive[1] = -1;
    e->removeDead();
    EXPECT_EQ(e->getParticleCount(), 0);
    e->addParticles(1);
    d.timeToLive[0] = 0;
    e->removeDead();
    EXPECT_EQ(e->getParticleCount(), 0);
}
