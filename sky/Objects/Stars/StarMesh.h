#pragma once
#include "platform/Scene/Component.h"

#include <functional>
#include <memory>

namespace Engine {
class Material;
class Mesh;
class MeshRenderer;
} // namespace Engine

namespace Morvane::Sky {

// One star buffer of the star field (a scene node with its mesh holder): its
// material, pixels per unit of star size, visibility limit and opacity. Each
// frame it hands these to its material and draws only the stars the limit lets
// through: a prepared buffer runs by decreasing size, so they are a prefix of
// its point list. Main thread only.
class StarMesh : public Engine::Component {
public:
    std::shared_ptr<Engine::Material> material;
    float scale = 1.0f;
    float limit = 20.0f;
    Engine::MeshRenderer* meshRenderer = nullptr;
    // The info-mode fade shared by every buffer.
    static float infoFade;
    // Run at the end of each frame update (the star field sets "mvp1" there).
    std::function<void(StarMesh&)> SetAdditionalParams;
    // Whether the point list is sorted by magnitude, so a limit cuts a prefix.
    bool sortedByMagnitude = true;

    float Alpha() const { return alpha_; }
    // Shows the node above 0, hides it at 0 or below.
    void SetAlpha(float value);
    virtual std::shared_ptr<Engine::Mesh> SharedMesh();

    // The faintest magnitude the shader still draws for a limit; the star
    // shaders use the same rule.
    static float MagnitudeLimit(float limit) { return (20.0f - limit) / 2.5f; }
    // Stars of a sorted buffer drawn under a limit: those brighter than MagnitudeLimit.
    static int VisibleStars(const Engine::Mesh& mesh, float limit);

    void Awake() override;
    void Update() override;
    static void RegisterComponentType();

private:
    float alpha_ = 1.0f;
};

} // namespace Morvane::Sky
