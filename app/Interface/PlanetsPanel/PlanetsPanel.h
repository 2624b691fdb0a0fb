#pragma once
#include <memory>

#include "app/Interface/Navigation/NavigationPanel.h"
#include "common/LocationService/Location.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Sky {
class ILocationProvider;
class ITimeProvider;
} // namespace Morvane::Sky

namespace Morvane::Noctilo::PlanetsPanel {

class PlanetsControl;
class PlanetsPanelIconsLoader;
class PlanetsPanelState;

// The planets of one local day's night as a panel of the navigation stack:
// the planets view, and from it planetrail mode in the sky. The day's numbers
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
    // Pushes a new state at a UTC Julian date; false without a stack or template. Not while an
    // unminimized planets panel is on top already.
    static bool Open(double jd);
    // Whether a move from `previous` to `next` asks for a new day's numbers.
    static bool MovedFar(const LocationService::Location* previous, const LocationService::Location* next);

    void Awake() override;
    void OnDestroy() override;
    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    void SetState(std::shared_ptr<PlanetsPanelState> state);
    void WillOpen() override;
    void OnBackButtonPressed() override;
    void Close() override;
    void UpdateAppearanceProgress(float progress) override;
    void Reset();
    void OnOpenPlanetrail();
    void OnCurrentLocationChanged(LocationService::LocationPtr location);

    PlanetsControl* Planets() const { return _planetsControl.get(); }
    const std::shared_ptr<PlanetsPanelState>& State() const { return _planetsPanelState; }
    bool HasPendingReset() const { return _newLocation; }

private:
    Engine::Ref<PlanetsControl> _planetsControl;
    Sky::ILocationProvider* _locationProvider = nullptr;
    Sky::ITimeProvider* _timeProvider = nullptr;
    std::shared_ptr<PlanetsPanelIconsLoader> _planetsPanelIconsLoader;
    std::shared_ptr<PlanetsPanelState> _planetsPanelState;
    LocationService::LocationPtr _prevLocation;
    bool _newLocation = false;
    int locationSubscription_ = -1;
};

} // namespace Morvane::Noctilo::PlanetsPanel
