/*
 * Turns horizontal drags into date changes and keeps the provider's graph in step with size and
 * date. Drags and the frames of a slide both end in ApplyDelta, which writes the provider's clock.
 * Flags carry work from one call to the next: SetState and size changes raise them, and OnLayout
 * clears them as it lays out the layers, then makes curves, grids and bands in that order. A date
 * change that did not come from ApplyDelta ends a running slide.
 */
#include "app/Interface/VuvOvedPanel/Graph/GraphControl.h"

#include "app/Interface/VuvOvedPanel/Graph/IGraphProvider.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Time/Time.h"
#include "sky/ITimeProvider.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo {

namespace {
constexpr float kSlideThreshold = 10.0f; // pixels
constexpr float kSlideShare = 0.1f;
constexpr double kSameJd = 1.0 / 86400000.0; // a millisecond

bool Differ(Engine::Vector2 a, Engine::Vector2 b) { return (a - b).sqrMagnitude() >= 1e-10f; }
} // namespace

// Releases the outgoing provider even when the same one is passed again. Null leaves the control
// idle, since OnLayout and ApplyDelta then return at once. Nothing is built here; the flags leave
// that to the next OnLayout with a positive width.
void GraphControl::SetState(IGraphProvider* graphProvider) {
    if (_graphProvider) _graphProvider->ReleaseResources();
    _graphProvider = graphProvider;
    clock_.Set(_graphProvider ? _graphProvider->TimeProvider() : nullptr,
               [this](double jdUtc) { OnTimeChanged(jdUtc); });
    _needLayout = true;
    _needRecreateLines = true;
}

void GraphControl::OnDestroy() {
    // The handler captures this, so the subscription goes before the base class tears the control
    // down.
    clock_.Reset();
    Interface::Control::OnDestroy();
}

void GraphControl::OnTimeChanged(double jdUtc) {
    if (!_needStopSlide) return;
    if (hasOwnJd_ && std::fabs(jdUtc - ownJd_) <= kSameJd) return;
    StopSlide();
}

void GraphControl::ApplyDelta(float delta) {
    if (!_graphProvider || !_graphProvider->TimeProvider()) return;
    const double k = _graphProvider->PointsPerJd(get_size(true));
    const float scale = PixelScale();
    if (!(k > 0) || !(scale > 0)) return;
    auto* clock = _graphProvider->TimeProvider();
    // Lowered only around the write, so a change reported from inside it does not end the slide
    // that caused it.
    _needStopSlide = false;
    clock->Jd(clock->Jd() - (delta / scale) / k);
    ownJd_ = clock->Jd();
    hasOwnJd_ = true;
    _needStopSlide = true;
}

void GraphControl::OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) {
    Interface::Control::OnMove(pos, deltaPos);
    StopSlide();
    ApplyDelta(deltaPos.x);
}

void GraphControl::OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) {
    Interface::Control::OnSlide(pos, deltaPos, deltaTime);
    if (std::fabs(deltaPos.x) <= kSlideThreshold) return;
    StopSlide();
    slide_ = Slide{true, false, deltaPos.x * kSlideShare, 0};
}

void GraphControl::Update() {
    if (!slide_.active) return;
    // Nothing moves in the frame of the flick itself.
    if (!slide_.waited) {
        slide_.waited = true;
        return;
    }
    slide_.time += Engine::Time::deltaTime();
    // The remaining share is squared: at 0.25 s of 0.5 s, a start of 5 pixels a frame has dropped
    // to 1.25. A zero duration avoids the division and ends the slide without moving the date.
    const float left = 1 - std::min(1.0f, _toPosSlideDuration > 0 ? slide_.time / _toPosSlideDuration : 1.0f);
    ApplyDelta(slide_.delta * left * left);
    if (slide_.time >= _toPosSlideDuration) slide_.active = false;
}

