// The call actions that need no form (event, running another id, hide and
// show, sound, music), remove-self, and how the registry's actions behave as
// game-action ids: types without factory left out, prototypes built once,
// clones independent.
#include <string>
#include <vector>

#include "actionregistry/RegistryFixture.h"
#include "engine/actions/ActionInterval.h"
#include "engine/io/AudioEngine.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"

using namespace actionregistry_test;
using engine::AudioEngine;
using engine::Vec2;

namespace {

// Picks the recorded calls of one operation, in the order they were made. The result holds copies,
// so it stays readable after clearCalls().
std::vector<AudioEngine::Call> audioCalls(const std::string& op) {
    std::vector<AudioEngine::Call> out;
    for (const auto& c : AudioEngine::getCalls())
        if (c.op == op) out.push_back(c);
    return out;
}

// The manager is one shared instance, so a track started by one test would still count as playing
// in the next unless it is stopped.
kx::SoundManager* sound() { return kx::SingletonT<kx::SoundManager>::getInstance(); }

// Supplies the audio files that the actions name and empties the record of audio calls. That
// record is static and would otherwise still hold the calls of an earlier test.
class CallKinds : public RegistryTest {
protected:
    CallKinds() {
        assets.add("sounds/button_push.mp3", "x").add("music/title.mp3", "x").add("music/game.mp3", "x");
        AudioEngine::clearCalls();
    }
};

}  // namespace

TEST_F(CallKinds, EventsReachTheCallbackSetWhenTheyRun) {
    // Id 0 fires 7 after a delay of 0.1 s, id 1 fires -3 at once.
    ASSERT_TRUE(loadActions({node("sequence", {}, {node("delay", {n(0.1)}), node("event", {n(7)})}),
                             node("event", {n(-3)})}));
    engine::Node* target = addNode();
    // No callback: nothing happens.
    data.runActionByNode(target, 1, -1);
    // The run above has also built and cached the prototype of id 1 while no callback was set; the
    // end of the test comes back to it.
    director.step(2);

    std::vector<int> events;
    creater.setEventCallback([&](int v) { events.push_back(v); });
    data.runActionByNode(target, 0, -1);
    // Three steps cover at most 3/60 = 0.05 s, half of the delay.
    director.step(3);
    EXPECT_TRUE(events.empty()) << "not before the delay";
    director.stepSeconds(0.1f);
    EXPECT_EQ(events, (std::vector<int>{7}));
    // Id 1 now runs from the prototype cached at the start. Its event still arrives, so the
    // callback is looked up when the event runs and not stored when the action is built.
    data.runActionByNode(target, 1, -1);
    director.step(2);
    EXPECT_EQ(events, (std::vector<int>{7, -3})) << "the prototype built before the callback was set calls it";
    // The callback refers to the local vector, so it is taken out before that vector goes away.
    creater.setEventCallback(nullptr);
}

