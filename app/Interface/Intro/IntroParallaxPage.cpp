/*
 * Lays out one intro page as a centred column and staggers the motion of its elements. Init finds
 * the controls and subscribes to them; LayoutPage records the page's role and size, and DoLayout
 * turns these into borders, which the elements' own motions then take as their starting points.
 * Buttons are switched off when a motion begins and on again when the last element has ended.
 */
#include "app/Interface/Intro/IntroParallaxPage.h"

#include <algorithm>

#include "app/Interface/Intro/IntroParallaxComponent.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ControlExtensions.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo {

void IntroParallaxPage::Init() {
    auto find = [this](std::size_t i) -> IntroParallaxComponent* {
        return i < _interfaceElements.size() ? _interfaceElements[i].get() : nullptr;
    };
    using Interface::ControlExtensions;
    auto label = [](IntroParallaxComponent* e) -> Interface::SpriteText* {
        if (!e) return nullptr;
        if (auto* own = e->sceneObject()->GetComponent<Interface::SpriteText>()) return own;
        return ControlExtensions::GetChildRecursively<Interface::SpriteText>(e, "text");
    };
    auto button = [](IntroParallaxComponent* e) -> Interface::Button* {
        if (!e) return nullptr;
        if (auto* own = e->sceneObject()->GetComponent<Interface::Button>()) return own;
        return ControlExtensions::GetChildRecursively<Interface::Button>(e, "button");
    };
    // The order of _interfaceElements is fixed: title, description, first button, second button. A
    // shorter list leaves the remaining pointers null.
    _title = label(find(0));
    _description = label(find(1));
    _firstButton = button(find(2));
    _secondButton = button(find(3));
    if (_firstButton && !firstClick_)
        firstClick_ = _firstButton->OnButtonClick.Subscribe([this](Interface::Button*) { OnFirstButton(); });
    if (_secondButton && !secondClick_)
        secondClick_ = _secondButton->OnButtonClick.Subscribe([this](Interface::Button*) { OnSecondButton(); });
    // Init may run again for a later opening; the non-empty list, like the click ids above, keeps
    // handlers from being added twice.
    if (endSubscriptions_.empty())
        for (auto& element : _interfaceElements)
            if (element)
                endSubscriptions_.push_back(
                    element->EndAnimation.Subscribe([this](IntroParallaxComponent*) { OnElementEnded(); }));
}

void IntroParallaxPage::OnDestroy() {
    if (_firstButton) _firstButton->OnButtonClick.Unsubscribe(firstClick_);
    if (_secondButton) _secondButton->OnButtonClick.Unsubscribe(secondClick_);
    std::size_t k = 0;
    for (auto& element : _interfaceElements)
        if (element && k < endSubscriptions_.size()) element->EndAnimation.Unsubscribe(endSubscriptions_[k++]);
    Interface::Control::OnDestroy();
}

void IntroParallaxPage::PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

void IntroParallaxPage::SetOffset(float screenHeight) {
    // Texts and buttons travel a whole screen height while the picture covers only its share of it
    // in the same change, and this difference in speed makes the parallax.
    if (_imageElement) _imageElement->_offset = _imageOffsetCoef * screenHeight;
    for (auto& element : _interfaceElements)
        if (element) element->_offset = screenHeight;
}

void IntroParallaxPage::LayoutPage(bool current, bool start, bool force, float width, float height) {
    // Only marks the layout as outdated; the work is done at the next OnLayout unless it is forced
    // below.
    _layout = false;
    _current = current;
    _start = start;
    _screenSize = {width, height};
    if (force) DoLayout();
}

void IntroParallaxPage::UpdateStartBorder() {
    if (_imageElement) _imageElement->UpdateStartBorder();
    for (auto& element : _interfaceElements)
        if (element) element->UpdateStartBorder();
}

bool IntroParallaxPage::IsAnimating() const {
    if (_imageElement && _imageElement->IsAnimating()) return true;
    return std::any_of(_interfaceElements.begin(), _interfaceElements.end(),
                       [](const auto& e) { return e && e->IsAnimating(); });
}

// Tells how far above its resting place an element's motion has to begin. On the coming page,
// waiting or moving elements are a full height up and finished ones are at rest. On the leaving
// page, waiting or moving elements count from rest, while finished ones go back above the screen.
// With h = 800 and a resting top of 300, a coming element starts at -500.
float IntroParallaxPage::GetOffset(IntroParallaxComponent* element) const {
    const float h = _screenSize.y;
    if (!element) return 0;
    if (IsAnimating()) {
        if (_current) return !element->IsStarted || element->IsMoving() ? h : 0;
        return element->IsStarted && !element->IsMoving() ? h : 0;
    }
    return !_current || _start ? h : 0;
}

void IntroParallaxPage::OnLayout() {
    if (!_layout) DoLayout();
}

