/*
 * Builds the Milky Way box as a small scene tree: six child faces, each with a mesh filter, a
 * material and a renderer, under a root that carries the GalaScript component. Register announces
 * the component type and a template builder; when that builder runs, it loads the visible band's
 * pictures, lets BuildBox make the tree and then fills the other bands on the component it gets
 * back.
 */
#include "sky/MilkyWay/GalaTypes.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/MilkyWay/GalaFaces.h"
#include "sky/MilkyWay/GalaScript.h"

#include <string>

namespace Morvane::Sky {

namespace {

// Index n of the result is the file named n, so "Radio" starts with Textures/Gala/Radio/0.
// Whatever Load returns is stored, so the vector has six entries in any case.
GalaScript::Textures Band(const std::string& name) {
    GalaScript::Textures textures;
    for (int n = 0; n < 6; ++n)
        textures.push_back(
            Engine::Resources::Load<Engine::Texture2D>("Textures/Gala/" + name + "/" + std::to_string(n)));
    return textures;
}

// The face rotations are computed in doubles while the transform takes single precision, so each
// part is narrowed here.
Engine::Quaternion Single(const MathLib::QuaternionD& q) {
    return Engine::Quaternion(static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
                              static_cast<float>(q.w));
}

} // namespace

GalaScript* GalaTypes::BuildBox(Engine::SceneObject& root,
                                const std::array<std::shared_ptr<Engine::Texture>, 6>& visible) {
    for (int i = 0; i < 6; ++i) {
        auto* face = Engine::SceneObject::Create("Face" + std::to_string(i), &root);
        face->transform()->SetLocalPosition(Engine::Vector3(GalaFaces::FacePosition(i)));
        face->transform()->SetLocalRotation(Single(GalaFaces::FaceRotation(i)));
        face->AddComponent<Engine::MeshFilter>();
        // A new material per face, because the main texture sits on the material: a shared one
        // would show the last face's picture on all six.
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Sky/Gala"));
        material->SetMainTexture(visible[i]);
        auto* renderer = face->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
        // Drawn only once the script has put the box's matrix on it.
        renderer->SetEnabled(false);
    }
    // Added last, when the six faces already exist under root.
    return root.AddComponent<GalaScript>();
}

void GalaTypes::Register() {
    GalaScript::RegisterComponentType();
    Engine::Template::RegisterBuilder(kTemplate, [](Engine::SceneObject& root) {
        std::array<std::shared_ptr<Engine::Texture>, 6> visible;
        for (int i = 0; i < 6; ++i)
            visible[i] = Engine::Resources::Load<Engine::Texture2D>("Textures/Gala/Visible/Face" + std::to_string(i));
        auto* gala = BuildBox(root, visible);
        gala->smallGammaRayTextures = Band("GammaRay");
        gala->smallXRayTextures = Band("XRay");
        gala->smallHAlphaTextures = Band("HAlpha");
        gala->smallInfraredTextures = Band("Infrared");
        gala->smallMicrowaveTextures = Band("Microwave");
        gala->smallRadioTextures = Band("Radio");
    });
}

} // namespace Morvane::Sky
