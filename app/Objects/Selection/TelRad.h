#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <memory>

namespace Engine {
class Material;
class MeshRenderer;
class Texture2D;
} // namespace Engine

namespace Morvane::Noctilo {

class InfoState;
class SkyViewerScript;

// A finder reticle at the screen centre that keeps its angular size (4 degrees
// across) whatever the zoom; it fades out while the field is narrower than that
// and with the info view's fade, and loads its mip-mapped picture each time it
// is enabled. Its quad spans `summaryPartsWidth` units before scaling. Main thread only.
class TelRad : public Engine::Component {
public:
    static constexpr float angularSize = 4;
    static constexpr float summaryPartsWidth = 20;
    static constexpr float fadeTime = 0.5f;
    static constexpr const char* TexturePrefix = "Textures/Telrad/";

    Engine::Ref<SkyViewerScript> skyViewer;
    Engine::Color color{1, 1, 1, 1};

    static void RegisterComponentType();
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool Activity() const { return targetAlpha_ == 1; }
    void Activity(bool on);
    float Alpha() const { return alpha_; }
    void Alpha(float value);
    // Moves the alpha toward a target by at most a step; true when it was there already.
    bool MoveAlphaTowards(float target, float step);
    // The scale that gives the reticle its angular size in a universal field of view.
    Engine::Vector3 ScaleForFov(float universalFovDegrees) const;
    bool HasTexture() const { return texture_ != nullptr; }

private:
    void CreateQuad();

    Engine::Vector3 initialScale_{1, 1, 1};
    Engine::MeshRenderer* renderer_ = nullptr;
    std::shared_ptr<Engine::Material> material_;
    std::shared_ptr<Engine::Texture2D> texture_;
    InfoState* infoState_ = nullptr;
    float alpha_ = 0;
    int targetAlpha_ = 1;
};

} // namespace Morvane::Noctilo
