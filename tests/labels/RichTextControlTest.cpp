// The rich-text control (type 12): building from control data, placement,
// its own tags and pictures fetched by URL. Letters are 6 x 12 (size 10).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/io/HttpClient.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/ListView.h"
#include "labels/LabelFixture.h"
#include "orvelCore/core/MultiLanguageManager.h"
#include "orvelCore/net/GameServiceClient.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIDefaultCreater.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIRichTextSimple.h"
#include "orvelCore/ui/richtext/RichElementCustomNode.h"
#include "orvelCore/ui/richtext/RichText.h"
#include "support/LoopbackHttpServer.h"
#include "support/PngWriter.h"

using namespace labels_test;
using engine::Label;
using engine::Node;
using engine::Size;
using engine::Vec2;
using kx::RichText;
using kx::UIRichTextSimple;

namespace {

// The iterator constructor keeps the zero bytes that PNG data holds; building the string from a
// char pointer would cut it at the first one. Every pixel has the same colour, as the tests look
// at sizes and texture pointers.
std::string png(int width, int height) {
    const auto bytes = testsupport::encodePng(testsupport::solidPixels(width, height, {0, 128, 255, 255}), width, height);
    return std::string(bytes.begin(), bytes.end());
}

// Tests build a control with rich() and read the result back with labels() and pictures(). Both
// collect afresh from the widget on each call, so call them again after the text changes or is
// laid out again.
class RichTextControl : public LabelTest {
protected:
    RichTextControl() {
        // The placeholder differs in size from the 30 x 20 picture that NetImage serves, so a new
        // layout shows in the measured block: 6 + 4 + 6 wide and 12 high before, 6 + 30 + 6 wide
        // and 20 high after.
        assets.add("img/wait.png", png(4, 4));
        assets.add("i18n/i18n.bin", "");  // keys are shown as they are
    }
    // Destruction order matters here: in NetImage tests the server member is already gone when
    // this body runs, while the LabelTest part of the object still exists until it returns.
    ~RichTextControl() override { engine::HttpClient::destroyInstance(); }

    // A control of font size 10 and the given rectangle and parameters.
    UIRichTextSimple* rich(const std::string& name, const engine::Rect& rect, Params params = {}) {
        // emplace leaves an existing key alone, so a test that passes its own parameter 7 keeps it
        // and size 10 is just the fallback. Params is taken by value, so the caller's map is not
        // touched.
        params.emplace(7, Value::hundredths(10));
        control(name, kx::UIControlType_RichTextSimple, rect, params);
        // The control's data goes in through control() and is loaded before definition() looks it
        // up by name. A test may call rich() more than once with different names, as
        // BuildsFromItsParameters does.
        load();
        return UIRichTextSimple::create("f", name, definition(name));
    }

    // Steps frames until `done` holds or a few seconds went by.
    template <class F>
    bool stepUntil(F done) {
        // The condition is tested before the first step, so one that already holds costs no frame.
        // A steady clock keeps the five-second limit independent of changes to the system time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            harness.step();
            // Leaves real time for the loopback reply between frames and keeps the loop from
            // spinning at full speed until the deadline.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Keeps the order of the widget's children, which the tests rely on when they index the
    // result. Renderers that are not labels, such as pictures, are skipped by the cast.
    static std::vector<Label*> labels(RichText* w) {
        std::vector<Label*> out;
        for (Node* r : w->getProtectedChildren())
            if (auto* l = dynamic_cast<Label*>(r)) out.push_back(l);
        return out;
    }

    // The picture nodes of the netImage tags, in order.
    static std::vector<engine::Sprite*> pictures(RichText* w) {
        std::vector<engine::Sprite*> out;
        // The sprite is the first child of the custom element's node, not the node itself. That
        // cast is unchecked, so call this just on texts whose custom elements all come from
        // netImage tags.
        for (kx::RichElement* e : w->getElements())
            if (auto* custom = dynamic_cast<kx::RichElementCustomNode*>(e))
                out.push_back(static_cast<engine::Sprite*>(custom->getCustomNode()->getChildren().at(0)));
        return out;
    }
};

}  // namespace

// The colour parameter 0x00FF8000 comes back as the text "#ff8000" and reaches the label as (255,
// 128, 0). The spacing 4.7 stays a fraction in the widget, while getLineSpacing() gives the whole
// number 4.
TEST_F(RichTextControl, BuildsFromItsParameters) {
    UIRichTextSimple* c = rich("t", {100, 100, 200, 80},
                               {{1, Value::int32(3)},
                                {2, Value::int32(4)},
                                {3, Value::string("hello <b>world</b>")},
                                {6, Value::uint32(0x00FF8000)},
                                {8, Value::hundredths(4.7)}});
    ASSERT_NE(c, nullptr);
    RichText* w = c->getRichText();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getParent(), c);
    EXPECT_EQ(w->getFontFace(), "fonts/a.ttf");
    EXPECT_FLOAT_EQ(w->getFontSize(), 10);
    EXPECT_EQ(w->getFontColor(), "#ff8000");
    EXPECT_FLOAT_EQ(w->getVerticalSpace(), 4.7f);
    EXPECT_EQ(c->getLineSpacing(), 4);
    EXPECT_EQ(c->getString(), "hello <b>world</b>");
    EXPECT_EQ(c->getEnterActionId(), 3);
    EXPECT_EQ(c->getOutActionId(), 4);
    EXPECT_FALSE(c->isScrollable());
    EXPECT_EQ(c->getRenderElementsRowCount(), 1);
    ASSERT_EQ(labels(w).size(), 2u);
    EXPECT_EQ(labels(w)[0]->getColor(), engine::Color3B(255, 128, 0));
    EXPECT_TRUE(labels(w)[1]->isBold());
    // Centred (anchor type 0): the element at the rectangle's centre and the
    // 66 x 12 block centred on it.
    EXPECT_EQ(c->getPosition(), Vec2(200, 340));
    // Eleven letters of 6 make the width 66; the height is one row of 12 plus one line spacing of
    // 4. The widget's position follows from it: half the rectangle less half the width, 100 - 33,
    // and half the block less half the rectangle, 8 - 40.
    EXPECT_EQ(c->getRealSize(), Size(66, 4 + 12));
    EXPECT_EQ(w->getPosition(), Vec2(100 - 33, 8 - 40));

