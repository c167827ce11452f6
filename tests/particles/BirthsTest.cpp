// Births: the 16-bit generator, create zones, colour modes, sizes, spin and
// the evenly spread fan.
#include <cmath>

#include "EmitterFixture.h"
#include "orvelCore/effects/ParticleBirthRandom.h"

using namespace particle_test;

TEST(ParticleBirthRandom, DrawsFromTheSixteenBitState) {
    ParticleBirthRandom random(1);
    // The draws are exact fractions of 32768, here -30708, -10178 and 12600, so they can be
    // compared without a tolerance.
    EXPECT_EQ(random.next(), -0.9371337890625f);
    EXPECT_EQ(random.next(), -0.31060791015625f);
    EXPECT_EQ(random.next(), 0.384521484375f);
    // vary adds the spread times one draw to the base: 10 + 2 * -0.937 is about 8.126.
    EXPECT_FLOAT_EQ(ParticleBirthRandom(1).vary(10, 2), 10 + 2 * -0.9371337890625f);

    // Every state gives a draw in [-1, 1); both ends are reached.
    ParticleBirthRandom all(0);
    // A 16-bit state has 65536 values, so this many steps are enough to pass through all of them.
    // low and high start at the opposite ends so that the first draw replaces both.
    float low = 1, high = -1;
    for (int i = 0; i < 65536; ++i) {
        const float v = all.next();
        ASSERT_GE(v, -1.f);
        ASSERT_LT(v, 1.f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_EQ(low, -1.f);
    EXPECT_GT(high, 0.9999f);
}

TEST_F(EmitterTest, BirthsDrawFromAGeneratorSeededByRand) {
    // Life 1 +- 0.5: the first draw after seeding with the low 16 bits of rand().
    Writer::Record r = record("seeded");
    setLine(r, line(TL::TL_LIFE_VAR, 0.5));
    load({r});
    TestEmitter* e = add("seeded");
    // rand() is called once here to learn the number the emitter will get, and the same srand is
    // then repeated so that the emitter gets it again. add comes before this, so that anything it
    // might draw cannot disturb the order.
    std::srand(99);
    const int seed = std::rand() & 0xFFFF;
    std::srand(99);
    e->addParticles(3);
    // One generator serves the whole batch, and the three lives are its first three draws. A birth
    // step that drew something else before or between the lives would break this, even if the
    // results looked just as random.
    ParticleBirthRandom expected(static_cast<uint16_t>(seed));
    for (int i = 0; i < 3; ++i) {
        const float life = std::max(0.f, expected.vary(1, 0.5f));
        EXPECT_FLOAT_EQ(e->data().timeToLive[i], life);
        EXPECT_FLOAT_EQ(e->data().lifeAtBirth[i], life);
        EXPECT_FLOAT_EQ(e->data().previousTimeToLive[i], life);
    }
}

TEST_F(EmitterTest, CreateZonesPlaceParticlesOnOrInsideTheirShape) {
    // These are half extents, as the shapes are centred on the emitter; the time lines take the
    // full width and height, hence the doubling below.
    const float hw = 50, hh = 20;
    auto zone = [&](const std::string& name, int kind, bool edge) {
        Writer::Record r = record(name);
        r.createZoneKind = static_cast<int8_t>(kind);
        r.zoneEdgeOnly = edge;
        r.createZoneImageName = "dots";
        setLine(r, line(TL::TL_ZONE_WIDTH, 2 * hw));
        setLine(r, line(TL::TL_ZONE_HEIGHT, 2 * hh));
        r.totalParticles = 200;
        return r;
    };
    Writer::Record noZone = zone("no_points", 2, false);
    noZone.createZoneImageName = "missing";
    Writer::Record pointsExact = zone("points_exact", 2, false);
    // Taking the time lines of a plain record drops the zone width and height set by zone(), so
    // the points are not shifted and can be compared exactly.
    pointsExact.timeLines = record("x").timeLines;
    pointsExact.createZoneImageName = "dots";
    Writer::File f;
    f.records = {zone("rect_edge", 0, true),    zone("rect_inside", 0, false), zone("ellipse_edge", 1, true),
                 zone("ellipse_inside", 1, false), zone("points", 2, false),   pointsExact,
                 noZone,                            zone("empty_points", 2, false), zone("kind_5", 5, false)};
    // Index 7 is "empty_points" in the list above, so a record inserted before it would move this
    // setting to another case.
    f.records[7].createZoneImageName = "none";
    // Image points (x << 16 | y), y downward, around the origin (10, 20).
    f.createZones = {{"dots", 10, 20, {(12u << 16) | 20u, (10u << 16) | 25u}}, {"none", 0, 0, {}}};
    load(f);

    struct Check {
        const char* name;
        // A plain function pointer cannot hold captures, so the checks repeat the half extents as
        // 50 and 20, and their squares as 2500 and 400; they have to change together with hw and
        // hh.
        bool (*ok)(float x, float y);
        bool spread;  // not all at one place
    };
    const std::vector<Check> checks = {
        {"rect_edge",
         [](float x, float y) {
             const bool side = std::fabs(std::fabs(x) - 50) < 1e-3f && std::fabs(y) <= 20;
             const bool cap = std::fabs(std::fabs(y) - 20) < 1e-3f && std::fabs(x) <= 50;
             return side || cap;
         },
         true},
        {"rect_inside", [](float x, float y) { return std::fabs(x) <= 50 && std::fabs(y) <= 20; }, true},
        {"ellipse_edge", [](float x, float y) { return std::fabs(x * x / 2500 + y * y / 400 - 1) < 1e-3f; }, true},
        {"ellipse_inside", [](float x, float y) { return x * x / 2500 + y * y / 400 <= 1 + 1e-4f; }, true},
        // A point of the image (y turned upward), shifted by up to the half extents.
        {"points",
         [](float x, float y) {
             return (std::fabs(x - 2) <= 50 && std::fabs(y) <= 20) || (std::fabs(x) <= 50 && std::fabs(y + 5) <= 20);
         },
         true},
        {"points_exact", [](float x, float y) { return (x == 2 && y == 0) || (x == 0 && y == -5); }, true},
        // A zone the data lack, one without points, a kind of its own: the source.
        {"no_points", [](float x, float y) { return x == 0 && y == 0; }, false},
        {"empty_points", [](float x, float y) { return x == 0 && y == 0; }, false},
        {"kind_5", [](float x, float y) { return x == 0 && y == 0; }, false},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.name);
        TestEmitter* e = add(c.name);
        e->addParticles(200);
        const ParticleDataExtend& d = e->data();
        bool spread = false;
        for (int i = 0; i < 200; ++i) {
            ASSERT_TRUE(c.ok(d.posx[i], d.posy[i])) << d.posx[i] << ", " << d.posy[i];
            // A newborn has not moved yet, so its previous position must equal its present one.
            EXPECT_EQ(d.previousX[i], d.posx[i]);
            EXPECT_EQ(d.previousY[i], d.posy[i]);
            // Becomes true once some particle lies elsewhere than the first, which separates a
            // zone that really scatters from one that puts all 200 at a single allowed place.
            spread |= d.posx[i] != d.posx[0] || d.posy[i] != d.posy[0];
        }
        EXPECT_EQ(spread, c.spread);
    }
}

TEST_F(EmitterTest, ColourModesChooseWhichChannelsChange) {
    // Start (255, 0, 0, 255), end (0, 0, 255, 0), over a life of 1 s.
    auto coloured = [](const std::string& name, int mode) {
        Writer::Record r = record(name);
        r.colorMode = static_cast<int8_t>(mode);
        for (auto [type, value] : std::vector<std::pair<int, double>>{
                 {TL::TL_START_COLOR_R, 255}, {TL::TL_START_COLOR_G, 0}, {TL::TL_START_COLOR_B, 0},
                 {TL::TL_START_COLOR_A, 255}, {TL::TL_END_COLOR_R, 0}, {TL::TL_END_COLOR_G, 0},
                 {TL::TL_END_COLOR_B, 255}, {TL::TL_END_COLOR_A, 0}})
            setLine(r, line(type, value));
        return r;
    };
    // The value is on the scale of 0 to 255, so 51 gives an alpha of 51 / 255 = 0.2, whatever the
    // colour mode would have made of it.
    Writer::Record overLife = coloured("alpha_line", 0);
    setLine(overLife, line(TL::TL_ALPHA_OVER_LIFE, 51));
    Writer::Record leftAlone = coloured("alpha_line_off", 0);
    setLine(leftAlone, line(TL::TL_ALPHA_OVER_LIFE, -1));
    Writer::Record white = record("white");
    load({coloured("mode0", 0), coloured("mode1", 1), coloured("mode2", 2), coloured("mode3", 3), overLife, leftAlone,
          white});

    struct Case {
        const char* name;
        float dr, dg, db, da;
    };
    // The rates are the change from start to end divided by the life, with colours scaled to 0 to
    // 1: red goes from 1 to 0 in 1 s, so its rate is -1. Mode 0 changes all channels, 1 none, 2
    // alpha alone and 3 the colours without alpha.
    for (const Case& c : std::vector<Case>{{"mode0", -1, 0, 1, -1},
                                           {"mode1", 0, 0, 0, 0},
                                           {"mode2", 0, 0, 0, -1},
                                           {"mode3", -1, 0, 1, 0}}) {
        SCOPED_TRACE(c.name);
        TestEmitter* e = add(c.name);
        e->addParticles(1);
        const ParticleDataExtend& d = e->data();
        EXPECT_FLOAT_EQ(d.colorR[0], 1);
        EXPECT_FLOAT_EQ(d.colorA[0], 1);
        EXPECT_FLOAT_EQ(d.deltaColorR[0], c.dr);
        EXPECT_FLOAT_EQ(d.deltaColorG[0], c.dg);
        EXPECT_FLOAT_EQ(d.deltaColorB[0], c.db);
        EXPECT_FLOAT_EQ(d.deltaColorA[0], c.da);
    }

    // Alpha over life sets alpha at the particle's age; a negative value
    // leaves it to the colour mode.
    TestEmitter* on = add("alpha_line");
    TestEmitter* off = add("alpha_line_off");
    // After half the life, mode 0 has taken alpha from 1 to 0.5. The emitter with the negative
    // line must show this, while the other shows its 0.2.
    for (TestEmitter* e : {on, off}) {
        e->addParticles(1);
        e->update(0.5f);
    }
    EXPECT_FLOAT_EQ(on->data().colorA[0], 0.2f);
    EXPECT_FLOAT_EQ(off->data().colorA[0], 0.5f);
    EXPECT_FLOAT_EQ(off->data().colorR[0], 0.5f);

    // Without start colour lines particles are white and stay so.
    TestEmitter* w = add("white");
    w->addParticles(1);
    EXPECT_EQ(w->data().colorG[0], 1.f);
    EXPECT_EQ(w->data().deltaColorB[0], 0.f);
}

TEST_F(EmitterTest, ABatchCanShareItsFirstColourAndSize) {
    Writer::Record r = record("shared");
    r.flags105[0] = r.flags105[1] = true;  // batch shares start colour and size
    setLine(r, line(TL::TL_START_COLOR_R, 128));
    setLine(r, line(TL::TL_START_COLOR_VAR_R, 100));
    setLine(r, line(TL::TL_START_SIZE_VAR, 5));
    // Copied after the variances are set, so both emitters have the same scatter and differ in the
    // two flags. The name path has to change as well, because records are found by it and the
    // first of a repeated path wins.
    Writer::Record own = r;
    own.name = "own";
    own.namePath = "fx\\layer\\own";
    own.flags105[0] = own.flags105[1] = false;
    load({r, own});
    TestEmitter* shared = add("shared");
    TestEmitter* each = add("own");
    shared->addParticles(5);
    each->addParticles(5);
    bool differ = false;
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(shared->data().colorR[i], shared->data().colorR[0]);
        EXPECT_EQ(shared->data().size[i], shared->data().size[0]);
        // Equal colours in the shared batch would prove nothing if the variance had no effect, so
        // the batch without sharing has to show at least one different red.
        differ |= each->data().colorR[i] != each->data().colorR[0];
    }
    EXPECT_TRUE(differ);
}

