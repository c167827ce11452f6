/*
 * Lays out the panel's items with a moving pen (_x, _y, _rowHeight), which place, addSpace and
 * addLine advance. Items get touch listeners of their own: switches and buttons act at once, while
 * a tagged number field only writes to CONFIG when its typing ends. The destructor reads CONFIG,
 * sends the numbers out as custom events and applies the language last. registCustomEvent is the
 * receiving side, turning the pointer in each event back into an int.
 */
#include "debug/VivuruzudBible.h"

#include <cctype>
#include <climits>

#include "engine/actions/ActionInterval.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "engine/text/Label.h"
#include "engine/ui/TextField.h"
#include "foundation/CommonTools.h"
#include "orvelCore/core/MultiLanguageManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"

// Static, and only read by the destructor, so a number outlives its panel and is sent again when
// the next one is destroyed, unless its field was emptied.
std::map<VivuruzudBible::Tag, int> VivuruzudBible::CONFIG;
VivuruzudBible* VivuruzudBible::BIBLE = nullptr;
const std::string VivuruzudBible::EVENT_FAIL = "EVENT_FAIL";
const std::string VivuruzudBible::EVENT_WIN = "EVENT_WIN";
const std::string VivuruzudBible::EVENT_REFRESHNEWMODE = "EVENT_REFRESHNEWMODE";
const std::string VivuruzudBible::EVENT_CHANGEMODE1 = "EVENT_CHANGEMODE1";
const std::string VivuruzudBible::EVENT_CHANGEMODE2 = "EVENT_CHANGEMODE2";
const std::string VivuruzudBible::EVENT_CHANGEMODE3 = "EVENT_CHANGEMODE3";
const std::string VivuruzudBible::EVENT_SETSCORE = "EVENT_SETSCORE";
const std::string VivuruzudBible::EVENT_ADDSCORE = "EVENT_ADDSCORE";
const std::string VivuruzudBible::EVENT_SETHIGHTESTSCORE = "EVENT_SETHIGHTESTSCORE";
const std::string VivuruzudBible::EVENT_ADDHIGHTESTSCORE = "EVENT_ADDHIGHTESTSCORE";
const std::string VivuruzudBible::EVENT_SETLANGUAGE = "EVENT_SETLANGUAGE";
const std::string VivuruzudBible::EVENT_SOFTHARD = "EVENT_SOFTHARD";
const std::string VivuruzudBible::EVENT_DROP = "EVENT_DROP";

namespace {

// The leading decimal digits of a text (after blanks and a sign), as the C
// conversion reads them, saturated at the int range; 0 without digits.
int leadingNumber(const std::string& text) {
    // Traced with " -12ab": the blank is skipped, the sign is noted, 12 is collected, the loop
    // stops at 'a' and the result is -12. The casts to unsigned char are needed because the ctype
    // functions are undefined for negative char values.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // One sign at most is taken, so "--5" meets a non-digit next and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping on each digit keeps the next value * 10 within long long however long the text
        // is. The cap is one above INT_MAX so that the magnitude of INT_MIN can still be
        // represented.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) return value >= static_cast<long long>(INT_MAX) + 1 ? INT_MIN : static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// The bounding box is in the parent's coordinates, so the touch is converted to the parent's
// space, not the item's own. An item without a parent is never hit.
bool inside(engine::Node* item, engine::Touch* touch) {
    engine::Node* parent = item->getParent();
    if (!parent) return false;
    return item->getBoundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()));
}

}  // namespace

VivuruzudBible* VivuruzudBible::create(const engine::Color4B& color, float width, float height) {
    auto* panel = new VivuruzudBible();
    if (!panel->initWithColor(color, width, height)) return engine::autoreleaseIfInited(panel, false);
    panel->_x = 0;
    // The y axis points up, so the pen starts at the panel's height, its top edge, and rows
    // subtract from it.
    panel->_y = height;
    panel->_rowHeight = 0;
    panel->autorelease();
    return panel;
}

