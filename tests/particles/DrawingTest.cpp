// Drawing: quads and texture coordinates, animated textures, the texture
// choice, blending, the batch atlas, the renderer's buffers and the draw
// command.
#include <cmath>

#include "EmitterFixture.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureAtlas.h"

using namespace particle_test;
using engine::V3F_C4B_T2F_Quad;

namespace {

// Texture coordinates of a rectangle as fractions of the texture: (u0, v0) is the top-left corner
// and (u1, v1) the bottom-right, so v grows downwards.
struct Uv {
    float u0, v0, u1, v1;
};
// Checks both coordinates of the four corners, so a mirrored or swapped rectangle fails even when
// its extent is right. The checks are EXPECTs, so one wrong corner does not hide the others.
void expectUv(const V3F_C4B_T2F_Quad& q, Uv e) {
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, e.u0);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, e.v0);
    EXPECT_FLOAT_EQ(q.bl.texCoords.u, e.u0);
    EXPECT_FLOAT_EQ(q.bl.texCoords.v, e.v1);
    EXPECT_FLOAT_EQ(q.tr.texCoords.u, e.u1);
    EXPECT_FLOAT_EQ(q.tr.texCoords.v, e.v0);
    EXPECT_FLOAT_EQ(q.br.texCoords.u, e.u1);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, e.v1);
}

}  // namespace

// Adds three pictures of known size to the emitter fixture. The expected texture coordinates in
// the tests are pixel rectangles divided by these sizes, so changing a size means recomputing
// them.
class DrawingTest : public EmitterTest {
protected:
    DrawingTest() {
        addPicture("particle/dot.png", 32, 16);
        addPicture("particle/grid.png", 64, 32);
        addPicture("particle/atlas.png", 100, 50);
    }
    engine::Renderer* renderer() const { return engine::Director::getInstance()->getRenderer(); }
};

// Turning 90 degrees clockwise takes (x, y) to (y, -x): the top-left corner (-5, 5) lands on (5,
// 5) and the bottom-left (-5, -5) on (-5, 5). A turn the other way would swap those expectations.
TEST_F(DrawingTest, ARotatedParticleTurnsItsCornersClockwise) {
    // Size 10 at the origin, turned 90 degrees, showing the rectangle
    // (8, 4, 16, 8) of a 32 x 16 texture.
    Writer::Record r = record("turned");
    r.textureFile = "particle/dot.png";
    r.positionType = 2;
    setLine(r, line(TL::TL_START_ROTATION, 90));
    load({r});
    TestEmitter* e = add("turned");
    e->setTextureWithRect(e->getTexture(), engine::Rect(8, 4, 16, 8));
    e->addParticles(1);
    e->updateParticleQuads();
    const V3F_C4B_T2F_Quad& q = e->getQuads()[0];
    struct Corner {
        const engine::V3F_C4B_T2F& v;
        float x, y;
    };
    // Each Corner holds a reference into the emitter's quads, so nothing here may resize them. The
    // tolerance covers the rounding of sine and cosine.
    for (const Corner& c : {Corner{q.tl, 5, 5}, Corner{q.bl, -5, 5}, Corner{q.tr, 5, -5}, Corner{q.br, -5, -5}}) {
        EXPECT_NEAR(c.v.vertices.x, c.x, 1e-4f);
        EXPECT_NEAR(c.v.vertices.y, c.y, 1e-4f);
    }
    // u runs from 8 / 32 to (8 + 16) / 32 and v from 4 / 16 to (4 + 8) / 16. Rotation moves the
    // vertices and leaves the texture coordinates with their corners.
    expectUv(q, {0.25f, 0.25f, 0.75f, 0.75f});
    // White at full opacity.
    EXPECT_EQ(q.tl.colors, engine::Color4B(255, 255, 255, 255));
}

