#pragma once
#include <utility>
#include <vector>

#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Noctilo {

class ProcPlane;

// Fills its planes with random squares, as many and as large as the screen's
// area asks: each value is its base at 640 x 960 pixels and base * `_coef` at
// 2048 x 2732, linear in the area between and beyond. Main thread.
class MeshesGenerator : public Engine::Component {
public:
    static constexpr double _refSize1 = 614400, _refSize2 = 5595136;

    std::vector<Engine::Ref<ProcPlane>> _planes;
    int _count = 100;
    float _minSize = 1, _maxSize = 3;
    float _coef = 1;
    bool _isStar = false;

    // Width and height in pixels.
    void GenerateMeshes(float width, float height);
    void GenerateMesh(ProcPlane* plane, float width, float height);
    // The value at an area, base `value` growing to value * _coef.
    double ValueAt(double value, double area) const;
    // Slope and intercept of the line through (_refSize1, a) and (_refSize2, b).
    static std::pair<double, double> GetValue(double a, double b);
};

} // namespace Morvane::Noctilo
