/*
 * Checks three widgets by their recorded results: a video player through its request list and
 * events, a text through the size and place of its label, and a text field through what it accepts
 * and displays. The player's platform side is played by the tests, which call onPlayEvent() with
 * event numbers. Text lengths and limits are in characters, so strings with two-byte UTF-8
 * characters are used to tell them from byte counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/VideoPlayer.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"

using namespace engine;
using engine::ui::Text;
using engine::ui::TextField;
using engine::ui::VideoPlayer;
using testsupport::InputInjector;
using VE = VideoPlayer::EventType;

TEST(VideoPlayer, RecordsRequestsAndReportsTheStates) {
    testsupport::DirectorHarness harness;
    Scene* scene = harness.runScene();
    VideoPlayer* player = VideoPlayer::create();
    std::vector<VE> events;
    player->addEventListener([&](Ref*, VE e) { events.push_back(e); });
    scene->addChild(player);
    player->play();  // no source yet: nothing plays
    EXPECT_FALSE(player->isPlaying());
    player->setFileName("video/intro.mp4");
    player->play();
    EXPECT_TRUE(player->isPlaying());
    player->pause();
    player->resume();
    // A negative time is raised to 0 before it is recorded.
    player->seekTo(-3);
    player->onPlayEvent(3);   // the platform: the video reached its end
    player->onPlayEvent(42);  // not an event: ignored
    player->stop();           // nothing running: no event
    EXPECT_EQ(int(VE::COMPLETED), 3);
    EXPECT_EQ(events, (std::vector<VE>{VE::PLAYING, VE::PAUSED, VE::PLAYING, VE::COMPLETED}));
    // Requests are recorded even when they change nothing: the first play had no source and the
    // stop had nothing running, yet both are listed while neither sent an event.
    EXPECT_EQ(player->getRequests(), (std::vector<std::string>{"play", "setFileName video/intro.mp4", "play", "pause",
                                                               "resume", "seekTo 0", "stop"}));
    // The source type is 0 for a file and 1 for a URL, and the latest source set decides it.
    EXPECT_EQ(player->getSourceType(), 0);
    player->setURL("https://example.invalid/v.mp4");
    EXPECT_EQ(player->getSourceType(), 1);
    // Leaving and entering the scene is not a request.
    player->clearRequests();
    // This reference keeps the player alive between leaving the scene and entering it again. It is
    // given back once the scene holds the player.
    player->retain();
    player->removeFromParentAndCleanup(false);
    scene->addChild(player);
    player->release();
    EXPECT_TRUE(player->getRequests().empty());
}

TEST(VideoPlayer, ACompletionHandlerMayRestartThePlayer) {
    testsupport::DirectorHarness harness;
    VideoPlayer* player = VideoPlayer::create();
    player->setFileName("loop.mp4");
    int completions = 0;
    player->addEventListener([&](Ref* sender, VE e) {
        // The play() below reports to this same handler while it is still running, so events other
        // than COMPLETED return at once.
        if (e != VE::COMPLETED) return;
        ++completions;
        auto* p = static_cast<VideoPlayer*>(sender);
        p->setFileName("loop.mp4");
        p->seekTo(0);
        p->play();
    });
    player->play();
    player->onPlayEvent(int(VE::COMPLETED));
    EXPECT_EQ(completions, 1);
    // The handler ran inside onPlayEvent(), so nothing that call does afterwards may overwrite the
    // playing state set by the handler.
    EXPECT_TRUE(player->isPlaying());
}

TEST(Text, FollowsItsLabelOrLaysItOutInItsOwnSize) {
    testsupport::DirectorHarness harness;
    Text* text = Text::create("Hello", "Arial", 20);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getType(), Text::Type::SYSTEM);
    EXPECT_EQ(text->getContentSize(), text->getLabel()->getContentSize());
    EXPECT_GT(text->getContentSize().width, 0);
    const float narrow = text->getContentSize().width;
    text->setString("Hello there");
    EXPECT_GT(text->getContentSize().width, narrow);
    EXPECT_EQ(text->getStringLength(), 11);
    // Until here the text takes its label's size. From now on the given size is kept and the label
    // is laid out in it, with its position in the middle at (300 / 2, 80 / 2).
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(Size(300, 80));
    text->setTextHorizontalAlignment(TextHAlignment::CENTER);
    EXPECT_EQ(text->getContentSize(), Size(300, 80));
    EXPECT_EQ(text->getLabel()->getDimensions(), Size(300, 80));
    EXPECT_EQ(text->getLabel()->getPosition(), Vec2(150, 40));
    text->setString("h\xc3\xa9");
    // The string has three bytes but two characters, as the second one takes two bytes in UTF-8.
    EXPECT_EQ(text->getStringLength(), 2);
    // A font file that does not exist is a system font name.
    text->setFontName("fonts/none.ttf");
    EXPECT_EQ(text->getType(), Text::Type::SYSTEM);
}

TEST(TextField, TypingNeedsTheInputAndKeepsToTheMaximum) {
    testsupport::DirectorHarness harness;
    Scene* scene = harness.runScene();
    TextField* field = TextField::create("name", "Arial", 24);
    field->setPosition(Vec2(360, 640));
    std::vector<TextField::EventType> events;
    field->addEventListener([&](Ref*, TextField::EventType e) { events.push_back(e); });
    scene->addChild(field);
    EXPECT_EQ(field->getDisplayedText(), "name");
    // Refused because the input is not attached until the tap below.
    EXPECT_FALSE(field->insertText("x"));
    InputInjector::tap(Vec2(360, 640));
    EXPECT_TRUE(field->getAttachWithIME());
    field->setMaxLengthEnabled(true);
    field->setMaxLength(4);
    // The literal is split because a hex escape would run on through d, e and f, which are hex
    // digits too. Of the six characters the first four fit, and an insert that was cut short still
    // returns true.
    EXPECT_TRUE(field->insertText("ab\xc3\xa7" "def"));
    EXPECT_EQ(field->getString(), "ab\xc3\xa7" "d");
    EXPECT_FALSE(field->insertText("z"));
    EXPECT_TRUE(field->deleteBackward());
    field->setPasswordEnabled(true);
    // One star for each of the three characters left, although they take four bytes.
    EXPECT_EQ(field->getDisplayedText(), "***");
    field->didNotSelectSelf();
    EXPECT_FALSE(field->deleteBackward());
    using E = TextField::EventType;
    // Refused calls leave no event: the inserts before the tap and at the maximum are missing, and
    // so is the delete after detaching.
    EXPECT_EQ(events, (std::vector<E>{E::ATTACH_WITH_IME, E::INSERT_TEXT, E::DELETE_BACKWARD, E::DETACH_WITH_IME}));
    // Setting the string works without the input attached, but the maximum of 4 still cuts it.
    field->setString("much too long");
    EXPECT_EQ(field->getString(), "much");
}
