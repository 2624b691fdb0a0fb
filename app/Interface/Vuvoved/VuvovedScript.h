#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/Interface/Navigation/NavigationPanel.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Material;
}
namespace Morvane::Interface {
class Control;
class NavigationBar;
} // namespace Morvane::Interface
namespace Morvane::Sky {
class INavigator;
class ITimeProvider;
class SkyObject;
} // namespace Morvane::Sky
namespace Morvane::Noctilo {
class DatePicker;
}

namespace Morvane::Noctilo::Vuvoved {

class InfoPanel;
class MoonRoll;

// The earlier Vuv Oved screen: Venus, Mars, Jupiter, Saturn and the Sun cut
// from one still frame (no video on this platform), each with its day's
// information block, the Moon's block and phase roll, and a date picker in
// the bar. A tapped body minimises the panel and shows the body in the sky
// at a fitting time of the chosen day. Nothing in the app opens it; a scene
// or template places it. Main thread.
class VuvovedScript : public Navigation::NavigationPanel {
public:
    static constexpr const char* kMovieMaterial = "Materials/VuvovedMovieEngine";
    static constexpr const char* kStillFrame = "VideoFrames/planets_ogg.png";
    static constexpr std::array<const char*, 6> planetName = {"Venus", "Mars", "Jupiter", "Saturn", "Sun", "Moon"};

    // What a tap and the day's blocks act on; the app's own services unless set.
    struct Services {
        Sky::ITimeProvider* timeProvider = nullptr;
        std::shared_ptr<Sky::INavigator> navigator;
        // The first Planet-type object of the object set with this main tag.
        std::function<std::shared_ptr<Sky::SkyObject>(const std::string&)> findBody;
        std::function<void()> playClick;
        // Minimises the panel, then selects the body, turns the sky to it and sets the sky's time.
        std::function<void(std::shared_ptr<Sky::SkyObject>, double)> showInSky;
        std::function<void()> goBack;
        static Services FromRegistry();
    };

    Engine::Ref<Interface::NavigationBar> bar;
    Engine::Ref<Interface::Control> safeZoneControl, content;
    float contentOffsetInPortrait = 0, contentOffsetInLandscape = 0;
    Services services;
    bool servicesSet = false;

    VuvovedScript();
    ~VuvovedScript() override;

    static void RegisterComponentType();

    void Awake() override;
    void OnDestroy() override;
    void WillOpen() override;
    void DidClose() override;
    void OnBackButtonPressed() override;
    void OnLayout() override;

    void OnDateChanged(double jdUtc);
    // Shows the local day of jdUtc in every block; nothing when it is the day shown.
    void SetPanelJd(double jdUtc);
    // "Venus", "Mars", "Jupiter", "Saturn" and "Moon" show their body, "Sun" the Sun; anything else only clicks.
    void OnPlanetClick(const std::string& name);
    // The body of planetName[index] in the sky, at its time of the shown day; false without block or body.
    bool ShowPlanetInSky(int index, bool isSun);
    // The moment the sky goes to for a block: see InfoPanel::SelectionTime.
    double GetSelectionTime(const InfoPanel& block, bool isSun) const;
    // The Moon roll's item of a date: whole days from the sky's local today, rounded.
    int MoonRollIndex(double jdUtc) const;

    double Jd() const { return jd_; }
    InfoPanel* Info(const std::string& name) const;
    Interface::Control* Sprite(const std::string& name) const;
    MoonRoll* Roll() const { return moonRoll_; }
    DatePicker* DayPicker() const { return dayPicker_; }
    const std::shared_ptr<Engine::Material>& MovieMaterial() const { return movieMaterial_; }

private:
    void FindParts();
    void SetUpBar();
    void PrepareMovie();
    void LoadFrame();
    std::shared_ptr<Sky::SkyObject> Body(const std::string& name);

    std::map<std::string, Interface::Control*> sprite_;
    std::map<std::string, InfoPanel*> info_;
    std::map<std::string, std::shared_ptr<Sky::SkyObject>> bodies_;
    Interface::Control* saturnRings_ = nullptr;
    MoonRoll* moonRoll_ = nullptr;
    std::array<Interface::Control*, 2> arrow_{};
    DatePicker* dayPicker_ = nullptr;
    std::shared_ptr<Engine::Material> movieMaterial_;
    double jd_ = 0;
    float venusInitialWidth_ = 0;
    int dateChangedId_ = 0;
};

} // namespace Morvane::Noctilo::Vuvoved
