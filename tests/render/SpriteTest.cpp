/*
 * Exercises sprites from their texture sources through to the renderer's record of what was drawn.
 * Images and sheets are put into the fixture's in-memory assets, sprites and frames are made from
 * them, and a harness step draws a frame whose records are then read back. The geometry and sheet
 * tests need no frame, while the clipping, cleanup and batch tests step the harness before they
 * look at results. Sheet frames live in a singleton cache, which is emptied after each fixture
 * test so that names do not carry over.
 */
#include "RenderFixture.h"

#include <functional>

#include "engine/render/ClippingNode.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/DrawNode.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureAtlas.h"

using namespace engine;

namespace {
// A format 2 sheet with one plain frame, one rotated and offset frame, and one whose width is
// negative. The texture name has no folder; it is looked for beside the sheet, so a sheet at
// plist/imgs.plist uses plist/sheet.png.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>a.png</key><dict>
   <key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>
  <key>b.png</key><dict>
   <key>frame</key><string>{{16,0},{8,12}}</string><key>offset</key><string>{1,-1}</string>
   <key>rotated</key><true/><key>sourceSize</key><string>{10,14}</string></dict>
  <key>broken.png</key><dict><key>frame</key><string>{{0,0},{-5,3}}</string></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";
}  // namespace

class SpriteTest : public RenderFixture {
protected:
    // The cache outlives a test, so frames left in it could satisfy a lookup by name in the next
    // one.
    void TearDown() override { SpriteFrameCache::getInstance()->removeSpriteFrames(); }
};

TEST_F(SpriteTest, FrameWithRotationAndOffsetSetsSizeQuadAndTextureCoordinates) {
    addPng("img/atlas.png", 128, 128);
    Texture2D* tex = textures()->addImage("img/atlas.png");
    ASSERT_NE(tex, nullptr);
    // The rect gives the picture's upright size, 30 x 40. Being rotated, it covers 40 x 30 texels
    // in the atlas: u runs from 10 to 50 and v from 20 to 50. The picture sits in an untrimmed
    // size of 50 x 60, which becomes the content size.
    SpriteFrame* frame = SpriteFrame::createWithTexture(tex, Rect(10, 20, 30, 40), true, Vec2(2, -3), Size(50, 60));
    Sprite* s = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(50, 60));
    EXPECT_EQ(s->getSpriteFrame(), frame);
    EXPECT_TRUE(s->isTextureRectRotated());
    const auto& q = s->getQuad();
    EXPECT_EQ(q.bl.vertices, Vec3(12, 7, 0));  // 2 + (50 - 30) / 2, -3 + (60 - 40) / 2
    // The bottom-left corner plus the upright size: 12 + 30 and 7 + 40.
    EXPECT_EQ(q.tr.vertices, Vec3(42, 47, 0));
    // Stored turned: the picture's bottom-left is the stored top-left.
    EXPECT_FLOAT_EQ(q.bl.texCoords.u, 10.f / 128);
    EXPECT_FLOAT_EQ(q.bl.texCoords.v, 20.f / 128);
    EXPECT_FLOAT_EQ(q.tr.texCoords.u, 50.f / 128);
    EXPECT_FLOAT_EQ(q.tr.texCoords.v, 50.f / 128);

    // The x offset changes sign: -2 + (50 - 30) / 2 = 8. Because the picture is stored turned,
    // mirroring it left to right swaps v, not u, so the bottom-left corner goes from v 20 to v 50.
    s->setFlippedX(true);
    EXPECT_EQ(s->getQuad().bl.vertices.x, 8);  // the offset mirrors
    EXPECT_FLOAT_EQ(s->getQuad().bl.texCoords.v, 50.f / 128);
    EXPECT_TRUE(s->isFrameDisplayed(frame));
}

