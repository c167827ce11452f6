// The leaderboard's nickname entry: what it shows, which names it takes, the
// error tip, and one stored name per confirmation.
#include <string>
#include <vector>

#include "engine/io/UserDefault.h"
#include "engine/ui/EditBox.h"
#include "foundation/uiData.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIEditBox.h"
#include "screens/EndPopUpsFixture.h"
#include "screens/UIFormPlayerId.h"

using namespace screens_test;

namespace {

class NicknameEntry : public EndPopUpsTest {
protected:
    // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value.
    // Callers therefore check the result for null themselves before going on.
    UIFormPlayerId* open() {
        UIFormPlayerId* entry = popUp<UIFormPlayerId>("player_id");
        EXPECT_NE(entry, nullptr);
        if (entry) {
            EXPECT_NE(entry->editBox, nullptr);
        }
        return entry;
    }
    // Sets the text on the engine's edit box inside the game's own control, without any keyboard
    // events. The form's enteredName takes it over when the confirm button is tapped.
    static void type(UIFormPlayerId* entry, const std::string& text) { entry->editBox->editBox->setText(text); }
    // The error tips shown in "or6" now.
    size_t tips(UIFormPlayerId* entry) const {
        // Looks at direct children only, and the cast passes over nodes that are not UI elements.
        // "or6" must still be in the form.
        size_t n = 0;
        for (engine::Node* node : child(entry, "or6")->getChildren())
            if (auto* tip = dynamic_cast<kx::UIBase*>(node); tip && tip->getElementName() == "tb5") ++n;
        return n;
    }
    static uiData* user() { return kx::SingletonT<uiData>::getInstance(); }
};

TEST_F(NicknameEntry, AcceptsAsciiLettersDigitsAndSpacesUpToTwentyBytes) {
    struct Case {
        const char* name;
        bool accepted;
    };
    UIFormPlayerId* entry = open();
    ASSERT_NE(entry, nullptr);
    // The limit sits between the 20 letters a to t, accepted, and the 21 letters a to u, refused.
    // Spaces may surround a name, as in " Zed ", but three spaces alone are refused. The two-byte
    // accented letter fails although it is short, since it is outside ASCII.
    for (const Case& c : {Case{"", false}, Case{"   ", false}, Case{"abcdefghijklmnopqrst", true},
                          Case{"abcdefghijklmnopqrstu", false}, Case{"Ab 12", true}, Case{" Zed ", true},
                          Case{"a_b", false}, Case{"a-b", false}, Case{"\xC3\xA9", false}, Case{"1&x=2", false},
                          Case{"Anna\n", false}, Case{"12345678901234567890", true}}) {
        SCOPED_TRACE(c.name);
        entry->enteredName = c.name;
        EXPECT_EQ(entry->checkNameInappropriate(), c.accepted);
    }
}

TEST_F(NicknameEntry, TheFieldShowsTheStoredNicknameAndALocalisedPlaceholder) {
    struct Case {
        std::string stored;
        std::string shown;
    };
    // The middle case stores a language key and expects its English text, while "Anna" has no
    // translation and is shown as it is. An empty name leaves the field empty.
    for (const Case& c : {Case{"Anna", "Anna"}, Case{kNickNameKey, kNickNameText}, Case{"", ""}}) {
        SCOPED_TRACE(c.stored);
        user()->nickName = c.stored;
        UIFormPlayerId* entry = open();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(std::string(entry->editBox->editBox->getText()), c.shown);
        EXPECT_EQ(std::string(entry->editBox->editBox->getPlaceHolder()), kPlaceholderText);
        EXPECT_EQ(entry->okButton, child(entry, "bt2"));
    }
}

TEST_F(NicknameEntry, AFailedConfirmShowsATipThenAValidOneStoresOnceAndCloses) {
    user()->nickName = "Old";
    UIFormPlayerId* entry = open();
    ASSERT_NE(entry, nullptr);
    int confirmed = 0;
    entry->confirmCallback = [&confirmed] { ++confirmed; };
    // Ten frames, about 0.17 s at the 60 a second that wait() counts with, outlast the 0.1 s enter
    // action.
    harness.step(10);

    type(entry, "bad_name");
    tap(child(entry, "bt2"));
    EXPECT_EQ(entry->enteredName, "bad_name");
    EXPECT_EQ(tips(entry), 1u);
    EXPECT_EQ(user()->nickName, "Old");
    EXPECT_EQ(confirmed, 0);
    tap(child(entry, "bt2"));
    EXPECT_EQ(tips(entry), 2u) << "every failed confirmation adds a tip";
    wait(0.6f);
    EXPECT_EQ(tips(entry), 0u) << "the tips show for a moment and go";

    type(entry, "New Name 7");
    tap(child(entry, "bt2"));
    EXPECT_EQ(user()->nickName, "New Name 7");
    // The fallback is an empty string, so only a value really written under this key can match;
    // the flag below is read with a fallback of false for the same reason.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("UserDefault_NickName", ""), "New Name 7");
    EXPECT_TRUE(user()->isFirstPopNickName);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("IsFirstPopNickName", false));
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(entry->isTouchEnable());

    // The form takes no more touches while it closes: a further tap stores nothing.
    type(entry, "Other");
    tap(child(entry, "bt2"));
    EXPECT_EQ(user()->nickName, "New Name 7");
    EXPECT_EQ(confirmed, 1);
    // Eighteen frames leave room for the 0.1 s fade and the close step that follows it.
    wait(0.3f);
    EXPECT_EQ(ui->getPopUpForm("player_id"), nullptr) << "closed through its exit action";
}

TEST_F(NicknameEntry, WithoutTheTipsHolderAFailedConfirmShowsNothing) {
    UIFormPlayerId* entry = open();
    ASSERT_NE(entry, nullptr);
    child(entry, "or6")->removeFromParent();
    type(entry, "");
    // Calls the button's callback directly, so the confirm code runs without depending on touch
    // delivery. The typed name and the fresh nickname are both empty, so it is the flag below that
    // shows nothing was stored.
    entry->okButton->getTouchEndCallback()(entry->okButton);
    EXPECT_EQ(user()->nickName, "");
    EXPECT_FALSE(user()->isFirstPopNickName);
}

}  // namespace
