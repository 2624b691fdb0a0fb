#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "math/AnimatedFloat.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/Solar/Objects/InteriorObject.h"

namespace Morvane::Interface {
class Button;
class Sprite;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Sky {
class BaseBody;
class InteriorSurface;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {
class StaticLine;
}

namespace Morvane::Noctilo::InfoView {

class InfoProvider;
class InfoView;

// Labels of a body's interior shells along the screen edge, each joined to
// its shell's cut edge by a leader line ending in a dot; all leader lines run
// parallel. They show only while the cut-away faces the viewer and the body
// fits the screen. Built when the body reports its interior surface with the
// Interior section open; removed on any section change. Main thread only.
class InteriorView : public Interface::Control {
public:
    static constexpr const char* kDotTemplate = "Templates/InteriorSprite";
    static constexpr const char* kLineTemplate = "Templates/InteriorLine";
    static constexpr const char* kTextTemplate = "Templates/InteriorText";
    static constexpr float kLabelStep = 18;
    static constexpr float kViewLimit = 0.8f; // radians

    struct Layer {
        std::vector<Engine::Vector3> points;
        Engine::Vector2 point;
        Engine::Ref<Interface::Sprite> sprite;
        Engine::Ref<StaticLine> line;
        Engine::Ref<Interface::SpriteText> text;
        Engine::Ref<Interface::Button> button;
        float textWidth = 0;
        float rightBorder = 0; // the label template's own margin
        MathLib::AnimatedFloat visibilityAnimation;
    };

    // What the labels ask of the model and the camera; the interior surface and the sky viewer unless set.
    struct Hooks {
        // A model point on the screen, pixels from the centre.
        std::function<Engine::Vector2(const Engine::Vector3& local)> project;
        // The camera in the model's frame.
        std::function<Engine::Vector3()> cameraLocal;
        // The body's size on the screen, and the screen's, in pixels.
        std::function<float()> bodyPixelSize;
        std::function<Engine::Vector2()> screenPixels;
        // The shells of the shown body, outermost last as catalogued, and its name.
        std::function<std::vector<Sky::InteriorObject>()> shells;
        std::function<std::string()> bodyName;
        // Where the drawn model is cut open: the wedge's first meridian and its width, degrees of
        // longitude (0 on +x, east towards +z), the same for every shell.
        std::function<Engine::Vector2()> cut;
        // Points kept free at the screen's right edge (the card's slider strip).
        std::function<float()> rightInset;
    } hooks;

    InfoView* ownerView = nullptr;
    Interface::Control* safeZoneControl = nullptr;
    InfoProvider* infoProvider = nullptr;
    std::vector<std::unique_ptr<Layer>> layers;
    Sky::InteriorSurface* interiorSurface = nullptr;
    float maxTextWidth = 0;

    static void RegisterComponentType();
    // The cut edge of a shell of radius r opened by `angle` degrees each side of -z: 2 count + 1 points, pole to pole.
    static std::vector<Engine::Vector3> GeneratePoints(float r, float angle, int count);
    // The same outline on the model's own cut: opened half the wedge's width each side of its middle.
    static std::vector<Engine::Vector3> CutOutline(float r, Engine::Vector2 cut, int count);
    // The direction into the middle of the cut, at radius r.
    static Engine::Vector3 CutMiddle(float r, Engine::Vector2 cut);
    // "interior_<body>_0<layer>".
    static std::string LabelKey(const std::string& body, int layer);

    void Update() override;
    void OnDestroy() override;

    void SetProvider(InfoProvider* provider);
    void OnSurfaceChanged(Sky::BaseBody* body, const std::string& surfaceName);
    void OnInfoModeChanged();
    void CreateInterface();
    void DestroyInterface();
    // One frame's placement and fading; run by Update.
    void Refresh(float deltaTime);
    // The widest a label may be: a third of the screen, or the widest text when narrower.
    float LabelWidth() const;

private:
    std::unique_ptr<Layer> MakeLayer(const std::string& name, std::vector<Engine::Vector3> points);
    void PlaceDot(Layer& layer, Engine::Vector2 at, Engine::Vector2 anchor);
    bool UpdatePoint(Layer& layer, Engine::Vector2 b, Engine::Vector2 b1);
    Engine::Vector2 LabelAnchor(const Layer& layer) const;
    void DefaultHooks();
    int surfaceSubscription_ = 0, modeSubscription_ = 0;
};

} // namespace Morvane::Noctilo::InfoView