void GraphControl::OnLayout() {
    if (!_graphProvider) return;
    const Engine::Vector2 S = get_size(true);
    if (!(S.x > 0)) return;
    Interface::Control* layers[] = {_horizontalGridControl.get(), _verticalGridControl.get(), _lineGridControl.get()};
    if (Differ(S, _prevSize) || _needLayout) {
        _prevSize = S;
        _needLayout = false;
        for (auto* layer : layers)
            if (layer) layer->DesignSize = S;
        // While the card animates, the layers take the new size but the existing curves are kept.
        const bool animating = IsAnimating && IsAnimating();
        if (!animating && Differ(S, _prevGraphSize)) {
            _prevGraphSize = S;
            _graphProvider->ReleaseResources();
            _needRecreateLines = true;
        }
        for (auto* layer : layers)
            if (layer) layer->Layout(this);
    }
    bool created = false;
    if (_needRecreateLines) {
        _graphProvider->CreateLines(_lineGridControl.get());
        _needRecreateLines = false;
        created = true;
        ++lineCreations_;
    }
    if (!_graphProvider->MainTrajectoryObject()) return;
    _graphProvider->UpdateTrajectories();
    const double c = _graphProvider->TrajectoryCenterJd();
    const double P = _graphProvider->TrajectoryPeriod();
    if (created) {
        _graphProvider->CreateVerticalGrid(_verticalGridControl.get(), c);
        _graphProvider->CreateHorizontalGrid(_horizontalGridControl.get(), c);
        _needResetGrid = true;
        _centerJdUpdate = c;
    } else if (_needResetGrid) {
        _centerJdUpdate = c;
    }
    const double U = _graphProvider->HorizontalGridUpdatePeriod();
    // Between grid updates the whole layer shifts instead. With 200 points a day and a centre 0.1
    // day past the last update, it moves 20 points left.
    if (_horizontalGridControl && U > 0)
        _horizontalGridControl->BorderMin.x =
            WholePixel(_graphProvider->PointsPerJd(S) * std::fmod(_centerJdUpdate - c, U));
    if ((U > 0 && std::fabs(_centerJdUpdate - c) >= U) || _needResetGrid) {
        _graphProvider->UpdateVerticalItems(c);
        float height = 0, aspect = 0;
        if (_clippingPanel) {
            const Engine::Vector2 px = _clippingPanel->get_size(false);
            height = px.y / 2;
            aspect = px.x > 0 ? height / px.x : 0;
        } else {
            height = static_cast<float>(Engine::Screen::height());
            const int w = Engine::Screen::width();
            aspect = w > 0 ? height / w : 0;
        }
        _graphProvider->UpdateLines(height, aspect);
        // Reaches beyond the visible half period on each side, so bands can drift in before the
        // next update. With P = 1.5 and U = 0.25 it runs from c - 1.25 to c + 1.75, while c - 0.75
        // to c + 0.75 is in view.
        _graphProvider->CreateEvents(_horizontalGridControl.get(), c, c - P + U, c + P + U);
        _centerJdUpdate = c;
        _needResetGrid = false;
    }
    _graphProvider->UpdateHorizontalItems(_horizontalGridControl.get(), c);
    _graphProvider->UpdatePoints();
    // Must follow the BorderMin.x change above, because band positions subtract that shift.
    _graphProvider->UpdateEvents(_horizontalGridControl.get(), c);
    _graphProvider->UpdateGridItemsAlpha(_horizontalGridControl.get());
}

void GraphControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<GraphControl>("Morvane.Noctilo.VuvOvedPanel.GraphControl")
        .Inherit<Interface::Control>()
        .Field("_horizontalGridControl", &GraphControl::_horizontalGridControl)
        .Field("_verticalGridControl", &GraphControl::_verticalGridControl)
        .Field("_lineGridControl", &GraphControl::_lineGridControl)
        .Field("_clippingPanel", &GraphControl::_clippingPanel)
        .Field("_toPosSlideDuration", &GraphControl::_toPosSlideDuration);
}

} // namespace Morvane::Noctilo
