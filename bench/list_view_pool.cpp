// A vertical item-pool list of 100 or 10,000 rows of 100 units in a view
// 1,000 high, its container moved by 37 units a frame (back to the top at
// the end): the time of one list update per frame (the target is under
// 20 us, the same for both row counts). The pool binds with a binder that
// only writes the row into the cell's tag; about 0.37 rows are bound a frame.

#include <benchmark/benchmark.h>

#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/CustomListView.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIDefaultCreater.h"
#include "orvelCore/ui/UIListView.h"
#include "orvelCore/ui/UIManager.h"
#include "bench/support/UIDataLoad.h"

namespace {

using V = datawriter::UIControlWriter::Value;

void loadPoolForm() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = engine::Size(720, 1280);
    datawriter::UIFormWriter forms;
    datawriter::UIControlWriter controls;
    controls.types.assign(kx::UIControlType_Count, {"type", {}});
    controls.types[kx::UIControlType_ListView].kinds = {2, 2, 2, 2, 2, 2, 5, 2, 2, 2, 2, 2, 2};
    auto record = [](const std::string& name, int w, int h) {
        datawriter::UIFormWriter::Element e;
        e.name = name;
        e.values.fill(0);
        e.values[1] = 1;
        e.values[11] = static_cast<int16_t>(w);
        e.values[12] = static_cast<int16_t>(h);
        return e;
    };
    forms.forms.push_back({"pool", {record("pool", 720, 1280), record("list", 400, 1000)}});
    controls.forms.push_back(
        {"pool",
         {{"pool", -1, {}},
          {"list", kx::UIControlType_ListView,
           {V::int32(0), V::int32(-1), V::int32(-1), V::int32(1), V::int32(0), V::int32(2), V::hundredths(0),
            V::int32(0), V::int32(0), V::int32(0), V::int32(0), V::int32(0), V::int32(1)}}}});
    benchui::loadUIData(forms, controls);
    kx::registerUIDefaultCreater();
}

void BM_PoolListUpdatePerFrame(benchmark::State& state) {
    loadPoolForm();
    const int rows = static_cast<int>(state.range(0));
    long binds = 0;
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    kx::UIBase* form = ui->createFormByName("pool", false);
    form->retain();
    auto* list = dynamic_cast<kx::UIListView*>(form->findChildByName("pool", "list"));
    if (!list) {
        state.SkipWithError("the list was not built");
        form->release();
        return;
    }
    list->setUseItemPoolMode(
        true, false, 12, rows,
        [] {
            auto* n = engine::Node::create();
            n->setContentSize(engine::Size(400, 100));
            return n;
        },
        [&binds](engine::Node* content, int row) {
            content->setTag(row);
            ++binds;
        },
        0);
    for (int i = 0; i < 5; ++i) list->update(1.f / 60);  // grown and bound
    engine::AutoreleasePool::getInstance()->clear();

    kx::CustomListView* inner = list->getListView();
    const float top = inner->getInnerContainerPosition().y;
    binds = 0;
    for (auto _ : state) {
        engine::Vec2 p = inner->getInnerContainerPosition();
        p.y = p.y + 37 > 0 ? top : p.y + 37;
        inner->setInnerContainerPosition(p);
        list->update(1.f / 60);
    }
    if (list->getCellsInUse().size() < 10) state.SkipWithError("the visible rows were not bound");
    state.counters["cells"] = static_cast<double>(list->getAllItems().size());
    state.counters["binds/frame"] = static_cast<double>(binds) / static_cast<double>(state.iterations());
    form->release();
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_PoolListUpdatePerFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