TEST_F(EmitterTest, SizesChangeTowardTheEndSizeUnlessItStays) {
    auto sized = [](const std::string& name, double endSize, bool constant, bool separate) {
        Writer::Record r = record(name);
        r.flags105[2] = constant;
        r.separateWidthHeight = separate;
        setLine(r, line(TL::TL_LIFE, 2));
        setLine(r, line(TL::TL_START_SIZE, 10));
        setLine(r, line(TL::TL_END_SIZE, endSize));
        // Width and height lines are given to all the records, so the flag for separate axes
        // decides whether they are used, not their presence.
        for (auto [type, value] : std::vector<std::pair<int, double>>{
                 {TL::TL_START_WIDTH, 10}, {TL::TL_END_WIDTH, 30}, {TL::TL_START_HEIGHT, 4}, {TL::TL_END_HEIGHT, -1}})
            setLine(r, line(type, value));
        return r;
    };
    load({sized("grows", 50, false, false), sized("stays", -1, false, false), sized("constant", 50, true, false),
          sized("separate", -1, false, true), sized("separate_constant", -1, true, true)});
    struct Case {
        const char* name;
        float size, dsize, width, dwidth, height, dheight;
    };
    // With a life of 2 s, "grows" changes by (50 - 10) / 2 = 20 per second. An end size of -1
    // keeps the start size, and so does the constant flag. For "separate" the width changes by (30
    // - 10) / 2 = 10 and the height by (0 - 4) / 2 = -2, while the single size stays 0.
    for (const Case& c : std::vector<Case>{{"grows", 10, 20, 0, 0, 0, 0},
                                           {"stays", 10, 0, 0, 0, 0, 0},
                                           {"constant", 10, 0, 0, 0, 0, 0},
                                           // No -1 sentinel per axis: an end height of -1 is 0.
                                           {"separate", 0, 0, 10, 10, 4, -2},
                                           {"separate_constant", 0, 0, 10, 0, 4, 0}}) {
        SCOPED_TRACE(c.name);
        TestEmitter* e = add(c.name);
        e->addParticles(1);
        const ParticleDataExtend& d = e->data();
        EXPECT_FLOAT_EQ(d.size[0], c.size);
        EXPECT_FLOAT_EQ(d.deltaSize[0], c.dsize);
        EXPECT_FLOAT_EQ(d.width[0], c.width);
        EXPECT_FLOAT_EQ(d.deltaWidth[0], c.dwidth);
        EXPECT_FLOAT_EQ(d.height[0], c.height);
        EXPECT_FLOAT_EQ(d.deltaHeight[0], c.dheight);
    }
    // Sizes never go below 0.
    TestEmitter* e = add("separate");
    e->addParticles(1);
    // At 1.9 s the height is 4 - 2 * 1.9 = 0.2, just before the end of the life, so the particle
    // is still there to be read.
    e->update(1.9f);
    EXPECT_GE(e->data().height[0], 0.f);
    EXPECT_NEAR(e->data().height[0], 0.2f, 1e-4f);
}

