#pragma once
#include "math/QuaternionD.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Component.h"

#include <array>

namespace Engine {
class TextMesh;
}

namespace Morvane::Noctilo {

// The four cardinal letters ("N", "E", "S", "W" in English, the main table's "COMPASS_" texts in
// every language) standing on the horizon ring at
// azimuths 0, 90, 180 and 270, drawn as glyph meshes by the star camera: each
// faces the view, upright with it, and keeps its size in pixels whatever the
// field of view. Main thread only.
class CardinalPoints : public Engine::Component {
public:
    static constexpr std::array<const char*, 4> kLetters = {"N", "E", "S", "W"};
    // Where the letters stand inside the star camera's depth range.
    static constexpr double kDistance = 0.9;
    int fontSize = 28;
    Engine::Color color = Engine::Color(0.86f, 0.42f, 0.32f, 1.0f);

    // Observer-frame direction of a letter: azimuth from north through east.
    static MathLib::Vector3D Direction(int index);
    // The letters' opacity: gone once zoomed in to the scale cube root of 1/120,
    // and with the close view's fade.
    static float LabelAlpha(double scale, float infoFade);
    // One frame: the observer's frame, the view rotation, the tangent of half the
    // vertical field, the screen height in pixels and the letters' opacity.
    void Place(const MathLib::QuaternionD& observer, const MathLib::QuaternionD& view, double tan, double height,
               float alpha = 1.0f);

    void Awake() override;
    static void RegisterComponentType();

private:
    std::array<Engine::TextMesh*, 4> letters_{};
};

} // namespace Morvane::Noctilo
