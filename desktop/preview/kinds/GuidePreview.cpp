// `--preview guide:X,Y,W,H`: the tutorial spotlight (GuideMaskLayer) on the rectangle of centre
// (X, Y) relative to the screen centre and size W x H, over a light backdrop so that the dimming
// shows. A tap it takes logs "blockpuzzle: guide tapped"; the exit summary says whether the
// spotlight is still waiting for its tap.
#include <charconv>
#include <string>
#include <system_error>
#include <vector>

#include "desktop/ScreenSummary.h"
#include "desktop/preview/PreviewRegistry.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "orvelCore/ui/GuideMaskLayer.h"
#include "orvelCore/ui/UIManager.h"

namespace {

const engine::Color4B kBackdrop(106, 140, 175, 255);

// "X,Y,W,H" with numbers; false for anything else or a size that is not above 0.
bool parseRect(const std::string& text, engine::Rect& rect) {
    std::vector<float> values;
    const char* p = text.data();
    const char* end = p + text.size();
    while (values.size() < 4) {
        float v = 0.f;
        const auto parsed = std::from_chars(p, end, v);
        if (parsed.ec != std::errc()) return false;
        values.push_back(v);
        p = parsed.ptr;
        if (values.size() < 4) {
            if (p == end || *p != ',') return false;
            ++p;
        }
    }
    if (p != end || !(values[2] > 0.f) || !(values[3] > 0.f)) return false;
    rect = engine::Rect(values[0], values[1], values[2], values[3]);
    return true;
}

// Whether the previewed spotlight has taken its tap (so the summary can tell).
bool g_started = false;
bool g_tapped = false;

desktop::Preview makeGuide(const desktop::PreviewContext& ctx) {
    engine::Rect rect;
    if (!parseRect(ctx.name, rect))
        return desktop::Preview::failure("guide: needs X,Y,W,H (centre relative to the screen centre, and a size)");
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    ui->initUISystem(ctx.scene);
    if (!ui->getTopLayer()) return desktop::Preview::failure("the form system could not be set up");
    if (engine::LayerColor* backdrop =
            engine::LayerColor::create(kBackdrop, ctx.visibleSize.width, ctx.visibleSize.height)) {
        backdrop->setPosition(ctx.centre - engine::Vec2(ctx.visibleSize.width / 2, ctx.visibleSize.height / 2));
        ctx.scene->addChild(backdrop, -1);
    }
    GuideMaskLayer* guide = GuideMaskLayer::Create();
    if (!guide) return desktop::Preview::failure("the spotlight cannot be made");
    guide->setOnClickCallback([] {
        g_tapped = true;
        engine::log("blockpuzzle: guide tapped");
    });
    guide->start(rect);
    g_started = true;
    engine::log("blockpuzzle: guide on %g, %g, %g x %g", static_cast<double>(rect.origin.x),
                static_cast<double>(rect.origin.y), static_cast<double>(rect.size.width),
                static_cast<double>(rect.size.height));
    return desktop::Preview::of(nullptr);
}

const desktop::PreviewKind kGuide("guide", "X,Y,W,H: the tutorial spotlight on a rectangle around the screen centre",
                                  makeGuide);

const desktop::ScreenSummaryPart kGuideSummary("guide", [] {
    if (!g_started) return std::string();
    return std::string(g_tapped ? "tapped" : "waiting for its tap");
});

}  // namespace