    // A static switch, so it applies to controls built from here on: the face is now Verdana
    // instead of the font file seen above.
    kx::UILabelTTF::globalUseSystemFont = true;
    EXPECT_EQ(rich("s", {0, 0, 100, 40})->getRichText()->getFontFace(), "Verdana");
}

// The rectangle counts y from the top and the scene from the bottom: with a height of 480, the top
// edge at 100 becomes 480 - 100 = 380. The label's y of 68 is the rectangle's height 80 less the
// letter height 12.
TEST_F(RichTextControl, AnchorTypeOnePutsTheBlockAtTheTopLeft) {
    UIRichTextSimple* c = rich("t", {100, 100, 200, 80}, {{0, Value::int32(1)}, {3, Value::string("abc")}});
    EXPECT_EQ(c->getPosition(), Vec2(100, 380));
    EXPECT_EQ(c->getBasePosition(), Vec2(100, 380));
    EXPECT_EQ(c->getRichText()->getPosition(), Vec2(100, -40));
    // The first row hangs from the widget's top: its top edge at the rectangle's.
    Label* first = labels(c->getRichText())[0];
    EXPECT_EQ(first->getPosition(), Vec2(0, 68));
}

TEST_F(RichTextControl, RowsOfDifferentHeightsCentreTheirElements) {
    UIRichTextSimple* c =
        rich("t", {0, 0, 300, 200},
             {{3, Value::string("<font size='10'>a</font><font size='20'>b</font><br/>c")}, {8, Value::hundredths(3)}});
    EXPECT_EQ(c->getRenderElementsRowCount(), 2);
    std::vector<Label*> shown = labels(c->getRichText());
    ASSERT_EQ(shown.size(), 3u);
    // Row one is 24 high: "a" (12 high) sits 6 above its bottom line.
    EXPECT_EQ(shown[0]->getPositionY() - shown[1]->getPositionY(), 6);
    // At size 20 a letter is 12 x 24, so row one is 6 + 12 = 18 wide. The height adds the spacing
    // once per row, 3 * 2, to the row heights 24 and 12, giving 42.
    EXPECT_EQ(c->getRealSize(), Size(18, 3 * 2 + 24 + 12));
}

// Parameter 4 makes the control horizontal. The 200 + 1 + 200 letters then stay on one row of
// 2406, far beyond the rectangle's width of 100, because the widget ignores its content size.
TEST_F(RichTextControl, AHorizontalControlKeepsOneRow) {
    const std::string text(200, 'x');
    UIRichTextSimple* c = rich("t", {0, 0, 100, 40}, {{3, Value::string(text + " " + text)}, {4, Value::int32(1)}});
    EXPECT_TRUE(c->isHorizontal());
    EXPECT_EQ(c->getRenderElementsRowCount(), 1);
    EXPECT_EQ(c->getRealSize(), Size(401 * 6, 4 + 12 - 4));
    EXPECT_TRUE(c->getRichText()->isIgnoreContentAdaptWithSize());
}