TEST_F(EmitterTest, SpinTurnsFromTheStartRotationTowardTheEndSpin) {
    Writer::Record r = record("spin");
    setLine(r, line(TL::TL_LIFE, 2));
    setLine(r, line(TL::TL_START_ROTATION, 30));
    setLine(r, line(TL::TL_START_SPIN, 10));
    setLine(r, line(TL::TL_END_SPIN, 110));
    load({r});
    TestEmitter* e = add("spin");
    e->addParticles(1);
    // Both spins are added to the start rotation: the particle begins at 30 + 10 = 40 and would
    // end at 30 + 110 = 140. After one of its two seconds it is halfway, at 90.
    EXPECT_FLOAT_EQ(e->data().rotation[0], 40);
    EXPECT_FLOAT_EQ(e->data().deltaRotation[0], 50);  // (30 + 110 - 40) / 2
    e->update(1);
    EXPECT_FLOAT_EQ(e->data().rotation[0], 90);
}

TEST_F(EmitterTest, AnEvenSpreadFansABatchOverItsRange) {
    Writer::Record r = record("fan");
    r.flags105[3] = true;  // spread directions evenly
    setLine(r, line(TL::TL_ANGLE, 90));
    setLine(r, line(TL::TL_SPEED, 10));
    setLine(r, line(TL::TL_SPREAD_RANGE, 45));
    Writer::Record narrow = r;
    narrow.name = "no_range";
    narrow.namePath = "fx\\layer\\no_range";
    setLine(narrow, line(TL::TL_SPREAD_RANGE, 0));
    load({r, narrow});
    TestEmitter* e = add("fan");
    e->addParticles(4);
    // The fan starts at 90 - 45 = 45 degrees and moves on by 2 * 45 / 4 = 22.5 for each particle.
    // The far edge of 135 is not used, so the batch size decides the step.
    const float expected[4] = {45, 67.5f, 90, 112.5f};
    for (int i = 0; i < 4; ++i) {
        const float degrees = std::atan2(e->data().dirY[i], e->data().dirX[i]) * 57.2957795f;
        EXPECT_NEAR(degrees, expected[i], 1e-3f) << i;
        EXPECT_NEAR(std::hypot(e->data().dirX[i], e->data().dirY[i]), 10, 1e-4f);
    }
    // With no range the step is 0 and the whole batch goes along the angle of 90 degrees.
    TestEmitter* n = add("no_range");
    n->addParticles(3);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(std::atan2(n->data().dirY[i], n->data().dirX[i]) * 57.2957795f, 90, 1e-3f);
}

