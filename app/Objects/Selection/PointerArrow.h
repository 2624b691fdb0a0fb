#pragma once
#include "common/Interface/Controls/Control.h"
#include "common/Interface/SafeZone/Insets.h"
#include "math/Vector3D.h"
#include "platform/Scene/Ref.h"

#include <memory>
#include <string>

namespace Engine {
class Material;
class MeshRenderer;
} // namespace Engine

namespace Morvane::Noctilo {

class InfoState;
class SelectionScript;
class SkyViewerScript;

// An arrow at the screen border pointing toward the selected object while the
// object is off screen; a tap on it flies the view there at the present zoom.
// The control takes the touches (its node lies in front of the sky's input);
// its picture is a quad under the interface camera's overlay node. Design units
// are pixels divided by the control's pixel scale. Main thread only.
class PointerArrow : public Interface::Control {
public:
    Engine::Ref<SelectionScript> selection;
    Engine::Ref<SkyViewerScript> skyViewer;
    // Margin to the screen edges and the band kept free at the bottom, design units.
    float border = 8;
    float borderBottomLimit = 0;
    float interfaceVisibility = 1;
    float selfVisibility = 0;
    // Where the picture goes: a node the interface camera draws.
    std::string visualParent = "/SelectionOverlays";
    // The selection's info state unless set (else the registry's).
    InfoState* infoState = nullptr;

    struct Placement {
        // Bottom-left corner in design units from the screen's bottom-left, and the turn in degrees.
        Engine::Vector2 borderMin;
        float angle = 0;
    };

    PointerArrow();
    static void RegisterComponentType();
    void Start() override;
    void Update() override;
    void Layout(Interface::Control*) override {}
    void OnClick(Engine::Vector2 pos) override;

    // Off screen for a half size a (pixels), a screen-centred point and depth, on a
    // W x H screen with a bottom band of bottomLimit pixels.
    static bool OffScreen(const MathLib::Vector3D& screen, float depth, float a, float W, float H, float bottomLimit);
    // Where the ray (u right, v up) from the screen centre leaves the safe frame,
    // everything in design units.
    static Placement Place(double u, double v, float W, float H, Engine::Vector2 arrowSize, float border,
                           float borderBottomLimit, const Insets& insets);
    bool Wanted() const { return wanted_; }
    const Placement& LastPlacement() const { return placement_; }
    float ArrowAlpha() const { return std::min(selfVisibility, interfaceVisibility); }

private:
    Engine::MeshRenderer* renderer_ = nullptr;
    std::shared_ptr<Engine::Material> material_;
    Placement placement_;
    bool wanted_ = false;
};

} // namespace Morvane::Noctilo
