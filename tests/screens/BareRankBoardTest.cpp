// The leaderboard popup on form data that has none of its controls, with no
// skeleton, row element, panel or nickname form to build: every operation and
// every refresh skips what is missing.
#include <gtest/gtest.h>

#include <string>

#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "foundation/uiData.h"
#include "modes/GameLayer.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/RankBoardItem.h"
#include "screens/RuntimeConfigManager.h"
#include "screens/UIFormRankBoard.h"
#include "support/DirectorHarness.h"
#include "support/FormLayouts.h"
#include "support/MemoryAssets.h"
#include "support/PlayLayerFixtures.h"
#include "support/TempSettingsFile.h"

namespace {

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }
RankBoardSystem* board() { return RankBoardSystem::getInstance(); }

// A pull reply: the player's own entry, then three places.
constexpr const char* kReply =
    R"({"status":1,"msg":"","data":[{"r":-1,"u":"me","i":"{}","s":0},)"
    R"({"r":1,"u":"a","i":"{\"countryCode\":\"WW\",\"nick\":\"A\"}","s":30},)"
    R"({"r":2,"u":"b","i":"{\"countryCode\":\"WW\",\"nick\":\"B\"}","s":20},)"
    R"({"r":3,"u":"c","i":"{\"countryCode\":\"WW\",\"nick\":\"C\"}","s":10}]})";

class BareRankBoard : public ::testing::Test {
protected:
    BareRankBoard() {
        auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
        savedDesign = config->designSize;
        config->designSize = engine::Size(720, 1280);
        datawriter::UIFormWriter forms;
        datawriter::UIControlWriter controls;
        for (const char* name : {"battle", "rank", "best_point"}) {
            // A backdrop box only (type 0, every parameter left to its default).
            forms.forms.push_back({name,
                                   {testsupport::layoutElement(name, "", 0, 0, 720, 1280),
                                    testsupport::layoutElement("bg", "", 0, 0, 720, 1280)}});
            controls.forms.push_back({name, {{"bg", 0, {}}}});
        }
        // The panel itself is there, but not the list "tb7" that holds it.
        forms.forms.back().elements.push_back(testsupport::layoutElement("or2", "", 80, 280, 560, 760));
        controls.forms.back().elements.push_back({"or2", 0, {}});
        for (int t = 0; t < 24; ++t) controls.types.push_back({"type" + std::to_string(t), {}});
        const auto formBytes = forms.build();
        kx::InputStream f(formBytes.data(), formBytes.size());
        EXPECT_TRUE(ui()->initUIData(f));
        const auto controlBytes = controls.build();
        kx::InputStream c(controlBytes.data(), controlBytes.size());
        EXPECT_TRUE(ui()->initUIControlData(c));
        auto* registration = kx::SingletonT<orvel::RuntimeConfigManager>::getInstance();
        registration->registerUI();
        registration->registerScenes();
        GameLayer::setModeFactory([](int) { return new testsupport::MinimalMode(); });
        RankBoardSystem::destroyInstance();
    }
    ~BareRankBoard() override {
        RankBoardSystem::destroyInstance();
        GameLayer::setModeFactory(nullptr);
        for (int state : {2, 4}) kx::SingletonT<kx::GameStateManager>::getInstance()->regiterGameState(state, nullptr);
        ui()->clearSceneState();
        kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = savedDesign;
    }

    testsupport::TempSettingsFile settings;
    testsupport::MemoryAssets assets;
    testsupport::DirectorHarness harness;
    engine::Size savedDesign;
};

TEST_F(BareRankBoard, EveryOperationSkipsWhatTheDataLacks) {
    uiData::CurrentGameMode = 0;
    harness.runScene(kx::SingletonT<kx::GameStateManager>::getInstance()->getScene(GameStateId::Game));
    auto* form = dynamic_cast<orvel::UIFormRankBoard*>(ui()->popUpFormByName("rank", false));
    ASSERT_NE(form, nullptr) << "the popup builds without its controls";
    harness.step(2);
    EXPECT_EQ(form->getGlobalList(), nullptr);
    EXPECT_EQ(form->getLocalView(), nullptr);
    EXPECT_EQ(form->getLoading(), nullptr);
    EXPECT_EQ(form->getBestPoint(), nullptr) << "a panel with nowhere to stand is not kept";
    EXPECT_EQ(form->getShowType(), orvel::UIFormRankBoard::Local);

    // A board arrives: the refresh finds no list to set up, now or deferred.
    ASSERT_TRUE(board()->parseUserInfo(kReply, false));
    ui()->callUIRefreshFunctionsWithName(orvel::UIFormRankBoard::kGlobalListEvent, false);
    ui()->callUIRefreshFunctionsWithName(orvel::UIFormRankBoard::kGlobalListEvent, true);
    ui()->callUIRefreshFunctionsWithName(orvel::UIFormRankBoard::kLoadingEvent, false);
    harness.step(2);
    EXPECT_FALSE(form->isGlobalListInit());
    form->initGlobalList();
    EXPECT_FALSE(form->isGlobalListInit());

    // The tabs and the nickname gate: without a nickname the entry form is
    // missing too, and nothing more happens.
    board()->setFirstPopNickName(false);
    form->switchList(orvel::UIFormRankBoard::Global, false);
    EXPECT_EQ(form->getShowType(), orvel::UIFormRankBoard::Global);
    EXPECT_EQ(ui()->getPopUpForm("player_id"), nullptr);
    board()->setFirstPopNickName(true);
    form->pullGlobalInfo();
    harness.step(2);
    form->switchList(orvel::UIFormRankBoard::Local, true);
    EXPECT_EQ(form->getShowType(), orvel::UIFormRankBoard::Local);
    form->enableOtherCheckBox(orvel::UIFormRankBoard::Local);
    form->enableOtherCheckBox(orvel::UIFormRankBoard::Global);
    form->setLoadingVisible(true);
    form->pullLocalInfo();

    // A row without its element "or8" shows nothing and still enters once.
    RankBoardItem* row = RankBoardItem::create();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getItemUI(), nullptr);
    row->initWith(board()->getAllUserInfo().front());
    row->changeCountry("or7", "WW");
    EXPECT_EQ(row->getUserInfo().uid, "a");
    form->addChild(row);
    row->runEnterAction(0.f);
    EXPECT_TRUE(row->isNodeInit());
    harness.step(2);
    EXPECT_TRUE(row->isVisible());
}

}  // namespace
