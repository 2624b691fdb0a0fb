#pragma once
#include <memory>
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Template;
}

namespace Morvane::Interface {
class Button;
class Colored;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Sky {
class ILocationProvider;
}

namespace Morvane::Noctilo::PlanetsPanel {

class IPlanetsDataProvider;
class PlanetsPanelIconsLoader;
class PlanetsPanelState;

// The two-day time bar under the scheme: a touch sets the progress from where
// it lies across the bar.
class PlanetsSchemeSlider : public Interface::Control {
public:
    using SchemeSliderBeginEndHandler = Event<>;

    Engine::Ref<Interface::Control> _progressControl;
    float Progress = 0;
    SchemeSliderBeginEndHandler SchemeSliderBegin;
    SchemeSliderBeginEndHandler SchemeSliderEnd;

    void Awake() override;
    void OnBegin(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnEnd() override;
    void OnLayout() override;
    // The progress for a touch at screen x (pixels from the left); the old one for a bar of no width.
    static float ProgressAt(float screenX, float screenWidth, float centreX, float width, float old);
};

// The planets view's picture: the sky band along the ecliptic's azimuths with
// the Sun, the Moon and the planets at the scheme time, the cardinal points,
// a sky colour after the Sun's altitude, and the time slider with play. The
// scheme time is the state's Jd. Main thread only.
class PlanetsScheme : public Interface::Control {
public:
    // Progress per second while playing: the two days in twelve seconds.
    float _animationSpeed = 1.0f / 12;
    // Room kept at both ends of the slider's row (points), for a scheme that spans the screen.
    float _rowInset = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;

    void SetProvider(std::shared_ptr<PlanetsPanelIconsLoader> icons) { _iconsLoader = std::move(icons); }
    void SetState(std::shared_ptr<PlanetsPanelState> state) { _planetsPanelState = std::move(state); }
    // Rebuilds from the provider's current day; stops playing.
    void UpdateControl();
    void RequestLayout() { _needLayout = true; }

    void OnPlayButtonClick();
    void OnShemeSliderBegin();
    void OnShemeSliderEnd();
    // Advances a playing scheme by `seconds`; what a layout pass does with the frame time.
    void Advance(float seconds);

    bool IsPlaying() const { return _isPlaying; }
    bool IsSliding() const { return _isSliding; }
    float Progress() const;
    double StartJd() const { return _startJd; }
    double EndJd() const { return _endJd; }
    Interface::SpriteText* TimeText() const { return _time.get(); }
    Interface::Colored* Background() const { return _background.get(); }
    const std::vector<Engine::Ref<Interface::Control>>& PlanetIcons() const { return _planetIcons; }
    const std::vector<Engine::Ref<Interface::Control>>& CardinalPoints() const { return _cardinalPoints; }
    const std::vector<Engine::Ref<Interface::Control>>& DayMarks() const { return _dayMarks; }
    const std::vector<Engine::Ref<Interface::Control>>& EclipticDots() const { return _eclipticDots; }
    // Whether an icon at these borders (points) lies in a band W by `bandHeight`.
    static bool IconShown(float left, float top, float w, float h, float W, float bandHeight);

private:
    void UpdateTimeText();
    void UpdatePlayIcons();
    void UpdateBackgroundColor();
    void UpdatePlanetIcons();
    void UpdateCardinalPoints();
    void UpdateDayMarks();
    void UpdateEclipticLine();
    void FollowProgress();
    void Relayout();

    Engine::Ref<Interface::Colored> _background;
    Engine::Ref<Interface::Control> _planetIconsControl;
    Engine::Ref<Interface::Control> _cardinalPointsControl;
    Engine::Ref<Interface::SpriteText> _time;
    Engine::Ref<Interface::Button> _playButton;
    Engine::Ref<Interface::Control> _playIcon;
    Engine::Ref<Interface::Control> _pauseIcon;
    Engine::Ref<PlanetsSchemeSlider> _planetsSchemeSlider;
    std::vector<Engine::Ref<Interface::Control>> _cardinalPoints;
    std::shared_ptr<const Engine::Template> _dayMarkTemplate, _eclipticDotTemplate;
    // The ecliptic drawn as a chain of dots, one per point of the provider's line.
    std::vector<Engine::Ref<Interface::Control>> _eclipticDots;
    Engine::Ref<Interface::Control> _eclipticLineControl;

    IPlanetsDataProvider* _planetsDataProvider = nullptr;
    Sky::ILocationProvider* _locationProvider = nullptr;
    std::shared_ptr<PlanetsPanelIconsLoader> _iconsLoader;
    std::vector<Engine::Ref<Interface::Control>> _planetIcons;
    std::vector<Engine::Ref<Interface::Control>> _dayMarks;
    std::shared_ptr<PlanetsPanelState> _planetsPanelState;
    double _startJd = 0, _endJd = 1;
    bool _isPlaying = false, _isSliding = false;
    Engine::Vector2 _prevSize, _prevBandSize;
    // The slider's borders as the template gives them, before the row's inset.
    Engine::Vector2 _sliderBorderMin, _sliderBorderMax;
    bool _needLayout = true;
    int modeSubscription_ = 0;
};

} // namespace Morvane::Noctilo::PlanetsPanel
