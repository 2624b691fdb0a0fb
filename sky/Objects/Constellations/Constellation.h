#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sky/Objects/StaticObject.h"

namespace Morvane::Sky {

namespace Data {
class Constellation;
}

// A constellation (or asterism, or a themed figure set) with its artwork
// placement and the field-of-view band in which its figure fades.
class Constellation : public StaticObject {
public:
    static constexpr float MagicScaleMultiplier = 10;
    static constexpr float MagicDistance = 40;
    static constexpr float defaultMinFOVCoefForDisappearing = 1.5f;
    static constexpr float defaultMaxFOVCoefForDisappearing = 3;
    static constexpr float defaultMaxFOVForDisappearing = 90;

    std::string latinName;
    std::int32_t numberOfStars = 0;
    float scale = 0;
    float imageRa = 0;  // hours
    float imageDec = 0; // degrees
    float angle = 0;
    std::string model;
    Sky::ConstellationType constellationType = Sky::ConstellationType::Regular;
    // Shared with the record they came from.
    std::shared_ptr<const std::vector<std::int32_t>> StarIds;
    std::shared_ptr<const std::vector<std::pair<std::int32_t, std::int32_t>>> StarPairs;

    static std::shared_ptr<Constellation> Create(const std::shared_ptr<Data::Constellation>& record);
    void UpdateData(const std::shared_ptr<Data::Constellation>& record);

    SkyObjectType type() const override { return SkyObjectType::Constellation; }
    // Constellations draw no trajectory.
    std::shared_ptr<ITrajectoryObject> CreateRelativeTrajectoryObject(std::shared_ptr<INavigator>) override {
        return nullptr;
    }
    float magnitude() const override { return magnitude_; }
    void magnitude(float value) override { magnitude_ = value; }
    float distance() const override { return 1; }
    using StaticObject::distance;
    // Frames the artwork on the current screen, degrees.
    double targetFov() const override;

    bool IsRegular() const { return constellationType == Sky::ConstellationType::Regular; }
    bool IsOndrik() const { return constellationType == Sky::ConstellationType::Ondrik; }
    bool IsPelmo() const { return constellationType == Sky::ConstellationType::Pelmo; }
    bool IsAsterism() const { return constellationType == Sky::ConstellationType::Asterism; }
    bool IsQuillop() const { return constellationType == Sky::ConstellationType::Quillop; }
    bool IsZandu() const { return constellationType == Sky::ConstellationType::Zandu; }

    MathLib::Vector3D imageDirection() const;
    double RadiusInScene() const { return scale * MagicScaleMultiplier; }
    float MinFovCoef() const;
    float MaxFovCoef() const;
    // 0 zoomed in to the fade-out field of view (degrees) or closer, 1 at the
    // fully-bright one or wider.
    float ScaleBrightness(float fieldOfView) const;

    float brightness() const { return brightness_; }
    void brightness(float value) { brightness_ = value; }

private:
    float brightness_ = 0;
    float magnitude_ = 0;
};

} // namespace Morvane::Sky
