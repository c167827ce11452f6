/*
 * Drives particle systems step by step through a director and checks births, movement, drawing,
 * texture coordinates and removal. Most tests take their system from makeSystem, which fixes rate,
 * life and speed so that steps of 0.25 seconds give results that can be worked out by hand; one
 * builds it from a property list instead. Systems are added to the running scene first and then
 * advanced with harness.step.
 */
#include "RenderFixture.h"

#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/SpriteFrame.h"

using namespace engine;

class ParticleTest : public RenderFixture {
protected:
    // Three particles at most, four births a second, one second of life, moving right at 8/s.
    ParticleSystemQuad* makeSystem(ParticleSystem::PositionType type) {
        auto* p = ParticleSystemQuad::createWithTotalParticles(3);
        // At four births a second a step of 0.25 is one interval, and a particle covers 8 * 0.25 =
        // 2 units in it. These values are exact in binary, so positions can be compared with ==.
        p->setEmissionRate(4);
        p->setLife(1);
        p->setSpeed(8);
        p->setAngle(0);
        p->setStartSize(2);
        p->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
        p->setPositionType(type);
        return p;
    }
    std::vector<float> xs(ParticleSystem* p) {
        std::vector<float> out;
        for (int i = 0; i < p->getParticleCount(); ++i) out.push_back(p->getParticle(i).pos.x);
        return out;
    }
};

TEST_F(ParticleTest, EmitsAtItsRateAndMovesItsParticles) {
    ParticleSystemQuad* p = makeSystem(ParticleSystem::PositionType::GROUPED);
    scene->addChild(p);
    // Elapsed time equal to the interval is not enough, it has to be exceeded; births therefore
    // start in the second step, one a step.
    harness.step(1, 0.25f);  // the first interval has not passed yet
    EXPECT_EQ(p->getParticleCount(), 0);
    harness.step(1, 0.25f);
    EXPECT_EQ(xs(p), (std::vector<float>{2}));  // born and moved in the same step
    harness.step(2, 0.25f);
    // Oldest first: the first particle has moved three times, the next twice and the newest once.
    EXPECT_EQ(xs(p), (std::vector<float>{6, 4, 2}));
    EXPECT_TRUE(p->isFull());
    harness.step(1, 0.25f);  // the first one's life is over; full, so none is born
    EXPECT_EQ(p->getParticleCount(), 2);

    auto draws = renderer()->getDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, DrawRecord::Kind::QUADS);
    EXPECT_EQ(draws[0].quadCount, 2);
    EXPECT_EQ(draws[0].owner, p);

    // Pausing stops births but not ageing: two seconds empty the system, yet it still counts as
    // active, unlike one whose duration has run out.
    p->pauseEmissions();
    harness.step(8, 0.25f);
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_TRUE(p->isActive());
    p->resumeEmissions();
    harness.step(2, 0.25f);
    EXPECT_GT(p->getParticleCount(), 0);
}

TEST_F(ParticleTest, PositionTypesDecideWhereParticlesStayWhenTheEmitterMoves) {
    struct Case {
        ParticleSystem::PositionType type;
        Vec2 drawn;
    };
    for (Case c : {Case{ParticleSystem::PositionType::FREE, Vec2(-48, 0)}, Case{ParticleSystem::PositionType::RELATIVE, Vec2(-48, 0)},
                   Case{ParticleSystem::PositionType::GROUPED, Vec2(2, 0)}}) {
        ParticleSystemQuad* p = makeSystem(c.type);
        p->setPosition(100, 0);
        scene->addChild(p);
        harness.step(2, 0.25f);
        ASSERT_EQ(p->getParticleCount(), 1);
        // No step follows, so the drawn position has to come from where the emitter is now. The
        // particle was at 100 + 2 = 102, and seen from 150 that is 102 - 150 = -48; a grouped one
        // keeps its offset of 2 and moves along.
        p->setPosition(150, 0);
        EXPECT_EQ(p->getParticleDrawPosition(0), c.drawn);
        p->removeFromParent();
    }
}

