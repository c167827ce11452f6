// Node components: attaching, lookup, the enter/exit/add/remove hooks and
// leaving with the node.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/DirectorHarness.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Writes each hook and its own destruction to a log with its name. The " owned" ending shows that
// the owner is set during both onAdd and onRemove.
class Recorder : public Component {
public:
    static Recorder* create(const std::string& name, std::vector<std::string>* log) {
        auto* c = new Recorder(log);
        c->setName(name);
        c->autorelease();
        return c;
    }
    // Writes to the log even while dying, so the log has to outlive every recorder.
    ~Recorder() override { _log->push_back("gone " + getName()); }
    void onEnter() override { _log->push_back("enter " + getName()); }
    void onExit() override { _log->push_back("exit " + getName()); }
    void onAdd() override { _log->push_back("add " + getName() + (getOwner() ? " owned" : "")); }
    void onRemove() override { _log->push_back("remove " + getName() + (getOwner() ? " owned" : "")); }

private:
    explicit Recorder(std::vector<std::string>* log) : _log(log) {}
    std::vector<std::string>* _log;
};

}  // namespace

TEST(Component, AttachesOncePerNameAndOwner) {
    std::vector<std::string> log;  // outlives the harness's last pool drain
    testsupport::DirectorHarness harness;
    Node* node = Node::create();
    Node* other = Node::create();
    Recorder* a = Recorder::create("a", &log);
    EXPECT_TRUE(node->addComponent(a));
    EXPECT_EQ(a->getOwner(), node);
    EXPECT_EQ(node->getComponent("a"), a);
    EXPECT_EQ(node->getComponent("b"), nullptr);
    EXPECT_FALSE(node->addComponent(Recorder::create("a", &log)));  // the name is taken
    EXPECT_FALSE(other->addComponent(a));                           // attached elsewhere
    EXPECT_FALSE(node->addComponent(nullptr));
    EXPECT_TRUE(node->addComponent(Recorder::create("b", &log)));
    EXPECT_EQ(node->getComponents().size(), 2u);
    EXPECT_TRUE(node->removeComponent("a"));
    EXPECT_FALSE(node->removeComponent("a"));
    // The cast picks the pointer overload; a bare nullptr could also be taken for the name.
    EXPECT_FALSE(node->removeComponent(static_cast<Component*>(nullptr)));
    EXPECT_EQ(node->getComponents().size(), 1u);
    harness.step();  // the pool lets the node, the refused and the removed ones go
    // The refused duplicate never gets an add, yet it dies as the second "gone a". The node
    // entered the pool first, so it goes first and takes b off before the recorders die. Nothing
    // enters or exits, as the node was never in a scene.
    EXPECT_THAT(log, ElementsAre("add a owned", "add b owned", "remove a owned", "remove b owned", "gone a",
                                 "gone a", "gone b"));
}

TEST(Component, FollowsItsNodeInAndOutOfTheSceneAndLeavesWithIt) {
    std::vector<std::string> log;
    testsupport::DirectorHarness harness;
    Scene* scene = harness.runScene();
    Node* node = Node::create();
    node->retain();
    // The node is not in a scene yet, so c is only added here; its enter waits for addChild.
    node->addComponent(Recorder::create("c", &log));
    scene->addChild(node);
    node->removeFromParent();
    scene->addChild(node);
    // Added to a running node: enters at once.
    node->addComponent(Recorder::create("d", &log));
    // On a running node a component exits first and is removed after that.
    node->removeComponent("d");
    node->removeFromParent();
    // The pool still holds the node, so it dies in the step below, and c is removed only then.
    node->release();
    harness.step();
    EXPECT_THAT(log, ElementsAre("add c owned", "enter c", "exit c", "enter c", "add d owned", "enter d", "exit d",
                                 "remove d owned", "exit c", "remove c owned", "gone c", "gone d"));
}
