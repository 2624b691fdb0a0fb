#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Core/Geometry/Color.h"
#include "sky/Objects/StaticObject.h"

namespace Morvane::Sky {

namespace Data {
class Star;
}

// A star of the catalogue, placed at a display distance that grows with its
// catalogue distance (parsecs) up to a cap. Colour, temperature, radius and
// size index come from its magnitude, B-V index and distance.
class Star : public StaticObject {
public:
    float bv = 0;
    std::string spectralType;
    // Shared with the record it came from.
    std::shared_ptr<const std::vector<std::int32_t>> ConstellationIds;
    std::int32_t HR = 0, HIP = 0, HD = 0;
    std::string Tycho2, Gaia;

    // None for a record of none.
    static std::shared_ptr<Star> Create(const std::shared_ptr<Data::Star>& record);
    void UpdateData(const std::shared_ptr<Data::Star>& record);

    SkyObjectType type() const override { return SkyObjectType::Star; }
    double fakeDistance() const override;
    double targetFov() const override { return 4; }
    // 1 for none, else by id.
    virtual int CompareTo(const Star* other) const;

    // The explicit colour unless it is transparent black, else the B-V colour.
    Engine::Color Color() const;
    void Color(const Engine::Color& value) { color_ = value; }
    // Kelvin.
    float Temperature() const;
    // Solar radii.
    float Radius() const;
    // 50 * 10^(magnitude / -5), within [2, 32].
    float MagnitudeIndex() const;

    std::string ToString() const;

private:
    Engine::Color color_{0, 0, 0, 0};
};

} // namespace Morvane::Sky