// Rebuilds the quads by hand after each change, without aging the particle, so each expected value
// comes from the settings made just before it.
TEST_F(DrawingTest, QuadsFollowSizeFactorsColoursAndOpacity) {
    Writer::Record r = record("faded");
    r.positionType = 2;
    setLine(r, keys(TL::TL_SIZE_FACTOR, {{0, 100}, {50, 50}, {100, 0}}));
    setLine(r, line(TL::TL_START_COLOR_R, 255));
    setLine(r, line(TL::TL_START_COLOR_G, 102));
    setLine(r, line(TL::TL_START_COLOR_B, 0));
    setLine(r, line(TL::TL_START_COLOR_A, 255));
    setLine(r, line(TL::TL_END_COLOR_R, 255));
    setLine(r, line(TL::TL_END_COLOR_G, 102));
    setLine(r, line(TL::TL_END_COLOR_A, 255));
    Writer::Record wide = record("wide");
    wide.positionType = 2;
    wide.separateWidthHeight = true;
    setLine(wide, line(TL::TL_START_WIDTH, 20));
    setLine(wide, line(TL::TL_START_HEIGHT, 6));
    setLine(wide, line(TL::TL_END_WIDTH, 20));
    setLine(wide, line(TL::TL_END_HEIGHT, 6));
    // The two factors are separate percentages: the width becomes 20 * 50 % = 10 and the height
    // stays 6 * 100 % = 6. Different results show that neither factor leaks into the other side.
    setLine(wide, line(TL::TL_WIDTH_FACTOR, 50));
    setLine(wide, line(TL::TL_HEIGHT_FACTOR, 100));
    load({r, wide});

    TestEmitter* e = add("faded");
    e->addParticles(1);
    e->data().timeToLive[0] = 0.5f;  // halfway: size factor 50 %
    e->updateParticleQuads();
    // A reference, not a copy: the later checks read the same quad again after each
    // updateParticleQuads.
    const V3F_C4B_T2F_Quad& q = e->getQuads()[0];
    EXPECT_FLOAT_EQ(q.tr.vertices.x - q.tl.vertices.x, 5);
    EXPECT_FLOAT_EQ(q.tl.vertices.y - q.bl.vertices.y, 5);
    EXPECT_EQ(q.tl.colors, engine::Color4B(255, 102, 0, 255));

    // The node's opacity and colour; with opacity-modifies-colour the
    // channels are multiplied by alpha too.
    e->setOpacity(128);
    // Multiplied channel by channel with the particle's (255, 102, 0): red stays 255, green
    // becomes 102 * 0 = 0, and blue was already 0. Alpha is the node's 128.
    e->setColor(engine::Color3B(255, 0, 255));
    e->updateParticleQuads();
    EXPECT_EQ(q.tl.colors, engine::Color4B(255, 0, 0, 128));
    e->setOpacityModifyRGB(true);
    e->updateParticleQuads();
    // Red is 255 * 128 / 255 = 128 and green 102 * 128 / 255 = 51.2, stored as 51. Green is not 0
    // here, so the node's colour takes no part once opacity modifies colour.
    EXPECT_EQ(q.tl.colors, engine::Color4B(128, 51, 0, 128));

    TestEmitter* w = add("wide");
    w->addParticles(1);
    w->updateParticleQuads();
    const V3F_C4B_T2F_Quad& s = w->getQuads()[0];
    EXPECT_FLOAT_EQ(s.tr.vertices.x - s.tl.vertices.x, 10);
    EXPECT_FLOAT_EQ(s.tl.vertices.y - s.bl.vertices.y, 6);
}

