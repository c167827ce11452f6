// `--preview teach:N`: the pack's tutorial N running over a light backdrop on the preview scene's
// form system, with the step types the loading scene registered. Its end logs
// "blockpuzzle: tutorial N ended"; the exit summary gives the step it is on, or that it ended.
#include <charconv>
#include <string>
#include <system_error>

#include "desktop/ScreenSummary.h"
#include "desktop/preview/PreviewRegistry.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "orvelCore/ui/TeachDataManager.h"
#include "orvelCore/ui/TeachManager.h"
#include "orvelCore/ui/UIManager.h"

namespace {

const engine::Color4B kBackdrop(106, 140, 175, 255);

int g_teach = -1;
bool g_ended = false;

desktop::Preview makeTeach(const desktop::PreviewContext& ctx) {
    int index = -1;
    const char* end = ctx.name.data() + ctx.name.size();
    const auto parsed = std::from_chars(ctx.name.data(), end, index);
    const int count = kx::SingletonT<kx::TeachDataManager>::getInstance()->getTeachDataCount();
    if (parsed.ec != std::errc() || parsed.ptr != end || index < 0 || index >= count)
        return desktop::Preview::failure("teach: needs the number of a tutorial of the pack, 0 to " +
                                         std::to_string(count - 1));
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    ui->initUISystem(ctx.scene);
    if (!ui->getTopLayer()) return desktop::Preview::failure("the form system could not be set up");
    if (engine::LayerColor* backdrop =
            engine::LayerColor::create(kBackdrop, ctx.visibleSize.width, ctx.visibleSize.height)) {
        backdrop->setPosition(ctx.centre - engine::Vec2(ctx.visibleSize.width / 2, ctx.visibleSize.height / 2));
        ctx.scene->addChild(backdrop, -1);
    }
    auto* teach = kx::SingletonT<kx::TeachManager>::getInstance();
    teach->teachEndCallBack = [index] {
        g_ended = true;
        engine::log("blockpuzzle: tutorial %d ended", index);
    };
    teach->runTeachByIndex(index);
    g_teach = index;
    engine::log("blockpuzzle: tutorial %d started", index);
    return desktop::Preview::of(nullptr);
}

const desktop::PreviewKind kTeach("teach", "N: the pack's tutorial N over the screen", makeTeach);

const desktop::ScreenSummaryPart kTeachSummary("teach", [] {
    if (g_teach < 0) return std::string();
    if (g_ended) return std::string("ended");
    const int step = kx::SingletonT<kx::TeachManager>::getInstance()->getCurrentStep();
    return "tutorial " + std::to_string(g_teach) + " on step " + std::to_string(step);
});

}  // namespace
