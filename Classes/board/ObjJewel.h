#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
class SpriteFrame;
}
namespace kx {
class Spine;
}
class BlockMap;

// One square of the game: a board cell or a block of a piece. Its four small
// properties (occupied, colour, gem kind, chain level) travel as one packed
// cell id, the form in which boards and pieces are saved, copied and
// simulated:
//   bit 0 Used, bits 1-4 Color, bits 5-9 ChallengeJewel, bits 10-11 Shell.
// Every property is kept within its width, so the packed id never spills one
// field into another. Eight hidden layers, all centred on the cell, show the
// properties and the overlays of play; a layer whose picture or skeleton is
// missing from the pack is left out and the operations that use it do
// nothing, while the cell itself keeps working. Every layer is made when
// first needed, hidden and with its first picture, at its own z order: a
// layer that was never shown draws nothing, most cells show one or two of
// them, and cells are built in numbers during play (each dealt piece's
// blocks, each cleared cell's ghost).
class ObjJewel : public engine::Node {
public:
    enum Property { Used = 0, Color = 1, ChallengeJewel = 2, Shell = 3 };
    enum JewelColor { Blue = 1, Green = 2, Purple = 3, Red = 4, SkyBlue = 5, Yellow = 6 };

    // Layer z orders inside the cell.
    enum Layer {
        MainLayer = 0,
        ShadowLayer = 1,
        HighlightLayer = 2,
        HintLayer = 3,
        GuideHintLayer = 4,
        GreyLayer = 5,
        ChainLayer = 6,
        ShineLayer = 7,
    };

    // Colour -> block picture file name ("img/" + name is the sprite frame)
    // and colour -> highlight sprite frame, for the six colours.
    static const std::map<int, std::string> JewelColorSourceName;
    static const std::map<int, std::string> JewelHighLightColorSourceName;

    // Where the break animation of a cleared cell is added in its parent.
    static constexpr int kBreakZOrder = 200;
    static constexpr uint8_t kPreviewOpacity = 75;

    // A new empty cell (all properties 0, lastColor 1, every layer hidden).
    static ObjJewel* create();
    // 1, 2, 3, 4, 5, 6.
    static std::vector<int> GetAllColor();
    // The colour field of a packed id.
    static int ConvertIdToColor(int id);
    // "img/" + kind + "_" + the letter 96 + kind + ".png" (kind 26: "img/26_z.png").
    static std::string GetChallengeImageName(int kind);
    static void IdToProperty(int id, int properties[4]);
    static int PropertyToId(const int properties[4]);
    // The skin of a colour in the skeletons (the file name up to its dot);
    // empty for a colour outside 1 to 6.
    static std::string ColorSkinName(int color);
    static bool IsKnownColor(int color) { return color >= Blue && color <= Yellow; }

    ~ObjJewel() override;
    bool init() override;

    int getId() const;
    // Unpacks the id into the properties and refreshes the main image and the
    // chain overlay. justSetId unpacks without touching any image.
    void setId(int id);
    void justSetId(int id);
    void setProperty(Property property, int value);
    // Sets the pairs in order, then refreshes once.
    void setProperty(const std::vector<std::pair<Property, int>>& values);
    int getProperty(Property property) const;
    bool isUsed() const { return _properties[Used] > 0; }
    bool isChallengeJewel() const { return _properties[ChallengeJewel] > 0; }
    // The colour the cell last showed (1 to 6); breaks, ghosts and the shine
    // take their colour from it.
    int lastColor() const { return _lastColor; }
    void updateUI();

    // The drop preview of a piece block with `id` over this cell.
    void setShadowVisible(bool visible, int id);
    bool isShadowVisible() const;
    // The line-clear preview in the dragged piece's colour.
    void setHighlightVisible(bool visible, int color);
    bool isHighlightVisible() const;
    void setHintVisible(bool visible);
    bool isHintVisible() const;
    void setGuideHintVisible(bool visible);
    void setGreyVisible(bool visible);
    bool isGreyVisible() const;
    void showGreyFadeIn(float seconds);
    void showGreyFadeOut(float seconds);

    // The cell's part of a line clear: a chained cell loses a level at once;
    // a plain occupied cell empties at once and breaks after `delay` seconds
    // (a ghost copy stands in until then), both added to the cell's parent.
    void die(float delay);
    // The same change of properties, without any image.
    void justDie();
    // The idle shine in lastColor.
    void playLightEffect();
    // An older clearing variant: the cell keeps showing until the delay ends.
    void die_back(float delay);

    void updateMainSprite();
    void updateShellSprite();
    void showShellStand();

    // The layers, made on first use (null where the pack lacks the picture
    // or skeleton).
    engine::Sprite* getMainSprite() { return sprite(MainLayer); }
    engine::Sprite* getShadowSprite() { return sprite(ShadowLayer); }
    engine::Sprite* getHighlightSprite() { return sprite(HighlightLayer); }
    engine::Sprite* getHintSprite() { return sprite(HintLayer); }
    engine::Sprite* getGuideHintSprite() { return sprite(GuideHintLayer); }
    engine::Sprite* getGreySprite() { return sprite(GreyLayer); }
    kx::Spine* getChainSpine() { return chainSpine(); }
    kx::Spine* getShineSpine() { return shineSpine(); }

    // A board cell reports changes of its occupied bit, chain and shadow to
    // its board (bit number y * columns + x); a piece block has no board.
    void setBoard(BlockMap* board, int bit);

private:
    void storeProperties(const int properties[4]);
    // The picture layer `which` (MainLayer to GreyLayer), made hidden on first
    // call (showing `showing` when given, else its first picture); null where
    // the pack lacks its first picture (looked for once). made() answers only
    // a layer already made.
    engine::Sprite* sprite(Layer which, engine::SpriteFrame* showing = nullptr);
    engine::Sprite* made(Layer which) const { return _sprites[which]; }
    // Shows or hides a picture layer; hiding one never made makes nothing.
    void showLayer(Layer which, bool shown);
    // The overlay, made hidden at its layer on first call; null where the
    // pack lacks the skeleton (looked for once).
    kx::Spine* chainSpine();
    kx::Spine* shineSpine();
    kx::Spine* overlay(kx::Spine*& spine, bool& tried, const char* skeleton, int z);
    void notifyBoard();
    void hideClearedLayers();
    void dieChained(float delay);
    // A copy of the cell before its clear, standing in until the break.
    ObjJewel* makeGhost(const int saved[4], int savedLastColor) const;
    // After `delay`, on the parent: the ghost goes (and with hideSelfFirst the
    // cell's own layers hide), then, unless a gem was cleared, the break
    // animation in `color` plays at kBreakZOrder and removes itself.
    void breakAfter(float delay, int gemKind, int color, engine::Node* ghost, bool hideSelfFirst);

    int _properties[4] = {0, 0, 0, 0};
    int _lastColor = 1;
    static constexpr int kSpriteLayers = GreyLayer + 1;
    engine::Sprite* _sprites[kSpriteLayers] = {};
    uint8_t _spritesTried = 0;  // bit per layer: made, or looked for in vain
    kx::Spine* _chain = nullptr;
    kx::Spine* _shine = nullptr;
    bool _chainTried = false;
    bool _shineTried = false;
    BlockMap* _board = nullptr;
    int _boardBit = -1;
};