VivuruzudBible::~VivuruzudBible() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The map iterates in ascending tag order, so SetScore (6) goes out before AddScore (7): with
    // 100 and 5 typed, the listener sees the set first and the addition second. A listener must
    // not erase from CONFIG here, since losing the current entry would invalidate the iterator.
    for (auto& [tag, value] : CONFIG) {
        const std::string* event = nullptr;
        switch (tag) {
            case ChangeMode1: event = &EVENT_CHANGEMODE1; break;
            case ChangeMode2: event = &EVENT_CHANGEMODE2; break;
            case ChangeMode3: event = &EVENT_CHANGEMODE3; break;
            case SetScore: event = &EVENT_SETSCORE; break;
            case AddScore: event = &EVENT_ADDSCORE; break;
            case SetHighestScore: event = &EVENT_SETHIGHTESTSCORE; break;
            case AddHighestScore: event = &EVENT_ADDHIGHTESTSCORE; break;
            default: break;
        }
        // The event carries the address of the map's own entry, which must be an int because the
        // receivers cast it back to one.
        if (event) dispatcher->dispatchCustomEvent(*event, &value);
    }
    // Looked up with find because operator[] would insert a 0 and turn "no language typed" into a
    // switch to index 0.
    auto language = CONFIG.find(Language);
    if (language != CONFIG.end()) {
        kx::UILabelTTF::globalUseSystemFont = false;
        auto* languages = kx::SingletonT<kx::MultiLanguageManager>::getInstance();
        std::string tag = languages->getLanguageTagByIndex(language->second);
        if (tag.empty()) tag = "en";
        languages->changeLanguageByTag(tag);
        // The panel is destroyed while it leaves its scene, often inside a
        // scene switch: the rebuild waits for the next frame's start.
        kx::UIBase* running = kx::SingletonT<kx::UIManager>::getInstance()->getRunningForm(0);
        // Decided now and captured by value, since the panel no longer exists when the scheduled
        // function runs. Having no running form counts as not being on the cover and gives 4.
        const int state = running && running->getFormName() == "cover" ? 2 : 4;
        engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(
            [state] { CommonTools::replaceScene(state, 0, CommonTools::Transition::Plain); });
    }
    BIBLE = nullptr;
}

// The row height restarts at 0, so addLine right after an automatic wrap lowers the pen by nothing
// and leaves no blank row.
void VivuruzudBible::newRow(float lowerBy) {
    _x = 0;
    _y -= lowerBy;
    _rowHeight = 0;
}

void VivuruzudBible::place(engine::Node* item, int tag, float gap) {
    item->setTag(tag);
    // Anchored at its top-left corner, an item hangs down from _y, so _y is the top of the row.
    item->setAnchorPoint(engine::Vec2(0, 1));
    addChild(item);
    const float width = getContentSize().width;
    const engine::Size size = item->getContentSize();
    // With a width of 300 and items of 100 by 40 with a gap of 20, the pen goes 0, 120, 240; the
    // third item needs 100 but only 60 are left, so it starts a new row 40 lower.
    if (size.width > width - _x) newRow(size.height);
    _rowHeight = std::max(_rowHeight, size.height);
    item->setPosition(_x, _y);
    _x += size.width + gap;
    if (_x > width) newRow(size.height);
}

void VivuruzudBible::addLine() { newRow(_rowHeight); }

void VivuruzudBible::addSpace(float width) {
    _x += width;
    // A row filled exactly also wraps here: at 280 of 300, a space of 20 moves the pen to the next
    // row.
    if (_x >= getContentSize().width) newRow(_rowHeight);
}

// Widens an item that is already placed, then moves the pen by the same width so the next item
// starts beyond it. With a null node it is just addSpace.
void VivuruzudBible::extendSpace(engine::Node* node, float width) {
    if (node) {
        engine::Size size = node->getContentSize();
        size.width += width;
        node->setContentSize(size);
    }
    addSpace(width);
}

