/*
 * Gives the two forms of a coordinate line their value, switch and field layout. A section reads
 * its number from its validator, and the degrees-minutes-seconds form then takes the sign from the
 * selected tab. A user's tab choice travels from the switcher's event through one subscription to
 * the stored action. Layout writes font sizes into the fields and, where there are several, places
 * them in a row.
 */
#include "common/Interface/Controls/CoordinateControl/CoordinateSection.h"

#include "common/Interface/Controls/AnimatedTabControl.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/CoordinateControl/CoordinateValidator.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"

namespace Morvane::Interface {

double CoordinateSection::SectionValue() const {
    const auto result = _validator ? _validator->ParseResult() : std::nullopt;
    return result ? *result : 0;
}

void CoordinateSection::StyleField(Control* field, const std::string& fontSize) {
    // An empty size key leaves the field's present sizes alone.
    if (!field || fontSize.empty()) return;
    for (auto* text : field->sceneObject()->GetComponentsInChildren<SpriteText>(true))
        text->_characterSizeTag = fontSize;
    // The edit text takes a number, not only a key, so the key is looked up here.
    if (auto* edit = field->sceneObject()->GetComponentInChildren<EditText>(true))
        edit->SetTextSize(static_cast<float>(Styles::Instance().FontSizeByKey(fontSize)));
}

void CoordinateSectionDDD::SetActiveSection(bool isActive) { sceneObject()->SetActive(isActive); }

void CoordinateSectionDDD::LayoutFields(float, float, const std::string& fontSize) {
    if (!_fields.empty()) StyleField(_fields.front(), fontSize);
}

// Degrees 55 and minutes 30 parse to 55.5, which tab "1" turns into -55.5; without a switcher the
// value stays as parsed.
double CoordinateSectionDMS::SectionValue() const {
    const auto result = _validator ? _validator->ParseResult() : std::nullopt;
    if (!result) return 0;
    const bool first = !switcher || switcher->Selected == "0";
    return first ? *result : -*result;
}

void CoordinateSectionDMS::SwitcherChanged(std::function<void()> action) {
    CoordinateSection::SwitcherChanged(std::move(action));
    // One subscription is enough: it calls whatever switcherChanged_ holds at that moment, so a
    // later action replaces the earlier one instead of adding a second call.
    if (!switcher || switcherSubscription_) return;
    // Only a user's choice raises the event; SetSwitcher selects quietly.
    switcherSubscription_ = switcher->OnElementSelected.Subscribe([this](TabControl*, Button*) {
        if (switcherChanged_) switcherChanged_();
    });
}

void CoordinateSectionDMS::Init(const std::vector<std::string>& tags) { TitleTabs(switcher, tags); }

void CoordinateSection::TitleTabs(AnimatedTabControl* tabs, const std::vector<std::string>& titles) {
    if (!tabs) return;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // Titles are matched to tabs by index as text; a title without a tab is skipped, and a tab
        // without a title keeps its caption.
        auto it = tabs->elements.find(std::to_string(i));
        if (it == tabs->elements.end() || !it->second) continue;
        for (auto* caption : it->second->sceneObject()->GetComponentsInChildren<SpriteText>(true))
            caption->Text(titles[i]);
    }
}

void CoordinateSectionDMS::SetSwitcher(int position) {
    if (switcher) switcher->SelectElement(std::to_string(position), false);
}

void CoordinateSectionDMS::SetActiveSection(bool isActive) {
    if (switcher) switcher->sceneObject()->SetActive(isActive);
    sceneObject()->SetActive(isActive);
}

void CoordinateSectionDMS::LayoutFields(float fieldsWidth, float fieldSpace, const std::string& fontSize) {
    float left = 0;
    for (std::size_t i = 0; i < _fields.size(); ++i) {
        Control* field = _fields[i];
        if (!field) continue;
        StyleField(field, fontSize);
        // A lone field keeps its own anchor, width and place.
        if (_fields.size() < 2) continue;
        field->Anchor[0] = MIN_SIDE;
        field->DesignSize.x = fieldsWidth;
        field->BorderMin.x = left;
        // With width 60 and space 10 the fields start at 0, 70 and 140; a null field takes no
        // slot, because the loop skips it before this step.
        left += fieldsWidth + fieldSpace;
    }
}

} // namespace Morvane::Interface