TEST_F(RichTextControl, TextsAreLocalisedAndOnlyKeptTextsArePlaced) {
    UIRichTextSimple* c = rich("t", {0, 0, 300, 100}, {{3, Value::string("hello")}});
    kx::SingletonT<kx::MultiLanguageManager>::getInstance()->changeLanguageByTag("fr");
    // With false as second argument the text is kept: getString() returns the key as it was given,
    // while the label shows its translation. With true, further down, the new text is shown but
    // getString() and the position stay as they were.
    c->setString("hello", false);
    EXPECT_EQ(c->getString(), "hello");
    EXPECT_EQ(labels(c->getRichText())[0]->getString(), "bonjour");
    const Vec2 placed = c->getRichText()->getPosition();
    c->setString("a much longer text", true);
    EXPECT_EQ(c->getString(), "hello");  // not kept
    EXPECT_EQ(labels(c->getRichText())[0]->getString(), "a much longer text");
    EXPECT_EQ(c->getRichText()->getPosition(), placed);  // nor placed again
    c->setString(42);
    EXPECT_EQ(c->getString(), "42");
}

// Parameter 9 makes the control scroll. In a width of 40, "aa bb" takes 30 and a third word would
// need 48, so the ten words make five rows.
TEST_F(RichTextControl, AScrollingControlSizesItsList) {
    UIRichTextSimple* c =
        rich("t", {0, 0, 40, 40},
             {{3, Value::string("aa bb cc dd ee ff gg hh ii jj")}, {8, Value::hundredths(2)}, {9, Value::int32(1)}});
    ASSERT_TRUE(c->isScrollable());
    engine::ui::ListView* list = c->getListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), c);
    EXPECT_EQ(list->getContentSize(), Size(40, 40));
    EXPECT_EQ(list->getPosition(), Vec2(-20, -20));
    EXPECT_EQ(list->getDirection(), engine::ui::ScrollView::Direction::VERTICAL);
    EXPECT_EQ(c->getRichText()->getParent(), c->getHoldingLayout());
    // Five rows of "aa bb": real size (30, 5 x 2 + 5 x 12), R = 5 x 2.
    EXPECT_EQ(c->getRenderElementsRowCount(), 5);
    EXPECT_EQ(c->getRealSize(), Size(30, 70));
    EXPECT_EQ(c->getHoldingLayout()->getContentSize(), Size(30, 10));
    // The inner container keeps the list's width of 40, not the text's 30. Its height is the
    // spacing total 10 plus the real height 70, which makes it taller than the 40 high view.
    EXPECT_EQ(list->getInnerContainerSize(), Size(40, 10 + 70));
    EXPECT_EQ(c->getRichText()->getPosition(), Vec2(20, 70 - 20 + 10));
}

TEST_F(RichTextControl, TheProgrammaticBuild) {
    UIRichTextSimple* c = UIRichTextSimple::create("hello", engine::Rect(10, 20, 100, 40), false, 2.0f);
    ASSERT_NE(c, nullptr);
    // The rectangle's centre, with y turned over in a scene 480 high: x is 10 + 50 and y is 480 -
    // 20 - 20.
    EXPECT_EQ(c->getPosition(), Vec2(60, 440));
    EXPECT_EQ(c->getContentSize(), Size(100, 40));
    EXPECT_EQ(c->getString(), "hello");
    EXPECT_EQ(c->getAnchorType(), 0);
    EXPECT_EQ(c->getRenderElementsRowCount(), 1);
}

