// The revive offer: the score, the board picture, greyed miniatures of the
// tray's pieces and its two buttons.
#include <string>
#include <vector>

#include "board/ObjMode.h"
#include "orvelCore/ui/UILabelBase.h"
#include "screens/EndPopUpsFixture.h"
#include "screens/UIFormContinue.h"
#include "support/BoardFixtures.h"

using namespace screens_test;

namespace {

class ContinueOffer : public EndPopUpsTest {
protected:
    ContinueOffer() {
        testsupport::addBoardSpriteFrames();
        offer = popUp<UIFormContinue>("continue");
    }

    // The pieces a container holds.
    std::vector<ObjMode*> piecesIn(const char* container) {
        std::vector<ObjMode*> out;
        for (engine::Node* node : child(offer, container)->getChildren())
            if (auto* piece = dynamic_cast<ObjMode*>(node)) out.push_back(piece);
        return out;
    }

    testsupport::BoardGeometryScope geometry;
    // A small corner (type 5) and the vertical line of five (type 20).
    testsupport::ShapeTableScope shapes{"[[5,3,0,0,1,0,0,-1],[20,5,0,0,0,-1,0,-2,0,-3,0,-4]]"};
    UIFormContinue* offer = nullptr;
};

TEST_F(ContinueOffer, ShowsTheScoreTheBoardAndGreyMiniaturesOfTheTrayLeft) {
    ASSERT_NE(offer, nullptr);
    ObjMode* longLine = ObjMode::create(20, 2);
    ObjMode* corner = ObjMode::create(5, 4);
    engine::Node* snapshot = engine::Node::create();
    offer->initUI(1234, snapshot, {longLine, corner, nullptr});

    EXPECT_EQ(dynamic_cast<kx::UILabelBase*>(child(offer, "tb2"))->getString(), "1234");
    EXPECT_EQ(snapshot->getParent(), child(offer, "or3"));
    EXPECT_TRUE(child(offer, "or3")->isCascadeOpacityEnabled());

    struct Slot {
        const char* container;
        int type;
        float scale;
    };
    for (const Slot& slot : {Slot{"or5", 20, UIFormContinue::kLongLineScale}, Slot{"or6", 5, UIFormContinue::kPieceScale}}) {
        SCOPED_TRACE(slot.container);
        const std::vector<ObjMode*> shown = piecesIn(slot.container);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->getModeType(), slot.type);
        EXPECT_TRUE(shown[0]->isGrey());
        EXPECT_FLOAT_EQ(shown[0]->getScale(), slot.scale);
    }
    EXPECT_TRUE(piecesIn("or7").empty()) << "an empty slot leaves its container empty";
    // The tray's own pieces are left as they were.
    for (ObjMode* piece : {longLine, corner}) {
        EXPECT_FALSE(piece->isGrey());
        EXPECT_EQ(piece->getParent(), nullptr);
        EXPECT_FLOAT_EQ(piece->getScale(), 1.f);
    }
}

TEST_F(ContinueOffer, EachButtonHandsItsCallbackThePressedButtonWithThePressSound) {
    ASSERT_NE(offer, nullptr);
    harness.step(10);  // the panel has come in
    std::vector<std::string> pressed;
    offer->setPlayADCallback([&](kx::UIBase* button) { pressed.push_back("video " + button->getElementName()); });
    offer->setCloseCallback([&](kx::UIBase* button) { pressed.push_back("close " + button->getElementName()); });

    tap(child(offer, "bt2"));
    EXPECT_EQ(pressed, (std::vector<std::string>{"video bt2"}));
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"sounds/button_push.mp3"}));
    tap(child(offer, "bt1"));
    EXPECT_EQ(pressed, (std::vector<std::string>{"video bt2", "close bt1"}));
    EXPECT_EQ(soundsPlayed().size(), 2u);
    // No click interval: a quick second press reaches the callback too (the
    // endless mode ignores what comes late), and the form stays open.
    tap(child(offer, "bt2"));
    EXPECT_EQ(pressed.back(), "video bt2");
    EXPECT_EQ(pressed.size(), 3u);
    EXPECT_EQ(ui->getTopPopUpForm(), offer);
}

}  // namespace
