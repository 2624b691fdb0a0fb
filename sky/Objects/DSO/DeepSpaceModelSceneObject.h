#pragma once
#include <memory>
#include <string>

#include "platform/Scene/Ref.h"
#include "sky/Objects/DSO/DeepSpaceSceneObject.h"

namespace Engine {
class Mesh;
class MeshFilter;
} // namespace Engine

namespace Morvane::Sky {

// The 3D model kind: a point cloud mesh whose points grow with the object's
// size on screen; its body brightness is scaled by brightnessCorrection.
class DeepSpaceModelSceneObject : public DeepSpaceSceneObject {
public:
    Engine::Ref<Engine::MeshFilter> meshFilter; // set on the template
    float pointSize = 18.0f;
    float fadeSizeRate = 4.0f;
    float brightnessCorrection = 1.0f;

    static void RegisterComponentType();
    bool HasMesh() const { return lodMesh_ != nullptr; }

protected:
    void SetUp() override;
    void Step() override;
    // Queues the mesh; the callback puts it on the mesh filter and fades the body in.
    void LoadModelMesh(const std::string& meshName);
    // Without its catalogue record: the body stays invisible and the point follows the picture's rule.
    void StepAsPoint();

    std::shared_ptr<Engine::Mesh> lodMesh_;
};

} // namespace Morvane::Sky
