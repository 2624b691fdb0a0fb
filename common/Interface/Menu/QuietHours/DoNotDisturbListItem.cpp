/*
 * OnLayout drives the cell: it compares the slider's parent size and progress with those of the
 * last pass and, on a change, rewrites the hours and then places them. Text comes before placing
 * because the label widths that PlaceLabels needs depend on it. Enabling the cell also queues a
 * layout through the dispatcher.
 */
#include "common/Interface/Menu/QuietHours/DoNotDisturbListItem.h"

#include "common/Interface/Controls/RangeSlider.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Menu/QuietHours/DoNotDisturbHelper.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface::Menu {

Interface::Control* DoNotDisturbListItem::SliderParent() {
    // The lookup is cached once it succeeds; while it yields null it is tried again on the next
    // call.
    if (!sliderParent_ && _slider) {
        auto* parent = _slider->sceneObject()->transform()->parent();
        sliderParent_ = parent ? parent->sceneObject()->GetComponent<Interface::Control>() : nullptr;
    }
    return sliderParent_;
}

void DoNotDisturbListItem::UpdateLowHighText() {
    if (!_slider) return;
    // The label shows the half hour nearest to the thumb, while the slider keeps its exact
    // progress: 0.53 is hour 4.36, shown as 4.5, that is 04:30.
    auto text = [](float normalized) {
        return DoNotDisturbHelper::FormatHour(
            DoNotDisturbHelper::FilterHour(DoNotDisturbHelper::NormalizedToHour(normalized)));
    };
    for (auto [label, value] : {std::pair{_low, _slider->Progress.Low()}, std::pair{_high, _slider->Progress.High()}}) {
        if (!label) continue;
        label->Text(text(value));
        auto* parent = label->sceneObject()->transform()->parent();
        label->Layout(parent ? parent->sceneObject()->GetComponent<Interface::Control>() : nullptr);
    }
}

void DoNotDisturbListItem::UpdateLayout() {
    auto* parent = SliderParent();
    if (!_slider || !parent || !_low || !_high) return;
    auto place = DoNotDisturbHelper::PlaceLabels(parent->get_size(true).x, _slider->BorderMin.x, _slider->BorderMax.x,
                                                 _low->get_size(true).x, _high->get_size(true).x,
                                                 _slider->Progress.Low(), _slider->Progress.High(), LowHighGap);
    _low->BorderMin.x = place.low;
    _high->BorderMin.x = place.high;
}

void DoNotDisturbListItem::OnEnableImplMorvane() {
    ListItem::OnEnableImplMorvane();
    // The queued call holds a weak reference, because the item may be destroyed before the
    // dispatcher runs it.
    Engine::Ref<DoNotDisturbListItem> self(this);
    Dispatcher::Add([self] {
        if (!self) return;
        auto* parent = self->sceneObject()->transform()->parent();
        self->Layout(parent ? parent->sceneObject()->GetComponent<Interface::Control>() : nullptr);
    });
}

void DoNotDisturbListItem::OnLayout() {
    ListItem::OnLayout();
    auto* parent = SliderParent();
    if (!parent || !_slider) return;
    Engine::Vector2 size = parent->get_size(true);
    // On the first pass there is no stored size, so sameSize is false and the fixed end labels get
    // their text. Later a progress change alone leaves them untouched.
    bool sameSize = lastSliderParentSize_ && (size - *lastSliderParentSize_).sqrMagnitude() < 1e-10f;
    if (sameSize && lastSliderProgress_ && *lastSliderProgress_ == _slider->Progress) return;
    if (!sameSize) {
        if (_min) _min->Text(DoNotDisturbHelper::FormatHour(DoNotDisturbHelper::MinEveningHour));
        if (_max) _max->Text(DoNotDisturbHelper::FormatHour(DoNotDisturbHelper::MaxMorningHour));
    }
    UpdateLowHighText();
    UpdateLayout();
    lastSliderParentSize_ = size;
    lastSliderProgress_ = _slider->Progress;
}

} // namespace Morvane::Interface::Menu
