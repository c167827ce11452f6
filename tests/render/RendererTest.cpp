/*
 * Feeds hand-made commands to a Renderer and reads back the records it keeps of what it drew.
 * Commands are queued with addCommand, run by render and then looked up in getDrawnCommands or
 * getDraws. The tests cover order and groups, rejected triangles, clip state and visibility.
 */
#include <gtest/gtest.h>

#include "engine/render/CustomCommand.h"
#include "engine/render/GroupCommand.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrianglesCommand.h"

using namespace engine;

namespace {
// A 10 x 10 quad whose lower left corner is (x, y). The alpha doubles as a tag, since it comes
// back as the opacity of the draw record and tells which quad a record belongs to.
V3F_C4B_T2F_Quad quadAt(float x, float y, uint8_t alpha) {
    V3F_C4B_T2F_Quad q;
    q.bl.vertices = Vec3(x, y, 0);
    q.br.vertices = Vec3(x + 10, y, 0);
    q.tl.vertices = Vec3(x, y + 10, 0);
    q.tr.vertices = Vec3(x + 10, y + 10, 0);
    for (auto* v : {&q.tl, &q.bl, &q.tr, &q.br}) v->colors = Color4B(255, 255, 255, alpha);
    return q;
}
}  // namespace

TEST(Renderer, RunsCommandsByGlobalZThenArrivalWithGroupsInPlace) {
    Renderer r;
    V3F_C4B_T2F_Quad quads[4] = {quadAt(0, 0, 10), quadAt(0, 0, 20), quadAt(0, 0, 30), quadAt(0, 0, 40)};
    QuadCommand a, b, c, inGroup;
    a.init(0, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &quads[0], 1, Mat4::IDENTITY, 0);
    b.init(-1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &quads[1], 1, Mat4::IDENTITY, 0);
    c.init(0, nullptr, nullptr, BlendFunc::ADDITIVE, &quads[2], 1, Mat4::createTranslation(100, 50, 0), 0);
    inGroup.init(0, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &quads[3], 1, Mat4::IDENTITY, 0);
    GroupCommand group;
    group.init(0);
    std::vector<int> ran;
    CustomCommand custom;
    custom.init(0);
    custom.name = "marker";
    custom.func = [&] { ran.push_back(1); };

    r.addCommand(&a);
    r.addCommand(&group);
    // Until popGroup, commands go into the group's own queue, which runs at the place where the
    // group was added, after a and before c.
    r.pushGroup(group.getRenderQueueID());
    r.addCommand(&inGroup);
    r.popGroup();
    r.addCommand(&c);
    r.addCommand(&custom);
    // Added last but run first, because a lower global z outranks arrival.
    r.addCommand(&b);
    r.render();

    const auto& rec = r.getDrawnCommands();
    ASSERT_EQ(rec.size(), 5u);
    EXPECT_EQ(rec[0].opacity, 20);  // global z -1 first
    EXPECT_EQ(rec[1].opacity, 10);
    EXPECT_EQ(rec[2].opacity, 40);  // the group where it was queued
    EXPECT_EQ(rec[3].opacity, 30);
    EXPECT_EQ(rec[3].blend, BlendFunc::ADDITIVE);
    // The 10 x 10 quad at the origin, moved by the command's translation: bounds are recorded
    // after the transform.
    EXPECT_EQ(rec[3].bounds, Rect(100, 50, 10, 10));
    EXPECT_EQ(rec[4].kind, DrawRecord::Kind::CUSTOM);
    EXPECT_EQ(rec[4].name, "marker");
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(r.getDrawnBatches(), 4u);
    EXPECT_EQ(r.getQueuedCommandCount(), 0u);

    // The record stays until the next frame clears it; the queue is empty.
    r.render();
    EXPECT_EQ(r.getDrawnCommands().size(), 5u);
    r.clearDrawnCommands();
    EXPECT_TRUE(r.getDrawnCommands().empty());
}

