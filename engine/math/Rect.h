#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Axis-aligned 2D rectangle: corner (x, y) and size. Setting a min or max edge keeps the other edge.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    // The min edges are x and y, the max edges x + width and y + height (so with a negative size
    // the "min" edge is the larger one, as in the engine).
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    void SetXMin(float value) {
        float oldMax = x + width;
        x = value;
        width = oldMax - x;
    }
    void SetYMin(float value) {
        float oldMax = y + height;
        y = value;
        height = oldMax - y;
    }
    void SetXMax(float value) { width = value - x; }
    void SetYMax(float value) { height = value - y; }

    Vector2 position() const { return {x, y}; }
    void SetPosition(Vector2 p) { x = p.x, y = p.y; }
    Vector2 size() const { return {width, height}; }
    void SetSize(Vector2 s) { width = s.x, height = s.y; }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    void SetCenter(Vector2 c) { x = c.x - width / 2.0f, y = c.y - height / 2.0f; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    void SetMin(Vector2 m) { SetXMin(m.x), SetYMin(m.y); }
    void SetMax(Vector2 m) { SetXMax(m.x), SetYMax(m.y); }
    void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX, y = newY, width = newWidth, height = newHeight;
    }

    // Min edges inclusive, max edges exclusive; a negative size is honoured only with allowInverse.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool Contains(Vector3 point, bool allowInverse = false) const {
        if (!allowInverse) return Contains(Vector2(point.x, point.y));
        bool inX = width < 0.0f ? (point.x <= x && point.x > x + width) : (point.x >= x && point.x < x + width);
        bool inY = height < 0.0f ? (point.y <= y && point.y > y + height) : (point.y >= y && point.y < y + height);
        return inX && inY;
    }
    // True when the interiors overlap (touching edges do not count).
    bool Overlaps(const Rect& other, bool allowInverse = false) const {
        Rect self = *this;
        Rect o = other;
        if (allowInverse) {
            self = self.Ordered();
            o = o.Ordered();
        }
        return o.x + o.width > self.x && o.x < self.x + self.width && o.y + o.height > self.y &&
               o.y < self.y + self.height;
    }
    // (0, 0) is the min corner, (1, 1) the max corner.
    static Vector2 NormalizedToPoint(const Rect& rect, Vector2 normalized) {
        return {Mathf::Lerp(rect.x, rect.xMax(), normalized.x), Mathf::Lerp(rect.y, rect.yMax(), normalized.y)};
    }
    static Vector2 PointToNormalized(const Rect& rect, Vector2 point) {
        return {Mathf::InverseLerp(rect.x, rect.xMax(), point.x), Mathf::InverseLerp(rect.y, rect.yMax(), point.y)};
    }

    // The same area with a non-negative size.
    Rect Ordered() const {
        return MinMaxRect(Mathf::Min(x, x + width), Mathf::Min(y, y + height), Mathf::Max(x, x + width),
                          Mathf::Max(y, y + height));
    }

    friend constexpr bool operator==(const Rect& p, const Rect& q) {
        return p.x == q.x && p.y == q.y && p.width == q.width && p.height == q.height;
    }
    // "(x:0.00, y:0.00, width:0.00, height:0.00)"
    std::string ToString() const;
};

inline constexpr Rect Rect::zero{0, 0, 0, 0};

// Writes ToString() (test failure messages, logs).
std::ostream& operator<<(std::ostream& out, const Rect& value);

}  // namespace Engine
