// `--preview text:TEXT`: TEXT in a label of the pack's font (the system font of the runner),
// white at 48 points, wrapped at the visible width.
#include "desktop/preview/PreviewRegistry.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Label.h"

namespace {

desktop::Preview makeText(const desktop::PreviewContext& ctx) {
    if (ctx.name.empty()) return desktop::Preview::failure("text: needs the text to show");
    engine::Label* label =
        engine::Label::createWithSystemFont(ctx.name, "sans", 48, engine::Size(ctx.visibleSize.width * 0.9f, 0),
                                            engine::TextHAlignment::CENTER);
    if (!label) return desktop::Preview::failure("the text cannot be shown");
    if (engine::GlyphAtlas::getSystemFontFile().empty())
        return desktop::Preview::failure("the pack has no font (fonts/DejaVuSansMono.ttf) to draw the text with");
    return desktop::Preview::of(label);
}

const desktop::PreviewKind kText("text", "TEXT: a line of text in the pack's font", makeText);

}  // namespace
