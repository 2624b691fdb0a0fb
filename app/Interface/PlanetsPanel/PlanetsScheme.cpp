/*
 * Draws the sky band for one moment and lets a slider or a play button move that moment.
 * UpdateControl takes the time span from the data provider, places the slider by the state's Jd
 * and rebuilds the icons and day marks; it needs the state set first, and the icons loader for any
 * planet icons. After that OnLayout drives everything: playing advances the slider, dragging is
 * read from it, and both end in FollowProgress, which writes the slider's progress back to the
 * state's Jd and redraws what depends on time. Size and colour mode changes go through Relayout
 * instead.
 */
#include "app/Interface/PlanetsPanel/PlanetsScheme.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Interface/PlanetsPanel/PlanetsPanelIconsLoader.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelState.h"
#include "app/Interface/PlanetsPanel/PlanetsViewParts.h"
#include "app/Interface/PlanetsPanel/Providers/IPlanetsDataProvider.h"
#include "app/Interface/PlanetsPanel/Providers/PlanetsDataFormatter.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Colored.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Screen.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/ILocationProvider.h"

namespace Morvane::Noctilo::PlanetsPanel {

namespace {

constexpr const char* kDayMarkTemplate = "Templates/Interface/PlanetsPanel/DayMark";
constexpr const char* kEclipticDotTemplate = "Templates/Interface/PlanetsPanel/EclipticDot";
constexpr const char* kCardinalNames[] = {"N", "E", "S", "W"};
// Height of the cardinal strip along the band's foot and of the slider row, points.
constexpr float kCardinalStrip = 18;
constexpr float kSliderRow = 36;

bool SizeChanged(Engine::Vector2 a, Engine::Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    // Compares the squared distance, so a change below 1e-5 points does not count as a new size.
    return dx * dx + dy * dy >= 1e-10f;
}

void DestroyAll(std::vector<Engine::Ref<Interface::Control>>& nodes) {
    // The lists may hold null entries, kept to preserve their indices, so each one is tested.
    for (auto& node : nodes)
        if (node) Engine::Object::Destroy(node->sceneObject());
    nodes.clear();
}

// Nodes made at run time take the current mode's colours of their tags.
void Stylize(Engine::SceneObject* node) {
    if (!node) return;
    Interface::UIUtils::ColorizeRecursively(
        node, [](const std::string& key) { return Interface::Styles::Instance().ColorByKey(key); });
}

const Astronomy::AstronomyTimeZoneInfo& ZoneOf(const Sky::ILocationProvider* places) {
    return places ? places->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
}

} // namespace

void PlanetsSchemeSlider::Awake() {
    Control::Awake();
    mouseControl = true;
    _progressControl = PartAt<Interface::Control>(sceneObject(), "Progress");
}

float PlanetsSchemeSlider::ProgressAt(float screenX, float screenWidth, float centreX, float width, float old) {
    // A bar not yet laid out has no width; keeping the old progress avoids a division by zero.
    if (width <= 0) return old;
    // The bar's centre is measured from the middle of the screen, so the touch is moved to that
    // origin first. On a 400 pixel screen with a 200 wide bar centred at 0, a touch at 250 gives
    // (50 + 100) / 200 = 0.75; one at 350 gives 1.25 and is clamped to 1.
    const float p = ((screenX - screenWidth / 2) - (centreX - width / 2)) / width;
    return std::clamp(p, 0.0f, 1.0f);
}

void PlanetsSchemeSlider::OnBegin(Engine::Vector2 pos) {
    // Set before the event is raised, so subscribers already see the touched place.
    Progress = ProgressAt(pos.x, static_cast<float>(Engine::Screen::width()), position.x, size.x, Progress);
    SchemeSliderBegin.Raise();
}

void PlanetsSchemeSlider::OnMove(Engine::Vector2 pos, Engine::Vector2) {
    // Raises no event: while a drag lasts, the scheme reads Progress in its own layout pass.
    Progress = ProgressAt(pos.x, static_cast<float>(Engine::Screen::width()), position.x, size.x, Progress);
}

void PlanetsSchemeSlider::OnEnd() { SchemeSliderEnd.Raise(); }

void PlanetsSchemeSlider::OnLayout() {
    // The filled part is shaped by its right border: a 200 wide bar at 0.75 leaves 50 free on the
    // right and fills 150.
    if (_progressControl) _progressControl->BorderMax.x = get_size(true).x * (1 - Progress);
}

void PlanetsScheme::Awake() {
    Control::Awake();
    auto* self = sceneObject();
    _planetsDataProvider = ServiceInitializer::Instance<IPlanetsDataProvider>();
    _locationProvider = ServiceInitializer::Instance<Sky::ILocationProvider>();
    _background = PartAt<Interface::Colored>(self, "Background");
    _planetIconsControl = PartAt<Interface::Control>(self, "Background/PlanetIcons");
    _cardinalPointsControl = PartAt<Interface::Control>(self, "Background/CardinalPoints");
    for (const char* name : kCardinalNames) {
        auto* point =
            _cardinalPointsControl ? PartAt<Interface::Control>(_cardinalPointsControl->sceneObject(), name) : nullptr;
        // A point that is not found is still added as null, so that indices keep matching the
        // provider's fractions, which are read in this order.
        _cardinalPoints.emplace_back(point);
    }
    _time = PartAt<Interface::SpriteText>(self, "Time");
    _playButton = PartAt<Interface::Button>(self, "PlayButton");
    _playIcon = PartAt<Interface::Control>(self, "PlayButton/Play");
    _pauseIcon = PartAt<Interface::Control>(self, "PlayButton/Pause");
    _planetsSchemeSlider = PartAt<PlanetsSchemeSlider>(self, "Slider");
    _dayMarkTemplate = Engine::Template::Load(kDayMarkTemplate);
    _eclipticDotTemplate = Engine::Template::Load(kEclipticDotTemplate);
    _eclipticLineControl = PartAt<Interface::Control>(self, "Background/EclipticLine");
    if (_playButton) _playButton->OnButtonClick.Subscribe([this](Interface::Button*) { OnPlayButtonClick(); });
    if (_planetsSchemeSlider) {
        // Relayout adds the inset to these saved borders; adding it to the current ones would move
        // the slider further in at each pass.
        _sliderBorderMin = _planetsSchemeSlider->BorderMin;
        _sliderBorderMax = _planetsSchemeSlider->BorderMax;
        _planetsSchemeSlider->SchemeSliderBegin.Subscribe([this] { OnShemeSliderBegin(); });
        _planetsSchemeSlider->SchemeSliderEnd.Subscribe([this] { OnShemeSliderEnd(); });
    }
    // Only marks the layout as stale; the recolouring happens in the next layout pass. The handler
    // holds this object, so OnDestroy has to unsubscribe it.
    modeSubscription_ = Interface::Styles::Instance().OnModeChanged.Subscribe([this] { _needLayout = true; });
}

void PlanetsScheme::OnDestroy() {
    Interface::Styles::Instance().OnModeChanged.Unsubscribe(modeSubscription_);
    Control::OnDestroy();
}

float PlanetsScheme::Progress() const { return _planetsSchemeSlider ? _planetsSchemeSlider->Progress : 0; }

void PlanetsScheme::UpdateControl() {
    if (!_planetsDataProvider || !_planetsPanelState) return;
    const auto span = _planetsDataProvider->SchemeTime();
    _startJd = span.Low();
    // An empty span is widened to one day, since the progress and the day marks are divided by its
    // length.
    _endJd = span.Length() > 0 ? span.Low() + span.Length() : span.Low() + 1;
    // Only the slider's place is clamped; the state keeps its Jd until progress is next followed.
    // For a span from 100 to 102, a Jd of 100.5 puts the slider at 0.25.
    const double jd = std::clamp(_planetsPanelState->Jd, _startJd, _endJd);
    if (_planetsSchemeSlider)
        _planetsSchemeSlider->Progress = static_cast<float>((jd - _startJd) / (_endJd - _startJd));
    _isPlaying = false;

    DestroyAll(_planetIcons);
    const int count = _planetsDataProvider->GetObjectsCount(ObjectsDataType::Scheme);
    for (int i = 0; i < count; ++i) {
        const auto id = _planetsDataProvider->GetObjectId(i, ObjectsDataType::Scheme);
        auto original = _iconsLoader ? _iconsLoader->Icon(Sky::SkyObjectType::Planet, id, true) : nullptr;
        Engine::SceneObject* node = original && _planetIconsControl
                                        ? Engine::Instantiate(original, _planetIconsControl->sceneObject()->transform())
                                        : nullptr;
        auto* icon = node ? node->GetComponent<Interface::Control>() : nullptr;
        if (icon) {
            // Measured from the band's left and top, which is why UpdatePlanetIcons sets
            // BorderMin.x and BorderMax.y.
            icon->Anchor = {MIN_SIDE, MAX_SIDE};
            node->SetLayerRecursively(_planetIconsControl->sceneObject()->layer());
        }
        // Added even when null, because UpdatePlanetIcons pairs icon i with position i of the
        // provider.
        _planetIcons.emplace_back(icon);
    }

    DestroyAll(_dayMarks);
    // One mark for each day, half a day after its start: a two-day span gets marks at 0.5 and 1.5
    // days.
    for (double mark = _startJd + 0.5; mark < _endJd; mark += 1) {
        Engine::SceneObject* node =
            _dayMarkTemplate && _planetsSchemeSlider
                ? Engine::Instantiate(_dayMarkTemplate, _planetsSchemeSlider->sceneObject()->transform())
                : nullptr;
        _dayMarks.emplace_back(node ? node->GetComponent<Interface::Control>() : nullptr);
    }

    UpdateTimeText();
    UpdatePlayIcons();
    UpdateBackgroundColor();
    UpdatePlanetIcons();
    UpdateEclipticLine();
    UpdateDayMarks();
    // The cardinal points are not placed above and the new nodes do not have the mode's colours
    // yet; Relayout does both in the next layout pass.
    _needLayout = true;
}

void PlanetsScheme::UpdateEclipticLine() {
    if (!_background || !_planetsDataProvider || !_planetsPanelState || !_eclipticLineControl) return;
    const auto points = _planetsDataProvider->GetSchemeEclipticSegmentPositions(_planetsPanelState->Jd);
    // Dots are reused between calls and only added when the line has more points than before; this
    // runs on each step of playing or dragging, so rebuilding them would be costly.
    while (_eclipticDots.size() < points.size() && _eclipticDotTemplate) {
        Engine::SceneObject* node =
            Engine::Instantiate(_eclipticDotTemplate, _eclipticLineControl->sceneObject()->transform());
        auto* dot = node ? node->GetComponent<Interface::Control>() : nullptr;
        // Without this exit the list would not grow and the loop would never end.
        if (!dot) break;
        dot->Anchor = {MIN_SIDE, MIN_SIDE};
        node->SetLayerRecursively(_eclipticLineControl->sceneObject()->layer());
        _eclipticDots.emplace_back(dot);
    }
    const auto band = _background->get_size(true);
    for (std::size_t i = 0; i < _eclipticDots.size(); ++i) {
        auto* dot = _eclipticDots[i].get();
        if (!dot) continue;
        // Dots left over from a longer line are hidden, not destroyed, so a later call can use
        // them again.
        if (i >= points.size()) {
            dot->SetActive(false);
            continue;
        }
        // Measured from the band's foot, lifted by the cardinal strip less a little.
        const float d = dot->DesignSize.x;
        const float x = band.x * points[i].x, y = kCardinalStrip - 4 + band.y * points[i].y;
        dot->BorderMin = {x - d / 2, y - d / 2};
        // Hides dots that fall outside the band or into the cardinal strip. In a band 100 high, a
        // point at 0.02 lies at 14 + 2 = 16, under the strip's 18, and is hidden; one at 0.1 lies
        // at 24 and shows.
        dot->SetActive(x >= 0 && x <= band.x && y >= kCardinalStrip && y <= band.y);
    }
}

void PlanetsScheme::UpdateTimeText() {
    if (!_time || !_planetsPanelState) return;
    _time->Text(PlanetsDataFormatter::FormatSchemeCurrentTimeText(_planetsPanelState->Jd, _planetsPanelState->NowJd,
                                                                  ZoneOf(_locationProvider)));
}

void PlanetsScheme::UpdatePlayIcons() {
    if (_playIcon) _playIcon->sceneObject()->SetActive(!_isPlaying);
    if (_pauseIcon) _pauseIcon->sceneObject()->SetActive(_isPlaying);
}

void PlanetsScheme::UpdateBackgroundColor() {
    if (!_background || !_planetsDataProvider || !_planetsPanelState) return;
    const double jd = _planetsPanelState->Jd;
    const double altitude = _planetsDataProvider->GetSunAltitude(jd);
    // The same altitude occurs in the morning and in the evening, so the altitude one second later
    // tells which of the two it is.
    const bool rising = _planetsDataProvider->GetSunAltitude(jd + 1.0 / 86400) > altitude;
    // The colour is computed from the Sun, so the control must not keep a tag that would colour it
    // by mode.
    _background->colorTag.clear();
    _background->color = PlanetsDataFormatter::GetSchemeBackgroundColor(altitude, rising);
}

bool PlanetsScheme::IconShown(float left, float top, float w, float h, float W, float bandHeight) {
    // An icon partly over an edge still counts as shown: 16 wide, it stays at a left border of -16
    // and is hidden at -17.
    return top >= -h && top <= bandHeight && left >= -w && left <= W;
}

void PlanetsScheme::UpdatePlanetIcons() {
    if (!_background || !_planetsDataProvider || !_planetsPanelState) return;
    const auto band = _background->get_size(true);
    // Planets use only the part of the band above the cardinal strip.
    const float H = band.y - kCardinalStrip;
    const auto positions = _planetsDataProvider->GetObjectPositionsOnScheme(_planetsPanelState->Jd);
    for (std::size_t i = 0; i < _planetIcons.size(); ++i) {
        auto* icon = _planetIcons[i].get();
        if (!icon) continue;
        if (i >= positions.size()) {
            icon->SetActive(false);
            continue;
        }
        const auto p = positions[i];
        const float w = icon->DesignSize.x, h = icon->DesignSize.y;
        icon->BorderMin.x = band.x * p.x - w / 2;
        // Heights grow upwards but the border is measured from the top, hence 1 - p.y. With H =
        // 100 and a 16 high icon, p.y = 0.5 gives 50 - 8 = 42.
        icon->BorderMax.y = H * (1 - p.y) - h / 2;
        auto* transform = icon->sceneObject()->transform();
        auto local = transform->localPosition();
        // Changes only the depth, to the z the provider gives; x and y stay as the layout set
        // them.
        transform->SetLocalPosition(Engine::Vector3(local.x, local.y, p.z));
        icon->SetActive(IconShown(icon->BorderMin.x, icon->BorderMax.y, w, h, band.x, H));
    }
}

void PlanetsScheme::UpdateCardinalPoints() {
    if (!_background || !_planetsDataProvider) return;
    const float W = _background->get_size(true).x;
    const auto fractions = _planetsDataProvider->GetSchemeCardinalPointPositions();
    for (std::size_t k = 0; k < _cardinalPoints.size(); ++k) {
        auto* point = _cardinalPoints[k].get();
        if (!point) continue;
        // A point the provider has no fraction for gets -1 and is hidden by the test below, as is
        // one at exactly 0.
        const float f = k < fractions.size() ? fractions[k] : -1;
        point->SetActive(f > 0);
        point->Anchor = {MIN_SIDE, MIN_SIDE};
        point->BorderMin.x = W * f - point->DesignSize.x / 2;
    }
}

void PlanetsScheme::UpdateDayMarks() {
    if (!_planetsSchemeSlider) return;
    const float width = _planetsSchemeSlider->get_size(true).x;
    for (std::size_t k = 0; k < _dayMarks.size(); ++k) {
        auto* mark = _dayMarks[k].get();
        if (!mark) continue;
        mark->Anchor = {MIN_SIDE, CENTER};
        // The mark's place as a share of the span: in two days the second mark lies at 1.5 / 2 =
        // 0.75, so on a 200 wide slider its centre is at 150.
        const double at = (_startJd + 0.5 + static_cast<double>(k) - _startJd) / (_endJd - _startJd);
        mark->BorderMin.x = static_cast<float>(at * width) - mark->DesignSize.x / 2;
    }
}

void PlanetsScheme::OnPlayButtonClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    const float p = Progress();
    const float tolerance = std::max(1e-6f * std::max(std::abs(p), 1.0f), 8 * std::numeric_limits<float>::min());
    // Pressing play at the end starts over from the beginning. The tolerance, 1e-6 at this point,
    // accepts a progress that rounding left just short of 1.
    if (std::abs(p - 1) <= tolerance && _planetsSchemeSlider && _planetsPanelState) {
        _planetsPanelState->Jd = _startJd;
        _planetsSchemeSlider->Progress = 0;
    }
    // A press on the button ends following the slider, so that playing alone or nothing moves the
    // time.
    _isSliding = false;
    _isPlaying = !_isPlaying;
    UpdatePlayIcons();
}

