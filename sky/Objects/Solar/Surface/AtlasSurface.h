#pragma once
#include <memory>
#include <string>
#include <vector>

#include "math/AnimatedFloat.h"
#include "platform/Rendering/Mesh.h"
#include "sky/Objects/Solar/Atlas/FeatureData.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"

namespace Engine {
class Font;
}

namespace Morvane::Sky {

// The atlas mode's feature names, written on the globe: one label mesh per
// feature of the current atlas, combined every frame into the node's mesh
// from the labels readable from where the camera stands. Labels follow the
// font's atlas when it is rebuilt. Main thread only.
class AtlasSurface : public BaseSurface {
public:
    static void RegisterComponentType();

    // Whether a label shows, for PSS (the body's pixel size over twice the
    // larger screen side), its draw size, the outward normal n at the
    // feature, the line of sight v to it, the direction f from the camera to
    // the body's centre and the view direction F (all unit vectors).
    static bool LabelShown(float pss, float drawSize, const Engine::Vector3& n, const Engine::Vector3& v,
                           const Engine::Vector3& f, const Engine::Vector3& F);

    void Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
              std::shared_ptr<IInfoState> infoState, std::string mainTag) override;
    void Show() override;
    void Hide() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateTransformation() override;
    bool IsReady() const override { return true; }
    void IsReady(bool) override {}

    // Labels in the mesh after the last combine; for tests.
    int shownLabels() const { return shownLabels_; }
    int uvRefreshes() const { return uvRefreshes_; }

    std::string POIName;
    std::shared_ptr<Engine::Font> font;
    int fontSize = 32;
    std::vector<Engine::CombineInstance> combineMeshes;
    std::vector<std::shared_ptr<Engine::Mesh>> poiMeshes;
    std::shared_ptr<Engine::Mesh> emptyMesh = std::make_shared<Engine::Mesh>();
    std::vector<FeatureData> fdata;
    bool shouldUpdateUV = false;
    MathLib::AnimatedFloat showAlpha;
    float alpha = 0;
    float animationTime = 1.0f;

private:
    int rebuildSubscription_ = -1;
    int shownLabels_ = 0;
    int uvRefreshes_ = 0;
};

} // namespace Morvane::Sky