TEST_F(SpriteTest, CreationFormsAndTextures) {
    addPng("img/a.png", 20, 10);
    Sprite* file = Sprite::create("img/a.png");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getContentSize(), Size(20, 10));
    EXPECT_EQ(file->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(file->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);  // PNGs are premultiplied
    Sprite* part = Sprite::create("img/a.png", Rect(5, 0, 5, 5));
    EXPECT_EQ(part->getContentSize(), Size(5, 5));
    EXPECT_EQ(Sprite::create("img/missing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    // A sprite without an image still has a texture, the shared white one, so code that reads
    // getTexture() gets no null here. Its size stays zero until a texture or rect is set.
    EXPECT_EQ(empty->getTexture(), textures()->getWhiteTexture());
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    empty->setTexture("img/a.png");
    EXPECT_EQ(empty->getContentSize(), Size(20, 10));
    // The cast picks the texture overload, as the same method also takes a file name. A null
    // texture falls back to the white one.
    empty->setTexture(static_cast<Texture2D*>(nullptr));
    EXPECT_EQ(empty->getTexture(), textures()->getWhiteTexture());
    EXPECT_FALSE(empty->isPolygonMode());
}

TEST_F(SpriteTest, SheetFramesAreFoundAndMissingNamesStayNull) {
    addPng("plist/sheet.png", 64, 32);
    addPng("c.png", 4, 4);
    assets.add("plist/imgs.plist", kSheet);
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("plist/imgs.plist"));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("plist/imgs.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 2u);  // the frame with a negative width is left out
    SpriteFrame* b = cache->getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    // The rect keeps the upright 8 x 12 from the sheet although the frame is rotated; swapping the
    // sides is left to the texture coordinates.
    EXPECT_EQ(b->getRect(), Rect(16, 0, 8, 12));
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(b->getOffset(), Vec2(1, -1));
    EXPECT_EQ(b->getOriginalSize(), Size(10, 14));
    ASSERT_NE(b->getTexture(), nullptr);
    // The width of 64 shows that the image beside the sheet was found.
    EXPECT_EQ(b->getTexture()->getPixelsWide(), 64);
    Sprite* s = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture(), b->getTexture());

    EXPECT_EQ(cache->getSpriteFrameByName("c.png"), nullptr);  // a file of that name is not loaded
    EXPECT_EQ(Sprite::createWithSpriteFrameName("c.png"), nullptr);
    EXPECT_FALSE(cache->addSpriteFramesWithFile("plist/missing.plist"));
    // The text breaks off inside a key, so parsing fails and the load reports false.
    assets.add("plist/bad.plist", "<plist><dict><key>frames</key><dict><key>x");
    EXPECT_FALSE(cache->addSpriteFramesWithFile("plist/bad.plist"));

    // Unloading must remove the frames and also the mark that the file is loaded.
    cache->removeSpriteFramesFromFile("plist/imgs.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("a.png"), nullptr);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("plist/imgs.plist"));
}

TEST_F(SpriteTest, SheetFormatThreeWithAliasesAndFormatZero) {
    addPng("s.png", 32, 32);
    Texture2D* tex = textures()->addImage("s.png");
    ValueMap f3;
    // Format 3 uses other key names than format 2 and may list aliases, further names under which
    // the same frame is found.
    f3["spriteSize"] = Value("{4,5}");
    f3["textureRect"] = Value("{{1,2},{4,5}}");
    f3["spriteOffset"] = Value("{0,1}");
    f3["spriteSourceSize"] = Value("{6,7}");
    f3["textureRotated"] = Value(false);
    f3["aliases"] = Value(ValueVector{Value("alias.png")});
    ValueMap frames;
    frames["three.png"] = Value(f3);
    ValueMap meta;
    meta["format"] = Value(3);
    ValueMap dict;
    dict["frames"] = Value(frames);
    dict["metadata"] = Value(meta);
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithDictionary(dict, tex));
    ASSERT_NE(cache->getSpriteFrameByName("alias.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("alias.png")->getRect(), Rect(1, 2, 4, 5));
    EXPECT_EQ(cache->getSpriteFrameByName("three.png")->getOriginalSize(), Size(6, 7));

    ValueMap f0;
    f0["x"] = Value(3);
    f0["y"] = Value(4);
    f0["width"] = Value(5);
    f0["height"] = Value(6);
    f0["originalWidth"] = Value(-8);  // read as its size
    f0["originalHeight"] = Value(9);
    // Clearing leaves zero.png as the sole frame of the next dictionary, which describes it with
    // plain numbers instead of rect strings.
    frames.clear();
    frames["zero.png"] = Value(f0);
    meta["format"] = Value(0);
    dict["frames"] = Value(frames);
    dict["metadata"] = Value(meta);
    ASSERT_TRUE(cache->addSpriteFramesWithDictionary(dict, tex));
    EXPECT_EQ(cache->getSpriteFrameByName("zero.png")->getOriginalSize(), Size(8, 9));
    // The frames are the ones just accepted, so the refusal can come from the format number alone.
    meta["format"] = Value(7);
    dict["metadata"] = Value(meta);
    EXPECT_FALSE(cache->addSpriteFramesWithDictionary(dict, tex));
}

TEST_F(SpriteTest, DrawOrderAndOpacityOfASmallSceneWithClipping) {
    addPng("img/a.png", 8, 8);
    addPng("img/b.png", 8, 8);
    addPng("img/c.png", 8, 8);
    Sprite* a = Sprite::create("img/a.png");
    Sprite* b = Sprite::create("img/b.png");
    Sprite* c = Sprite::create("img/c.png");
    b->setOpacity(100);
    // c is added first but has the higher z order, so it must be drawn last, after a and the
    // clipped content, which keep the order they were added in.
    c->setLocalZOrder(1);
    DrawNode* stencil = DrawNode::create();
    const Vec2 tri[3] = {Vec2(0, 0), Vec2(10, 0), Vec2(0, 10)};
    stencil->drawSolidPoly(tri, 3, Color4F::WHITE);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.5f);
    clip->addChild(b);
    scene->addChild(c);
    scene->addChild(a);
    scene->addChild(clip);
    ClippingNode* noStencil = ClippingNode::create();
    noStencil->addChild(Sprite::create("img/a.png"));
    scene->addChild(noStencil);  // not inverted, no stencil: draws nothing
    harness.step();

    const auto& rec = renderer()->getDrawnCommands();
    using K = DrawRecord::Kind;
    std::vector<K> kinds;
    // CUSTOM records are left out so that the comparison covers drawing and clip marks alone.
    for (const auto& r : rec)
        if (r.kind != K::CUSTOM) kinds.push_back(r.kind);
    // In order: a, the clip's start, the stencil's triangle, the switch to content, b, the clip's
    // end, c. The sprite under noStencil must leave no record here.
    ASSERT_EQ(kinds, (std::vector<K>{K::TRIANGLES, K::CLIP_BEGIN, K::TRIANGLES, K::CLIP_CONTENT, K::TRIANGLES, K::CLIP_END,
                                     K::TRIANGLES}));
    // getDraws() leaves out the clip marks, so the seven kinds above shrink to four draws.
    auto draws = renderer()->getDraws();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].owner, a);
    EXPECT_EQ(draws[0].texturePath, a->getTexture()->getPath());
    EXPECT_EQ(draws[1].owner, stencil);
    EXPECT_TRUE(draws[1].inStencil);
    EXPECT_EQ(draws[2].owner, b);
    EXPECT_EQ(draws[2].opacity, 100);
    // Content of one clipping node has depth 1. c comes after the clip's end and is back at 0,
    // which shows that the nesting is undone.
    EXPECT_EQ(draws[2].clipDepth, 1);
    EXPECT_FALSE(draws[2].inStencil);
    EXPECT_EQ(draws[3].owner, c);
    EXPECT_EQ(draws[3].clipDepth, 0);
    for (const auto& r : rec)
        if (r.kind == K::CLIP_BEGIN) {
            EXPECT_TRUE(r.inverted);
            EXPECT_FLOAT_EQ(r.alphaThreshold, 0.5f);
        }

    harness.step();  // the record is the last frame's only
    EXPECT_EQ(renderer()->getDraws().size(), 4u);
}

