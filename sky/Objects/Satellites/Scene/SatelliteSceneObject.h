#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/SkySceneObject.h"

namespace Engine {
class MeshRenderer;
class SceneObject;
} // namespace Engine

namespace Morvane {
class TemplateResourceLoaderObject;
}

namespace Morvane::Sky {

class INavigator;
class ITimeData;
class IViewer;
class PlainLineMesh;
class Satellite;

// What a satellite surface does on screen, without the drawing itself: shown
// or not, ready or not, how many pixels it spans and its colour.
class SatelliteSurface {
public:
    virtual ~SatelliteSurface() = default;
    virtual float PixelSize() const = 0;
    virtual bool IsReady() const { return ready_; }
    virtual void UpdateColor(const Engine::Color& color) { color_ = color; }
    const Engine::Color& CurrentColor() const { return color_; }
    bool active = false;
    bool isVisible = false;

protected:
    bool ready_ = true;
    Engine::Color color_{1, 1, 1, 1};
};

// The screen-sized point sprite.
class SatellitePointSurface : public SatelliteSurface {
public:
    static constexpr float kPixelSize = 8;
    float PixelSize() const override { return kPixelSize; }
};

// The 3D model, loaded on demand from the satellite model folder: the
// satellite's model, or "Default" without one or after a failed load. Its
// pixel size is that of a body of the satellite's surface radius as seen now.
class SatelliteModelSurface : public SatelliteSurface {
public:
    static constexpr const char* kDefaultModel = "Default";

    // prefix: the satellite model folder; original: the loader's configured path.
    SatelliteModelSurface(std::string prefix, std::string original, std::string modelId);
    float PixelSize() const override { return pixelSize; }
    bool IsReady() const override { return loaded_; }
    std::string ModelTag() const { return modelId_.empty() ? kDefaultModel : modelId_; }
    const std::string& SourcePath() const { return sourcePath_; }
    bool IsLoading() const { return loading_; }
    void Load();
    void Unload();
    void LoadingComplete();
    // The next load takes the default model.
    void LoadingFailed();
    float pixelSize = 0;

    // The template loader that brings the model in; without one, loads only
    // change state (the owner reports completion). Its reports come back here.
    void UseLoader(TemplateResourceLoaderObject* loader, bool streamingAssets);
    // The loaded model's root, or none.
    Engine::SceneObject* LoadedModel() const;
    // "_Color" of every material of the loaded model: its own colour times this one.
    void UpdateColor(const Engine::Color& color) override;
    // "_LightDir" of every material, and the model's own matrix "mvp1".
    void UpdateMaterial(const Engine::Vector3& lightDirLocal, const Engine::Matrix4x4& mvp1);
    // A quarter-turn of 90 radians about the up axis, as the models were made.
    static MathLib::QuaternionD BaseRotation();

private:
    std::string prefix_, original_, modelId_, sourcePath_;
    bool loading_ = false, loaded_ = false;
    Engine::Ref<TemplateResourceLoaderObject> loader_;
    std::map<std::string, Engine::Color> originalColors_;
};

// The drawing state of one satellite, updated every frame by the satellite
// layer: the fade in and out, point or model, and the tail of its last
// positions while the clock runs. Positions are the satellite's, in Earth
// radii about the Earth's centre. On a node of the satellite template
// (children "Point", "Model" and "Tail") it also draws: the point as a
// screen-sized sprite, the model once loaded, the tail as a line; without a
// node or a viewer it keeps the state only. Main thread.
class SatelliteSceneObject : public SkySceneObject {
public:
    enum class SurfaceState { Point, Model };
    // The tail line as the drawing builds it.
    struct Tail {
        bool shown = false;
        float lineWidth = 0;
        Engine::Color lineColor{1, 1, 1, 0};
        std::vector<MathLib::Vector3D> points;
    };
    // Whether the camera sees the satellite at a date.
    using VisibleDelegate = std::function<bool(Satellite& satellite, double jdUtc)>;
    // Selected, tracked, or the info panel's object.
    using BusyDelegate = std::function<bool(const Satellite& satellite)>;

