#pragma once

#include <bit>
#include <cstdint>

// A set of board cells as 128 bits (two 64-bit words); cell (x, y) is bit
// y * columns + x. The board keeps its occupied, shaded and chained cells in
// this form so the checker and the generator test lines without visiting
// cells.
struct BoardMask {
    static constexpr int kBits = 128;

    uint64_t lo = 0;
    uint64_t hi = 0;

    static BoardMask bit(int index) {
        BoardMask m;
        if (index >= 0 && index < 64)
            m.lo = uint64_t{1} << index;
        else if (index >= 64 && index < kBits)
            m.hi = uint64_t{1} << (index - 64);
        return m;
    }

    bool test(int index) const { return !(*this & bit(index)).empty(); }
    void set(int index, bool on) {
        const BoardMask b = bit(index);
        if (on) {
            lo |= b.lo;
            hi |= b.hi;
        } else {
            lo &= ~b.lo;
            hi &= ~b.hi;
        }
    }
    bool empty() const { return lo == 0 && hi == 0; }
    int count() const { return std::popcount(lo) + std::popcount(hi); }
    // Every cell of `cells` is in this set.
    bool covers(const BoardMask& cells) const { return (*this & cells) == cells; }

    // The set moved up by n bits (0 <= n < kBits); bits past the top are lost.
    BoardMask shiftedUp(int n) const {
        if (n <= 0) return *this;
        if (n >= 64) return {0, n >= kBits ? 0 : lo << (n - 64)};
        return {lo << n, (hi << n) | (lo >> (64 - n))};
    }

    // The set moved down by n bits (0 <= n < kBits); bits below 0 are lost.
    BoardMask shiftedDown(int n) const {
        if (n <= 0) return *this;
        if (n >= 64) return {n >= kBits ? 0 : hi >> (n - 64), 0};
        return {(lo >> n) | (hi << (64 - n)), hi >> n};
    }
    // Bit b of the result is bit b + d of this set (d of either sign).
    BoardMask offsetBy(int d) const { return d >= 0 ? shiftedDown(d) : shiftedUp(-d); }

    friend BoardMask operator&(BoardMask a, BoardMask b) { return {a.lo & b.lo, a.hi & b.hi}; }
    friend BoardMask operator|(BoardMask a, BoardMask b) { return {a.lo | b.lo, a.hi | b.hi}; }
    friend BoardMask operator~(BoardMask a) { return {~a.lo, ~a.hi}; }
    friend bool operator==(BoardMask a, BoardMask b) { return a.lo == b.lo && a.hi == b.hi; }
    BoardMask& operator|=(BoardMask b) { return *this = *this | b; }
    BoardMask& operator&=(BoardMask b) { return *this = *this & b; }
};