TEST_F(CallKinds, RunActionRunsAnotherIdOnTheSameNode) {
    Writer::InitialState offset;
    offset.offsetX = 5;
    // Id 0 waits and then runs id 1, which has an offset of (5, 0) and a move of its own. Id 2
    // asks for id 9, which is not in the table.
    ASSERT_TRUE(load({{{}, node("sequence", {}, {node("delay", {n(0.1)}), node("runAction", {n(1)})})},
                      {offset, node("moveBy", {n(0.1), pt(0, 20)})},
                      {{}, node("runAction", {n(9)})}}));
    engine::Node* target = addNode();
    data.runActionByNode(target, 0, 100);
    director.stepSeconds(0.1f);
    // One step more than the delay, so that the runAction at the end of the sequence has had its
    // turn.
    director.step();
    // The move of id 1 changes only y, so x shows the offset alone: 100 + 5.
    EXPECT_EQ(target->getPosition().x, 105.f) << "the other id's initial state applied";
    // The tag 100 belongs to the outer sequence and is not passed on to the action it starts.
    EXPECT_NE(target->getActionByTag(engine::Action::INVALID_TAG), nullptr) << "its action runs untagged";
    director.stepSeconds(0.15f);
    EXPECT_EQ(target->getPosition(), Vec2(105, 70));

    engine::Node* other = addNode();
    // Id 2 itself is valid and runs; the id it asks for gives nothing, so it ends without touching
    // the node.
    data.runActionByNode(other, 2, -1);  // an id beyond the table
    director.step(2);
    EXPECT_EQ(other->getPosition(), Vec2(100, 50));
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST_F(CallKinds, HideAndShow) {
    ASSERT_TRUE(loadActions({node("sequence", {}, {node("hide"), node("delay", {n(0.1)}), node("show")})}));
    engine::Node* target = addNode();
    data.runActionByNode(target, 0, -1);
    // Hide takes effect on the first step, while show has to wait for the delay between them.
    director.step();
    EXPECT_FALSE(target->isVisible());
    director.stepSeconds(0.1f);
    EXPECT_TRUE(target->isVisible());
}

TEST_F(CallKinds, SoundsPlayOnlyFromAVisibleNodeAtTheTimeTheyRun) {
    const Writer::Node push = node("sound", {text("sounds/button_push.mp3"), n(0.5)});
    // Id 0 only plays, id 1 hides the node just before playing, and id 2 shows it just before
    // playing.
    ASSERT_TRUE(loadActions({push, node("sequence", {}, {node("hide"), push}), node("sequence", {}, {node("show"), push})}));
    engine::Node* target = addNode();
    target->setVisible(false);
    data.runActionByNode(target, 0, -1);
    director.step(2);
    EXPECT_TRUE(audioCalls("play2d").empty()) << "an invisible node plays nothing";

    target->setVisible(true);
    data.runActionByNode(target, 0, -1);
    director.step(2);
    auto played = audioCalls("play2d");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].path, "sounds/button_push.mp3");
    EXPECT_FALSE(played[0].loop);
    EXPECT_FLOAT_EQ(played[0].volume, sound()->getSoundVolume()) << "full volume factor; the fraction does nothing";
    EXPECT_NE(played[0].audioID, AudioEngine::INVALID_AUDIO_ID);

    // Visibility counts when the call runs, not when it was built.
    AudioEngine::clearCalls();
    // The node is visible when this run starts but hidden by the time the sound has its turn.
    data.runActionByNode(target, 1, -1);
    director.step(2);
    EXPECT_TRUE(audioCalls("play2d").empty());
    // The reverse case: the node is still hidden from the run before, and show comes ahead of the
    // sound.
    data.runActionByNode(target, 2, -1);
    director.step(2);
    EXPECT_EQ(audioCalls("play2d").size(), 1u);
}

TEST_F(CallKinds, MusicStartsOnceAndAnEmptyPathStopsIt) {
    // Ids 0 and 2 each start a track; id 1 stops the one that is playing.
    ASSERT_TRUE(loadActions({node("music", {text("music/title.mp3")}), node("music", {text("")}),
                             node("music", {text("music/game.mp3")})}));
    engine::Node* target = addNode();
    data.runActionByNode(target, 0, -1);
    director.step(2);
    auto started = audioCalls("play2d");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].path, "music/title.mp3");
    EXPECT_TRUE(started[0].loop);
    // Kept to check further down that the stop call names this very track.
    const int titleId = sound()->getMusicID();
    EXPECT_EQ(titleId, started[0].audioID);

    AudioEngine::clearCalls();
    // Asking for the path that is already playing makes no new play call, so a repeated music
    // action does not take the track back to its beginning.
    data.runActionByNode(target, 0, -1);
    director.step(2);
    EXPECT_TRUE(audioCalls("play2d").empty()) << "the playing track is not restarted";

    data.runActionByNode(target, 1, -1);
    director.step(2);
    auto stopped = audioCalls("stop");
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].audioID, titleId);

    // An invisible node neither starts nor stops music.
    AudioEngine::clearCalls();
    target->setVisible(false);
    data.runActionByNode(target, 2, -1);
    data.runActionByNode(target, 1, -1);
    director.step(2);
    // The whole record is checked here, not one operation, so a call of any kind would fail the
    // test.
    EXPECT_TRUE(AudioEngine::getCalls().empty());
    target->setVisible(true);
    data.runActionByNode(target, 2, -1);
    director.step(2);
    ASSERT_EQ(audioCalls("play2d").size(), 1u);
    EXPECT_EQ(audioCalls("play2d")[0].path, "music/game.mp3");
    // The manager outlives this test, so the track is stopped here and not left playing for the
    // next one.
    sound()->setMusicStop();
}

