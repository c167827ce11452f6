/*
 * Builds a small form in memory, registers the recording display as its root control and runs it
 * with a play layer whose mode the test supplies. PlayLayerScope has to be constructed before
 * runDisplay is called, because the form is looked up by name in the data its constructor loads.
 * The mode maker passes through a file-level variable to the factory given to GameLayer, and the
 * display creates its layer on first entry. Recorded calls still go on to the base class, so
 * recording does not replace the normal handling.
 */
#include "support/PlayLayerFixtures.h"

#include <gtest/gtest.h>

#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "modes/DisplayNames.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIDefaultCreater.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIPlaceholderControl.h"
#include "support/FormLayouts.h"

namespace testsupport {

namespace {

// The containers' control data and the creator registration must use the same number, and it has
// to lie within the 24 types declared below.
constexpr int kBoxType = 20;

datawriter::UIFormWriter::Element box(const std::string& name, int x, int y, int w, int h) {
    return testsupport::layoutElement(name, "", x, y, w, h);
}

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

}  // namespace

// Takes one type from the front of the queue for each slot: with nextTypes {5, 7}, slots 0, 1 and
// 2 get 5, 7 and 0. Entries beyond the third stay queued for the next deal.
void MinimalMode::createMode(bool initial) {
    dealtInitial.push_back(initial);
    for (int slot = 0; slot < 3; ++slot) {
        int type = 0;
        if (!nextTypes.empty()) {
            type = nextTypes.front();
            nextTypes.pop_front();
        }
        gameLayer->produceNewMode(slot, type, false, ObjJewel::Red);
    }
    // Runs once after the last slot, so the check sees the whole new tray and not a half-dealt
    // one.
    gameLayer->checkModeGrey();
}

RecordingDisplay::RecordingDisplay(kx::CustomControlCreateFuncParameters&& parameters)
    : kx::CreateSimpleT<RecordingDisplay, UIFormBaseGame>(std::move(parameters)) {
    for (auto [name, priority] : std::vector<std::pair<const char*, int>>{
             {DisplayNames::ComboText, DisplayNames::ComboTextPriority},
             {DisplayNames::MultipleDisTips, DisplayNames::MultipleDisTipsPriority},
             {DisplayNames::BreakHistoryTips, DisplayNames::BreakHistoryTipsPriority},
             {DisplayNames::HistoryTips, DisplayNames::HistoryTipsPriority},
             {DisplayNames::AllRemove, DisplayNames::AllRemovePriority}}) {
        std::string n = name;
        // Playing one of these reports its end at once, so the buffer does not wait for a real
        // animation. The name is captured as a std::string by value because the callback outlives
        // the loop.
        _animationPlayBuffer.registerAnimation(n, [this, n](AnyParam) { _animationPlayBuffer.onPlayEnd(n); }, priority);
    }
}

void RecordingDisplay::playAnimation(std::string name, AnyParam param) {
    // Recorded before the base call, which moves both arguments away.
    animations.emplace_back(name, param);
    UIFormBaseGame::playAnimation(std::move(name), std::move(param));
}

void RecordingDisplay::call(const std::string& name, AnyParam param) {
    calls.emplace_back(name, param);
    UIFormBaseGame::call(name, std::move(param));
}

// The old layer leaves the tree before its successor is created, so the two never stand under the
// display together. If creation gives null, the next onEnter tries again.
void RecordingDisplay::playAgain() {
    if (_gameLayer) _gameLayer->removeFromParent();
    _gameLayer = GameLayer::create(this);
    if (_gameLayer) addChild(_gameLayer, kGameLayerZOrder);
}

std::vector<kx::UIBase*> RecordingDisplay::getModeParentNodes() {
    return {findChildByName(kFormName, "or3"), findChildByName(kFormName, "or4"), findChildByName(kFormName, "or5")};
}

kx::UIBase* RecordingDisplay::getBlockMapParentNode() { return findChildByName(kFormName, "tb1"); }

void RecordingDisplay::onEnter() {
    UIFormBaseGame::onEnter();
    // Entering again with a layer in place keeps the running game.
    if (!_gameLayer) playAgain();
}

void RecordingDisplay::onExit() { UIFormBaseGame::onExit(); }

namespace {
// The factory lambda captures nothing and reads this at each call, so a later runDisplay replaces
// the maker.
std::function<BaseGameMode*()> g_makeMode;
}

PlayLayerScope::PlayLayerScope() {
    datawriter::UIFormWriter forms;
    datawriter::UIFormWriter::Form form;
    form.name = RecordingDisplay::kFormName;
    // Boxes are given by their top left corner with y down. or3 spans 900 to 1100, so its centre
    // is 1000 from the top, which is 1280 - 1000 = 280 counted upwards; tb1 gives 1280 - 580 =
    // 700.
    form.elements = {box(RecordingDisplay::kFormName, 0, 0, 720, 1280), box("or3", 60, 900, 200, 200), box("or4", 260, 900, 200, 200), box("or5", 460, 900, 200, 200),
                     box("tb1", 60, 280, 600, 600)};
    forms.forms.push_back(form);
    const auto formBytes = forms.build();
    // The stream is built on the vector's pointer, so the bytes are held in a named local that
    // outlives it.
    kx::InputStream f(formBytes.data(), formBytes.size());
    EXPECT_TRUE(ui()->initUIData(f));

    datawriter::UIControlWriter controls;
    for (int t = 0; t < 24; ++t) controls.types.push_back({"type" + std::to_string(t), {}});
    datawriter::UIControlWriter::Form cform;
    cform.name = RecordingDisplay::kFormName;
    for (const char* n : {"or3", "or4", "or5", "tb1"}) cform.elements.push_back({n, kBoxType, {}});
    controls.forms.push_back(cform);
    const auto controlBytes = controls.build();
    kx::InputStream c(controlBytes.data(), controlBytes.size());
    EXPECT_TRUE(ui()->initUIControlData(c));

    ui()->registerUIControlCreateFunc(kBoxType, [](const std::string& fn, const std::string& en,
                                                   const kx::UISourceControlData& d) -> kx::UIBase* {
        return kx::UIPlaceholderControl::create(fn, en, d);
    });
    // Form and element carry the same name because the root box is named after its form.
    ui()->registUICustomControlCreateFunc(RecordingDisplay::kFormName, RecordingDisplay::kFormName,
                                          [](kx::CustomControlCreateFuncParameters&& p) -> kx::UIBase* {
                                              return RecordingDisplay::create(std::move(p));
                                          });
}

PlayLayerScope::~PlayLayerScope() {
    GameLayer::setModeFactory(nullptr);
    ui()->registUICustomControlCreateFunc(RecordingDisplay::kFormName, RecordingDisplay::kFormName, nullptr);
    // The constructor put its own creator on the box type, so the default creators are registered
    // again.
    kx::registerUIDefaultCreater();
    ui()->clearSceneState();
}

RecordingDisplay* PlayLayerScope::runDisplay(std::function<BaseGameMode*()> makeMode) {
    g_makeMode = std::move(makeMode);
    // Must be set before the form runs, since entering the display creates the layer. The mode
    // number is ignored, and an empty maker gives null.
    GameLayer::setModeFactory([](int) { return g_makeMode ? g_makeMode() : nullptr; });
    ui()->runWithFormByName(RecordingDisplay::kFormName, 0);
    return ui()->getFormByName<RecordingDisplay*>(RecordingDisplay::kFormName, 0);
}

}  // namespace testsupport
