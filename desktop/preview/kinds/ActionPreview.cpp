// `--preview action:ID`: the node action of a game-action id of the pack ("gameaction.bin"),
// run once on a 64 x 64 white sprite at the design centre. At exit the screen summary gives the
// sprite's end state and the draws of the last frame. While the preview runs, event actions are
// logged ("blockpuzzle: action event N").
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

#include "desktop/ScreenSummary.h"
#include "desktop/preview/PreviewRegistry.h"
#include "engine/base/Log.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/VantaActionCreater.h"
#include "orvelCore/effects/VantaActionDataManager.h"

namespace {

constexpr float kSpriteSide = 64.f;

// The sprite of the running preview (retained), its id, and the way it went: the length of
// its path and the box around it.
engine::Sprite* g_shown = nullptr;
int g_id = -1;
// Running record of the sprite's movement; start() must come before add(). Starting at (0, 0) and
// adding (3, 4) and then (3, 0) gives a length of 5 + 4 = 9 and a box of (0, 0)-(3, 4). Movement
// between two samples counts as a straight line.
struct Path {
    engine::Vec2 last, low, high;
    float length = 0.f;

    void start(const engine::Vec2& p) { last = low = high = p, length = 0.f; }
    void add(const engine::Vec2& p) {
        length += p.distance(last);
        last = p;
        low = engine::Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
        high = engine::Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
    }
} g_path;

std::string format(const char* fmt, double a, double b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// "%g" keeps six significant digits and drops trailing zeros, so 64.f prints as "64" and 0.5f as
// "0.5".
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

const char* kindName(engine::DrawRecord::Kind k) {
    using K = engine::DrawRecord::Kind;
    switch (k) {
        case K::QUADS: return "quads";
        case K::TRIANGLES: return "triangles";
        case K::CUSTOM: return "custom";
        case K::CLIP_BEGIN: return "clip begin";
        case K::CLIP_CONTENT: return "clip content";
        case K::CLIP_END: return "clip end";
        case K::TARGET_BEGIN: return "target begin";
        case K::TARGET_END: return "target end";
    }
    // Reached when the value matches no enumerator. The switch has no default, which lets a
    // compiler warn when a new kind lacks a case.
    return "?";
}

// Reads the sprite's state at the moment of the call, together with g_id and g_path, so the path
// must be brought up to date first. A sprite without a parent is reported as "removed"; it can
// still be read because g_shown holds a reference.
std::string describeSprite(const engine::Sprite* s) {
    const engine::Vec3 r = s->getRotation3D();
    const engine::Color3B c = s->getColor();
    const size_t running = s->getNumberOfRunningActions();
    return "id " + std::to_string(g_id) + " on the sprite: position (" + number(s->getPosition().x) + ", " +
           number(s->getPosition().y) + "), scale (" + number(s->getScaleX()) + ", " + number(s->getScaleY()) +
           "), rotation (" + number(r.x) + ", " + number(r.y) + ", " + number(r.z) + "), skew (" +
           number(s->getSkewX()) + ", " + number(s->getSkewY()) + "), opacity " + std::to_string(s->getOpacity()) +
           ", colour (" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + "), " +
           (s->isVisible() ? "visible" : "hidden") + ", " + (s->getParent() ? "in the scene" : "removed") + ", " +
           std::to_string(running) + (running == 1 ? " running action" : " running actions") + ", travelled " +
           number(g_path.length) + " within (" + number(g_path.low.x) + ", " + number(g_path.low.y) + ")-(" +
           number(g_path.high.x) + ", " + number(g_path.high.y) + ")";
}

// Lists the renderer's drawn commands in their order, for the whole frame and not just the sprite,
// so the backdrop's draw can appear as well. The quad count is added for QUADS records and the
// texture path when there is one.
std::string describeLastFrame() {
    const auto& draws = engine::Director::getInstance()->getRenderer()->getDrawnCommands();
    std::string out = "last frame " + std::to_string(draws.size()) + (draws.size() == 1 ? " draw" : " draws");
    for (size_t i = 0; i < draws.size(); ++i) {
        const engine::DrawRecord& d = draws[i];
        out += i == 0 ? ": " : ", ";
        out += kindName(d.kind);
        if (d.kind == engine::DrawRecord::Kind::QUADS) out += " x" + std::to_string(d.quadCount);
        if (!d.texturePath.empty()) out += " '" + d.texturePath + "'";
        out += " opacity " + std::to_string(d.opacity);
        out += format(" at (%g, %g", d.bounds.origin.x, d.bounds.origin.y);
        out += format(" %g x %g)", d.bounds.size.width, d.bounds.size.height);
    }
    return out;
}

// Checks the id, puts the sprite on the scene, then starts the action and the path sampling. The
// globals it fills are what kActionSummary reads at exit.
desktop::Preview makeAction(const desktop::PreviewContext& ctx) {
    auto* data = kx::SingletonT<kx::VantaActionDataManager>::getInstance();
    const int count = static_cast<int>(data->getControlActions().size());
    int id = -1;
    const char* end = ctx.name.data() + ctx.name.size();
    const auto parsed = std::from_chars(ctx.name.data(), end, id);
    // The whole name must be a number: "12x" stops before the end and is refused, as is a value
    // too large for int. "-1" does parse and is caught by the range check below.
    if (ctx.name.empty() || parsed.ec != std::errc() || parsed.ptr != end)
        return desktop::Preview::failure("action: needs a game-action id (a number from 0 to " +
                                         std::to_string(count - 1) + ")");
    if (id < 0 || id >= count)
        return desktop::Preview::failure("no game action " + ctx.name + " in the pack (its ids are 0 to " +
                                         std::to_string(count - 1) + ")");
    engine::Sprite* sprite = engine::Sprite::create();
    if (!sprite) return desktop::Preview::failure("the sprite cannot be made");
    sprite->setTextureRect(engine::Rect(0, 0, kSpriteSide, kSpriteSide));
    // Placed before the action runs: the id's initial offset adds to the node's position.
    sprite->setPosition(ctx.centre);
    // The kind adds the sprite itself so that it already has its parent when the action starts;
    // that is why a null node is returned at the end.
    ctx.scene->addChild(sprite);

    auto* creater = kx::SingletonT<kx::VantaActionCreater>::getInstance();
    // An event callback that is already set stays in place, and the events then go there instead
    // of to this log line.
    if (!creater->getEventCallback())
        creater->setEventCallback([](int value) { engine::log("blockpuzzle: action event %d", value); });
    // A preview made earlier in the same process gives up its sprite here. The new one is retained
    // because an action may take it off the scene, while the sampler and the summary still read
    // it.
    if (g_shown) g_shown->release();
    g_shown = sprite;
    g_shown->retain();
    g_id = id;
    data->runActionByNode(sprite, id, -1);
    // Sampling starts from where the action call left the sprite, so a shift made during that call
    // does not count as distance travelled.
    g_path.start(sprite->getPosition());
    ctx.scene->schedule([](float) { g_path.add(g_shown->getPosition()); }, "action preview path");
    engine::log("blockpuzzle: action %d running on a %g x %g sprite (%s)", id, static_cast<double>(kSpriteSide),
                static_cast<double>(kSpriteSide), sprite->getNumberOfRunningActions() ? "moving" : "no action");
    // A null node without an error means success to PreviewScene::show(), which then adds and
    // moves nothing.
    return desktop::Preview::of(nullptr);
}

const desktop::PreviewKind kAction("action", "ID: a node action of the pack, on a white sprite", makeAction);

const desktop::ScreenSummaryPart kActionSummary("action", [] {
    if (!g_shown) return std::string();
    // Takes in the final position before reporting. If the sampler has already seen it, the
    // distance is 0 and the box stays the same.
    g_path.add(g_shown->getPosition());
    return describeSprite(g_shown) + "; " + describeLastFrame();
});

}  // namespace
