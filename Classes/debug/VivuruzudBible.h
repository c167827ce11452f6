#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/TextFieldDelegate.h"

namespace engine {
class Label;
class Node;
namespace ui {
class TextField;
}
}  // namespace engine

// The developers' panel: a coloured layer on which rows of labels, number
// fields, switches and buttons are laid out in code, left to right and top to
// bottom. Numbers typed into tagged fields are kept in CONFIG; when the panel
// is destroyed they become debug events (custom events carrying a pointer to
// the number) and a language change that rebuilds the current scene. Nothing
// in the shipped game opens it.
class VivuruzudBible : public engine::LayerColor, public engine::ui::TextFieldDelegate {
public:
    // Setting slots; a number field carries its slot as its node tag.
    enum Tag {
        None = 0,
        Reserved1 = 1,
        ChangeMode1 = 2,
        ChangeMode2 = 3,
        ChangeMode3 = 4,
        Reserved5 = 5,
        SetScore = 6,
        AddScore = 7,
        SetHighestScore = 8,
        AddHighestScore = 9,
        Language = 10,
    };

    // Unused: a list and a flag.
    struct Finder {
        std::vector<std::string> names;
        bool found = false;
    };

    static std::map<Tag, int> CONFIG;
    static VivuruzudBible* BIBLE;
    static const std::string EVENT_FAIL, EVENT_WIN, EVENT_REFRESHNEWMODE, EVENT_CHANGEMODE1, EVENT_CHANGEMODE2,
        EVENT_CHANGEMODE3, EVENT_SETSCORE, EVENT_ADDSCORE, EVENT_SETHIGHTESTSCORE, EVENT_ADDHIGHTESTSCORE,
        EVENT_SETLANGUAGE, EVENT_SOFTHARD, EVENT_DROP;

    static constexpr float kFontSize = 32.f;
    static constexpr float kGap = 20.f;

    static VivuruzudBible* create(const engine::Color4B& color, float width, float height);
    ~VivuruzudBible() override;

    engine::Label* addLabel(const std::string& text);
    engine::ui::TextField* addTextField(Tag tag, const std::string& placeholder, int* value);
    engine::ui::TextField* addTextField(const std::string& placeholder, const std::string& text,
                                        std::function<void(const std::string&)> done);
    void addSwitch(const std::string& label, bool& state, std::function<void(bool)> changed);
    void addSwitch(const std::string& label, const std::string& offText, const std::string& onText, bool& state,
                   std::function<void(bool)> changed);
    void addSwitch(const std::string& label, const std::vector<std::string>& texts, int& state,
                   std::function<void(int)> changed);
    void addButton(const std::string& text, std::function<void()> pressed);
    void addButton(const std::string& text, std::function<void(engine::Label*)> pressed);
    void addLine();
    void addSpace(float width);
    void extendSpace(engine::Node* node, float width);

    // One listener per debug event on the node, passing its name and number.
    static void registCustomEvent(engine::Node* node, std::function<void(const std::string&, int)> function);
    // The play scene's key hook: does nothing.
    static void use(int keyCode, engine::Node* node) {}
    static void registTouchListenerForUse(engine::Node* node) {}
    static void find(const std::string& a, const std::string& b) {}

    bool onTextFieldDetachWithIME(engine::ui::TextField* sender) override;

    float getCursorX() const { return _x; }
    float getCursorY() const { return _y; }
    float getRowHeight() const { return _rowHeight; }

private:
    VivuruzudBible() = default;
    // Tags, anchors at the top-left corner, adds and places an item.
    void place(engine::Node* item, int tag, float gap);
    void newRow(float lowerBy);
    engine::Label* makeLabel(const std::string& text, const engine::Color3B& color);
    engine::ui::TextField* makeField(const std::string& placeholder, int tag);
    // A claimed touch that begins and ends inside the item calls `tapped`.
    void onTap(engine::Node* item, std::function<void()> tapped);

    float _x = 0, _y = 0, _rowHeight = 0;
    Finder _finder;
};
