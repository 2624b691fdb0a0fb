#pragma once
#include <functional>
#include <memory>

#include "app/Interface/Navigation/NavigationPanel.h"
#include "common/LocationService/Location.h"
#include "math/AnimatedFloat.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Sky {
class ILocationProvider;
class SkyObject;
class ITimeProvider;
} // namespace Morvane::Sky

namespace Morvane::Noctilo::PlanetsPanel {

class IPlanetaryAlignmentsProvider;
class PlanetaryAlignmentsControl;
class PlanetsControl;
class PlanetsPanelIconsLoader;
class PlanetsPanelState;

// The planets of one local day's night as a panel of the navigation stack:
// the planets view, the alignments view that slides in beside it, and from
// the planets view planetrail mode in the sky. The day's numbers
// come from the registered planets data provider, which outlives the panel.
// Main thread only.
class PlanetsPanel : public Navigation::NavigationPanel {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/PlanetsPanel/PlanetsPanel";
    // A move of the place by less than this many metres keeps the computed day.
    static constexpr double kResetDistance = 5000;

    PlanetsPanel() {
        animationType = Navigation::AnimationType::Bottom;
        canBeMinimized = true;
    }
    static void RegisterComponentType();
    // Selects a body at a UTC Julian date in the sky and flies there; the main screen installs it.
    static inline std::function<void(std::shared_ptr<Sky::SkyObject>, double jdUtc)> SelectInSky;
    // Pushes a new state at a UTC Julian date; false without a stack or template. Not while an
    // unminimized planets panel is on top already.
    static bool Open(double jdUtc);
    // Opens again with a state that planetrail mode hands back, so the panel keeps its scheme time;
    // `done` runs when the panel is up (with false when it could not open).
    static bool Open(std::shared_ptr<PlanetsPanelState> state, std::function<void(bool)> done = {});
    // Whether a move from `previous` to `next` asks for a new day's numbers.
    static bool MovedFar(const LocationService::Location* previous, const LocationService::Location* next);

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;
    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    void SetState(std::shared_ptr<PlanetsPanelState> state);
    void WillOpen() override;
    void OnBackButtonPressed() override;
    void Close() override;
    void UpdateAppearanceProgress(float progress) override;
    void Reset();
    void OnOpenPlanetrail();
    void OnCurrentLocationChanged(LocationService::LocationPtr location);
    void OpenPlanetaryAlignments();
    // A Julian date above 0 shows the start of its local day in the planets view.
    void ClosePlanetaryAlignments(double jdUtc, bool animated);
    void OnExit();

    // 0 shows the planets view, 1 the alignments view.
    float Shift() const;
    void Shift(float value);
    bool IsPlanetaryAlignmentsOpened() const { return Shift() != 0; }
    bool IsShiftAnimating() const { return _shiftAnimation.Processing(); }
    // Stands in for the panel's own alignments search, for tests; before the first opening.
    void UseAlignmentsProvider(std::shared_ptr<IPlanetaryAlignmentsProvider> provider);

    PlanetsControl* Planets() const { return _planetsControl.get(); }
    PlanetaryAlignmentsControl* Alignments() const { return _planetaryAlignmentsControl.get(); }
    const std::shared_ptr<PlanetsPanelState>& State() const { return _planetsPanelState; }
    bool HasPendingReset() const { return _newLocation; }

private:
    void OnShiftAnimationFinished();

    Engine::Ref<PlanetsControl> _planetsControl;
    Engine::Ref<PlanetaryAlignmentsControl> _planetaryAlignmentsControl;
    std::shared_ptr<IPlanetaryAlignmentsProvider> _alignmentsProvider;
    MathLib::AnimatedFloat _shiftAnimation;
    Sky::ILocationProvider* _locationProvider = nullptr;
    Sky::ITimeProvider* _timeProvider = nullptr;
    std::shared_ptr<PlanetsPanelIconsLoader> _planetsPanelIconsLoader;
    std::shared_ptr<PlanetsPanelState> _planetsPanelState;
    LocationService::LocationPtr _prevLocation;
    bool _newLocation = false;
    bool alignmentsStarted_ = false;
    int locationSubscription_ = -1;
};

} // namespace Morvane::Noctilo::PlanetsPanel
