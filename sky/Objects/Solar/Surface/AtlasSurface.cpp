/*
 * Builds a text mesh for each atlas feature once in Init, then on every transformation update
 * picks which of them go into the node's combined mesh. The feature, mesh and combine lists run in
 * parallel by index, so an entry that has nothing to draw holds the shared empty mesh instead of
 * being left out. Showing and hiding animate one alpha value, which reaches the label material in
 * the same update.
 */
#include "sky/Objects/Solar/Surface/AtlasSurface.h"

#include "common/Interface/FontScripts/POIMeshBuilder.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Solar/Atlas/AtlasProvider.h"
#include "sky/Objects/Solar/Atlas/POIMeshBuilder_Sky.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>

namespace Morvane::Sky {

namespace {

// Vectors of almost no length are not divided, so coinciding points cannot bring infinities or NaN
// into the dot products.
Engine::Vector3 Unit(const Engine::Vector3& v) {
    const float m = v.magnitude();
    return m <= 1e-5f ? Engine::Vector3() : v / m;
}

} // namespace

void AtlasSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<AtlasSurface>("Morvane.Sky.AtlasSurface")
        .Inherit<BaseSurface>()
        .Field("fontSize", &AtlasSurface::fontSize)
        .Field("animationTime", &AtlasSurface::animationTime);
}

bool AtlasSurface::LabelShown(float pss, float drawSize, const Engine::Vector3& n, const Engine::Vector3& v,
                              const Engine::Vector3& f, const Engine::Vector3& F) {
    // With a draw size of 0.5, a pss of 1 gives 0.5 and the label shows whichever way it faces; a
    // pss of 3 gives 1.5 and goes on to the facing tests; a pss of 4 gives 2 and is too large.
    const float scaled = pss * drawSize;
    if (scaled < 0.1f || scaled > 1.7f) return false;
    if (pss < 2) return true;
    // Close up: only labels on ground turned to the camera and near the middle of the view.
    return -Engine::Vector3::Dot(n, f) >= 0.5f && Engine::Vector3::Dot(v, F) >= 0.5f;
}

void AtlasSurface::Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
                        std::shared_ptr<IInfoState> infoState, std::string mainTag) {
    BaseSurface::Init(body, std::move(time), std::move(viewer), std::move(infoState), std::move(mainTag));
    if (!font) font = Engine::Font::Default();
    // A repeated Init keeps the components, material and mesh, and rebuilds just the label lists
    // below.
    if (!meshFilter) {
        meshFilter = GetOrAddComponent<Engine::MeshFilter>();
        meshRenderer = GetOrAddComponent<Engine::MeshRenderer>();
        if (auto shader = Engine::Shader::Find("Surface/AtlasLabels"))
            meshRenderer->SetSharedMaterial(std::make_shared<Engine::Material>(shader));
        meshFilter->SetSharedMesh(std::make_shared<Engine::Mesh>());
    }
    fdata.clear();
    poiMeshes.clear();
    combineMeshes.clear();
    const auto& atlas = AtlasProvider::Instance().CurrentAtlas();
    const int count = atlas ? atlas->FeatureDataCount() : 0;
    for (int i = 0; i < count; ++i) {
        fdata.push_back(atlas->GetFeatureDataByIndex(i));
        std::shared_ptr<Engine::Mesh> mesh =
            font ? POIMeshBuilder_Sky::MakeMesh(POIMeshBuilder::Instance(), fdata.back(), font, fontSize) : nullptr;
        // A feature whose mesh could not be made still takes a slot, or the indices of the three
        // lists would drift apart.
        poiMeshes.push_back(mesh ? mesh : emptyMesh);
        // The combine entries hold plain pointers; poiMeshes and emptyMesh own the meshes and must
        // outlive their use here.
        combineMeshes.push_back({emptyMesh.get(), 0, Engine::Matrix4x4::identity()});
    }
}

void AtlasSurface::Show() {
    // A call during a running hide replaces its OnFinish and starts from the present alpha, so the
    // labels turn back without a jump.
    if (!sceneObject()->activeSelf() || showAlpha.processing) {
        sceneObject()->SetActive(true);
        Engine::Ref<AtlasSurface> self(this);
        // The callback holds a checked reference, since the surface may be gone by the time the
        // animation ends.
        showAlpha.OnFinish = [self] {
            if (self) self->OnShowDone();
        };
        showAlpha.StartAnimation(1.0f, alpha, MathLib::Curve::NonLinear, animationTime);
        return;
    }
    OnShowDone();
}