TEST_F(RichTextControl, TheDefaultCreatorBuildsItFromForms) {
    control("t", kx::UIControlType_RichTextSimple, {0, 0, 100, 40}, {{3, Value::string("in a form")}});
    load();
    kx::registerUIDefaultCreater();
    kx::UIBase* form = ui->createFormByName("f", false);
    ASSERT_NE(form, nullptr);
    auto* c = dynamic_cast<UIRichTextSimple*>(form->findChildByName("f", "t"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getString(), "in a form");
    // Sets the creator of every control type to null again, so that none of those registered above
    // stays on ui after this test.
    for (int t = 0; t < kx::UIControlType_Count; ++t) ui->registerUIControlCreateFunc(t, nullptr);
}

// Both players in the first text break the line, one for its action of -1 and one for its missing
// name, so a, b and c land on three rows.
TEST_F(RichTextControl, AnAniPlayerTagWithoutActionBreaksTheLine) {
    UIRichTextSimple* c = rich("t", {0, 0, 300, 100},
                               {{3, Value::string("a<aniplayer name='hand' action='-1'/>b<aniplayer action='2'/>c")}});
    EXPECT_EQ(c->getRenderElementsRowCount(), 3);
    // A player whose animation does not exist adds nothing.
    c->setString("a<aniplayer name='hand' action='0' scaleX='2'/>b");
    EXPECT_EQ(c->getRenderElementsRowCount(), 1);
    EXPECT_EQ(c->getRichText()->getElements().size(), 2u);
}

namespace {

using Reply = testsupport::LoopbackHttpServer::Reply;

class NetImage : public RichTextControl {
protected:
    // Serves "/pic.png" (30 x 20) after `delayMs`, or `status` without a picture.
    std::string serve(int status = 200, int delayMs = 0) {
        // The handler captures by value because it runs after serve() has returned, when its
        // parameters no longer exist.
        server.handle("GET", "/pic.png", [status, delayMs](const auto&) {
            Reply reply = status == 200 ? Reply{200, png(30, 20), "image/png"} : Reply{status, "no"};
            reply.delayMs = delayMs;
            return reply;
        });
        // EXPECT rather than ASSERT, since a gtest ASSERT returns without a value and cannot be
        // used in a function that returns a string.
        EXPECT_TRUE(server.start());
        return server.url("/pic.png");
    }
    // True once the client no longer lists the URL as pending, whether the download worked or
    // failed; the 404 test waits on it too. False means the time ran out.
    bool arrived(const std::string& url) {
        return stepUntil([&] { return !kx::SingletonT<kx::GameServiceClient>::getInstance()->isPending(url); });
    }
    // Keys are asset paths for placeholders and the full URL for downloaded pictures. A picture
    // that never got into the cache gives null.
    engine::Texture2D* cached(const std::string& key) {
        return engine::Director::getInstance()->getTextureCache()->getTextureForKey(key);
    }

    testsupport::LoopbackHttpServer server;
};

}  // namespace

TEST_F(NetImage, ThePlaceholderShowsUntilThePictureArrivesAndTheTextIsLaidOutAgain) {
    const std::string url = serve();
    UIRichTextSimple* c =
        rich("t", {0, 0, 300, 100}, {{3, Value::string("a<netImage url='" + url + "' default='img/wait.png'/>b")}});
    show(c);
    std::vector<engine::Sprite*> shown = pictures(c->getRichText());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getTexture(), cached("img/wait.png"));
    EXPECT_EQ(c->getRealSize(), Size(6 + 4 + 6, 12));
    ASSERT_TRUE(arrived(url));
    ASSERT_NE(cached(url), nullptr);
    // The layout has been rebuilt, so the sprites are collected again; the earlier list belongs to
    // the old elements.
    shown = pictures(c->getRichText());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getTexture(), cached(url));
    EXPECT_EQ(c->getRealSize(), Size(6 + 30 + 6, 20));
    // Laid out again from the cache: no second download.
    c->setString(c->getString());
    harness.step(3);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(NetImage, AFailedDownloadKeepsThePlaceholderAndAsksNoMore) {
    const std::string url = serve(404);
    UIRichTextSimple* c =
        rich("t", {0, 0, 300, 100}, {{3, Value::string("a<netImage url='" + url + "' default='img/wait.png'/>b")}});
    show(c);
    // Element pointers are compared, not their contents: the same pointers afterwards mean that
    // the elements were not built again.
    const std::vector<kx::RichElement*> before = c->getRichText()->getElements();
    ASSERT_TRUE(arrived(url));
    harness.step(10);
    EXPECT_EQ(c->getRichText()->getElements(), before);  // not laid out again
    EXPECT_EQ(pictures(c->getRichText())[0]->getTexture(), cached("img/wait.png"));
    EXPECT_EQ(server.requests().size(), 1u);
}