TEST_F(ParticleTest, FinishesAndRemovesItselfWhenAskedTo) {
    ParticleSystemQuad* p = makeSystem(ParticleSystem::PositionType::GROUPED);
    p->setDuration(0.6f);
    p->setAutoRemoveOnFinish(true);
    // The scene's reference goes when the system removes itself; this one keeps p valid for the
    // checks after that.
    p->retain();
    scene->addChild(p);
    harness.step(3, 0.25f);  // elapsed 0.75 > 0.6: emission stops
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParent(), scene);
    // Two particles were born, in steps two and three. The first dies in step five, the second in
    // step six, and not until then does the system leave its parent.
    harness.step(2, 0.25f);
    EXPECT_EQ(p->getParticleCount(), 1);
    harness.step(1, 0.25f);  // the last particle dies
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_EQ(p->getParent(), nullptr);
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    p->release();

    ParticleSystemQuad* keep = makeSystem(ParticleSystem::PositionType::GROUPED);
    keep->setDuration(0.1f);
    scene->addChild(keep);
    harness.step(12, 0.25f);
    EXPECT_EQ(keep->getParent(), scene);  // not asked to remove itself
}

TEST_F(ParticleTest, MadeFromAPropertyListWithItsTextureBesideIt) {
    addPng("particles/spark.png", 4, 4);
    assets.add("particles/fire.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>maxParticles</key><integer>20</integer>
 <key>particleLifespan</key><real>0.5</real>
 <key>duration</key><real>-1</real>
 <key>emitterType</key><integer>1</integer>
 <key>maxRadius</key><real>10</real>
 <key>minRadius</key><real>0</real>
 <key>rotatePerSecond</key><real>90</real>
 <key>startParticleSize</key><real>6</real>
 <key>finishParticleSize</key><real>-1</real>
 <key>sourcePositionx</key><real>5</real>
 <key>sourcePositiony</key><real>7</real>
 <key>blendFuncSource</key><integer>770</integer>
 <key>blendFuncDestination</key><integer>1</integer>
 <key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>
 <key>textureFileName</key><string>spark.png</string>
</dict></plist>)");
    ParticleSystemQuad* p = ParticleSystemQuad::create("particles/fire.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 20);
    // No rate is given in the list, so it follows from the count and the life: 20 / 0.5 = 40.
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 40);
    EXPECT_EQ(p->getEmitterMode(), ParticleSystem::Mode::RADIUS);
    EXPECT_EQ(p->getPosition(), Vec2(5, 7));
    EXPECT_TRUE(p->isBlendAdditive());
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 4);
    EXPECT_EQ(p->getDuration(), ParticleSystem::DURATION_INFINITY);

    assets.add("particles/huge.plist", "<plist><dict><key>maxParticles</key><integer>2000000000</integer></dict></plist>");
    EXPECT_EQ(ParticleSystemQuad::create("particles/huge.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create("particles/missing.plist"), nullptr);
    ValueMap noCount;
    EXPECT_EQ(ParticleSystemQuad::create(noCount), nullptr);
}

TEST_F(ParticleTest, QuadsShowTheirFrameUprightWhenItIsStoredRotated) {
    addPng("fx/sheet.png", 64, 32);
    Texture2D* sheet = textures()->addImage("fx/sheet.png");
    ASSERT_NE(sheet, nullptr);
    // The picture is 8 wide and 16 high; it is stored 16 across and 8 down from (32, 8).
    struct Case {
        const char* name;
        bool rotated;
        Tex2F tl, bl, tr, br;
    };
    // The sheet is 64 x 32. Upright, u runs from 32 / 64 = 0.5 to 40 / 64 = 0.625. Rotated, it
    // runs to 48 / 64 = 0.75 and v from 8 / 32 = 0.25 to 16 / 32 = 0.5, with the picture's top
    // left stored at the top right of that area.
    const Case cases[] = {
        {"upright", false, {0.5f, 0.25f}, {0.5f, 0.75f}, {0.625f, 0.25f}, {0.625f, 0.75f}},
        {"rotated", true, {0.75f, 0.25f}, {0.5f, 0.25f}, {0.75f, 0.5f}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystemQuad* p = makeSystem(ParticleSystem::PositionType::GROUPED);
        p->setDisplayFrame(SpriteFrame::createWithTexture(sheet, Rect(32, 8, 8, 16), c.rotated, Vec2::ZERO, Size(8, 16)));
        EXPECT_EQ(p->getTexture(), sheet);
        scene->addChild(p);
        harness.step(2, 0.25f);
        ASSERT_GT(p->getParticleCount(), 0);
        const V3F_C4B_T2F_Quad& q = p->getQuads()[0];
        for (auto [got, want] : {std::pair{q.tl.texCoords, c.tl}, std::pair{q.bl.texCoords, c.bl},
                                 std::pair{q.tr.texCoords, c.tr}, std::pair{q.br.texCoords, c.br}}) {
            EXPECT_FLOAT_EQ(got.u, want.u);
            EXPECT_FLOAT_EQ(got.v, want.v);
        }
        scene->removeChild(p);
    }
}
