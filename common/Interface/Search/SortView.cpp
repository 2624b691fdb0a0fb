/*
 * Keeps a row of check boxes in step with a list of sort keys. Apply reuses the buttons it has,
 * creates the missing ones from templates and leaves the surplus hidden; Place then splits the row
 * evenly and FitLabels gives the labels one common size. A tap arrives in ButtonClick, which moves
 * the selection and reports the button's position. Buttons, keys and click handler ids belong
 * together by index, so a destroyed button's slot stays in place.
 */
#include "common/Interface/Search/SortView.h"

#include <algorithm>
#include <cmath>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Search/SearchStyle.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"

namespace Morvane::Interface {

void SortView::Awake() {
    Control::Awake();
    ForceInit();
}

// Apply calls this as well, so the row can be filled before Awake has run. From here on
// _buttonHolder is set, to the view itself if there is no safe zone; a safe zone assigned later
// has no effect.
void SortView::ForceInit() {
    if (initDone) return;
    initDone = true;
    _buttonHolder = safeZone ? safeZone : this;
}

// For 4 buttons, indices 0 to 3 give left, center, center and right. The first test also catches a
// lone button, which takes the left template.
const std::string& SortView::TemplateFor(size_t index, size_t count) const {
    if (index == 0) return sortButtonLeftTemplate;
    if (index + 1 == count) return sortButtonRightTemplate;
    return sortButtonCenterTemplate;
}

void SortView::Apply(const std::vector<std::string>& sortKeys, int32_t activeIndex) {
    ForceInit();
    // After 5 keys, a call with 3 turns indices 0 to 2 back on and leaves 3 and 4 hidden.
    for (auto& b : buttons)
        if (b) b->sceneObject()->SetActive(false);
    if (sortKeys.empty() || sortButtonLeftTemplate.empty() || sortButtonCenterTemplate.empty() ||
        sortButtonRightTemplate.empty())
        return;
    const size_t n = sortKeys.size();
    keys.resize(std::min(keys.size(), buttons.size()));
    for (size_t i = 0; i < n; ++i) {
        CheckBox* button = i < buttons.size() ? buttons[i].get() : nullptr;
        if (i < buttons.size() && !button) continue; // destroyed under us
        if (button) {
            keys[i] = sortKeys[i];
        } else {
            auto original = Engine::Template::Load(TemplateFor(i, n));
            Engine::SceneObject* node =
                original ? Engine::Instantiate(original, _buttonHolder->sceneObject()->transform()) : nullptr;
            button = node ? node->GetComponent<CheckBox>() : nullptr;
            if (!button) {
                Engine::Debug::LogError("SortView.Apply: sort button template has no check box");
                return;
            }
            SearchStyle::Colorize(node);
            // The handler captures this view, so it must be unsubscribed before the view goes. Its
            // id takes the same index as the button, which is how OnDestroy pairs them.
            clickHandlers_.push_back(button->OnButtonClick.Subscribe([this](Button* b) { ButtonClick(b); }));
            buttons.emplace_back(button);
            keys.push_back(sortKeys[i]);
        }
        button->sceneObject()->SetActive(true);
        button->SetOn(static_cast<int32_t>(i) == activeIndex);
        for (auto* label : button->sceneObject()->GetComponentsInDescendants<SpriteText>())
            label->Text(Localization::Localize(sortKeys[i]));
        // Place sets an offset and a size, so the button must not stay stretched, whatever its
        // template says.
        button->Anchor = {MIN_SIDE, MIN_SIDE};
    }
    // Comes after the texts are set, because FitLabels measures them.
    Place(n, RowWidth());
    if (activeIndex >= 0 && static_cast<size_t>(activeIndex) < n) selected = buttons[static_cast<size_t>(activeIndex)];
}

float SortView::RowWidth() const {
    // A bar stretched across its parent spreads its buttons over the width it was laid out to.
    if (_buttonHolder->Anchor[0] == BOTH_SIDE) {
        const float laidOut = _buttonHolder->get_size(true).x;
        if (laidOut > 0) return laidOut;
    }
    return _buttonHolder->DesignSize.x;
}

// The count must be above zero, which both callers check. A row of 320 with 4 buttons gives each a
// width of 80, at offsets 0, 80, 160 and 240.
void SortView::Place(size_t count, float rowWidth) {
    shown_ = count;
    placedWidth_ = rowWidth;
    const float w = rowWidth / static_cast<float>(count), h = _buttonHolder->DesignSize.y;
    for (size_t i = 0; i < count && i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        buttons[i]->BorderMin.x = static_cast<float>(i) * w;
        buttons[i]->DesignSize = {w, h};
    }
    FitLabels(count, w);
}

void SortView::OnLayout() {
    Control::OnLayout();
    if (!initDone || shown_ == 0) return;
    // Places the row again only when its width differs from the one last used, so an unchanged
    // layout does not measure the labels anew.
    if (const float width = RowWidth(); width != placedWidth_) Place(shown_, width);
}

// FitLabels overwrites the label's size, so the first one seen is kept here. Without it, text
// shrunk for a narrow row could not grow back in a wider one.
float SortView::TemplateSize(const SpriteText* label) {
    auto it = labelSizes_.find(label);
    if (it == labelSizes_.end()) it = labelSizes_.emplace(label, label->BaseCharacterSize()).first;
    return it->second;
}

// Takes text width as proportional to character size: base 30, measured width 150 and room 120
// give 30 * 120 / 150 = 24, and then all shown labels get 24. Sizes are set in a second loop
// because the smallest is known only after the last label. The start value of 100 is also the
// upper limit.
void SortView::FitLabels(size_t count, float buttonWidth) {
    std::vector<SpriteText*> labels;
    float size = 100;
    for (size_t i = 0; i < count && i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        for (auto* label : buttons[i]->sceneObject()->GetComponentsInDescendants<SpriteText>()) {
            const float base = TemplateSize(label);
            const float room = label->Anchor[0] == BOTH_SIDE ? buttonWidth - label->BorderMin.x - label->BorderMax.x
                                                             : std::min(label->DesignSize.x, buttonWidth);
            const float width = label->GetTextWidthForCharacterSize(label->Text(), base);
            // A label that cannot be measured (no font yet) keeps its size.
            const bool tooWide = std::isfinite(width) && room > 0 && width > room;
            size = std::min(size, tooWide ? base * room / width : base);
            labels.push_back(label);
        }
    }
    for (auto* label : labels) label->BaseCharacterSize(size);
}

void SortView::ButtonClick(Button* button) {
    auto* box = dynamic_cast<CheckBox*>(button);
    if (!box) return;
    // The click sounds only when the selection leaves another button; a first choice or a repeated
    // tap is silent.
    if (selected && selected.get() != box) {
        if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
        selected->SetOn(false);
    }
    // Set before the event is raised, so a listener that reads it finds the new button.
    selected = box;
    box->SetOn(true);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].get() == box) OnItemSelected.Raise(static_cast<int32_t>(i));
}

void SortView::Switch(Button* button) {
    if (!button) return;
    Swap(button->normal, button->pressed);
    Swap(button->normalControl, button->pressedControl);
}

void SortView::OnDestroy() {
    for (size_t i = 0; i < buttons.size() && i < clickHandlers_.size(); ++i)
        if (buttons[i]) buttons[i]->OnButtonClick.Unsubscribe(clickHandlers_[i]);
    clickHandlers_.clear();
}

} // namespace Morvane::Interface