// Compares the three position types after the emitter alone has moved. Its parent stays where it
// is, so types 0 and 1 give the same result here: the particle remains at world x 100, which is
// 100 - 130 = -30 for the emitter. Type 2 moves along and stays at 0.
TEST_F(DrawingTest, FreeParticlesStayInTheWorldWhenTheEmitterMoves) {
    auto typed = [](const std::string& name, int type) {
        Writer::Record r = record(name);
        r.positionType = static_cast<int8_t>(type);
        return r;
    };
    load({typed("free", 0), typed("relative", 1), typed("grouped", 2)});
    struct Case {
        const char* name;
        float x;  // drawn x in the emitter's space after it moved by +30
    };
    for (const Case& c : std::vector<Case>{{"free", -30}, {"relative", -30}, {"grouped", 0}}) {
        SCOPED_TRACE(c.name);
        TestEmitter* e = add(c.name, 100, 100);
        e->addParticles(1);
        // The move has to come after the birth and before the quads are rebuilt; in another order
        // the particle would be born at the new place, or the old quads would be read.
        e->setPosition(130, 100);
        e->updateParticleQuads();
        const V3F_C4B_T2F_Quad& q = e->getQuads()[0];
        // The particle is not rotated, so the middle of the top edge has the particle's own x.
        EXPECT_NEAR((q.tl.vertices.x + q.tr.vertices.x) / 2, c.x, 1e-3f);
    }
}

// The heading comes from the particle's last movement, so the test needs one step along the circle
// before it reads the quad.
TEST_F(DrawingTest, RadiusModeCanTurnQuadsAlongTheirHeading) {
    Writer::Record r = record("orbit");
    r.emitterMode = 1;
    r.positionType = 2;
    r.rotationFollowsDirection = true;
    setLine(r, line(TL::TL_START_RADIUS, 50));
    setLine(r, line(TL::TL_END_RADIUS, -1));
    setLine(r, line(TL::TL_ROTATE_PER_SECOND, 90));
    load({r});
    TestEmitter* e = add("orbit");
    EXPECT_TRUE(e->getRotationIsDir());
    e->addParticles(1);
    // This step jumps from the birth place to the circle, so its direction says nothing about the
    // orbit. The next one turns 90 * 0.01 = 0.9 degrees along a radius of 50, a move of about 0.8,
    // and gives the heading checked below.
    e->update(0.01f);  // from the birth place onto the circle
    e->update(0.01f);
    // Moving from about (-50, 0) toward -y: heading atan2(dx, dy) is about 180 (with
    // 3.14 for pi), so the quad turns by about 270 degrees clockwise: its
    // top-left corner (-5, 5) goes to about (-5, -5) around the particle.
    const V3F_C4B_T2F_Quad& q = e->getQuads()[0];
    // The midpoint of two opposite corners is the quad's centre at any rotation, so the corner can
    // be checked without knowing where on the circle the particle is.
    const float cx = (q.tl.vertices.x + q.br.vertices.x) / 2, cy = (q.tl.vertices.y + q.br.vertices.y) / 2;
    // The tolerance leaves room for the degree or so that the heading has already turned along the
    // circle.
    EXPECT_NEAR(q.tl.vertices.x - cx, -5, 0.3f);
    EXPECT_NEAR(q.tl.vertices.y - cy, -5, 0.3f);
}

