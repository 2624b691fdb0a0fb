#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "math/QuaternionD.h"

namespace Morvane::Sky {

// How a deep-sky object is drawn once it is close enough to deserve a body.
enum class InfoType : std::int32_t { NoModel = 0, Tomography = 1, Globular = 2, Galaxy = 3 };

// Morphological classes with a galaxy mesh of their own, in catalogue order.
enum class GalaxyType : std::int32_t { S0 = 0, Sa, Sb, Sc, SBa, SBb, SBc, E0, E1, E2, E3, E4, E5, E6, E7, Irr };

// The base orientation of an object's model: `angle` degrees about `axis`.
struct DSOMainInfo {
    std::int32_t id = 0;
    InfoType infoType = InfoType::NoModel;
    std::array<float, 3> axis{0, 0, 0};
    float angle = 0; // degrees
    MathLib::QuaternionD BaseRotation() const;
};

struct DSOGlobularInfo {
    std::int32_t id = 0;
    float concentration = 0; // kept for the information screens, not drawn
    std::int32_t concentrationIndex = 0;
};

// Parameters of a tomography volume.
struct DSONebulaInfo {
    std::int32_t id = 0;
    float fade = 0;
    float scale = 0;
    float angle = 0; // degrees
    float axisX = 0, axisY = 0, axisZ = 0;
    MathLib::QuaternionD BaseRotation() const;
    std::array<float, 3> BaseAxis() const { return {axisX, axisY, axisZ}; }
    void BaseAxis(const std::array<float, 3>& axis) { axisX = axis[0], axisY = axis[1], axisZ = axis[2]; }
};

struct DSOGalaxyInfo {
    std::int32_t id = 0;
    std::string type; // as written in the catalogue: "Sb", "E3", "Irr" ...
    // None for a class text outside the sixteen known ones (case-sensitive).
    std::optional<GalaxyType> Type() const;
    static std::optional<GalaxyType> TypeByName(const std::string& name);
};

// The deep-sky model catalogue as the scene objects and the information screens read it.
class IDSOInfoProvider {
public:
    virtual ~IDSOInfoProvider() = default;
    virtual std::optional<DSOGlobularInfo> GlobularInfo(std::int32_t id) const = 0;
    virtual std::optional<DSONebulaInfo> NebulaInfo(std::int32_t id) const = 0;
    virtual std::optional<DSOGalaxyInfo> GalaxyInfo(std::int32_t id) const = 0;
    virtual std::optional<DSOMainInfo> TransformInfo(std::int32_t id) const = 0;
};

} // namespace Morvane::Sky
