#pragma once
#include <memory>

#include "platform/Core/Geometry/Vector3.h"
#include "sky/Objects/Solar/Surface/IBodyProvider.h"

namespace Morvane::Sky {

class ITimeData;
class IViewer;
class SolarObject;

// The body provider of a solar object: every answer is for the clock's current
// date and the shared navigator. A lander (stationary orbit) is shifted a
// quarter of its size up so that it stands on the surface below it.
class SolarBodyProvider : public IBodyProvider {
public:
    SolarBodyProvider(std::shared_ptr<SolarObject> solarObject, std::shared_ptr<ITimeData> timeData,
                      std::shared_ptr<IViewer> viewer);

    int LODNumber() override;
    void CalculateMatrix(Engine::Matrix4x4& mvp1, Engine::SceneObject& node) override;
    MathLib::Vector3D Position() override;
    MathLib::QuaternionD Rotation() override;
    MathLib::Vector3D LightPosition() override;
    MathLib::Vector3D LightDirection() override;
    float PixelSize() override;
    double SurfaceRadius() override;
    double Radius() override;
    float CurrentRadiusScale() override;
    bool UseFakeDistance() override;

    const Engine::Vector3& shift() const { return shift_; }

private:
    double Jd() const;

    std::shared_ptr<SolarObject> solarObject_;
    std::shared_ptr<ITimeData> timeData_;
    Engine::Vector3 shift_;
    std::shared_ptr<IViewer> viewer_;
};

} // namespace Morvane::Sky
