/*
 * Fills a row of ready-made child controls from the events of an object's day and spaces them
 * evenly. SetState decides how many controls are in use and keeps that count in shown_.
 * LayoutControl then measures and places just those, so it has to run again after SetState.
 * AnimateAlpha depends on neither: it blends one alpha and hands it to the children.
 */
#include "app/Interface/VuvOvedPanel/VuvOvedAppearancesControl.h"

#include <algorithm>

#include "app/Interface/VuvOvedPanel/IVuvOvedProvider.h"
#include "app/Interface/VuvOvedPanel/VuvOvedAppearanceControl.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/SkyObject.h"

namespace Morvane::Noctilo::VuvOved {

void VuvOvedAppearancesControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedAppearancesControl>("Morvane.Noctilo.VuvOved.VuvOvedAppearancesControl")
        .Inherit<Interface::Control>()
        .Field("_vuvOvedAppearanceControls", &VuvOvedAppearancesControl::_vuvOvedAppearanceControls)
        .Field("_startAlpha", &VuvOvedAppearancesControl::_startAlpha)
        .Field("_targetAlpha", &VuvOvedAppearancesControl::_targetAlpha);
}

void VuvOvedAppearancesControl::SetState(const std::shared_ptr<Sky::SkyObject>& skyObject, double jdUtc,
                                         IVuvOvedProvider& provider, bool shortFormat) {
    const auto info = provider.GetDayInfo(skyObject, jdUtc);
    // Hiding the whole row first means that missing info or a shorter day leaves nothing of the
    // previous object on screen.
    for (auto& control : _vuvOvedAppearanceControls)
        if (control) control->sceneObject()->SetActive(false);
    shown_ = 0;
    if (!info || _vuvOvedAppearanceControls.empty()) return;
    if (info->DayType() != VuvOvedDayType::Normal) {
        if (auto* first = _vuvOvedAppearanceControls.front().get()) {
            first->SetState(skyObject, info->DayType(), provider);
            first->sceneObject()->SetActive(true);
            shown_ = 1;
        }
        return;
    }
    const auto& events = info->Appearances();
    if (!events) return;
    for (const auto& event : *events) {
        if (shown_ >= static_cast<int>(_vuvOvedAppearanceControls.size())) {
            Engine::Debug::LogError("No more controls for appearance: skyObject [" +
                                    (skyObject ? skyObject->name : std::string()) + "]");
            break;
        }
        auto* control = _vuvOvedAppearanceControls[static_cast<std::size_t>(shown_)].get();
        // An empty slot ends the row instead of being skipped: LayoutControl dereferences the
        // first shown_ controls without a null check, so they must be an unbroken run.
        if (!control) break;
        control->SetState(skyObject, event, shortFormat, provider);
        control->sceneObject()->SetActive(true);
        ++shown_;
    }
}

void VuvOvedAppearancesControl::LayoutControl(float width) {
    float w = 0;
    for (int i = 0; i < shown_; ++i) {
        auto* control = _vuvOvedAppearanceControls[static_cast<std::size_t>(i)].get();
        control->LayoutControl(width);
        w = std::max(w, control->DesignSize.x);
    }
    for (auto& control : _vuvOvedAppearanceControls)
        if (control) control->DesignSize.x = w;
    if (shown_ == 0) return;
    const float n = static_cast<float>(shown_);
    // With width 300, three controls of 80 and no borders, the gap is (300 - 240) / 3 = 20, so the
    // controls start at 10, 110 and 210 and the last ends 10 before the edge.
    const float gap = (width - n * w - BorderMin.x - BorderMax.x) / n;
    float left = gap / 2;
    for (int i = 0; i < shown_; ++i) {
        auto* control = _vuvOvedAppearanceControls[static_cast<std::size_t>(i)].get();
        control->BorderMin.x = left;
        left += w + gap;
    }
}

void VuvOvedAppearancesControl::AnimateAlpha(float progress, bool isForwardAnimation) {
    // Backward runs the same blend from the target to the start: with alphas 0 and 1, progress
    // 0.25 gives 0.25 forward and 0.75 backward.
    const float alpha = isForwardAnimation ? _startAlpha + (_targetAlpha - _startAlpha) * progress
                                           : _targetAlpha + (_startAlpha - _targetAlpha) * progress;
    for (auto& control : _vuvOvedAppearanceControls)
        if (control) control->AnimateAlpha(alpha);
}

} // namespace Morvane::Noctilo::VuvOved
