/*
 * Binds action type numbers to the functions that build them. init() walks one constant table and
 * hands the action data a closure per row. When a tree is built later, the closure packs the data,
 * this registry, the node and its already built children into one argument for the factory. An
 * action asked for before init() comes out null and is not kept, so the same request can succeed
 * afterwards.
 */
#include "orvelCore/effects/VantaActionCreater.h"

#include <utility>

#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ActionFactories.h"
#include "orvelCore/effects/VantaActionDataManager.h"

namespace kx {

namespace {

using namespace actionfactories;

struct Registration {
    int type;
    Factory factory;
};

// Every type number with a factory, in ascending order.
constexpr Registration kRegistrations[] = {
    {0, sequence},
    {1, spawn},
    {2, repeatForever},
    {3, repeat},
    {4, moveTo},
    {5, moveBy},
    {6, scaleTo},
    {7, scaleBy},
    {8, rotateTo},
    {9, rotateBy},
    {10, skewTo},
    {11, skewBy},
    {12, jumpTo},
    {13, jumpBy},
    {14, bezierTo},
    {15, bezierBy},
    {16, fadeIn},
    {17, fadeOut},
    {18, fadeTo},
    {19, tintTo},
    {20, tintBy},
    {21, blink},
    {22, delay},
    {23, orbitCamera},
    {24, cardinalSplineTo},
    {25, cardinalSplineBy},
    {26, catmullRomTo},
    {27, catmullRomBy},
    {28, bounceIn},
    {29, bounceOut},
    {30, bounceInOut},
    {31, backIn},
    {32, backOut},
    {33, backInOut},
    {34, elasticIn},
    {35, elasticOut},
    {36, elasticInOut},
    {37, exponentialIn},
    {38, exponentialOut},
    {39, exponentialInOut},
    {40, sineIn},
    {41, sineOut},
    {42, sineInOut},
    {43, event},
    {44, runAction},
    {45, closeForm},
    {46, runForm},
    {47, closePopUp},
    {48, popUpExitAnimation},
    {49, popUpForm},
    {50, hide},
    {51, show},
    {52, sound},
    {53, removeSelf},
    {54, closePopUpByName},
    {55, namedPopUpExitAnimation},
    {56, music},
    {57, userTouch},
    {58, runActionInForm},
    {60, runActionOnSibling},
    {61, formTouch},
};

}  // namespace

void VantaActionCreater::init() { init(*SingletonT<VantaActionDataManager>::getInstance()); }

void VantaActionCreater::init(VantaActionDataManager& data) {
    for (const Registration& r : kRegistrations) {
        // The closure holds this registry and the data by address, so both must live as long as it
        // may be called; the factory is copied into it. A repeated init() replaces the closure of
        // each type but leaves prototypes that the data already keeps as they were.
        data.registActionCreaterFunc(
            r.type, [this, &data, factory = r.factory](const ActionData& node,
                                                       const std::vector<engine::FiniteTimeAction*>& children) {
                return factory(ActionFactoryArgs{data, *this, node, children});
            });
    }
}

}  // namespace kx
