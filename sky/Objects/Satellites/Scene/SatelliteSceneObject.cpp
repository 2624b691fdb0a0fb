#include "sky/Objects/Satellites/Scene/SatelliteSceneObject.h"

#include <algorithm>
#include <filesystem>

#include "sky/ITimeData.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Satellites/Satellite.h"

namespace Morvane::Sky {

namespace {

std::string Join(const std::string& a, const std::string& b, const std::string& c) {
    return (std::filesystem::path(a) / b / c).string();
}

float MoveTowards(float value, float target, float step) {
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

float SquaredDistance(const Engine::Color& a, const Engine::Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

} // namespace

// --- the model surface

SatelliteModelSurface::SatelliteModelSurface(std::string prefix, std::string original, std::string modelId)
    : prefix_(std::move(prefix)), original_(std::move(original)), modelId_(std::move(modelId)) {
    sourcePath_ = Join(prefix_, original_, ModelTag());
}

void SatelliteModelSurface::Load() {
    if (!loaded_) loading_ = true;
}

void SatelliteModelSurface::Unload() {
    loading_ = false;
    loaded_ = false;
}

void SatelliteModelSurface::LoadingComplete() {
    loading_ = false;
    loaded_ = true;
}

void SatelliteModelSurface::LoadingFailed() {
    loading_ = false;
    loaded_ = false;
    sourcePath_ = Join(prefix_, original_, kDefaultModel);
}

// --- the scene object

void SatelliteSceneObject::Create(std::shared_ptr<Satellite> satellite, const ITimeData* timeData,
                                  INavigator* navigator, std::unique_ptr<SatelliteModelSurface> modelSurface) {
    satellite_ = std::move(satellite);
    timeData_ = timeData;
    navigator_ = navigator;
    point.active = true;
    model = std::move(modelSurface);
    if (model) model->active = false;
    if (satellite_ && timeData_ && navigator_) position = satellite_->GetPosition(timeData_->Jd(), *navigator_);
    FillTail();
    tail.lineWidth = point.PixelSize() / 2;
}

void SatelliteSceneObject::UpdateColors(const Engine::Color& pointColor, const Engine::Color& tailColor,
                                        const Engine::Color& modelColor) {
    pointColor_ = pointColor;
    tailColor_ = tailColor;
    modelColor_ = modelColor;
    if (model) model->UpdateColor(modelColor);
}

void SatelliteSceneObject::OnEnable(bool fromBackground) {
    alpha = fromBackground ? -1 : 0;
    FillTail();
}

void SatelliteSceneObject::FillTail() {
    for (int i = 0; i < tailLength; ++i) tailPath_[i] = position;
}

bool SatelliteSceneObject::IsActive(bool isValidTime) {
    if (!satellite_ || !timeData_) return false;
    const bool seen = IsVisible && IsVisible(*satellite_, timeData_->Jd());
    return (seen || tailWasVisible_ > 0) && isValidTime;
}

void SatelliteSceneObject::UpdateVisibility(bool selected, float dt, bool isValidTime) {
    if (!satellite_ || !timeData_ || !navigator_) return;
    lastValidTime_ = isValidTime;
    const bool active = IsActive(isValidTime);
    UpdateAlpha(selected, active, dt);
    nodeActive = alpha > 0 || selected;
    if (!nodeActive) return;
    const double jd = timeData_->Jd();
    position = satellite_->GetPosition(jd, *navigator_);
    const bool isVisible = IsVisible && IsVisible(*satellite_, jd);
    UpdateSurface(isVisible);
    UpdateTail(selected, isVisible);
    lastJD = jd;
}

void SatelliteSceneObject::UpdateAlpha(bool selected, bool active, float dt) {
    if (alpha < 0) alpha = active ? fade : 0;
    float target = fade;
    if (!active) {
        alpha = MoveTowards(alpha, 0, dt / kFadeOutSeconds);
        target = fade * alpha * alpha * alpha;
    } else if (selected) {
        alpha = fade;
    } else {
        alpha = MoveTowards(alpha, fade, kFadeInRate * dt);
        target = fade * alpha * alpha * alpha;
    }
    const Engine::Color wanted{pointColor_.r, pointColor_.g, pointColor_.b, target};
    if (SquaredDistance(wanted, SpriteColor) < 9.9999994e-11f) return;
    SpriteColor = wanted;
    tail.lineColor = {tailColor_.r, tailColor_.g, tailColor_.b, target};
    if (selected) SpriteColor.a = 1;
    point.UpdateColor(SpriteColor);
}

void SatelliteSceneObject::UpdateSurface(bool isVisible) {
    const float p = point.PixelSize();
    const float m = model ? model->PixelSize() : 0;
    point.isVisible = isVisible;
    if (model) model->isVisible = isVisible;
    if (!model || m < 2 * p) {
        ChangeSurfaceState(SurfaceState::Point);
        if (supportPreloadSelectedObject && model) {
            const bool busy = Busy();
            if (busy && !model->IsReady() && !model->IsLoading()) model->Load();
            else if (!busy && model->IsReady()) model->Unload();
        }
    } else if (isVisible) {
        if (model->IsReady()) {
            ChangeSurfaceState(SurfaceState::Model);
        } else {
            if (!model->IsLoading()) model->Load();
            satellite_->pixelSize = p;
            return;
        }
    }
    satellite_->pixelSize = model && model->active ? m : p;
}

void SatelliteSceneObject::ChangeSurfaceState(SurfaceState state) {
    if (state == SurfaceState::Model) {
        if (!model || model->active) return;
        point.active = false;
        model->UpdateColor(modelColor_);
        model->active = true;
        return;
    }
    if (model && model->active) {
        point.active = true;
        model->active = false;
        if (!Busy()) model->Unload();
    } else if (!point.active) {
        point.active = true;
    }
}

void SatelliteSceneObject::UpdateTail(bool selected, bool isVisible) {
    if (isVisible) tailWasVisible_ = tailLength;
    tailPath_[tailStart_] = position;
    const bool moving = timeData_ && !timeData_->NowMode() && timeData_->Jd() != lastJD;
    if (IsActive(lastValidTime_) && !selected && moving) {
        if (!tail.shown) {
            tail.shown = true;
            FillTail();
        }
        tail.points.clear();
        // From the oldest, just after this frame's slot, to the present.
        for (int i = 1; i <= tailLength; ++i) tail.points.push_back(tailPath_[(tailStart_ + i) % tailLength]);
    } else if (tail.shown) {
        tail.shown = false;
    }
    tailStart_ = (tailStart_ + 1) % tailLength;
    tailWasVisible_ = std::max(0, tailWasVisible_ - 1);
}

} // namespace Morvane::Sky
