/*
 * Builds the node trees behind the four deep-sky template paths and registers the component types
 * used in them. Register ties each path, taken from DSOScript::TemplateFor so that both sides
 * agree, to a builder that runs the shared Build step and then adds what its kind needs. Build
 * makes the body on the root and the point sprite on a child, both with their renderers off. The
 * quad meshes are created once and shared by the nodes that use them.
 */
#include "sky/Objects/DSO/DeepSkyTypes.h"

#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "sky/Objects/DSO/DSOScript.h"
#include "sky/Objects/DSO/DeepSpaceImageSceneObject.h"
#include "sky/Objects/DSO/GalaxySceneObject.h"
#include "sky/Objects/DSO/GlobularSceneObject.h"
#include "sky/Objects/DSO/TomographyCamera.h"
#include "sky/Objects/DSO/TomographySceneObject.h"

#include <functional>
#include <memory>

namespace Morvane::Sky {

namespace {

// h is half the side: 0.5 gives a square one unit wide, 1.0 one of two units. The two triangles
// share the diagonal between vertices 1 and 2, and the texture covers the square exactly once.
std::shared_ptr<Engine::Mesh> MakeQuad(const char* name, float h) {
    auto m = std::make_shared<Engine::Mesh>();
    m->SetName(name);
    m->SetVertices({{-h, -h, 0}, {h, -h, 0}, {-h, h, 0}, {h, h, 0}});
    m->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    m->SetTriangles({0, 2, 1, 2, 3, 1});
    return m;
}

// A picture spans the object's diameter; the point's radius is its node's scale.
std::shared_ptr<Engine::Mesh> PictureQuad() {
    // At scale 3 this quad is 3 wide, a diameter, while the point's quad reaches 3 to each side, a
    // radius.
    static std::shared_ptr<Engine::Mesh> quad = MakeQuad("DSOPictureQuad", 0.5f);
    return quad;
}

// Switched off: the sky's quads carry their own matrix, which is the identity until the
// object's first step has placed it, and an unplaced quad would cover the middle of the screen.
void AddRenderer(Engine::SceneObject& node, const char* shader) {
    auto* renderer = node.AddComponent<Engine::MeshRenderer>();
    // Each call makes a new material, so body and point of one node tree can take different
    // values.
    renderer->SetSharedMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find(shader)));
    renderer->SetEnabled(false);
}

// The filter and renderer are on the root before the scene component is added. T is added directly
// unless a make function is given, which then has to return the component it put on the root.
template <class T>
void Build(Engine::SceneObject& root, const char* shader, bool quad,
           std::function<T*(Engine::SceneObject&)> make = {}) {
    auto* filter = root.AddComponent<Engine::MeshFilter>();
    if (quad) filter->SetSharedMesh(PictureQuad());
    AddRenderer(root, shader);
    auto* point = Engine::SceneObject::Create("Point", &root);
    DeepSkyTypes::AddQuad(*point);
    AddRenderer(*point, "Sky/DSOPoint");
    T* scene = make ? make(root) : root.AddComponent<T>();
    scene->point = point;
    // Only a type with a meshFilter member receives the filter, such as DeepSpaceModelSceneObject.
    // For one without it, such as the picture type, the branch is dropped at compile time.
    if constexpr (requires { scene->meshFilter; }) scene->meshFilter = filter;
}

} // namespace

// An existing mesh filter on the node is reused and its mesh replaced, so calling this twice does
// no harm.
void DeepSkyTypes::AddQuad(Engine::SceneObject& node) {
    static std::shared_ptr<Engine::Mesh> quad = MakeQuad("DSOPointQuad", 1.0f);
    node.GetOrAddComponent<Engine::MeshFilter>()->SetSharedMesh(quad);
}

void DeepSkyTypes::Register(PictureFactory makePicture) {
    // The base type comes first because the picture and model types inherit its fields in their
    // own registration.
    DeepSpaceSceneObject::RegisterComponentType();
    DeepSpaceImageSceneObject::RegisterComponentType();
    DeepSpaceModelSceneObject::RegisterComponentType();
    GalaxySceneObject::RegisterComponentType();
    GlobularSceneObject::RegisterComponentType();
    DSOScript::RegisterComponentType();
    Engine::Template::RegisterBuilder(DSOScript::TemplateFor(InfoType::NoModel),
                                      [makePicture](Engine::SceneObject& root) {
                                          // makePicture is captured by value because the builder
                                          // can run long after Register has returned.
                                          Build<DeepSpaceImageSceneObject>(root, "Sky/DSOPicture", true, makePicture);
                                      });
    TomographySceneObject::RegisterComponentType();
    TomographyCamera::RegisterComponentType();
    Engine::Template::RegisterBuilder(DSOScript::TemplateFor(InfoType::Tomography), [](Engine::SceneObject& root) {
        Build<TomographySceneObject>(root, "Sky/DSOPicture", true);
        auto* scene = root.GetComponent<TomographySceneObject>();
        // The off-screen camera culls everything: it draws only the volume, after it has rendered.
        auto* cameraNode = Engine::SceneObject::Create("TomographyCamera", &root);
        auto* camera = cameraNode->AddComponent<Engine::Camera>();
        camera->SetCullingMask(0);
        camera->SetClearFlags(Engine::CameraClearFlags::Nothing);
        // The scene object keeps a pointer to the camera component and one to the quad below, so
        // it can reach both children although they start inactive.
        scene->tomographyCamera = cameraNode->AddComponent<TomographyCamera>();
        cameraNode->SetActive(false);
        auto* quad = Engine::SceneObject::Create("InfoBody", &root);
        DeepSkyTypes::AddQuad(*quad);
        AddRenderer(*quad, "Sky/TomographyQuad");
        scene->infoBody = quad;
        quad->SetActive(false);
    });
    Engine::Template::RegisterBuilder(DSOScript::TemplateFor(InfoType::Galaxy), [](Engine::SceneObject& root) {
        // With quad false the filter starts without a mesh;
        // DeepSpaceModelSceneObject::LoadModelMesh is the step that fills such a filter when a
        // mesh arrives.
        Build<GalaxySceneObject>(root, "Sky/DSOModel", false);
    });
    Engine::Template::RegisterBuilder(DSOScript::TemplateFor(InfoType::Globular), [](Engine::SceneObject& root) {
        Build<GlobularSceneObject>(root, "Sky/DSOModel", false);
    });
}

} // namespace Morvane::Sky