engine::Label* VivuruzudBible::makeLabel(const std::string& text, const engine::Color3B& color) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "", kFontSize);
    if (label) label->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
    return label;
}

engine::Label* VivuruzudBible::addLabel(const std::string& text) {
    engine::Label* label = makeLabel(text, engine::Color3B::BLACK);
    if (label) place(label, None, kGap);
    return label;
}

// The touch is claimed when it begins inside and tested again when it ends, so sliding off the
// item cancels the tap. The lambdas hold a bare pointer to the item, which is why the listener is
// registered on that same item.
void VivuruzudBible::onTap(engine::Node* item, std::function<void()> tapped) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [item](engine::Touch* t, engine::Event*) { return inside(item, t); };
    listener->onTouchEnded = [item, tapped](engine::Touch* t, engine::Event*) {
        if (inside(item, t)) tapped();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, item);
}

engine::ui::TextField* VivuruzudBible::makeField(const std::string& placeholder, int tag) {
    engine::ui::TextField* field = engine::ui::TextField::create(placeholder, "", static_cast<int>(kFontSize));
    if (!field) return nullptr;
    field->setCursorEnabled(true);
    // Makes the panel receive onTextFieldDetachWithIME, where the fields are told apart by their
    // tags.
    field->setDelegate(this);
    field->setTouchEnabled(false);  // the panel's own listener decides
    return field;
}

engine::ui::TextField* VivuruzudBible::addTextField(Tag tag, const std::string& placeholder, int* value) {
    engine::ui::TextField* field = makeField(placeholder, tag);
    if (!field) return nullptr;
    // A zero gives way to a placeholder: 0 with "score" shows "score", while 7 shows "7". The
    // value is read just this once; what is typed goes to CONFIG, not back through the pointer.
    if (value && (placeholder.empty() || *value != 0)) field->setString(std::to_string(*value));
    place(field, tag, kGap);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [field](engine::Touch* t, engine::Event*) {
        if (inside(field, t)) {
            field->attachWithIME();
            return true;
        }
        // A touch elsewhere ends this field's input, and returning false leaves it unclaimed so it
        // can still reach another item.
        field->didNotSelectSelf();
        return false;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, field);
    return field;
}

engine::ui::TextField* VivuruzudBible::addTextField(const std::string& placeholder, const std::string& text,
                                                     std::function<void(const std::string&)> done) {
    // Tagged None, so the detach handler stores nothing for this field and its text is delivered
    // through done instead.
    engine::ui::TextField* field = makeField(placeholder, None);
    if (!field) return nullptr;
    if (!text.empty()) field->setString(text);
    place(field, None, kGap);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [field, done](engine::Touch* t, engine::Event*) {
        if (inside(field, t)) {
            field->attachWithIME();
            return true;
        }
        // Read before the input is ended, as that changes the answer; without it, done would run
        // on every touch outside the field.
        const bool wasTyping = field->getAttachWithIME();
        field->didNotSelectSelf();
        if (wasTyping && done) done(field->getString());
        return false;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, field);
    return field;
}

bool VivuruzudBible::onTextFieldDetachWithIME(engine::ui::TextField* sender) {
    const int tag = sender->getTag();
    if (tag == None) return true;
    const std::string& text = sender->getString();
    // Emptying a field removes the setting, so no event is sent for it, whereas typing "0" stores
    // a 0 that is sent. Text without digits also stores 0.
    if (text.empty())
        CONFIG.erase(static_cast<Tag>(tag));
    else
        CONFIG[static_cast<Tag>(tag)] = leadingNumber(text);
    return true;
}

void VivuruzudBible::addSwitch(const std::string& label, bool& state, std::function<void(bool)> changed) {
    addSwitch(label, "OFF", "ON", state, std::move(changed));
}

