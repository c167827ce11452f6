#pragma once
// What the fuzz targets that lay a stored game out on a play layer need first: a silent log,
// settings in a file of their own, a running director with a scene, three shapes (a cell, a line
// of two, the square) and the generator's pool of those shapes for a deal.

#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/StrategyTablesWriter.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "foundation/RowColData.h"
#include "foundation/RunDataManager.h"
#include "foundation/uiData.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"

namespace fuzzplay {

inline void setUpPlayLayerWorld(const std::string& settingsFile) {
    engine::setLogSink([](const std::string&) {});
    engine::UserDefault::setFilePath(settingsFile);
    engine::Director* d = engine::Director::getInstance();
    d->setOpenGLView(engine::GLView::createWithRect("fuzz", engine::Rect(0, 0, 720, 1280)));
    d->runWithScene(engine::Scene::create());
    d->mainLoop(1.f / 60.f);
    auto& shapes = kx::SingletonT<uiData>::getInstance()->shapes;
    shapes[0] = {RowColData{0, 0, 0.f, 0.f}};
    shapes[2] = {RowColData{0, 0, -0.5f, 0.f}, RowColData{0, 1, -0.5f, 0.f}};
    shapes[17] = {RowColData{0, 0, -0.5f, 0.5f}, RowColData{0, 1, -0.5f, 0.5f}, RowColData{1, 0, -0.5f, 0.5f},
                  RowColData{1, 1, -0.5f, 0.5f}};
    static kx::EditorDataManager designers;
    const std::vector<uint8_t> tables = datawriter::buildStrategyTables({{"0,2,17", "0,2", "17"}});
    kx::InputStream stream(tables.data(), tables.size());
    designers.initGameData(stream);
    kx::SingletonT<orvel::RunDataManager>::getInstance()->initDatas(designers);
}

}  // namespace fuzzplay