void PlanetsScheme::OnShemeSliderBegin() {
    // A touch on the slider stops playing, otherwise Advance would pull the progress away from the
    // finger. Playing does not resume when the finger lifts.
    _isPlaying = false;
    _isSliding = true;
    UpdatePlayIcons();
}

void PlanetsScheme::OnShemeSliderEnd() { _isSliding = false; }

void PlanetsScheme::FollowProgress() {
    if (!_planetsPanelState) return;
    // The reverse of the step in UpdateControl: progress 0.25 in a span from 100 to 102 gives
    // 100.5. The cardinal points are left out below, as their positions are asked for without a
    // time.
    _planetsPanelState->Jd = _startJd + (_endJd - _startJd) * Progress();
    UpdateTimeText();
    UpdateBackgroundColor();
    UpdatePlanetIcons();
    UpdateEclipticLine();
}

void PlanetsScheme::Advance(float seconds) {
    if (!_isPlaying || !_planetsSchemeSlider) return;
    // At the default speed a quarter of a second adds 1/48, which is one hour of a two-day span.
    float p = _planetsSchemeSlider->Progress + seconds * _animationSpeed;
    if (p >= 1) {
        // Stops exactly on 1, where OnPlayButtonClick recognises the end. FollowProgress still
        // runs below, so the last moment is drawn too.
        p = 1;
        _isPlaying = false;
        UpdatePlayIcons();
    }
    _planetsSchemeSlider->Progress = p;
    FollowProgress();
}