void VivuruzudBible::addSwitch(const std::string& label, const std::string& offText, const std::string& onText,
                               bool& state, std::function<void(bool)> changed) {
    // The gap of 0 joins the name to its value; only the value label reacts to taps.
    if (engine::Label* name = makeLabel(label.empty() ? label : label + ":", engine::Color3B::RED)) place(name, None, 0);
    engine::Label* value = makeLabel(state ? onText : offText, engine::Color3B::WHITE);
    if (!value) return;
    place(value, None, kGap);
    // The address of the caller's variable is kept for later taps, so that variable must live as
    // long as the label.
    bool* flag = &state;
    onTap(value, [value, flag, offText, onText, changed] {
        *flag = !*flag;
        value->setString(*flag ? onText : offText);
        if (changed) changed(*flag);
    });
}

void VivuruzudBible::addSwitch(const std::string& label, const std::vector<std::string>& texts, int& state,
                               std::function<void(int)> changed) {
    if (engine::Label* name = makeLabel(label.empty() ? label : label + ":", engine::Color3B::BLACK)) place(name, None, 0);
    // An index outside the list shows as empty text instead of reading past the vector.
    auto textAt = [texts](int i) { return i >= 0 && i < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(i)] : ""; };
    engine::Label* value = makeLabel(textAt(state), engine::Color3B::WHITE);
    if (!value) return;
    place(value, None, kGap);
    int* number = &state;
    onTap(value, [value, number, texts, textAt, changed] {
        *number += 1;
        // With three texts, 2 becomes 3 and wraps to 0. A starting state beyond the list, such as
        // 7, also lands on 0 at the first tap.
        if (*number >= static_cast<int>(texts.size())) *number = 0;
        value->setString(textAt(*number));
        if (changed) changed(*number);
    });
}

void VivuruzudBible::addButton(const std::string& text, std::function<void()> pressed) {
    addButton(text, [pressed](engine::Label*) {
        if (pressed) pressed();
    });
}

void VivuruzudBible::addButton(const std::string& text, std::function<void(engine::Label*)> pressed) {
    engine::Label* label = makeLabel(text, engine::Color3B::BLUE);
    if (!label) return;
    place(label, None, kGap);
    onTap(label, [label, pressed] {
        // The two relative moves cancel out, so the label dips by 2 and is back in place after 0.2
        // seconds.
        label->runAction(engine::Sequence::create(
            {engine::MoveBy::create(0.1f, engine::Vec2(0, -2)), engine::MoveBy::create(0.1f, engine::Vec2(0, 2))}));
        if (pressed) pressed(label);
    });
}

// Calling this twice for one node adds a second set of listeners, and the function then runs twice
// per event. A null node or an empty function registers nothing.
void VivuruzudBible::registCustomEvent(engine::Node* node, std::function<void(const std::string&, int)> function) {
    if (!node || !function) return;
    engine::EventDispatcher* dispatcher = node->getEventDispatcher();
    for (const std::string* name :
         {&EVENT_FAIL, &EVENT_WIN, &EVENT_REFRESHNEWMODE, &EVENT_CHANGEMODE1, &EVENT_CHANGEMODE2, &EVENT_CHANGEMODE3,
          &EVENT_ADDSCORE, &EVENT_SETSCORE, &EVENT_ADDHIGHTESTSCORE, &EVENT_SETHIGHTESTSCORE, &EVENT_SETLANGUAGE,
          &EVENT_SOFTHARD, &EVENT_DROP}) {
        const std::string eventName = *name;
        auto* listener = engine::EventListenerCustom::create(eventName, [eventName, function](engine::EventCustom* e) {
            // An event sent without data arrives as 0, so the function can't tell it from a real
            // zero.
            const int* value = static_cast<const int*>(e->getUserData());
            function(eventName, value ? *value : 0);
        });
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    }
}