// Checks the play modes 0 (loop), 1 (stop on the last frame) and 2 (stay on the first), and frames
// the grid does not have.
TEST_F(DrawingTest, AnimatedTexturesStepThroughTheClipGrid) {
    // A 4 x 2 grid; frames 0 for two drawn frames, 5 for one, 7 for one.
    Writer::File f;
    auto animated = [](const std::string& name, const std::string& texture) {
        Writer::Record r = record(name);
        r.dynamicTextureName = texture;
        r.textureFile = "particle/dot.png";
        // One particle with a life of 100 s keeps quad 0 the same particle for the whole run; a
        // rebirth would start its animation again.
        r.totalParticles = 1;
        r.duration = 100;
        setLine(r, line(TL::TL_MAX_COUNT, 1));
        setLine(r, line(TL::TL_LIFE, 100));
        return r;
    };
    f.records = {animated("loop", "loop"), animated("once", "once"), animated("still", "still"),
                 animated("outside", "outside"), animated("no_grid", "no_grid")};
    f.clipTextures = {{"grid", "particle/grid.png", 4, 2}, {"flat", "particle/grid.png", 0, 2}};
    // Pairs of grid cell and number of updates it stays: 2 + 1 + 1 makes a cycle of four updates,
    // so the looping case is back at cell 0 on the fifth.
    const std::vector<std::pair<int16_t, int16_t>> frames = {{0, 2}, {5, 1}, {7, 1}};
    f.dynamicTextures = {{"loop", "grid", 0, false, frames},
                         {"once", "grid", 1, false, frames},
                         {"still", "grid", 2, false, frames},
                         {"outside", "grid", 0, false, {{1, 1}, {8, 1}, {-1, 1}}},
                         {"no_grid", "flat", 0, false, frames}};
    load(f);

    // Cell n lies in column n % 4 and row n / 4, each cell being 1/4 wide and 1/2 high. Cell 5 is
    // column 1, row 1: u from 0.25 to 0.5, v from 0.5 to 1.
    const Uv cell0{0, 0, 0.25f, 0.5f}, cell1{0.25f, 0, 0.5f, 0.5f}, cell5{0.25f, 0.5f, 0.5f, 1}, cell7{0.75f, 0.5f, 1, 1};
    struct Case {
        const char* name;
        std::vector<Uv> shown;  // after each update
    };
    const std::vector<Case> cases = {
        {"loop", {cell0, cell0, cell5, cell7, cell0, cell0, cell5}},
        {"once", {cell0, cell0, cell5, cell7, cell7, cell7, cell7}},
        {"still", {cell0, cell0, cell0, cell0, cell0, cell0, cell0}},
        // Frames outside the grid keep what was shown.
        {"outside", {cell1, cell1, cell1, cell1, cell1, cell1, cell1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEmitter* e = add(c.name);
        // The records also name dot.png, so this shows that the clip's picture wins over the
        // record's own file.
        EXPECT_EQ(e->getTexture()->getPath().find("particle/grid.png") != std::string::npos, true);
        for (size_t i = 0; i < c.shown.size(); ++i) {
            e->update(0.01f);
            // Stops the test here if the particle is gone, since quad 0 would then no longer show
            // a live one.
            ASSERT_EQ(e->getParticleCount(), 1);
            SCOPED_TRACE(i);
            expectUv(e->getQuads()[0], c.shown[i]);
        }
    }
    // A grid without columns keeps the whole texture.
    TestEmitter* flat = add("no_grid");
    flat->update(0.01f);
    expectUv(flat->getQuads()[0], {0, 0, 1, 1});
}

// Replays the random picks with the same seed. This works because the frame picks are the first 20
// numbers addParticles draws from this helper; a draw added ahead of or between them would break
// the match.
TEST_F(DrawingTest, AnimatedTexturesCanStartAtARandomFrame) {
    Writer::File f;
    Writer::Record r = record("random");
    r.dynamicTextureName = "random";
    setLine(r, line(TL::TL_LIFE, 100));
    f.records = {r};
    f.clipTextures = {{"grid", "particle/grid.png", 4, 2}};
    f.dynamicTextures = {{"random", "grid", 0, true, {{0, 3}, {1, 4}, {2, 5}, {3, 6}}}};
    load(f);
    TestEmitter* e = add("random");
    engine::RandomHelper::seed(42);
    e->addParticles(20);
    engine::RandomHelper::seed(42);
    for (int i = 0; i < 20; ++i) {
        const int expected = engine::RandomHelper::random_int(0, 3);
        EXPECT_EQ(e->data().animFrame[i], expected);
        // The frame list gives entry i a count of i + 3, so a particle starting at entry 2 has 5
        // left. Different counts tie the counter to the entry picked.
        EXPECT_EQ(e->data().animFramesLeft[i], expected + 3);
    }
}

// With a packed name, the record's texture file and the clip's picture are names of atlas entries
// instead of file paths.
TEST_F(DrawingTest, PackedAtlasesGiveFramesAndAnimationRectangles) {
    Writer::File f;
    Writer::Record still = record("packed");
    still.packedName = "atlas";
    still.textureFile = "spark";
    Writer::Record missingFrame = still;
    missingFrame.name = missingFrame.textureFile = "missing";
    // The copy still carries the path of "packed", so the path has to change along with the name
    // to make this a record of its own.
    missingFrame.namePath = "fx\\layer\\missing";
    Writer::Record animated = record("packed_anim");
    animated.packedName = "atlas";
    animated.dynamicTextureName = "flip";
    setLine(animated, line(TL::TL_LIFE, 100));
    f.records = {still, missingFrame, animated};
    f.atlases = {{"atlas", "particle/atlas.png", {{"spark", {{10, 20, 30, 10}}}, {"strip", {{0, 0, 50, 25}, {50, 25, 50, 25}}}}}};
    f.clipTextures = {{"strip_clip", "strip", 1, 1}};
    // Frames index the rectangles of the "strip" entry, not cells of the clip's 1 x 1 grid. Entry
    // 1 shows the second rectangle, 0 the first, and 5 is past the two there are.
    f.dynamicTextures = {{"flip", "strip_clip", 0, false, {{1, 1}, {0, 1}, {5, 1}}}};
    load(f);

    TestEmitter* e = add("packed");
    ASSERT_NE(e->getTexture(), nullptr);
    e->addParticles(1);
    // The rectangle (10, 20, 30, 10) in a 100 x 50 picture: u from 10 / 100 to 40 / 100, v from 20
    // / 50 to 30 / 50. No updateParticleQuads is needed for the coordinates to be there.
    expectUv(e->getQuads()[0], {0.1f, 0.4f, 0.4f, 0.6f});

    EXPECT_EQ(add("missing")->getTexture(), nullptr);

    // The atlas's rectangles in turn; a frame past them keeps the last shown.
    TestEmitter* a = add("packed_anim");
    const Uv second{0.5f, 0.5f, 1, 1}, first{0, 0, 0.5f, 0.5f};
    for (const Uv& shown : {second, first, first, second}) {
        a->update(0.01f);
        expectUv(a->getQuads()[0], shown);
    }
}

// Follows the order of choice: the clip's picture, then the record's file when that picture cannot
// be loaded, then no texture.
TEST_F(DrawingTest, TheTextureFallsBackToTheRecordsFile) {
    Writer::File f;
    Writer::Record clip = record("clip");
    clip.dynamicTextureName = "anim";
    clip.textureFile = "particle/dot.png";
    Writer::Record lostClip = clip;
    lostClip.name = "lost_clip";
    lostClip.namePath = "fx\\layer\\lost_clip";
    lostClip.dynamicTextureName = "anim_lost";
    Writer::Record plain = record("plain");
    plain.textureFile = "particle/dot.png";
    Writer::Record none = record("none");
    none.textureFile = "particle/nowhere.png";
    f.records = {clip, lostClip, plain, none};
    f.clipTextures = {{"grid", "particle/grid.png", 2, 2}, {"gone", "particle/gone.png", 2, 2}};
    f.dynamicTextures = {{"anim", "grid", 0, false, {{0, 1}}}, {"anim_lost", "gone", 0, false, {{0, 1}}}};
    load(f);
    // Adds a new emitter on each call and turns a null texture into "none", so a missing texture
    // can be compared like a path.
    auto path = [&](const char* name) {
        engine::Texture2D* t = add(name)->getTexture();
        return t ? t->getPath() : std::string("none");
    };
    EXPECT_NE(path("clip").find("grid.png"), std::string::npos);
    EXPECT_NE(path("lost_clip").find("dot.png"), std::string::npos);
    EXPECT_NE(path("plain").find("dot.png"), std::string::npos);
    EXPECT_EQ(path("none"), "none");
}

// The blend depends on the record's pair of factors and on whether the texture is premultiplied,
// so the test changes one of them at a time.
TEST_F(DrawingTest, BlendFunctionsFollowTheRecordAndTheTexture) {
    // PNG pictures with alpha load premultiplied.
    Writer::Record additive = record("additive");
    additive.blendSrc = 770;
    additive.blendDst = 1;
    additive.textureFile = "particle/dot.png";
    Writer::Record premultiplied = record("premultiplied");
    premultiplied.blendSrc = 1;
    premultiplied.blendDst = 771;
    premultiplied.textureFile = "particle/dot.png";
    load({additive, premultiplied});

    TestEmitter* a = add("additive");
    ASSERT_TRUE(a->getTexture()->hasPremultipliedAlpha());
    EXPECT_TRUE(a->isBlendAdditive());
    EXPECT_FALSE(a->isOpacityModifyRGB());
    a->setBlendAdditive(false);
    // The replacement for additive is chosen from the texture's alpha, not from the record, whose
    // own pair was additive.
    EXPECT_EQ(a->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_FALSE(a->isBlendAdditive());
    a->setBlendAdditive(true);
    EXPECT_EQ(a->getBlendFunc(), engine::BlendFunc::ADDITIVE);

    // One / one-minus-source-alpha with a premultiplied texture: opacity
    // modifies colour.
    TestEmitter* p = add("premultiplied");
    EXPECT_EQ(p->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_TRUE(p->isOpacityModifyRGB());

    // With a straight-alpha texture the same blend becomes non-premultiplied,
    // and not additive is source alpha / one minus it.
    p->getTexture()->setPremultipliedAlpha(false);
    // Changing the flag on the texture does not reach the emitter by itself; the blend is worked
    // out again by this call.
    p->updateBlendFunc();
    EXPECT_EQ(p->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    p->setBlendAdditive(false);
    EXPECT_EQ(p->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // The flag belongs to the texture and not to the emitter, so it is put back for other users of
    // the same picture.
    p->getTexture()->setPremultipliedAlpha(true);

    // Without a texture, not additive is premultiplied.
    p->setTexture(nullptr);
    p->setBlendAdditive(false);
    EXPECT_EQ(p->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
}

// A burst fills all three places in a single step, so the command's quad count can be checked
// exactly.
TEST_F(DrawingTest, OneQuadCommandDrawsTheLiveParticles) {
    Writer::Record r = record("drawn");
    r.textureFile = "particle/dot.png";
    r.continuousEmission = false;
    r.duration = 100;
    setLine(r, line(TL::TL_MAX_COUNT, 3));
    load({r});
    TestEmitter* e = add("drawn", 360, 640);
    e->setGlobalZOrder(4);
    harness.step(1);
    const auto draws = renderer()->getDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, engine::DrawRecord::Kind::QUADS);
    EXPECT_EQ(draws[0].owner, e);
    EXPECT_EQ(draws[0].quadCount, 3);
    EXPECT_EQ(draws[0].texture, e->getTexture());
    EXPECT_EQ(draws[0].blend, engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(draws[0].globalZ, 4.f);
    ASSERT_NE(draws[0].programState, nullptr);
    EXPECT_EQ(draws[0].programState->getGLProgram(),
              engine::GLProgramCache::getInstance()->getGLProgram(engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    // The buffer has room for the whole capacity, not just the three live particles; the command's
    // quad count limits what is drawn.
    EXPECT_EQ(e->getVertexBuffer().size(), e->getQuads().size());

    // Hidden: nothing drawn; no particles: nothing drawn.
    e->setVisible(false);
    harness.step(1);
    EXPECT_TRUE(renderer()->getDraws().empty());
    e->setVisible(true);
    // Stopping ends the births, and the steps that follow let the live particles die. The duration
    // of 100 s alone would keep the emitter going.
    e->stopSystem();
    harness.step(120);
    EXPECT_TRUE(renderer()->getDraws().empty());
}

TEST_F(DrawingTest, TheVertexBufferIsRebuiltWhenTheRendererIsRecreated) {
    Writer::Record r = record("buffers");
    r.positionType = 2;
    // The particle has to move between the two steps, or the old and new vertices would be equal
    // and the test would prove nothing.
    setLine(r, line(TL::TL_SPEED, 50));
    load({r});
    TestEmitter* e = add("buffers");
    harness.step(1);
    // Hidden, the update fills the quads but uploads nothing.
    e->setVisible(false);
    harness.step(1);
    // A copy of the number, since the buffer it is read from is refilled below.
    const auto stale = e->getVertexBuffer()[0].tl.vertices.x;
    EXPECT_NE(e->getQuads()[0].tl.vertices.x, stale);
    engine::Renderer::notifyRendererRecreated();
    EXPECT_EQ(e->getVertexBuffer()[0].tl.vertices.x, e->getQuads()[0].tl.vertices.x);
}

// Moves the quads from the emitter into a shared atlas and back, with the emitter's block starting
// at quad 2.
TEST_F(DrawingTest, ABatchAtlasHoldsTheQuadsInstead) {
    Writer::Record r = record("batched");
    r.positionType = 2;
    r.textureFile = "particle/dot.png";
    r.totalParticles = 4;
    setLine(r, line(TL::TL_MAX_COUNT, 0));  // births only by hand
    load({r});
    TestEmitter* e = add("batched", 20, 0);
    engine::TextureAtlas* atlas = engine::TextureAtlas::createWithTexture(e->getTexture(), 8);
    e->setAtlasIndex(2);
    e->setBatchNode(atlas);
    EXPECT_EQ(e->getBatchNode(), atlas);
    EXPECT_TRUE(e->getQuads().empty());
    // The block needs the atlas index plus the capacity: 2 + 4 = 6 quads.
    ASSERT_GE(atlas->getTotalQuads(), 6u);

    e->addParticles(2);
    e->updateParticleQuads();
    // With a batch the emitter's position is added; the quads start at the atlas index.
    const V3F_C4B_T2F_Quad& q = atlas->getQuadList()[2];
    EXPECT_FLOAT_EQ((q.tl.vertices.x + q.tr.vertices.x) / 2, 20);
    EXPECT_FALSE(atlas->isQuadDisabled(3));
    harness.step(1);
    // The emitter issues no draw of its own while its quads live in an atlas.
    for (const auto& d : renderer()->getDraws()) EXPECT_NE(d.owner, e);

    // A death disables its quad in the atlas.
    e->data().timeToLive[0] = 0;
    e->data().timeToLive[1] = 5;
    e->removeDead();
    EXPECT_EQ(e->getParticleCount(), 1);
    EXPECT_TRUE(atlas->isQuadDisabled(2));
    EXPECT_FALSE(atlas->isQuadDisabled(3));

    // Back to buffers of its own.
    e->setBatchNode(nullptr);
    EXPECT_EQ(e->getQuads().size(), 4u);
    harness.step(1);
    // Particle 1, given 5 s above, is still alive, so there is something to draw again.
    EXPECT_EQ(renderer()->getDraws().size(), 1u);
}

// The record asks to be removed when finished, but in the preview the emitter is hidden and keeps
// its parent.
TEST_F(DrawingTest, TheEditorPreviewDrawsTheZoneAndHidesAFinishedEmitter) {
    Writer::Record r = record("edited");
    r.loopForever = false;
    r.removeWhenFinished = true;
    r.duration = 0.2;
    setLine(r, line(TL::TL_LIFE, 0.1));
    setLine(r, line(TL::TL_ZONE_WIDTH, 40));
    setLine(r, line(TL::TL_ZONE_HEIGHT, 20));
    load({r});
    manager()->setEditorPreview(true);
    manager()->setEditorSelection("fx\\layer\\edited", 1);
    TestEmitter* e = add("edited");
    harness.step(1);
    ASSERT_EQ(e->getChildrenCount(), 1u);  // the zone's outline
    bool outline = false;
    // Looks through all draws because the emitter's own particles may be drawn in the same frame;
    // one draw owned by the child is enough.
    for (const auto& d : renderer()->getDraws()) outline |= d.owner == e->getChildren()[0];
    EXPECT_TRUE(outline);

    // Finished while previewing: hidden, still in the scene.
    harness.step(40);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(e->getParent(), scene);
    // Preview is a setting of the manager, not of this emitter, so it is switched off again at the
    // end.
    manager()->setEditorPreview(false);
}
