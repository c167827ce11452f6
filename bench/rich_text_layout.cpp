// The text controls: laying a rich text of 500, 2,000 and 8,000 words out
// with the rich-text control (a style every tenth word, 600 wide), reported
// per character, and one frame of 100 bitmap-font labels rolling at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "datawriter/BMFontWriter.h"
#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/BMFontConfiguration.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UILabelFNT.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIRichTextSimple.h"
#include "bench/support/UIDataLoad.h"

namespace {

// Installs the provider before it returns it, so files a caller adds afterwards go into the same
// object that file lookups already use.
std::shared_ptr<engine::MemoryAssetProvider> useMemoryAssets() {
    auto assets = std::make_shared<engine::MemoryAssetProvider>();
    engine::FileUtils::getInstance()->setAssetProvider(assets);
    return assets;
}

// Words of 3 to 8 letters; every tenth one bold, underlined or coloured.
std::string markup(int words, size_t& characters) {
    static const char* const kWords[] = {"block", "row", "column", "clears", "piece", "gem", "combo", "board"};
    static const char* const kStyles[][2] = {{"<b>", "</b>"}, {"<u>", "</u>"}, {"<font color='#ffd040'>", "</font>"}};
    std::string text;
    characters = 0;
    for (int i = 0; i < words; ++i) {
        // 7 and 8 share no factor, so eight steps in a row visit all eight words: indices 0, 7, 6,
        // 5, 4, 3, 2, 1.
        const std::string word = kWords[(i * 7) % 8];
        characters += word.size() + 1;
        if (i % 10 == 9) {
            // Word 9 is bold, 19 underlined, 29 coloured, and 39 bold again.
            const auto& style = kStyles[(i / 10) % 3];
            text += std::string(style[0]) + word + style[1] + " ";
        } else {
            text += word + " ";
        }
    }
    return text;
}

void BM_RichTextSetString(benchmark::State& state) {
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    auto assets = useMemoryAssets();
    assets->addFile("f.ttf", "font");
    size_t characters = 0;
    const std::string text = markup(static_cast<int>(state.range(0)), characters);
    kx::UIRichTextSimple* control =
        kx::UIRichTextSimple::create("", engine::Rect(0, 0, 600, 400), false, 4.0f);
    // The pool is cleared inside the loop, so the control needs a reference of its own until the
    // release at the end.
    control->retain();
    for (auto _ : state) {
        control->setString(text);
        // The size is read inside the timed part, so any layout it needs is counted, and the
        // result cannot be optimised away.
        benchmark::DoNotOptimize(control->getRealSize());
        // Temporary objects of this pass are freed off the clock. Without the clear they would
        // pile up over the iterations.
        state.PauseTiming();
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = control->getRenderElementsRowCount();
    // Rate and inversion together give time divided by characters times iterations: at 2.3 ms a
    // pass, 11,500 characters come to 200 ns each.
    state.counters["ns_per_char"] = benchmark::Counter(
        double(characters), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    control->release();
    engine::AutoreleasePool::getInstance()->clear();
    d->reset();
}

BENCHMARK(BM_RichTextSetString)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// One frame (update) of 100 rolling score labels, each restarted when its
// roll of 30 steps ends.
void BM_FntLabelsRolling(benchmark::State& state) {
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    // A score.fnt configuration cached earlier would otherwise be used in place of the one built
    // below.
    engine::BMFontConfiguration::purgeCachedData();
    auto assets = useMemoryAssets();
    datawriter::BMFontWriter font;
    font.page = "score.png";
    assets->addFile("score.fnt", font.build());
    auto* page = new engine::Image();
    // Four bytes a pixel, all 255, give an opaque white page of exactly the size the font
    // describes.
    std::vector<unsigned char> white(static_cast<size_t>(font.pageWidth() * font.pageHeight() * 4), 255);
    page->initWithRawData(white.data(), static_cast<std::ptrdiff_t>(white.size()), font.pageWidth(),
                          font.pageHeight(), 8, false);
    // The key must equal font.page. The provider holds only score.fnt, so the page image has to
    // come from the texture cache.
    d->getTextureCache()->addImage(page, "score.png");
    page->release();

    using W = datawriter::UIControlWriter;
    W controls;
    // One entry is pushed for each type value in order, so a type's value is also its index. The
    // LabelFNT line below relies on this.
    for (int t = 0; t < kx::UIControlType_Count; ++t) controls.types.push_back({"t" + std::to_string(t), {}});
    // These 23 kinds run parallel to the 23 values below. Strings go to 3, 4 and 19, where the
    // kind is 1, and hundredths to 16, 17, 21 and 22, where it is 5, so an inserted entry must
    // shift both lists.
    controls.types[kx::UIControlType_LabelFNT].kinds = {2, 2, 2, 1, 1, 2, 4, 2, 2, 4, 2, 2, 2, 2, 2, 2, 5, 5, 2, 1, 2, 5, 5};
    std::vector<W::Value> values(23, W::Value::int32(0));
    values[3] = W::Value::string("0");
    values[4] = W::Value::string("score.fnt");
    values[5] = W::Value::int32(32);
    values[6] = W::Value::uint32(0xFFFFFFFF);
    values[16] = W::Value::hundredths(0);
    values[17] = W::Value::hundredths(0);
    values[18] = W::Value::int32(30);
    values[19] = W::Value::string("");
    values[20] = W::Value::int32(-1);
    values[21] = W::Value::hundredths(0);
    values[22] = W::Value::hundredths(0);
    // The names "f" and "score" must match in both writers and in the lookup that creates the
    // labels.
    controls.forms.push_back({"f", {{"score", static_cast<int16_t>(kx::UIControlType_LabelFNT), values}}});
    datawriter::UIFormWriter forms;
    datawriter::UIFormWriter::Element root{"f", "", {}};
    datawriter::UIFormWriter::Element score{"score", "", {}};
    score.values.fill(0);
    score.values[kx::UIManager::RectWidth] = 200;
    score.values[kx::UIManager::RectHeight] = 40;
    forms.forms.push_back({"f", {root, score}});
    benchui::loadUIData(forms, controls);
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();

    std::vector<kx::UILabelFNT*> labels;
    for (int i = 0; i < 100; ++i) {
        kx::UILabelFNT* label = kx::UILabelFNT::create("f", "score", ui->getUISourceControlData("f", "score"));
        // With no parent to hold them, the labels live on this reference until the release after
        // the loop.
        label->retain();
        label->setString(0, 1000 + i * 37, nullptr);
        labels.push_back(label);
    }
    int target = 0;
    for (auto _ : state) {
        for (kx::UILabelFNT* label : labels) {
            label->update(1.f / 60);
            // Restarting a finished roll keeps all 100 labels busy, so no frame measures idle
            // ones. The counter is shared, so successive restarts get different numbers: 13, 26,
            // 39, and after 99,996 the remainder wraps to 9.
            if (!label->isRollRunning()) label->setString(++target * 13 % 100000);
        }
    }
    for (kx::UILabelFNT* label : labels) label->release();
    engine::AutoreleasePool::getInstance()->clear();
    d->reset();
}

BENCHMARK(BM_FntLabelsRolling)->Unit(benchmark::kMicrosecond);

}  // namespace