TEST(Renderer, TrianglesWithAnIndexPastTheVerticesDrawNothing) {
    Renderer r;
    V3F_C4B_T2F verts[3];
    verts[0].colors = Color4B(1, 2, 3, 4);
    const unsigned short good[3] = {0, 1, 2};
    // Three vertices allow indices 0 to 2. A single 3 discards the whole command, the good indices
    // with it.
    const unsigned short bad[3] = {0, 1, 3};
    TrianglesCommand ok, broken;
    ok.init(0, nullptr, nullptr, BlendFunc::DISABLE, {verts, good, 3, 3}, Mat4::IDENTITY, 0);
    broken.init(0, nullptr, nullptr, BlendFunc::DISABLE, {verts, bad, 3, 3}, Mat4::IDENTITY, 0);
    r.addCommand(&ok);
    r.addCommand(&broken);
    r.render();
    ASSERT_EQ(r.getDraws().size(), 1u);
    EXPECT_EQ(r.getDraws()[0].color, Color4B(1, 2, 3, 4));
    EXPECT_EQ(r.getDraws()[0].vertexCount, 3);
}

TEST(Renderer, ClipStateMarksStencilAndContentDraws) {
    Renderer r;
    V3F_C4B_T2F_Quad quads[2] = {quadAt(0, 0, 1), quadAt(0, 0, 2)};
    // Just its address is used, as the identity that ties the three clip calls together.
    int owner = 0;
    CustomCommand begin, content, end;
    begin.init(0);
    // The clip calls run inside render, in queue order with the draws, so the state changes
    // between the quads. The quad after beginClip is marked as stencil, the one after
    // beginClipContent is not.
    begin.func = [&] { r.beginClip(&owner, true, 0.5f); };
    content.init(0);
    content.func = [&] { r.beginClipContent(&owner); };
    end.init(0);
    end.func = [&] { r.endClip(&owner); };
    QuadCommand stencil, child;
    stencil.init(0, nullptr, nullptr, BlendFunc::DISABLE, &quads[0], 1, Mat4::IDENTITY, 0);
    child.init(0, nullptr, nullptr, BlendFunc::DISABLE, &quads[1], 1, Mat4::IDENTITY, 0);
    for (RenderCommand* c : std::initializer_list<RenderCommand*>{&begin, &stencil, &content, &child, &end}) r.addCommand(c);
    r.render();
    const auto& rec = r.getDrawnCommands();
    ASSERT_EQ(rec.size(), 5u);
    EXPECT_EQ(rec[0].kind, DrawRecord::Kind::CLIP_BEGIN);
    EXPECT_TRUE(rec[0].inverted);
    EXPECT_FLOAT_EQ(rec[0].alphaThreshold, 0.5f);
    EXPECT_TRUE(rec[1].inStencil);
    EXPECT_EQ(rec[1].clipDepth, 1);
    EXPECT_EQ(rec[2].kind, DrawRecord::Kind::CLIP_CONTENT);
    EXPECT_FALSE(rec[3].inStencil);
    EXPECT_EQ(rec[3].clipDepth, 1);
    EXPECT_EQ(rec[4].kind, DrawRecord::Kind::CLIP_END);
    EXPECT_EQ(r.getClipDepth(), 0);
}

TEST(Renderer, VisibilityAgainstTheVisibleArea) {
    Renderer r;
    EXPECT_TRUE(r.checkVisibility(Mat4::createTranslation(-5000, 0, 0), Size(10, 10)));  // no area set
    r.setVisibleRect(Rect(0, 0, 480, 320));
    // Begins at (470, 310), so a 10 x 10 corner still lies inside 480 x 320; partial overlap is
    // enough.
    EXPECT_TRUE(r.checkVisibility(Mat4::createTranslation(470, 310, 0), Size(100, 100)));
    // Spans x from -200 to -100, wholly to the left of the area.
    EXPECT_FALSE(r.checkVisibility(Mat4::createTranslation(-200, 0, 0), Size(100, 100)));
    EXPECT_FALSE(r.checkVisibility(Mat4::createTranslation(0, 400, 0), Size(10, 10)));
}
