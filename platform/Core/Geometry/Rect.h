#pragma once
#include "platform/Core/Geometry/Vector2.h"

#include <cmath>

namespace Engine {

// Axis-aligned rectangle from (x, y) with width and height (y grows upwards
// in screen space). xMin is x and xMax is x + width even when width is negative.
// Contains includes the min edges and excludes the max edges.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    float xMin() const { return x; }
    float xMax() const { return x + width; }
    float yMin() const { return y; }
    float yMax() const { return y + height; }
    // Setting an edge keeps the opposite edge where it is.
    void SetXMin(float v) {
        float mx = x + width;
        x = v;
        width = mx - v;
    }
    void SetXMax(float v) { width = v - x; }
    void SetYMin(float v) {
        float my = y + height;
        y = v;
        height = my - v;
    }
    void SetYMax(float v) { height = v - y; }

    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    void SetCenter(Vector2 c) {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }
    void Set(float nx, float ny, float w, float h) {
        x = nx;
        y = ny;
        width = w;
        height = h;
    }

    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // With allowInverse a rectangle of negative width or height is taken as its mirror.
    bool Contains(Vector2 p, bool allowInverse) const {
        if (!allowInverse) return Contains(p);
        return p.x >= std::fmin(x, x + width) && p.x < std::fmax(x, x + width) && p.y >= std::fmin(y, y + height) &&
               p.y < std::fmax(y, y + height);
    }
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

} // namespace Engine