TEST_F(SpriteTest, NodesHeldOutsideTheChildListAreCleanedUpWithTheirHolder) {
    // A stencil or grid target runs actions while its holder is in the scene; removing the
    // holder with cleanup stops them (the action manager would otherwise keep the node alive).
    struct Case {
        const char* name;
        // Puts the held node into a new holder by a way other than addChild, since that is what
        // differs between the cases.
        std::function<Node*(Node* held)> makeHolder;
    };
    const std::vector<Case> cases = {
        {"stencil of a clipping node", [](Node* held) { return static_cast<Node*>(ClippingNode::create(held)); }},
        {"target of a node grid", [](Node* held) {
             NodeGrid* grid = NodeGrid::create();
             grid->setTarget(held);
             return static_cast<Node*>(grid);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* held = Node::create();
        // The test's own reference keeps held readable after its holder is gone, and makes 1 the
        // expected count at the end.
        held->retain();
        Node* holder = c.makeHolder(held);
        holder->addChild(Node::create());
        scene->addChild(holder);
        // The action repeats without end, so a count of 0 later can come from cleanup and not from
        // the action having finished.
        held->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
        harness.step();
        EXPECT_EQ(held->getNumberOfRunningActions(), 1u);
        // true asks for cleanup. It has to reach the held node as well, though that node is not in
        // the holder's child list.
        scene->removeChild(holder, true);
        EXPECT_EQ(held->getNumberOfRunningActions(), 0u);
        harness.step();
        EXPECT_EQ(held->getReferenceCount(), 1u);  // only this test holds it now
        held->release();
    }
}

TEST_F(SpriteTest, BatchNodeDrawsItsSpritesFromTheAtlas) {
    addPng("img/a.png", 8, 8);
    SpriteBatchNode* batch = SpriteBatchNode::create("img/a.png");
    ASSERT_NE(batch, nullptr);
    Sprite* first = Sprite::createWithTexture(batch->getTexture());
    Sprite* second = Sprite::createWithTexture(batch->getTexture());
    second->setPosition(20, 0);
    // second is added before first but with the higher z order, so atlas order must follow z:
    // first gets index 0 and second index 1.
    batch->addChild(second, 1);
    batch->addChild(first, 0);
    scene->addChild(batch);
    harness.step();
    auto draws = renderer()->getDraws();
    // Two sprites on one texture cost a single draw of two quads.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, DrawRecord::Kind::QUADS);
    EXPECT_EQ(draws[0].quadCount, 2);
    EXPECT_EQ(first->getAtlasIndex(), 0u);
    EXPECT_EQ(second->getAtlasIndex(), 1u);
    EXPECT_EQ(batch->getTextureAtlas()->getQuadList()[1].bl.vertices.x, 16);  // 20 - half of 8
    second->setVisible(false);
    harness.step();
    // A hidden sprite keeps its place in the atlas with its quad disabled; removing the sprite is
    // what gives the place back, so the total then drops to 1.
    EXPECT_TRUE(batch->getTextureAtlas()->isQuadDisabled(1));
    batch->removeChild(second);
    harness.step();
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 1u);

    // A sprite of a batched sprite, moved out of the batch by its own parent, draws itself again.
    Sprite* inner = Sprite::createWithTexture(batch->getTexture());
    first->addChild(inner);
    harness.step();
    // A sprite below a batched sprite joins the same batch, so the number of draws stays at one.
    EXPECT_EQ(inner->getBatchNode(), batch);
    EXPECT_EQ(renderer()->getDraws().size(), 1u);
    first->setVisible(false);  // hides the sprites below it too
    harness.step();
    EXPECT_TRUE(batch->getTextureAtlas()->isQuadDisabled(first->getAtlasIndex()));
    EXPECT_TRUE(batch->getTextureAtlas()->isQuadDisabled(inner->getAtlasIndex()));
    first->setVisible(true);
    harness.step();
    EXPECT_FALSE(batch->getTextureAtlas()->isQuadDisabled(inner->getAtlasIndex()));
    // removeChild gives up the parent's reference, which could be the last one. This reference
    // carries inner over until the scene has taken its own.
    inner->retain();
    first->removeChild(inner);
    scene->addChild(inner);
    inner->release();
    harness.step();
    // One draw for the batch and one for inner, which now draws on its own.
    EXPECT_EQ(renderer()->getDraws().size(), 2u);
    EXPECT_EQ(inner->getBatchNode(), nullptr);
}

TEST(TextureAtlas, IndicesOutsideTheQuadsAreRefused) {
    TextureAtlas* atlas = TextureAtlas::createWithTexture(nullptr, 3);
    V3F_C4B_T2F_Quad q;
    q.bl.vertices = Vec3(1, 1, 0);
    atlas->updateQuad(q, 5);  // beyond the end
    EXPECT_EQ(atlas->getTotalQuads(), 0u);
    // On an empty atlas, updating index 0 adds a quad. The inserts at 0 and 2 bring the total to
    // 3, the capacity, so a fourth quad is turned away.
    atlas->updateQuad(q, 0);
    atlas->insertQuad(q, 0);
    atlas->insertQuad(q, 2);
    atlas->insertQuad(q, 0);  // full
    EXPECT_EQ(atlas->getTotalQuads(), 3u);
    // Ten quads from index 1 is more than there are; the range is cut to the two that exist,
    // leaving one.
    atlas->removeQuadsAtIndex(1, 10);
    EXPECT_EQ(atlas->getTotalQuads(), 1u);
    atlas->removeQuadAtIndex(4);
    atlas->disableQuad(7);
    atlas->disableQuad(0);
    EXPECT_TRUE(atlas->isQuadDisabled(0));
    // Moving five quads when there is one must change nothing.
    atlas->moveQuadsFromIndex(0, 5, 1);
    EXPECT_EQ(atlas->getTotalQuads(), 1u);
    // No frame runs in this test, so the pool is emptied by hand to let go of the atlas.
    AutoreleasePool::getInstance()->clear();
}
