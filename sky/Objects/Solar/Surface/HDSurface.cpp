/*
 * Swaps a body's main surface for a tile quadtree and back. Init finds the surface to replace,
 * Start builds the tree under this node, and Update feeds it each frame before deciding which of
 * the two draws. Matrices and colour reach the tile shaders as shader globals, the rest through
 * the tree's own setters. The owner's renderer is switched from here, so disabling this surface
 * has to switch it on again.
 */
#include "sky/Objects/Solar/Surface/HDSurface.h"

#include "platform/Core/Screen.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/BaseLoadingSurface.h"
#include "sky/Objects/Solar/Surface/CloudsSurface.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj6.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj6Layer.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

void HDSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<HDSurface>("Morvane.Sky.HDSurface").Inherit<BaseSurface>();
}

void HDSurface::Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
                     std::shared_ptr<IInfoState> infoState, std::string mainTag) {
    BaseSurface::Init(body, std::move(time), std::move(viewer), std::move(infoState), std::move(mainTag));
    // An owner set beforehand is kept; otherwise the first main surface name decides.
    if (!owner && body && !body->mainSurfaceNames.empty()) owner = body->GetSurface(body->mainSurfaceNames.front());
    // The casts double as type tests: each pointer stays null unless the owner is of that kind,
    // and later code branches on them. They are taken once, so the owner must be settled by now.
    ownerCloudsSurface_ = dynamic_cast<CloudsSurface*>(owner.get());
    ownerSolidSurface_ = dynamic_cast<BaseLoadingSurface*>(owner.get());
}

void HDSurface::Start() { BuildQuadtree(); }

// Runs once, and needs Init first: the owner's type decides whether a cloud layer is added.
// Without one _cloudsLayer stays -1, which later code checks before indexing the tree's layers.
void HDSurface::BuildQuadtree() {
    if (_hdSurfaceImpl || !solarObject) return;
    Engine::SceneObject* node = Engine::SceneObject::Create("Obj6", sceneObject());
    Obj6* tree = node->AddComponent<Obj6>();
    _hdSurfaceImpl = tree;
    tree->Init(solarObject->name, kMaxTexLevel, kMaxMeshLevel, Viewer().get());
    tree->AddLayer({"_MainTex", "_BumpTex"}, "Surface/PlanetBump", "MainSurface");
    if (ownerCloudsSurface_) _cloudsLayer = tree->AddLayer({"_CloudsTex"}, "Surface/CloudsOnly", "CloudsSurface");
    tree->hasCamera = true;
    tree->radius = solarObject->Radius;
    // The tree's own node sits exactly on this one; its faces draw on this node's layer.
    Engine::Transform* t = tree->transform();
    t->SetLocalScale(Engine::Vector3(1, 1, 1));
    t->SetLocalPosition(Engine::Vector3());
    t->SetLocalRotation(Engine::Quaternion::identity());
    // Comes after the nodes are made, because a recursive call reaches only children that exist by
    // then.
    node->SetLayerRecursively(sceneObject()->layer());
    // Hidden until Update finds the tree ready and the body large enough.
    tree->ShouldRender(false);
}

void HDSurface::UpdateTransformation() {
    BaseSurface::UpdateTransformation();
    // Sent after the base call, so the tiles get mvp1 as that call leaves it.
    Engine::Shader::SetGlobalMatrix("mvp1_global", mvp1);
    // The tiles project as the globe and the atlas names do, or their depths would not compare
    // and names on the far side would show through the tiles.
    Engine::Shader::SetGlobalFloat("_ProjectionQualityHD", DezOdirBase::ProjectionHighQuality() ? 1.0f : 0.0f);
    Obj6* tree = _hdSurfaceImpl.get();
    if (!ownerCloudsSurface_ || !tree || _cloudsLayer < 0 || !solarObject) return;
    Obj6Layer* clouds = tree->layers[static_cast<size_t>(_cloudsLayer)].get();
    if (!clouds) return;
    // The clouds turn on their own node, so they need a matrix of their own.
    BaseBody::CalculateMatrix(mvp_cloud, Jd(), *solarObject, Viewer().get(), *clouds->sceneObject(),
                              MathLib::Vector3D(0, 0, 0), true);
    Engine::Shader::SetGlobalMatrix("mvp1_global_cloud", mvp_cloud);
}

