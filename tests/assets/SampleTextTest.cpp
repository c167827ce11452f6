// The sample pack's text form "sample_text": its title, rolling score and
// rich text built from the pack and run for 60 frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "support/SamplePack.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/ui/UILabelFNT.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIRichTextSimple.h"
#include "orvelCore/ui/richtext/RichElementText.h"
#include "orvelCore/ui/richtext/RichText.h"
#include "screens/PreloadScene.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"
#include "support/TempSettingsFile.h"

// The loading scene is run to its end first, so the pack's data is in the shared managers before
// the form is asked for. The form is then run in layer 0 of whatever scene is current, and its
// widgets are looked up by element name. An empty scene is registered for the Cover state
// beforehand.
TEST(SampleText, TheTextFormShowsItsTexts) {
    const testsupport::SamplePack& pack = testsupport::SamplePack::get();
    ASSERT_TRUE(pack.compiled);
    testsupport::DirectorHarness harness;
    testsupport::TempSettingsFile settings;
    testsupport::AssetRootScope root(pack.dir);
    // The pack's design size, as the launch sets it.
    auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
    // The design size belongs to a singleton that other tests share, so the old value is kept and
    // put back at the end.
    const engine::Size savedDesign = config->designSize;
    config->designSize = engine::Size(720, 1280);
    auto* states = kx::SingletonT<kx::GameStateManager>::getInstance();
    states->regiterGameState(GameStateId::Cover, [] { return engine::Scene::create(); });
    harness.runScene(orvel::PreloadScene::create());
    // One frame for each loading step and two more, so that the change of scene is over before the
    // running scene is read on the next line.
    harness.step(orvel::PreloadScene::kStepCount + 2);
    engine::Scene* scene = harness.director()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    // The UI is attached to the scene that is running now. Attached before the loading had ended,
    // it would hang on a scene that is about to be replaced.
    ui->initUISystem(scene);
    // Created after the loading, so the lines checked at the end are those of building and running
    // the form.
    testsupport::LogCapture log;
    ui->runWithFormByName("sample_text", 0);
    harness.step(60);
    kx::UIBase* form = ui->getRunningForm(0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getFormName(), "sample_text");

    // The cast gives null both for a missing element and for one of another class, so the one
    // assertion after it covers both.
    auto* title = dynamic_cast<kx::UILabelTTF*>(form->findChildByName("sample_text", "lb1"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Sample texts");
    EXPECT_EQ(title->getBaseLabel()->getLabelType(), engine::Label::LabelType::STRING_TEXTURE);

    auto* score = dynamic_cast<kx::UILabelFNT*>(form->findChildByName("sample_text", "lb2"));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), "1280");
    EXPECT_TRUE(score->isRolling());
    // Four advances of 30 at the pack font's own size.
    EXPECT_FLOAT_EQ(score->getBaseLabel()->getContentSize().width, 4 * 30);
    // The change of 30 is spread over 30 frames: after 15 of them the text reads 1280 + 15 = 1295,
    // after 30 it reads 1310.
    score->setString(1310);
    harness.step(15);
    EXPECT_EQ(score->getString(), "1295");
    harness.step(15);
    EXPECT_EQ(score->getString(), "1310");

    auto* rich = dynamic_cast<kx::UIRichTextSimple*>(form->findChildByName("sample_text", "rt1"));
    ASSERT_NE(rich, nullptr);
    kx::RichText* widget = rich->getRichText();
    ASSERT_NE(widget, nullptr);
    // Rows top first: the texts of their labels, "[picture]" for the icon,
    // "[node]" for the spinner.
    std::map<int, std::string, std::greater<int>> rows;
    int links = 0;
    for (engine::Node* r : widget->getProtectedChildren()) {
        // The key is the piece's top edge, its y plus half its height: a piece at y 100 and 40
        // high goes to row 120. Rounding lets pieces whose tops differ by a tiny fraction share a
        // row. Within a row the texts are joined in child order, so the children must come from
        // left to right.
        std::string& row = rows[static_cast<int>(std::lround(r->getPositionY() + r->getContentSize().height / 2))];
        if (auto* label = dynamic_cast<engine::Label*>(r)) {
            row += label->getString();
            // This counts labels and not links: a link broken over two rows would count twice, so
            // the 1 expected below also says that the link stayed in one piece.
            if (label->getComponent("ListenerComponent")) ++links;
        } else if (dynamic_cast<engine::Sprite*>(r)) {
            row += "[picture]";
        } else {
            row += "[node]";
            // The spinner is wrapped: the widget's child is a plain node that gives the size in
            // the row, and the animation player is the only child of that node.
            ASSERT_EQ(r->getChildrenCount(), 1u);
            EXPECT_NE(dynamic_cast<kx::AniPlayer*>(r->getChildren()[0]), nullptr);
            EXPECT_EQ(r->getContentSize(), engine::Size(40, 40));  // a quarter of the 160 x 160 box
        }
    }
    std::vector<std::string> shown;
    for (const auto& [y, text] : rows) shown.push_back(text);
    // Spaces at a row's end are compared too: the first and the third row end in one, the other
    // three do not.
    EXPECT_EQ(shown, (std::vector<std::string>{"Rich text with bold and ", "underlined words",
                                               "an icon [picture] a spinner [node] and a ",
                                               "link that wraps at the edge of", "its box"}));
    EXPECT_EQ(rich->getRenderElementsRowCount(), 5);
    EXPECT_EQ(links, 1);
    const engine::Size real = rich->getRealSize();
    EXPECT_LE(real.width, 600);
    // Five rows of more than 38 each on average, so the height has to be above 190.
    EXPECT_GT(real.height, 5 * 38);
    // Anchored at the rectangle's top left (60, 460 in editor units).
    EXPECT_EQ(rich->getWorldPosition(), engine::Vec2(60, 1280 - 460));
    // A missing file or frame may only leave a line in the log while the form still builds, so the
    // log is searched as well.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("Failed"), std::string::npos) << line;
    }
    // The state manager, the configuration and the frame cache outlive the test, so what it put
    // into them is taken out for the tests that follow.
    states->regiterGameState(GameStateId::Cover, nullptr);
    config->designSize = savedDesign;
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
}
