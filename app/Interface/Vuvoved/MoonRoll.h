#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Controls/CurveRoll.h"
#include "common/Interface/ScalingPanel.h"
#include "platform/Core/Geometry/Vector4.h"
#include "sky/Objects/MoonPhase.h"

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}
namespace Morvane::Interface {
class SpriteText;
}
namespace Morvane::Sky {
class ILocationProvider;
class INavigator;
class ITimeProvider;
class SolarObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo::Vuvoved {

// One day's Moon in the roll: a picture and two texts that fade out away from
// the main place of the curve.
class MoonScalingPanel : public Interface::ScalingPanel, public Interface::ICurveRollItem {
public:
    static void RegisterComponentType();

    // Opacity of the texts at a place on the curve: 1 at the main place (0.3).
    static float TextAlpha(float progress);

    // Collects the direct children that carry a text, once.
    void InitTextControls();
    void VisualProgressDidChanged(float progress) override;

    const std::vector<Interface::SpriteText*>& Texts() const { return texts_; }

private:
    bool textsCollected_ = false;
    std::vector<Interface::SpriteText*> texts_;
};

// The Moon's phases for the days around the sky date along a curve; key k
// shows the day k - 1 days from the sky date, so a roll scrolled to n has day
// n at its main place (the second visible place). Main thread.
class MoonRoll : public Interface::CurveRoll {
public:
    // What the roll computes with; each may be missing, which leaves the
    // items without a phase (unlit, "None").
    struct Services {
        std::shared_ptr<Sky::SolarObject> moon, sun;
        std::shared_ptr<Sky::INavigator> navigator;
        Sky::ITimeProvider* timeProvider = nullptr;
        Sky::ILocationProvider* locationProvider = nullptr;
        // The sky core's objects, navigator, clock and place.
        static Services FromRegistry();
    };

    static constexpr int mainPos = 1;
    static constexpr float kSpriteStep = 22.5f;

    float alphaCoef1 = 1, alphaCoef2 = 0.9f;
    std::string textColorTag;
    std::function<void()> OnCurrentMoonClicked;
    float spriteSize = 0;
    Engine::Vector2 moonSize;
    float MoonOffset = 0, MoonCoef = 0;
    float CurveCoefV1 = 0.9f, CurveCoefV2 = 0.35f, CurveCoefV3 = 2.45f, CurveCoefV4 = 0;
    float CurveCoefH1 = 1.75f, CurveCoefH2 = 0.28f, CurveCoefH3 = 2.45f, CurveCoefH4 = 0;

    static void RegisterComponentType();

    // Without these the registry's services are looked up at each layout and item.
    void SetServices(Services services) {
        services_ = std::move(services);
        ownServices_ = true;
    }

    Interface::Control* CreateItem(int key) override;
    void OnItemClick(int key) override;
    Engine::Vector2 CurveOffset(float progress) override;
    Engine::Vector2 CurveSize(float progress) override;
    void OnLayout() override;

    // The picture side for a curve scale: a multiple of 22.5, at least one.
    static float SpriteSizeFor(float moonCoef);
    // The size factor at a place of the curve: 1 at the main place.
    static float SizeFactor(int visibleCount, float progress);
    // year.month.day of the local day, month and day with two digits.
    static std::string FormatDate(double jdUtc, const Astronomy::AstronomyTimeZoneInfo& zone);
    // "Today" on today's local day, else the date.
    static std::string DayLabel(double day, double today, const Astronomy::AstronomyTimeZoneInfo& zone);
    // Order of the phase texts, New 0 to WaningCrescent 7, None -1.
    static int MoonPhaseIndex(Sky::MoonPhase phase);
    static std::string MoonPhaseTagKey(int index) { return "MOON_PHASE_" + std::to_string(index); }
    static std::string MoonPhaseTag(int index);
    // Picture turn about the view axis: the Moon upside down south of the equator.
    static float SpriteRotation(double latitude) { return latitude > 0 ? 0.f : 180.f; }
    // The light direction of the phase shader for a phase angle (radians).
    static Engine::Vector4 LightVector(double phaseAngle);

    // The Moon's transit in the local day of jdUtc, or that day's noon without one.
    double PhaseTime(Sky::SolarObject& moon, double jdUtc) const;
    // Phase name and the lit percent, "Waxing Crescent (23%)".
    std::string MoonName(Sky::SolarObject* moon, double day) const;
    int CalcBaseCharacterSize();
    void SetItemAlpha(int index, Interface::Control* item);
    // The local day start of key's item.
    double ItemDay(int key) const;

    const Services& services() const { return services_; }

private:
    bool Portrait() const;
    const Astronomy::AstronomyTimeZoneInfo& Zone() const;

    void RefreshServices();

    Services services_;
    bool ownServices_ = false;
};

} // namespace Morvane::Noctilo::Vuvoved
