#pragma once

#include <array>

// Piece types that the tray, the tools and the generator single out. The
// numbers are entries of the shape file "data/puz.json".
namespace PieceTypes {

// Horizontal lines.
inline constexpr std::array<int, 4> RowLineTypes = {2, 4, 19, 21};
// Vertical lines.
inline constexpr std::array<int, 4> ColLineTypes = {1, 3, 18, 20};
// The long lines, shown smaller in the popups' miniatures.
inline constexpr std::array<int, 2> LongLineTypes = {20, 21};
// The generator's pool of long lines, in its drawing order.
inline constexpr std::array<int, 4> LongLinePool = {19, 21, 18, 20};
// Types the rotate tool never turns; every other type can turn.
inline constexpr std::array<int, 3> NeverTurnTypes = {0, 17, 25};

template <std::size_t N>
constexpr bool contains(const std::array<int, N>& types, int type) {
    for (int t : types)
        if (t == type) return true;
    return false;
}

constexpr bool isLongLine(int type) { return contains(LongLineTypes, type); }
constexpr bool canTurn(int type) { return !contains(NeverTurnTypes, type); }

}  // namespace PieceTypes
