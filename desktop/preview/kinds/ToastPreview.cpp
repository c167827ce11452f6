// `--preview toast:TEXT`: the toast message TEXT over a light backdrop; it stays 2 s, fades out in
// 0.5 s and removes itself (about 150 frames).
#include "desktop/preview/PreviewRegistry.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "orvelCore/ui/Toast.h"

namespace {

constexpr float kToastSeconds = 2.f;
const engine::Color4B kBackdrop(106, 140, 175, 255);

desktop::Preview makeToast(const desktop::PreviewContext& ctx) {
    if (ctx.name.empty()) return desktop::Preview::failure("toast: needs the text to show");
    if (engine::LayerColor* backdrop =
            engine::LayerColor::create(kBackdrop, ctx.visibleSize.width, ctx.visibleSize.height)) {
        backdrop->setPosition(ctx.centre - engine::Vec2(ctx.visibleSize.width / 2, ctx.visibleSize.height / 2));
        ctx.scene->addChild(backdrop, -1);
    }
    // The toast goes on the running scene: the preview scene runs from its first frame on.
    engine::Scene* scene = ctx.scene;
    const std::string text = ctx.name;
    scene->scheduleOnce([text](float) { Toast::Show(text, kToastSeconds); }, 0.f, "toast preview");
    return desktop::Preview::of(nullptr);
}

const desktop::PreviewKind kToast("toast", "TEXT: a toast message over the scene", makeToast);

}  // namespace
