#pragma once
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Controls/Colored.h"

namespace Engine {
class Camera;
class Font;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace Engine

namespace Morvane::Interface::Alerts {

// A picker wheel: text cells on a cylinder about the x axis, turned by drag,
// fling or tap, always resting with one whole cell in front. Cells have
// unbounded integer indices and a label function; the drum reports the index
// in front each time it comes to rest. Angles are degrees, lengths points.
// Main thread only.
class TextDrum : public Colored {
public:
    using GetStringDelegate = std::function<std::string(int)>;
    using OnIndexChangedDelegate = std::function<void(int index, int prevIndex)>;

    std::shared_ptr<Engine::Font> font;
    int fontSize = 0;
    std::string fontSizeTag;
    float itemHeight = 0;
    std::shared_ptr<Engine::Material> material;
    float drumRadius = 0;
    int MinIndex = INT_MIN, MaxIndex = INT_MAX;
    GetStringDelegate GetString;
    OnIndexChangedDelegate OnIndexChanged;
    std::vector<std::shared_ptr<Engine::Mesh>> poiMeshes;
    std::vector<int> cellIndices;
    std::map<int, std::string> strings;
    Engine::MeshFilter* meshFilter = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    Engine::Camera* seeingCamera = nullptr;
    float scrollPosition = 0; // degrees
    float scrollSpeed = 0;    // degrees per second
    float targetPosition = 0;
    static constexpr float scrollFriction = 2;
    float releasePosition = 0;
    float releaseTime = 0; // seconds; 0 for no approach
    bool zeroSpeedAtBegin = false;
    bool _isMoving = false;
    int cachedIndex = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnBegin(Engine::Vector2 pos) override;
    void OnEnd() override;
    void OnClick(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    bool IsScrollable() override { return true; }
    void OnLayout() override;
    void OnWillRenderObject() override;
    void Update() override { UpdateDrum(); }
    // The motion, then the drawing, once per frame.
    virtual void UpdateDrum();

    int CurrentIndex() const;
    void CurrentIndex(int index);
    void ScrollToIndex(int index);
    void StopScrolling();
    void Stop() { releaseTime = 0; }
    bool IsScrolling() const;
    bool IsMoving() const { return _isMoving; }
    void IsMoving(bool value) { _isMoving = value; }
    int ItemCount() const { return itemCount_; }
    float Step() const { return 360.0f / static_cast<float>(itemCount_); }
    void Invalidate();
    void ResetMesh();
    float ClampPos(float angle) const;
    int ClampInd(int index) const;
    void SaveReleaseState();
    float TargetPos() const;
    // Cell indices prepared at the last frame, in order.
    const std::vector<int>& PreparedCells() const { return prepared_; }
    float Radius() const { return radius_; }
    float ItemHeightPoints() const { return height_; }

private:
    void Settle();
    // Degrees turned by a pixel distance along the drum's surface.
    float Turn(float pixels);
    void Draw();
    int itemCount_ = 1;
    float radius_ = 0, height_ = 0;
    int rebuildSubscription_ = -1;
    std::vector<int> prepared_;
};

} // namespace Morvane::Interface::Alerts
