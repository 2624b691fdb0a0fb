#pragma once
#include "common/Interface/Controls/Control.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class Camera;
}

namespace Morvane::Sky {
class IObjects;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

class Caption;
class ISelection;
class SkyViewerScript;

// The sky's captions: once a second it decides which objects deserve one
// (bodies, constellations, meteor showers, a few deep-sky objects and the five
// brightest stars on screen), every frame it places each caption beside its
// object, fades it toward the screen edges, settles overlaps by kind priority,
// hides captions inside a large nearer planet disc and recycles the caption
// controls. Positions are screen pixels from the bottom-left corner; ps is the
// control's pixel scale. Main thread only.
class CaptionsScript : public Interface::Control {
public:
    static constexpr int kKinds = 13;
    static constexpr const char* TemplatePath = "Prefabs/CaptionText";

    std::unordered_map<std::shared_ptr<Sky::SkyObject>, Engine::Ref<Caption>> captions;
    std::unordered_map<std::shared_ptr<Sky::SkyObject>, std::int32_t> want;
    std::array<Engine::Vector2, kKinds> offsetFloat{};
    std::array<std::string, kKinds> ctag{};
    std::array<int, kKinds> priority{};
    std::array<float, kKinds> offsetFactor{};
    Engine::Vector2 leftTop, rightBottom;
    std::vector<std::shared_ptr<Sky::SkyObject>> dsoObjects, starObjects;
    std::vector<Caption*> sorted;
    std::vector<Caption*> captionsCache;
    std::unordered_map<const Sky::SkyObject*, Engine::Vector3> cacheDirectionFloat;
    int intersectionLimit = 3;
    Engine::Vector2 unitOffset{0, 1}, orthUnitOffset{-1, 0};
    float zAngle = 0;
    Engine::Vector2 Border{12, 12};
    float captionSizeYForPositioning = 12;
    float refreshTime = -1000;

    // Scene references; the object set and the selection come from the registry when unset.
    Engine::Ref<SkyViewerScript> skyViewer;
    Engine::Ref<Engine::Camera> hudCamera;
    Sky::IObjects* objects = nullptr;
    ISelection* selection = nullptr;
    // The info view's fade (1 in the sky view), the telescope mirror mode and the
    // object's title; without them the registry's info state (else 1), the sky
    // camera's mirror mode (else off) and the information service's title (else
    // the object's name).
    std::function<float()> Fade;
    std::function<bool()> MirrorMode;
    std::function<std::string(const Sky::SkyObject&)> TitleSource;

    CaptionsScript();
    ~CaptionsScript() override;
    static void RegisterComponentType();

    const std::unordered_map<std::shared_ptr<Sky::SkyObject>, Engine::Ref<Caption>>& Captions() const {
        return captions;
    }
    std::string Title(const Sky::SkyObject& object) const;
    void RefreshInScreenList();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Layout(Interface::Control*) override {}

    // The steps of a frame's placement, in order; public so each can be checked alone.
    void RecalculateCaptions();
    void CalculateIntersections();
    void HideCoveredObjects();
    void PutCaptions();
    // Whether caption i wins an overlap against caption j.
    bool IsCloser(const Caption& i, const Caption& j);
    // Alpha factor of a caption centre c on a screen side of s pixels with a border of b pixel scales.
    static float ScreenFactor(float c, float s, float border, float ps);

private:
    // Captions keep the colours they were made with; a mode change (night mode) restyles them.
    void RestyleCaptions();
    int styleSubscription_ = 0;
    float FadeValue() const;
    double Now() const;
    std::shared_ptr<Sky::SkyObject> Selected() const;
    void UpdateAxes();
    void RefreshDirections(const std::vector<std::shared_ptr<Sky::SkyObject>>& list, std::size_t& index);
    Engine::Vector3 DirectionOf(const Sky::SkyObject& object);
    bool AreaTest(const std::shared_ptr<Sky::SkyObject>& object, Engine::Vector2 offset);
    bool StarTooFaint(const Sky::SkyObject& object) const;
    void LayoutCaptions();
    // The screen flip covers the captions' layer as it does the sky: its camera draws mirrored
    // while the mirror keyword is on, and the captions' own mirrored scale keeps the names readable.
    void FlipLayer(bool flipped);
    Caption* TakeCaption(const Sky::SkyObject& object);
    bool PairCounts(const Sky::SkyObject& selected, const Sky::SkyObject& other);
    void RemoveUnwantedCaptions();

    std::size_t planetUpdateIndex_ = 0, meteorUpdateIndex_ = 0;
    // Per-frame view values for the area test.
    Engine::Vector3 forward_;
    double universalCos_ = 0, tan_ = 1;
};

} // namespace Morvane::Noctilo
