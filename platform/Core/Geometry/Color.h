/*
 * Holds colours as floats or as bytes and converts between the two, and between RGB and hue,
 * saturation and value. Color does its arithmetic without clamping, so results may leave 0..1; the
 * limit is applied when a Color32 is built from them. Both conversions are implicit, so either
 * type can be passed for the other, with rounding on the way to bytes.
 */
#pragma once
#include "platform/Core/Geometry/Mathf.h"
#include "platform/Core/Geometry/Vector4.h"

#include <cmath>
#include <cstdint>

namespace Engine {

// Linear RGBA in floats, nominally 0..1 (values outside are kept).
// == is approximate, compared as a Vector4 (squared distance below 1e-10).
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    explicit constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    explicit constexpr operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Not pure (1, 1, 0): green is 235/255 and blue 4/255, so as a Color32 it reads 255, 235, 4.
    static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // An index other than 0, 1 or 2 yields alpha; there is no range check.
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Alpha is scaled too: white() * 0.5f is (0.5, 0.5, 0.5, 0.5).
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return x * d; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    friend bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
    friend bool operator!=(Color x, Color y) { return !(x == y); }

    // The weights add up to 1, so white gives 1; alpha plays no part.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return std::fmax(std::fmax(r, g), b); }

    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // h, s, v in 0..1.
    static Color HSVToRGB(float h, float s, float v) {
        if (s <= 0.0f) return {v, v, v, 1};
        // Splits the hue circle into six sectors. With h = 0.25 and s = v = 1: hh = 1.5, sector 1,
        // f = 0.5, p = 0, q = 0.5, giving (0.5, 1, 0).
        float hh = Mathf::Repeat(h, 1.0f) * 6.0f;
        // A tiny negative h can round up to hh = 6; % 6 folds that back to sector 0.
        int i = static_cast<int>(std::floor(hh)) % 6;
        float f = hh - std::floor(hh);
        float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
        }
    }
    static void RGBToHSV(Color c, float& h, float& s, float& v) {
        float mx = c.maxColorComponent(), mn = std::fmin(std::fmin(c.r, c.g), c.b);
        float d = mx - mn;
        v = mx;
        s = mx > 0.0f ? d / mx : 0.0f;
        // Greys have no hue, so 0 is chosen, which also avoids dividing by d below.
        if (d <= 0.0f) {
            h = 0.0f;
            return;
        }
        // The offset 0, 2 or 4 is the hue of the largest channel in sixths of a turn. (0.5, 1, 0)
        // gives 2 - 0.5 = 1.5, which becomes 0.25 below.
        if (mx == c.r) h = (c.g - c.b) / d;
        else if (mx == c.g) h = 2.0f + (c.b - c.r) / d;
        else h = 4.0f + (c.r - c.g) / d;
        // Reds leaning to blue arrive negative: (1, 0, 1) gives -1/6, wrapped to 5/6.
        h = Mathf::Repeat(h / 6.0f, 1.0f);
    }
};

// Colour in bytes. From Color: each channel clamped to 0..1, times 255, rounded.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend constexpr bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

    static Color32 Lerp(Color32 x, Color32 y, float t) {
        t = Mathf::Clamp01(t);
        // The cast drops the fraction: 0 to 255 at t = 0.5 gives 127, where ToByte would round
        // 127.5 to 128.
        auto mix = [t](uint8_t p, uint8_t q) { return static_cast<uint8_t>(p + (q - p) * t); };
        return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
    }

private:
    static uint8_t ToByte(float v) {
        // Clamp01 lets NaN through, as both its comparisons fail, and casting NaN to an integer is
        // undefined.
        if (!(v > 0.0f)) return 0; // also NaN
        return static_cast<uint8_t>(std::nearbyint(Mathf::Clamp01(v) * 255.0f));
    }
};

} // namespace Engine
