#pragma once

namespace engine::ui {

// Space kept around a widget by the linear and relative layouts.
struct Margin {
    float left = 0.f;
    float top = 0.f;
    float right = 0.f;
    float bottom = 0.f;

    Margin() = default;
    Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    bool equals(const Margin& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
    bool operator==(const Margin& o) const { return equals(o); }
};

}  // namespace engine::ui
