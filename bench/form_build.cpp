// Building a form of 200 elements (a top level of containers, each with a
// row of buttons; every third element aligned) from the UI data writers with
// the default creators, released per iteration: the time per build (the
// target is under 2 ms). And the time of findChildByName for the last
// element of the tree.

#include <benchmark/benchmark.h>

#include <string>

#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "engine/base/Ref.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIDefaultCreater.h"
#include "orvelCore/ui/UIManager.h"
#include "bench/support/UIDataLoad.h"

namespace {

constexpr int kContainers = 20;
constexpr int kButtonsPerContainer = 9;  // 20 + 20 x 9 = 200 elements

// Fills one element record. Slots not set here stay at -1, which is also what callers pass as
// align for an element without alignment. The casts narrow to 16 bits, so coordinates and sizes
// must stay within 32767; the largest used here is 1280.
datawriter::UIFormWriter::Element record(const std::string& name, const std::string& parent, int x, int y, int w,
                                         int h, int align) {
    datawriter::UIFormWriter::Element e;
    e.name = name;
    e.parent = parent;
    e.values.fill(-1);
    e.values[0] = 0;
    e.values[1] = 1;
    e.values[5] = static_cast<int16_t>(align);
    e.values[7] = 0;
    e.values[9] = static_cast<int16_t>(x);
    e.values[10] = static_cast<int16_t>(y);
    e.values[11] = static_cast<int16_t>(w);
    e.values[12] = static_cast<int16_t>(h);
    e.values[17] = 0;
    return e;
}

// Overwritten for each button as the form is put together, so it ends as "bt1179", the ninth
// button of the twentieth container.
std::string lastName;

// Loads the form "big" into the form system once.
void loadBigForm() {
    // Both benchmarks call this function, and either may run alone or first, so the flag makes the
    // load happen once whichever comes first.
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = engine::Size(720, 1280);
    datawriter::UIFormWriter forms;
    datawriter::UIControlWriter controls;
    controls.types.assign(kx::UIControlType_Count, {"type", {2, 2, 2}});
    // The form's own record comes first and is not counted among the 200 elements: the form holds
    // 201 records and the definitions 200.
    datawriter::UIFormWriter::Form form{"big", {record("big", "", 0, 0, 720, 1280, -1)}};
    datawriter::UIControlWriter::Form definitions{"big", {}};
    // Runs on across containers and buttons alike. Indices 0, 3, 6 up to 198 are aligned, which
    // makes 67 elements: 7 containers and 60 buttons.
    int index = 0;
    for (int c = 0; c < kContainers; ++c) {
        const std::string container = "or" + std::to_string(100 + c);
        form.elements.push_back(record(container, "", 0, c * 60, 720, 60, index++ % 3 == 0 ? 36 : -1));
        definitions.elements.push_back({container, 0, {datawriter::UIControlWriter::Value::int32(0)}});
        for (int b = 0; b < kButtonsPerContainer; ++b) {
            const std::string button = "bt" + std::to_string(1000 + c * kButtonsPerContainer + b);
            // Nine buttons 80 apart and 70 wide end at 710, inside the container's width of 720.
            // The y is the same value as the container's own.
            form.elements.push_back(record(button, container, b * 80, c * 60, 70, 50, index++ % 3 == 0 ? 9 : -1));
            definitions.elements.push_back({button, 1, {datawriter::UIControlWriter::Value::int32(0)}});
            lastName = button;
        }
    }
    forms.forms.push_back(form);
    controls.forms.push_back(definitions);
    benchui::loadUIData(forms, controls);
    kx::registerUIDefaultCreater();
}

void BM_CreateFormOf200Elements(benchmark::State& state) {
    loadBigForm();
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    for (auto _ : state) {
        kx::UIBase* form = ui->createFormByName("big", true);
        benchmark::DoNotOptimize(form);
        // The clear stands inside the timed loop, so the figure covers freeing the form as well as
        // building it, and forms do not pile up over the iterations.
        engine::AutoreleasePool::getInstance()->clear();  // released with the iteration
    }
    // Counts 20 x (1 + 9) = 200 elements per iteration, leaving out the form itself.
    state.SetItemsProcessed(state.iterations() * (kContainers * (1 + kButtonsPerContainer)));
}
BENCHMARK(BM_CreateFormOf200Elements)->Unit(benchmark::kMicrosecond);

void BM_FindChildByNameOfTheLastElement(benchmark::State& state) {
    loadBigForm();
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    kx::UIBase* form = ui->createFormByName("big", false);
    // The retain has to come before the clear, which drops the pool's reference and would
    // otherwise free the form ahead of the searches.
    form->retain();
    engine::AutoreleasePool::getInstance()->clear();
    for (auto _ : state) benchmark::DoNotOptimize(form->findChildByName("big", lastName));
    // The loop discards its results, so a search that finds nothing would be timed like any other.
    // This check after the loop turns that case into an error without adding to the time.
    if (!form->findChildByName("big", lastName)) state.SkipWithError("the last element was not built");
    // Balances the retain above.
    form->release();
}
BENCHMARK(BM_FindChildByNameOfTheLastElement);

}  // namespace
