#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "orvelCore/core/CreateT.h"
#include "orvelCore/ui/UILabelBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine::ui {
class Layout;
class ListView;
}  // namespace engine::ui

namespace kx {

class RichText;

// Control type 12: localised markup laid out by a rich-text widget over the
// element's width (no wrapping when horizontal), optionally inside a
// scrolling list. Besides the widget's tags it knows "aniplayer" (an
// animation player inline) and "netImage" (a picture fetched by URL, shown
// with a local placeholder until it arrives; a picture without a given size
// lays the whole text out again when it arrives).
//
// Placement: anchor type 1 puts the text block at the rectangle's top left;
// the other types centre the block (its real size) on the rectangle; a
// scrolling control sizes the list's content to the block.
//
// Parameters by position: 0 anchor type, 1 enter action, 2 exit action,
// 3 text key, 4 horizontal, 5 font face, 6 font colour 0x..RRGGBB, 7 font
// size, 8 line spacing, 9 scrollable.
class UIRichTextSimple : public CreateT<UIRichTextSimple, UILabelBase> {
public:
    UIRichTextSimple(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    // A control of a text at a rectangle (editor units), not scrollable.
    UIRichTextSimple(const std::string& text, const engine::Rect& rect, bool horizontal, float lineSpacing);
    ~UIRichTextSimple() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    void initWith(const std::string& text, const engine::Rect& rect, bool horizontal, float lineSpacing);

    void setAnchorType(int type) override;
    using UILabelBase::setString;
    // Keeps the key and lays its text out (then places the block again).
    void setString(const std::string& key) override;
    void setString(int value) override;
    // With `temporary` the text is laid out but not kept, and neither the
    // colours nor the placement are redone.
    void setString(const std::string& key, bool temporary);
    // The kept key.
    const std::string& getString() const override;

    int getRenderElementsRowCount() const;
    // (widest row, line spacing x rows + the rows' heights) of the last
    // layout; (0, 0) without widget.
    engine::Size getRealSize();
    // Registers "aniplayer" and "netImage" with the markup's tag table.
    void addAniPlayerTagDescription();

    RichText* getRichText() const { return _richText; }
    engine::ui::ListView* getListView() const { return _listView; }
    engine::ui::Layout* getHoldingLayout() const { return _layout; }
    bool isScrollable() const { return _scrollable; }
    bool isHorizontal() const { return _horizontal; }
    int getLineSpacing() const { return _lineSpacing; }

    // The control whose text is being laid out right now (the tags' handlers
    // build for it), or null.
    static UIRichTextSimple* getLayingOutControl();

private:
    void layOut(const std::string& key);
    void createRichText(const engine::Size& size, float lineSpacing);

    bool _scrollable = false;
    bool _horizontal = false;
    std::string _text;
    RichText* _richText = nullptr;  // a child; also retained here
    engine::ui::ListView* _listView = nullptr;
    engine::ui::Layout* _layout = nullptr;
    int _width = 0;
    int _height = 0;
    int _lineSpacing = 0;
    engine::Size _realSize;
};

}  // namespace kx
