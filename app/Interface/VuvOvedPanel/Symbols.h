#pragma once
#include <string>

namespace Morvane::Noctilo::VuvOved {

// The marks of the app's symbol font. They sit on Armenian code points, so a
// label falls back to the symbol font for exactly these characters.
struct Symbols {
    static constexpr char32_t Altitude = U'\u0521';
    static constexpr char32_t Azimuth = U'\u0522';
    static constexpr char32_t Magnitude = U'\u0533';
    static constexpr char32_t RiseMilkyWay = U'\u0535';
    static constexpr char32_t SetMilkyWay = U'\u0536';
    static constexpr char32_t RiseMoon = U'\u053A';
    static constexpr char32_t SetMoon = U'\u053B';
    static constexpr char32_t MaxSun = U'\u053C';
    static constexpr char32_t AngularSize = U'\u053F';
    static constexpr char32_t RiseSun = U'\u0543';
    static constexpr char32_t SetSun = U'\u0544';
    static constexpr char32_t MaxPlanet = U'\u0546';
    static constexpr char32_t RisePlanet = U'\u0547';
    static constexpr char32_t SetPlanet = U'\u0548';

    static constexpr char32_t First = U'\u0521';
    static constexpr char32_t Last = U'\u0548';

    // The mark as UTF-8 (every mark takes two bytes).
    static std::string ToUtf8(char32_t symbol) {
        if (symbol < 0x80) return std::string(1, static_cast<char>(symbol));
        std::string out;
        out += static_cast<char>(0xC0 | (symbol >> 6));
        out += static_cast<char>(0x80 | (symbol & 0x3F));
        return out;
    }
};

} // namespace Morvane::Noctilo::VuvOved
