#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "math/AnimatedFloat.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Material;
class Mesh;
class Transform;
} // namespace Engine

namespace Morvane::Sky {

class BaseBody;
class IInfoState;
class ITimeData;
class IViewer;
class SolarObject;

// The base of every surface kind a body draws (globe, clouds, rings, ...). The
// body hands down its matrix, main colour and opacity every frame; every Show
// and Hide ends in exactly one call of VisibilityChangeFinished, also when
// nothing had to change. The base shows and hides at once by switching its
// node. Main thread only.
class BaseSurface : public Engine::Component {
public:
    // Distance, in pixels of the body, at which the close-up view and the
    // shadow rule treat a body as fully near.
    static constexpr double MagicMissionDistance = 7.0;
    // The info view's fade, set by the close-up camera; surfaces multiply their alpha by it.
    static inline float infoFade = 1.0f;

    Engine::Ref<Engine::MeshFilter> meshFilter;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    Engine::Matrix4x4 mvp1 = Engine::Matrix4x4::identity();
    std::shared_ptr<SolarObject> solarObject;
    BaseBody* baseBody = nullptr;
    std::shared_ptr<ITimeData> timeData;
    std::shared_ptr<IInfoState> InfoState;
    std::string MainTag;
    Engine::Color mainColor = Engine::Color(1, 1, 1, 1);
    float opacity = 1.0f;
    std::vector<std::string> keywordsOn;
    std::vector<std::string> keywordsOff;
    std::function<void()> VisibilityChangeFinished;

    static void RegisterComponentType();

    const std::shared_ptr<IViewer>& Viewer() const { return viewer_; }

    virtual void Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
                      std::shared_ptr<IInfoState> infoState, std::string mainTag);
    // Open: OnEnableSurface then Show; close: OnDisableSurface then Hide.
    void Launch(bool open);
    virtual void Show();
    virtual void Hide();
    virtual void UpdateMaterial() {}
    virtual void ConfigureLoader() {}
    virtual void LoadResources() {}
    virtual void UnloadResources() {}
    void Update() override { UpdateTransformation(); }
    // The body's matrix is built for the body's node: it is taken through this
    // node's own scale (a globe flattened at the poles under its body).
    virtual void UpdateTransformation(const Engine::Matrix4x4& matrix);
    virtual void UpdateTransformation();
    virtual void OnEnableSurface() {}
    virtual void OnDisableSurface() {}
    virtual bool IsReady() const { return isReady_; }
    virtual void IsReady(bool value) { isReady_ = value; }
    virtual bool EnabledFadeColor() const;
    virtual void EnabledFadeColor(bool value);
    virtual void UpdateFadeColor(const Engine::Color& color);

    // The camera's level of detail for the object now.
    int LODNumber() const;
    double Jd() const;
    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    // Sets the on-list and clears the off-list on the material where its state differs.
    void ApplyKeywords(Engine::Material& material) const;
    // This renderer's own material, or none without a renderer.
    std::shared_ptr<Engine::Material> Material() const;

protected:
    // Keeps a matrix already built for this very node as "mvp1" and writes it.
    void UseNodeMatrix(const Engine::Matrix4x4& matrix);
    void OnShowDone();
    void OnHideDone();
    // Show and Hide of the glow kinds: with the node off or a fade under way,
    // fade `alpha` to 1 (to 0) over the seconds, then report; else report at once.
    void ShowFading(MathLib::AnimatedFloat& alpha, float seconds);
    void HideFading(MathLib::AnimatedFloat& alpha, float seconds);
    // When the body draws tiny discs at a corrected distance: below 0.015 of
    // the screen height "FAKE_DISTANCE" on with "_FakeDistance" := 0.015 / size,
    // else off; the keywords then go to the material.
    void UpdateFakeDistance(float verticalScreenSize, Engine::Material* material);
    // For parts drawn with a matrix of their own (glows, items): the matrix of
    // a node under this surface's node, from this surface's "mvp1".
    Engine::Matrix4x4 PartMatrix(const Engine::Transform& part) const;
    // Draws with "mvp1" while the sky projects in high quality: the flag on the
    // material, and a mesh the engine's camera never culls.
    static void UseSkyProjection(Engine::Material* material, Engine::Mesh* mesh);

private:
    std::shared_ptr<IViewer> viewer_;
    bool isReady_ = false;
};

} // namespace Morvane::Sky