void AtlasSurface::Hide() {
    if (!sceneObject()->activeSelf() && !showAlpha.processing) {
        OnHideDone();
        return;
    }
    Engine::Ref<AtlasSurface> self(this);
    showAlpha.OnFinish = [self] {
        if (self) self->OnHideDone();
    };
    showAlpha.StartAnimation(0.0f, alpha, MathLib::Curve::NonLinear, animationTime);
}

void AtlasSurface::OnEnable() {
    // Font rebuilds are not heard while the component is disabled, so the letters' texture
    // coordinates are treated as stale on each enable.
    shouldUpdateUV = true;
    rebuildSubscription_ = Engine::Font::textureRebuilt().Add([this](Engine::Font* rebuilt) {
        if (font && rebuilt == font.get()) shouldUpdateUV = true;
    });
}

void AtlasSurface::OnDisable() {
    if (rebuildSubscription_ >= 0) Engine::Font::textureRebuilt().Remove(rebuildSubscription_);
    rebuildSubscription_ = -1;
}

void AtlasSurface::Update() {
    // Alpha advances first, so that the material receives this frame's value.
    alpha = showAlpha.Update(Engine::Time::deltaTime());
    UpdateTransformation();
}

void AtlasSurface::UpdateTransformation() {
    // An inactive node returns before the flag is read, so a pending coordinate refresh waits
    // until the node is active again.
    if (!sceneObject()->activeInHierarchy()) return;
    BaseSurface::UpdateTransformation();
    if (shouldUpdateUV) {
        shouldUpdateUV = false;
        ++uvRefreshes_;
        for (size_t i = 0; i < fdata.size(); ++i)
            if (font && poiMeshes[i] != emptyMesh)
                POIMeshBuilder::Instance().UpdateTextMeshUV(*poiMeshes[i], fdata[i].name, font, fontSize);
    }
    if (!Viewer() || !solarObject) return;
    const Engine::Vector3 B = transform()->position();
    const float side = static_cast<float>(std::max(Engine::Screen::width(), Engine::Screen::height()));
    // A body 960 pixels in size on a 1920 by 1080 screen gives 960 / (2 * 1920) = 0.25.
    const float pss = side > 0 ? Viewer()->PixelSize(*solarObject, Jd()) / (2 * side) : 0;
    if (auto material = Material()) {
        material->SetFloat("PSS", pss);
        material->SetFloat("_Alpha", alpha);
        material->SetColor("_Color", mainColor);
        if (font) material->SetTexture("_MainTex", std::static_pointer_cast<Engine::Texture>(font->texture()));
    }
    const Engine::Vector3 C = Viewer()->AstroToScene(Viewer()->Position(), Jd(), true, false);
    const Engine::Vector3 F =
        Unit(Viewer()->AstroToScene(Viewer()->Rotation() * MathLib::Vector3D(0, 0, 1), Jd(), true, true));
    shownLabels_ = 0;
    for (size_t i = 0; i < fdata.size(); ++i) {
        const FeatureData& fd = fdata[i];
        // The skipped entry keeps the empty mesh that Init gave it.
        if (fd.kind == 0 && fd.name.rfind("Scene", 0) == 0) continue;
        const Engine::Vector3 W = transform()->TransformPoint(fd.loc);
        // The globe is centred on the node's position B, so W - B serves as the outward normal at
        // the feature.
        const bool shown = LabelShown(pss, fd.drawSize, Unit(W - B), Unit(W - C), Unit(B - C), F);
        combineMeshes[i] = {shown ? poiMeshes[i].get() : emptyMesh.get(), 0, Engine::Matrix4x4::identity()};
        if (shown) ++shownLabels_;
    }
    if (meshFilter) {
        if (!meshFilter->sharedMesh()) meshFilter->SetSharedMesh(std::make_shared<Engine::Mesh>());
        meshFilter->sharedMesh()->CombineMeshes(combineMeshes, true, true);
        // The combine recomputes the bounds: widen them again, or the engine's camera may cull the labels.
        UseSkyProjection(Material().get(), meshFilter->sharedMesh().get());
    }
}

} // namespace Morvane::Sky
