// Laying out long texts in a label: words wrapped at a wide line, the same text broken anywhere,
// and a text of many short lines drawn underlined. Reports the time per code point of a layout
// (the work must grow with the text's length, not with its square).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace {

enum Kind { kWords, kAnywhere, kUnderlinedLines };

void BM_LabelLayout(benchmark::State& state) {
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    auto assets = std::make_shared<engine::MemoryAssetProvider>();
    assets->addFile("f.ttf", "font");
    engine::FileUtils::getInstance()->setAssetProvider(assets);

    const auto length = static_cast<std::size_t>(state.range(0));
    const auto kind = static_cast<Kind>(state.range(1));
    std::string text;
    while (text.size() < length) text += kind == kUnderlinedLines ? "ab\n" : "ab ";
    text.resize(length);

    engine::Label* label = engine::Label::createWithTTF(text, "f.ttf", 10);
    label->retain();
    label->setDimensions(kind == kUnderlinedLines ? 0.f : 60000.f, 0.f);
    label->setLineBreakWithoutSpace(kind == kAnywhere);
    if (kind == kUnderlinedLines) label->enableUnderline();
    engine::Renderer* renderer = d->getRenderer();
    bool flip = false;
    for (auto _ : state) {
        // A different last letter each time, so that the text is laid out again.
        text.back() = flip ? 'x' : 'y';
        flip = !flip;
        label->setString(text);
        label->updateContent();
        if (kind == kUnderlinedLines) label->draw(renderer, engine::Mat4::IDENTITY, 0);
        renderer->clean();
        benchmark::DoNotOptimize(label->getContentSize());
    }
    state.counters["ns_per_code_point"] = benchmark::Counter(
        double(length), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    label->release();
    engine::AutoreleasePool::getInstance()->clear();
    d->reset();
}

BENCHMARK(BM_LabelLayout)
    ->ArgsProduct({{4000, 32000}, {kWords, kAnywhere, kUnderlinedLines}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
