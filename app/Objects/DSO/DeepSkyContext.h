#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/Scene/Ref.h"
#include "sky/Objects/DSO/IDeepSkyContext.h"

namespace Morvane::Sky {
class INavigator;
class ITimeProvider;
class StarsScript;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

class InfoState;
class SkyViewerScript;

// The sky scene as the deep-sky layer sees it: the camera rig's sizes and
// conversions, the sky clock, the selected object, the style colour and the
// deep-sky content pack. The busy objects are the selected one and the close
// view's; info mode and its fade come from the shared info state (the
// registered one unless set).
class DeepSkyContext : public Sky::IDeepSkyContext {
public:
    Engine::Ref<SkyViewerScript> viewer;
    const Sky::ITimeProvider* time = nullptr;
    std::shared_ptr<Sky::INavigator> navigator;
    const Sky::IDSOInfoProvider* provider = nullptr;
    const InfoState* infoState = nullptr;
    // Where the content pack's bundles are; PathManagerTune's answer unless set.
    std::string pathPrefix;
    // Main content tags by object id, taken from the object information when the set is loaded.
    std::map<std::int32_t, std::string> mainTags;

    double Jd() const override;
    bool IsInfoMode() const override;
    float InfoFade() const override;
    bool IsBusy(const Sky::SkyObject& object) const override;
    const InfoState* State() const;
    std::string MainTag(const Sky::SkyObject& object) const override;
    const Sky::IDSOInfoProvider* InfoProvider() const override { return provider; }
    MathLib::Vector3D Position(Sky::SkyObject& object, double jdUtc) override;
    bool GetFastVisibility(Sky::SkyObject& object, double jdUtc) override;
    bool IsVisible(Sky::SkyObject& object, double jdUtc) override;
    double PixelSize(Sky::SkyObject& object, double jdUtc) override;
    Engine::Vector3 AstroToScene(const MathLib::Vector3D& direction, bool fixedCamera) const override;
    Engine::Quaternion AstroToScene(const MathLib::QuaternionD& rotation, bool fixedCamera) const override;
    MathLib::QuaternionD ViewerRotation() const override;
    double ViewerHeight() const override;
    double ViewerTan() const override;
    double UniversalFieldOfView() const override;
    float PixelScale() const override;
    void UpdateMatrix(Engine::Matrix4x4& output, const Engine::Matrix4x4& objectToWorld, double nearPlane,
                      double farMNear) const override;
    // The layer's nodes sit on the unit sphere round the camera and always carry their own matrix.
    bool ProjectionHighQuality() const override { return true; }
    Engine::Color ObjectColor() const override;
    float MinStarRadius() const override;
    int Quality() const override;
    std::shared_ptr<ICancelable> LoadTexture(const std::string& asset, Loaded<Engine::Texture> done) override;
    std::shared_ptr<ICancelable> LoadMesh(const std::string& asset, Loaded<Engine::Mesh> done) override;
    std::shared_ptr<ICancelable> LoadMeshAndMaterial(
        const std::string& meshAsset, const std::string& shader, const std::string& materialName,
        const std::string& textureAsset,
        std::function<void(std::shared_ptr<Engine::Mesh>, std::shared_ptr<Engine::Material>)> done) override;

    // The full name of an asset in the content pack.
    std::string AssetPath(const std::string& asset) const;
};

} // namespace Morvane::Noctilo
