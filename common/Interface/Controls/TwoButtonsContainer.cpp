/*
 * Sets up one or two captioned buttons and computes their common width, from which the container
 * takes its own. FirstInit builds the table that pairs each button with its caption, and the
 * methods that set up or lay out the row call it themselves, so they also work before Awake.
 * InitButton or SetActiveButtons must set the enabled flags before LayoutControl, which uses the
 * second one to choose between one button and two.
 */
#include "common/Interface/Controls/TwoButtonsContainer.h"

#include <algorithm>
#include <limits>

#include "common/Device.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"

namespace Morvane::Interface {

namespace {

float Borders(const Control* c) { return c->BorderMin.x + c->BorderMax.x; }

} // namespace

void TwoButtonsContainer::Awake() {
    Control::Awake();
    FirstInit();
}

void TwoButtonsContainer::FirstInit() {
    // Running this again would rebuild Buttons and so clear the enabled flags already set.
    if (_init) return;
    _init = true;
    Buttons = {Entry{_firstButton, _firstText, false}, Entry{_secondButton, _secondText, false}};
    UIUtils::ChangeFontRecursively(sceneObject(),
                                   [](const std::string& key) { return Styles::Instance().FontSizeByKey(key); });
}

bool TwoButtonsContainer::IsAnyActive() const {
    // Reads each button's own active flag in the scene, not Entry::enabled. Before FirstInit the
    // entries hold no buttons and the answer is false.
    for (const Entry& e : Buttons)
        if (e.button && e.button->sceneObject()->activeSelf()) return true;
    return false;
}

void TwoButtonsContainer::SetActiveButtons(bool first, bool second) {
    FirstInit();
    const bool flags[2] = {first, second};
    for (size_t i = 0; i < 2; ++i) {
        if (Buttons[i].button) Buttons[i].button->sceneObject()->SetActive(flags[i]);
        Buttons[i].enabled = flags[i];
    }
}

void TwoButtonsContainer::InitButton(int index, bool enabled, const std::string& text,
                                     std::function<void()> onButtonClick) {
    if (index != 0 && index != 1) return;
    FirstInit();
    Entry& e = Buttons[static_cast<size_t>(index)];
    if (e.button) e.button->sceneObject()->SetActive(enabled && !text.empty());
    e.enabled = enabled;
    if (e.text) e.text->Text(text);
    if (!e.button) return;
    int& handler = clickHandlers_[static_cast<size_t>(index)];
    // The previous handler goes first, so calling InitButton again replaces the click action
    // instead of adding a second one. An id of 0 stands for no subscription.
    if (handler) e.button->OnButtonClick.Unsubscribe(handler);
    handler = onButtonClick ? e.button->OnButtonClick.Subscribe([f = std::move(onButtonClick)](Button*) { f(); }) : 0;
}

void TwoButtonsContainer::LayoutControl(float maxWidth) {
    FirstInit();
    Entry& first = Buttons[0];
    Entry& second = Buttons[1];
    if (!first.button || !first.text) return;
    const bool single = !second.enabled || !second.button || !second.text;
    const float gap = single ? 0 : _spaceBetweenButtons;
    first.button->Anchor[0] = single ? CENTER : MAX_SIDE;
    // For example, a maxWidth of 400 with a gap of 20 and borders of 10 on both sides leaves 360,
    // or 180 for each of two buttons, before the cap.
    float avail = maxWidth - gap - BorderMin.x - BorderMax.x;
    if (!single) avail /= 2;
    const float cap = Device::IsTablet() || !Device::IsPortrait() ? _buttonWidthMax : std::numeric_limits<float>::max();
    avail = std::min(avail, cap);

    float width = std::min(first.text->GetTextWidth(first.text->Text()) + Borders(first.text), avail);
    float content = width;
    if (single) {
        first.button->DesignSize.x = width;
        first.text->SetExpectedWidth(width - Borders(first.text));
    } else {
        float w2 = std::min(second.text->GetTextWidth(second.text->Text()) + Borders(second.text), avail);
        // Captions needing 120 and 150 make both buttons 150 wide, and with a gap of 20 the
        // container becomes 320.
        width = std::max(width, w2);
        for (Entry* e : {&first, &second}) {
            e->button->DesignSize.x = width;
            e->text->SetExpectedWidth(width - Borders(e->text));
        }
        // The sizes are compared once both captions have their final width. If they differ, both
        // take the smaller one so that the captions match.
        float a = first.text->RealCharacterSize(), b = second.text->RealCharacterSize();
        if (a != b) {
            float smaller = std::min(a, b);
            first.text->BaseCharacterSize(smaller);
            second.text->BaseCharacterSize(smaller);
        }
        content = 2 * width;
    }
    DesignSize.x = gap + content;
}

} // namespace Morvane::Interface