// With width and height in the tag the room is known before the picture is there: two tags of 15 x
// 10 make 30 x 10. The 30 x 20 picture is then fitted by scale, 15 / 30 and 10 / 20, both 0.5.
TEST_F(NetImage, AGivenSizeKeepsTheLayoutAndScalesThePicture) {
    const std::string url = serve();
    UIRichTextSimple* c = rich("t", {0, 0, 300, 100},
                               {{3, Value::string("<netImage url='" + url + "' width='15' height='10'/>"
                                                  "<netImage url='" + url + "' width='15' height='10'/>")}});
    show(c);
    const std::vector<kx::RichElement*> before = c->getRichText()->getElements();
    EXPECT_EQ(c->getRealSize(), Size(30, 10));  // no placeholder: an empty picture of the size
    ASSERT_TRUE(arrived(url));
    EXPECT_EQ(c->getRichText()->getElements(), before);
    for (engine::Sprite* picture : pictures(c->getRichText())) {
        EXPECT_EQ(picture->getTexture(), cached(url));
        EXPECT_FLOAT_EQ(picture->getScaleX(), 0.5f);
        EXPECT_FLOAT_EQ(picture->getScaleY(), 0.5f);
    }
    EXPECT_EQ(server.requests().size(), 1u);  // one download for both
}

TEST_F(NetImage, AnAnswerAfterTheTextChangedOnlyUpdatesItsOwnPicture) {
    // The delay of 150 ms makes sure that the text is replaced while the download is still
    // running.
    const std::string url = serve(200, 150);
    UIRichTextSimple* c =
        rich("t", {0, 0, 300, 100}, {{3, Value::string("<netImage url='" + url + "' default='img/wait.png'/>")}});
    show(c);
    engine::Sprite* old = pictures(c->getRichText())[0];
    // The new text drops the elements that hold this sprite, so the test takes its own reference
    // to look at the texture later. The release below balances it.
    old->retain();
    c->setString("other text");
    ASSERT_TRUE(arrived(url));
    EXPECT_EQ(old->getTexture(), cached(url));
    old->release();
    EXPECT_EQ(c->getString(), "other text");
    ASSERT_EQ(labels(c->getRichText()).size(), 1u);
    EXPECT_EQ(labels(c->getRichText())[0]->getString(), "other text");
}

TEST_F(NetImage, AnAnswerForAControlThatIsGoneChangesNothing) {
    const std::string url = serve(200, 100);
    UIRichTextSimple* c =
        rich("t", {0, 0, 300, 100}, {{3, Value::string("<netImage url='" + url + "' default='img/wait.png'/>")}});
    show(c);
    c->removeFromParent();
    // From here on c must not be used. The download goes on without its control, and the picture
    // still ends up in the cache.
    harness.step();  // the control is freed
    ASSERT_TRUE(arrived(url));
    EXPECT_NE(cached(url), nullptr);
}

TEST_F(NetImage, WithoutURLTheTagBreaksTheLine) {
    UIRichTextSimple* c = rich("t", {0, 0, 300, 100}, {{3, Value::string("a<netImage default='img/wait.png'/>b")}});
    EXPECT_EQ(c->getRenderElementsRowCount(), 2);
}

TEST_F(NetImage, TheImageClientAnswersOnALaterFrame) {
    // Registered before serve(), which starts the server. The reply has status 200 and an image
    // type but a body that is no picture, so it is the decoding that fails, not the download.
    server.handle("GET", "/bad.png", [](const auto&) { return Reply{200, "not a picture", "image/png"}; });
    const std::string url = serve();
    const std::string bad = server.url("/bad.png");
    auto* client = kx::SingletonT<kx::GameServiceClient>::getInstance();
    std::vector<engine::Texture2D*> answers;
    client->requestTexture(url, [&](engine::Texture2D* t) { answers.push_back(t); });
    client->requestTexture(url, [&](engine::Texture2D* t) { answers.push_back(t); });
    client->requestTexture(bad, [&](engine::Texture2D* t) { answers.push_back(t); });
    ASSERT_TRUE(arrived(url));
    ASSERT_TRUE(arrived(bad));
    ASSERT_EQ(answers.size(), 3u);
    // Counted rather than compared in order, since the two URLs may be answered in either order.
    // Both callers waiting for the same URL get the same texture, and the undecodable one gets
    // null.
    EXPECT_EQ(std::count(answers.begin(), answers.end(), cached(url)), 2);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), nullptr), 1);
    EXPECT_EQ(cached(bad), nullptr);
    EXPECT_TRUE(log.contains("cannot be decoded"));
    // A picture in the cache: no download, the answer still comes a frame later.
    answers.clear();
    client->requestTexture(url, [&](engine::Texture2D* t) { answers.push_back(t); });
    // The callback must not run inside requestTexture() even when the picture is cached, so a
    // caller can finish its own work before the answer comes.
    EXPECT_TRUE(answers.empty());
    harness.step();
    EXPECT_EQ(answers, std::vector<engine::Texture2D*>{cached(url)});
    // One request for each URL: the second caller shared the first download, and the third was
    // served from the cache.
    EXPECT_EQ(server.requests().size(), 2u);
}