void IntroParallaxPage::DoLayout() {
    const float w = _screenSize.x, h = _screenSize.y;
    // Returns before _layout is set, so a page without a size tries again at the next OnLayout.
    if (w <= 0 || h <= 0) return;
    _layout = true;
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        sceneObject(), [&](const std::string& key) { return styles.ColorByKey(key); },
        [&](const std::string& key) { return styles.FontSizeByKey(key); });
    const bool portrait = Engine::Screen::width() <= Engine::Screen::height();
    // A width of 400 in portrait wraps the title and description at 320; a width of 800 in
    // landscape wraps them at 480.
    const float wrap = (portrait ? 0.8f : 0.6f) * w;
    for (std::size_t i = 0; i < 2 && i < _interfaceElements.size(); ++i)
        if (auto* c = _interfaceElements[i] ? _interfaceElements[i]->Container() : nullptr) c->DesignSize.x = wrap;

    std::vector<Interface::Control*> shown;
    // Inactive elements take no room, so a hidden button leaves no gap in the column.
    for (auto& element : _interfaceElements)
        if (element && element->Container() && element->sceneObject()->activeSelf())
            shown.push_back(element->Container());
    const float n = static_cast<float>(shown.size());
    float sum = 0;
    for (auto* c : shown) sum += c->DesignSize.y;
    float gap = _defaultSpace, top = 0;
    // If the default gaps fit, the column is centred; otherwise the free height is shared equally,
    // above and below included. With three elements of 500 in all and a default of 40, 660 is
    // needed: h = 800 gives top (800 - 500 - 80) / 2 = 110, while h = 600 gives gap and top 100 /
    // 4 = 25.
    if (h < sum + _defaultSpace * (n + 1)) {
        gap = (h - sum) / (n + 1);
        top = gap;
    } else {
        top = (h - sum - gap * (n - 1)) / 2;
    }
    for (auto& element : _interfaceElements) {
        if (!element || !element->Container() || !element->sceneObject()->activeSelf()) continue;
        auto* c = element->Container();
        const float placed = top - GetOffset(element.get());
        c->Anchor[1] = MAX_SIDE;
        c->BorderMax.y = placed;
        c->BorderMin.y = -placed;
        // Undoes an earlier fade; for an element still fading, its own LateUpdate writes the alpha
        // again.
        c->alpha = 1;
        // A motion under way goes on from the new place.
        element->_startBorder = placed;
        top += c->DesignSize.y + gap;
    }
    if (_imageElement && _imageElement->Container()) {
        const bool moving = _imageElement->IsMoving();
        // A picture rests at 0 on the shown page and also starts from 0 when leaving; in the other
        // cases it begins above. _start plays no part, because the first entrance does not move
        // the picture and just uncovers it.
        const bool atPlace = (_current && !moving) || (!_current && moving);
        const float imageTop = atPlace ? 0.0f : -(h * _imageOffsetCoef);
        auto* c = _imageElement->Container();
        c->BorderMax.y = imageTop;
        c->BorderMin.y = -imageTop;
        _imageElement->_startBorder = imageTop;
    }
    LayoutExtras(w, h);
}

void IntroParallaxPage::StartAnimation(float time, float delay, bool image, bool appearance, float alphaTime) {
    SetMouseControlButtons(false);
    if (image && _imageElement) {
        _imageElement->Appearance = appearance;
        _imageElement->StopAnimation();
        _imageElement->StartAnimation(time);
    }
    const int n = static_cast<int>(_interfaceElements.size());
    // The motion goes downwards, so the lowest element leads. With four elements and a delay of
    // 0.1, index 3 starts at once and index 0 after 0.3 seconds; a null element still uses up its
    // slot.
    for (int i = n - 1; i >= 0; --i) {
        auto* element = _interfaceElements[static_cast<std::size_t>(i)].get();
        if (!element) continue;
        element->_alphaAnimTime = alphaTime;
        element->Appearance = appearance;
        element->StartAnimationAfter(delay * static_cast<float>(n - 1 - i), time);
    }
    // A restart above may have ended a motion and enabled them early.
    SetMouseControlButtons(false);
}

void IntroParallaxPage::OnElementEnded() {
    // Waiting elements count as animating, so a pause between two staggered starts does not enable
    // the buttons. Inactive elements are left out and cannot hold them back, and the picture is
    // not considered.
    for (auto& element : _interfaceElements)
        if (element && element->sceneObject()->activeInHierarchy() && element->IsAnimating()) return;
    SetMouseControlButtons(true);
}

void IntroParallaxPage::SetMouseControlButtons(bool enabled) {
    if (_firstButton) _firstButton->MouseControl(enabled);
    if (_secondButton) _secondButton->MouseControl(enabled);
}

} // namespace Morvane::Noctilo