void PlanetsScheme::Relayout() {
    // The sky colour is computed, not a tag: it stays as it is while the rest follows the mode.
    for (auto* part : {_planetIconsControl.get(), _eclipticLineControl.get(), _cardinalPointsControl.get(),
                       static_cast<Interface::Control*>(_planetsSchemeSlider.get())})
        if (part) Stylize(part->sceneObject());
    if (_background) {
        const float bandHeight = _background->DesignSize.y;
        // Centres a control in the row just under the band: below a 200 high band, a 24 high
        // control gets a top border of 200 + (36 - 24) / 2 = 206.
        auto row = [bandHeight](Interface::Control* c) {
            if (c) c->BorderMax.y = bandHeight + (kSliderRow - c->DesignSize.y) / 2;
        };
        row(_playButton.get());
        row(_planetsSchemeSlider.get());
        row(_time.get());
    }
    if (_playButton) _playButton->BorderMin.x = _rowInset;
    if (_time) _time->BorderMax.x = _rowInset;
    if (_planetsSchemeSlider) {
        // The inset is added on both sides, so the slider gets narrower by twice its value and
        // keeps its middle.
        _planetsSchemeSlider->BorderMin.x = _sliderBorderMin.x + _rowInset;
        _planetsSchemeSlider->BorderMax.x = _sliderBorderMax.x + _rowInset;
    }
    UpdateCardinalPoints();
    UpdatePlanetIcons();
    UpdateEclipticLine();
    UpdateDayMarks();
}

void PlanetsScheme::OnLayout() {
    const auto now = get_size(true);
    // The band is laid out after this control, so its new size shows a frame later.
    const auto band = _background ? _background->get_size(true) : Engine::Vector2();
    // The sizes are stored before Relayout runs, so one change causes one pass and not one in
    // every frame.
    if (_needLayout || SizeChanged(now, _prevSize) || SizeChanged(band, _prevBandSize)) {
        _needLayout = false;
        _prevSize = now;
        _prevBandSize = band;
        Relayout();
    }
    // Playing comes before sliding. When neither is on, the time stands still and nothing is
    // redrawn here.
    if (_isPlaying) Advance(Engine::Time::deltaTime());
    else if (_isSliding) FollowProgress();
}

} // namespace Morvane::Noctilo::PlanetsPanel