TEST_F(CallKinds, RemoveSelfTakesTheNodeOutAndStopsItsActions) {
    // Id 1 is a move of 1 s, which is still under way when id 0 takes the node out after 0.1 s.
    ASSERT_TRUE(loadActions({node("sequence", {}, {node("delay", {n(0.1)}), node("removeSelf")}),
                             node("moveBy", {n(1), pt(100, 0)})}));
    engine::Node* target = addNode();
    data.runActionByNode(target, 1, -1);
    data.runActionByNode(target, 0, -1);
    director.step();
    EXPECT_EQ(target->getParent(), scene);
    director.stepSeconds(0.1f);
    EXPECT_EQ(target->getParent(), nullptr);
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u) << "removed with clean-up";
    // The position is noted after the removal and has to hold for five more steps; a move that
    // went on would shift it.
    const Vec2 at = target->getPosition();
    director.step(5);
    EXPECT_EQ(target->getPosition(), at);
}

TEST_F(CallKinds, TypesWithoutFactoryAreLeftOutOfTheirParent) {
    // 59 has no factory; -1 is no action; 62 lies beyond the type table.
    ASSERT_TRUE(loadActions({node("sequence", {}, {node("delay", {n(0.1)}), node("unused"), node("delay", {n(0.2)})}),
                             node("unused"),
                             node("spawn", {}, {Writer::Node{-1, {}, {}, {}}, Writer::Node{62, {}, {}, {}},
                                                node("delay", {n(0.4)})})}));
    engine::FiniteTimeAction* sequence = data.getGameActionBy(0);
    ASSERT_NE(sequence, nullptr);
    // 0.1 + 0.2, with the child between the two delays missing.
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.3f);
    auto* seq = dynamic_cast<engine::Sequence*>(sequence);
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->getActions().size(), 2u);
    EXPECT_EQ(data.getGameActionBy(1), nullptr);
    ASSERT_NE(data.getGameActionBy(2), nullptr);
    // A spawn lasts as long as its longest child; the two that give nothing are gone, which leaves
    // 0.4 s.
    EXPECT_FLOAT_EQ(data.getGameActionBy(2)->getDuration(), 0.4f);
}

TEST_F(CallKinds, EveryTypeButFiftyNineHasAFactory) {
    std::vector<Writer::Node> actions;
    // The action of type t is stored at position t, so ids and type numbers coincide and the
    // failing ids can be read as types. The delay child gives the types that wrap another action
    // something to wrap.
    for (int16_t t = 0; t < static_cast<int16_t>(sampleTypes().size()); ++t)
        actions.push_back(Writer::Node{t, {}, {node("delay", {n(0.1)})}, {}});
    ASSERT_TRUE(loadActions(actions));
    std::vector<int> without;
    for (int t = 0; t < static_cast<int>(actions.size()); ++t)
        if (!data.getGameActionBy(t)) without.push_back(t);
    EXPECT_EQ(without, (std::vector<int>{59}));
}

TEST_F(CallKinds, OnePrototypePerIdAndIndependentClones) {
    ASSERT_TRUE(loadActions({node("moveBy", {n(0.5), pt(100, 0)})}));
    engine::FiniteTimeAction* first = data.getGameActionBy(0);
    engine::FiniteTimeAction* second = data.getGameActionBy(0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(data.getCachedActionCount(), 1u);

    engine::Node* a = addNode();
    engine::Node* b = addNode();
    data.runActionByNode(a, 0, -1);
    director.step(16);  // 0.25 s after the first step
    data.runActionByNode(b, 0, -1);
    // After these 16 steps b is half way, 100 + 50 = 150. The first step of a only started it, so
    // a has 31/60 s behind it, more than its 0.5 s, and rests at 200. With shared progress the two
    // could not differ.
    director.step(16);
    EXPECT_EQ(a->getPosition(), Vec2(200, 50));
    EXPECT_FLOAT_EQ(b->getPosition().x, 150.f);
    EXPECT_EQ(data.getCachedActionCount(), 1u);

    // The log is emptied so that the message can only come from the request that follows.
    log.clear();
    EXPECT_EQ(data.getGameActionBy(kx::GameActionID_None), nullptr);
    EXPECT_TRUE(log.contains("InvalidValue Used"));
}