void HDSurface::UpdateColor(const Engine::Color& color) {
    const float dr = color.r - currentColor.r, dg = color.g - currentColor.g, db = color.b - currentColor.b,
                da = color.a - currentColor.a;
    // Compares with the last colour sent, not the last one seen, so a slow fade still gets through
    // once its small steps add up. The limit is a distance of 0.00001; a change of 1/255 in one
    // channel is far above it.
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return;
    currentColor = color;
    Engine::Shader::SetGlobalColor("_ColorHD", color);
    ++colorsSent_;
}

void HDSurface::Update() {
    UpdateTransformation();
    UpdateColor(mainColor);
    Obj6* tree = _hdSurfaceImpl.get();
    if (!tree || !solarObject || !Viewer()) return;
    tree->SetShadow(ownerSolidSurface_ ? ownerSolidSurface_->Shadow() : 0.2f);
    if (ownerCloudsSurface_ && _cloudsLayer >= 0) {
        tree->SetColorForLayer(_cloudsLayer, ownerCloudsSurface_->CloudsColor());
        // The horizontal texture offset is a share of a full turn: 0.25 becomes 90 degrees. Note
        // that the layer index comes last here but first in the call above.
        tree->SetAngleRotForLayer(ownerCloudsSurface_->CloudsOffset().x * 360.0f, _cloudsLayer);
    }
    const double jdUtc = Jd();
    if (auto navigator = DezOdirBase::Navigator())
        tree->solarObjectPosition = solarObject->GetPosition(jdUtc, *navigator);
    const Engine::Vector3 here = transform()->position();
    tree->objectTransformPosition = MathLib::Vector3D(here.x, here.y, here.z);
    // What the node's single-precision position loses against the double-precision one. Both
    // positions must be set before this line.
    tree->roundingCompensation = tree->solarObjectPosition - tree->objectTransformPosition;

    const double px = Viewer()->PixelSize(*solarObject, jdUtc);
    // Truncated to whole steps of 512 pixels: 500 gives 0, 1300 gives 2.
    tree->SetCommonDrawLayer(static_cast<int>(px / 512));

    const MathLib::Vector3D toSun = -solarObject->GetPosition(jdUtc, MathLib::Vector3D(0, 0, 0));
    if (toSun.magnitude() > 0) {
        const Engine::Vector3 d = Viewer()->AstroToScene(toSun.normalized(), jdUtc, true, true);
        // PackLight moves each component from -1..1 to 0..1, with x and y reversed: (0, 0, 1)
        // becomes (0.5, 0.5, 1, 0.5).
        tree->SetLightPos(PackLight(transform()->InverseTransformDirection(d)));
        if (ownerCloudsSurface_ && _cloudsLayer >= 0)
            if (Obj6Layer* clouds = tree->layers[static_cast<size_t>(_cloudsLayer)].get()) {
                const Engine::Vector3 l = clouds->transform()->InverseTransformDirection(d);
                tree->SetLightDir(Engine::Vector4(l.x, l.y, l.z, 0));
            }
    }

    // On a 1920 x 1080 screen the body must exceed 540 pixels. Until the tree is ready the owner
    // goes on drawing, so the body does not vanish while tiles load.
    const bool hd = ReplacesOwner(px, std::min(Engine::Screen::width(), Engine::Screen::height()), tree->IsReady());
    if (owner && owner->meshRenderer) owner->meshRenderer->SetEnabled(!hd);
    tree->ShouldRender(hd);
}

// The tree may still be switched on from before; the next Update decides afresh.
void HDSurface::OnEnable() {
    if (Obj6* tree = _hdSurfaceImpl.get()) tree->ShouldRender(false);
}

// Update no longer runs to turn the owner back on, so a body hidden in favour of the tiles would
// stay hidden.
void HDSurface::OnDisable() {
    if (owner && owner->meshRenderer) owner->meshRenderer->SetEnabled(true);
}

} // namespace Morvane::Sky