    static constexpr float kFadeOutSeconds = 0.1f;
    static constexpr float kFadeInRate = 2.0f; // per second

    static void RegisterComponentType();
    std::shared_ptr<Sky::SkyObject> SkyObject() const override;

    // viewer: the sky camera the node is drawn for (none: state only).
    void Create(std::shared_ptr<Satellite> satellite, const ITimeData* timeData, INavigator* navigator,
                std::unique_ptr<SatelliteModelSurface> model = nullptr, const IViewer* viewer = nullptr);
    // Gives the node another instance of the same satellite (a newer load).
    void SetSatellite(std::shared_ptr<Satellite> satellite) { satellite_ = std::move(satellite); }
    void UpdateColors(const Engine::Color& point, const Engine::Color& tail, const Engine::Color& model);
    // One frame: selected is whether the camera follows this satellite; dt the frame's seconds.
    void UpdateVisibility(bool selected, float dt, bool isValidTime);
    void UpdateAlpha(bool selected, bool active, float dt);
    void UpdateSurface(bool isVisible);
    void ChangeSurfaceState(SurfaceState state);
    void UpdateTail(bool selected, bool isVisible);
    // Draws the last update's state again for the camera as it stands now: a camera moved
    // after the update (the close view following the satellite) would see the satellite
    // where it was drawn for the camera's place a frame before.
    void Redraw();
    // When the component becomes active (-1 after a return from the background).
    void OnEnable(bool fromBackground);
    void OnEnable() override { OnEnable(false); }
    void OnApplicationPause(bool paused) override {
        if (!paused) OnEnable(true);
    }

    // Template parts; found under the node by name when not set.
    Engine::Ref<Engine::MeshRenderer> pointRenderer;
    Engine::Ref<PlainLineMesh> tailLine;
    Engine::Ref<TemplateResourceLoaderObject> modelLoader;

    const std::shared_ptr<Satellite>& satellite() const { return satellite_; }
    float alpha = -1;
    double lastJD = 0;
    float fade = 1; // the info state's fade level
    bool nodeActive = false;
    bool supportPreloadSelectedObject = true;
    int tailLength = 8;
    VisibleDelegate IsVisible;
    BusyDelegate IsBusy;
    Engine::Color SpriteColor{0, 0, 0, 0};
    SatellitePointSurface point;
    std::unique_ptr<SatelliteModelSurface> model;
    Tail tail;
    MathLib::Vector3D position;

private:
    bool IsActive(bool isValidTime);
    void FindParts();
    void Draw(double jdUtc);
    void DrawPoint(double jdUtc);
    void DrawModel(double jdUtc);
    void DrawTail();
    // The satellite's matrix for a node drawn at its position, built in doubles.
    Engine::Matrix4x4 NodeMatrix(Engine::SceneObject& node) const;
    void FillTail();
    bool Busy() const { return IsBusy && satellite_ && IsBusy(*satellite_); }
    void ReportDrift(bool isVisible);

    std::shared_ptr<Satellite> satellite_;
    const ITimeData* timeData_ = nullptr;
    INavigator* navigator_ = nullptr;
    const IViewer* viewer_ = nullptr;
    Engine::Color pointColor_{1, 1, 1, 1}, tailColor_{1, 1, 1, 1}, modelColor_{1, 1, 1, 1};
    std::map<std::int32_t, MathLib::Vector3D> tailPath_;
    int tailStart_ = 0;
    int tailWasVisible_ = 0;
    bool lastValidTime_ = true;
    // Where the viewer saw it at the last frame it was in view.
    MathLib::Vector3D lastSeen_;
    bool seenBefore_ = false;
};

} // namespace Morvane::Sky
