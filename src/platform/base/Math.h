// Vectors, rectangles and colours. Y points up everywhere.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;

struct Rect {
    Vec2 Min;
    Vec2 Max;

    // Inside out, so that the first point included becomes all of it.
    static Rect Nothing() { return {Vec2(FLT_MAX), Vec2(-FLT_MAX)}; }

    Vec2 Size() const { return Max - Min; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    bool Contains(Vec2 point) const {
        return point.x >= Min.x && point.x < Max.x && point.y >= Min.y && point.y < Max.y;
    }
    bool IsEmpty() const { return !(Min.x < Max.x && Min.y < Max.y); }
    Rect Intersection(const Rect& other) const { return {glm::max(Min, other.Min), glm::min(Max, other.Max)}; }
    void Include(Vec2 point) {
        Min = glm::min(Min, point);
        Max = glm::max(Max, point);
    }
    bool operator==(const Rect&) const = default;
};

// Distances inward from the four sides.
struct Edges {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    bool operator==(const Edges&) const = default;
};

// Straight (not premultiplied) alpha, each channel from 0 to 1.
struct Color {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    constexpr Color operator*(const Color& other) const { return {R * other.R, G * other.G, B * other.B, A * other.A}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a common name such as "red".
std::optional<Color> ParseColor(std::string_view text);

inline float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Not clamped: an ease may overshoot.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
inline Color Lerp(const Color& from, const Color& to, float t) {
    return {Lerp(from.R, to.R, t), Lerp(from.G, to.G, t), Lerp(from.B, to.B, t), Lerp(from.A, to.A, t)};
}

// One step toward the target on a critically damped spring, which takes about `smoothSeconds` and never overshoots.
// `velocity` carries the motion from step to step.
float SmoothDamp(float current, float target, float& velocity, float smoothSeconds, float stepSeconds);

inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) { return matrix * Vec4(point, 1); }

}  // namespace platform
