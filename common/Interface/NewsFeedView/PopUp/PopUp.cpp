/*
 * Fills, restyles and lays out the link bubble. Init hands each optional info to its button and
 * marks the layout stale; CustomLayout then measures the parent, asks PopUpPlacement for the
 * numbers and writes them into the border, size and active state of the controls. Taps travel
 * upward: a button raises its address and the bubble raises the same address again through its own
 * ButtonClick. Init comes before CustomLayout, since the enabled buttons decide the height.
 */
#include "common/Interface/NewsFeedView/PopUp/PopUp.h"

#include <vector>

#include "common/Interface/NewsFeedView/PopUp/PopUpPlacement.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Interface::NewsFeed {

void PopUp::Awake() {
    Control::Awake();
    Wire();
}

// Subscribes once, as soon as at least one button field is set; a second subscription would raise
// each tap twice. The array is copied at that moment, so the button fields must be set together:
// one set later stays out of it.
void PopUp::Wire() {
    if (wired_ || (!_firstInSkyButton && !_secondInSkyButton && !_reedMoreButton)) return;
    wired_ = true;
    buttons_ = {_firstInSkyButton, _secondInSkyButton, _reedMoreButton};
    for (auto* button : buttons_)
        if (button) button->ButtonClick.Subscribe([this](const std::string& url) { ButtonClick.Raise(url); });
}

void PopUp::Init(const std::optional<PopUpButton::Info>& firstInSky,
                 const std::optional<PopUpButton::Info>& secondInSky,
                 const std::optional<PopUpButton::Info>& reedMore) {
    Wire();
    const std::array<const std::optional<PopUpButton::Info>*, 3> infos{&firstInSky, &secondInSky, &reedMore};
    // infos and buttons_ share one order; CustomLayout relies on it too when it takes index 2 for
    // the third button.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto* button = buttons_[i];
        if (!button) continue;
        button->Enabled(infos[i]->has_value());
        if (*infos[i]) button->Init(**infos[i]);
    }
    auto& styles = Styles::Instance();
    UIUtils::ChangeStyleRecursively(
        sceneObject(), [&styles](const std::string& k) { return styles.ColorByKey(k); },
        [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
    layoutNeeded_ = true;
}

void PopUp::PointerAnchorY(int value) {
    if (_pointersContainer) _pointersContainer->Anchor[1] = value;
}

// Zero when there is no parent or the parent has no Control.
Engine::Vector2 PopUp::ParentSize() const {
    auto* parent = sceneObject() ? sceneObject()->parent() : nullptr;
    auto* control = parent ? parent->GetComponent<Control>() : nullptr;
    return control ? control->DesignSize : Engine::Vector2{0, 0};
}

void PopUp::CustomLayout(float pointerPos) {
    const PopUpPlacement::Settings settings{_buttonsOffset,
                                            _maxWidth,
                                            _minWidth,
                                            _sideOffset,
                                            _pointerLimit,
                                            _buttonsContainer ? _buttonsContainer->BorderMin.y : 0.0f,
                                            _buttonsContainer ? _buttonsContainer->BorderMax.y : 0.0f};
    const Engine::Vector2 parent = ParentSize();
    // Width and button stack are redone only after Init or a change of parent size; the position
    // further down is worked out on every call, because the link can differ while the sizes stay.
    if (layoutNeeded_ || !lastParentSize_ || lastParentSize_->x != parent.x || lastParentSize_->y != parent.y) {
        lastParentSize_ = parent;
        layoutNeeded_ = false;
        DesignSize.x = PopUpPlacement::Width(settings, parent.x);
        std::vector<PopUpButton*> shown;
        // Parallel lists of the enabled buttons only: with the second one hidden, shown holds
        // buttons 0 and 2 and isThird is {false, true}, so the last still counts as the third.
        std::vector<float> heights;
        std::vector<bool> isThird;
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            if (!buttons_[i] || !buttons_[i]->Enabled()) continue;
            shown.push_back(buttons_[i]);
            heights.push_back(buttons_[i]->DesignSize.y);
            isThird.push_back(i == 2);
        }
        const auto stack = PopUpPlacement::StackButtons(settings, heights, isThird);
        for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->BorderMax.y = stack.buttonTops[i];
        DesignSize.y = stack.height;
    }
    const float pointerWidth = _centralPointer ? _centralPointer->DesignSize.x : 0.0f;
    // Reads DesignSize.x, so it has to follow the block that may change it.
    const auto place = PopUpPlacement::Locate(settings, parent.x, DesignSize.x, pointerPos, pointerWidth);
    BorderMin.x = place.left;
    if (_centralPointer) _centralPointer->BorderMin.x = place.centralPointerX;
    if (_leftEdgePointer) _leftEdgePointer->SetActive(place.pointer == PopUpPlacement::Pointer::Left);
    if (_rightEdgePointer) _rightEdgePointer->SetActive(place.pointer == PopUpPlacement::Pointer::Right);
    if (_centralPointer) _centralPointer->SetActive(place.pointer == PopUpPlacement::Pointer::Central);
}

} // namespace Morvane::Interface::NewsFeed
