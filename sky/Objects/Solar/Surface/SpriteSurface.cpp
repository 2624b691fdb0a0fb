/*
 * Draws a body as a flat sprite whose size and fade go to the shader anew at each update. Start
 * moves the node along z and fills in the shared quad where no mesh is set. Update then refreshes
 * the transform and the material, and UpdateMaterial turns SpritePixelSize into a share of the
 * view's height.
 */
#include "sky/Objects/Solar/Surface/SpriteSurface.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarObjectExtensions.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"

namespace Morvane::Sky {

void SpriteSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SpriteSurface>("Morvane.Sky.SpriteSurface")
        .Inherit<BaseSurface>()
        .Field("_zOffset", &SpriteSurface::_zOffset);
}

void SpriteSurface::Start() {
    transform()->SetLocalPosition(Engine::Vector3(0, 0, _zOffset));
    if (meshFilter && !meshFilter->sharedMesh()) meshFilter->SetSharedMesh(Quad());
}

// Four corners at the node's centre: the sprite shader spreads them on screen.
std::shared_ptr<Engine::Mesh> SpriteSurface::Quad() {
    static std::shared_ptr<Engine::Mesh> quad = [] {
        auto mesh = std::make_shared<Engine::Mesh>("SpriteQuad");
        const Engine::Vector3 centre(0, 0, 0);
        mesh->SetVertices({centre, centre, centre, centre});
        // The corners coincide, so the texture coordinates, from -1 to 1, are what tells them
        // apart in the shader.
        mesh->SetUV({Engine::Vector2(-1, -1), Engine::Vector2(-1, 1), Engine::Vector2(1, -1), Engine::Vector2(1, 1)});
        mesh->SetTriangles({0, 1, 2, 2, 1, 3});
        return mesh;
    }();
    return quad;
}

void SpriteSurface::Update() {
    UpdateTransformation();
    UpdateMaterial();
}

float SpriteSurface::SpritePixelSize() const {
    if (!solarObject) return 0.0f;
    if (DezOdirBase::SelectedObject().get() == solarObject.get())
        return SolarObjectExtensions::MinAllowablePixelSize(solarObject.get());
    return Viewer() ? Viewer()->PixelSize(*solarObject, Jd()) : 0.0f;
}

void SpriteSurface::UpdateMaterial() {
    auto material = Material();
    // Also runs from OnEnable, when time data or a material need not exist yet.
    if (!timeData || !material || !solarObject) return;
    const double height = Viewer() ? Viewer()->Height() : 0.0;
    // A share of the view's height: 54 pixels of 1080 give 0.05. A missing viewer or zero height
    // gives 0 instead of a division by zero.
    material->SetFloat("_Scale", height > 0 ? static_cast<float>(SpritePixelSize() / height) : 0.0f);
    Engine::Color c = mainColor;
    c.a *= opacity * (InfoState ? InfoState->AnimationAlpha(solarObject.get(), Jd()) : 1.0f);
    material->SetColor("_Color", c);
}

} // namespace Morvane::Sky
