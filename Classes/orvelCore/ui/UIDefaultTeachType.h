#pragma once

#include <vector>

namespace kx {

// Registers the step types Tap, Drag, Wait, DimActionNew and DimAction with
// TeachManager (in that order). Called once at start after the control
// creators.
void registerUIDefaultTeachType();

// How a step type reads one parameter position.
enum class TeachParam : int { Int, Text, Float, Rect, Vec2, List, Action, Ani };

// The getters a registered step type uses, by position; empty for a type
// that is not one of kx::TeachSourceType.
const std::vector<TeachParam>& getDefaultTeachTypeParams(int type);
// The parameter kinds of "teachData.bin" that a getter reads as meant.
const std::vector<int>& getTeachParamKinds(TeachParam param);

}  // namespace kx