TEST_F(EmitterTest, ParticlesStartWhereThePositionTypeSays) {
    auto typed = [](const std::string& name, int type) {
        Writer::Record r = record(name);
        r.positionType = static_cast<int8_t>(type);
        return r;
    };
    load({typed("free", 0), typed("relative", 1), typed("grouped", 2)});
    engine::Node* holder = engine::Node::create();
    holder->setPosition(100, 200);
    scene->addChild(holder);
    struct Case {
        const char* name;
        float x, y;
    };
    // The holder stands at (100, 200) and the emitter at (10, 5) inside it. Type 0 records the
    // place in the world, (110, 205), type 1 the emitter's place in its parent, and type 2 records
    // zero.
    for (const Case& c : std::vector<Case>{{"free", 110, 205}, {"relative", 10, 5}, {"grouped", 0, 0}}) {
        SCOPED_TRACE(c.name);
        TestEmitter* e = TestEmitter::make(std::string("fx\\layer\\") + c.name);
        e->setPosition(10, 5);
        // The start position is taken at birth, so the emitter must have its position and its
        // parent before addParticles; otherwise the holder's offset would be missing from the free
        // case.
        holder->addChild(e);
        e->addParticles(1);
        EXPECT_FLOAT_EQ(e->data().startPosX[0], c.x);
        EXPECT_FLOAT_EQ(e->data().startPosY[0], c.y);
    }
}
