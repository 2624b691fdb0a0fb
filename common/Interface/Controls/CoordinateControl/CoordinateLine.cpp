/*
 * Passes what is asked of one coordinate line on to its decimal section, its
 * degrees-minutes-seconds section, or both. Handlers and layout go to both, so the hidden form
 * stays wired and sized, while values and checks are read from the one section that dddMode picks.
 * Tab titles and switch positions concern dmsSection alone. A null section or validator is
 * skipped, and reads then fall back to 0, invalid and empty.
 */
#include "common/Interface/Controls/CoordinateControl/CoordinateLine.h"

#include "common/Interface/Controls/CoordinateControl/CoordinateSection.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"

namespace Morvane::Interface {

void CoordinateLine::Title(const std::string& text) {
    if (title) title->Text(text);
}

void CoordinateLine::TextChanged(std::function<void(EditText*)> handler) {
    for (auto* section : {dddSection, dmsSection})
        if (section && section->_validator) section->_validator->TextChanged().Subscribe(handler);
}

void CoordinateLine::TextChangedByUser(std::function<void(EditText*)> handler) {
    for (auto* section : {dddSection, dmsSection})
        if (section && section->_validator) section->_validator->TextChangedByUser().Subscribe(handler);
}

void CoordinateLine::SwitcherChanged(std::function<void()> action) {
    for (auto* section : {dddSection, dmsSection})
        if (section) section->SwitcherChanged(action);
}

const CoordinateValidator* CoordinateLine::Validator(bool dddMode) const {
    CoordinateSection* section = Section(dddMode);
    return section ? section->_validator : nullptr;
}

// 0 can be a real coordinate, a missing section or text that did not parse, so it does not prove
// that anything was entered.
double CoordinateLine::GetValues(bool dddMode) const {
    CoordinateSection* section = Section(dddMode);
    return section ? section->SectionValue() : 0;
}

bool CoordinateLine::IsDataValid(bool dddMode) const {
    const auto* v = Validator(dddMode);
    return v && v->IsValid();
}

bool CoordinateLine::isFieldsEmpty(bool dddMode) const {
    const auto* v = Validator(dddMode);
    return !v || v->IsEmpty();
}

void CoordinateLine::Init(const std::vector<std::string>& tags) {
    if (dmsSection) dmsSection->Init(tags);
}

void CoordinateLine::SetSwitcherPosition(int position) {
    if (dmsSection) dmsSection->SetSwitcher(position);
}

// The sections get opposite states, so one call shows one form and hides the other.
void CoordinateLine::ChangeMode(bool dddMode) {
    if (dddSection) dddSection->SetActiveSection(dddMode);
    if (dmsSection) dmsSection->SetActiveSection(!dddMode);
}

void CoordinateLine::LayoutFields(bool slim) {
    auto pick = [slim](Engine::Vector2 v) { return slim ? v.x : v.y; };
    const std::string& size = slim ? fontSizeSlim : fontSizeNormal;
    if (editFields) editFields->BorderMin.x = pick(fieldsBorderLeft);
    if (title) {
        title->_characterSizeTag = size;
        title->BorderMin.x = pick(titleBorder);
    }
    for (auto* section : {dddSection, dmsSection})
        if (section) section->LayoutFields(pick(fieldsWidth), fieldSpace, size);
    // This pass is handed the key-to-size lookup, so it has to follow the size tags written above.
    UIUtils::ChangeFontRecursively(sceneObject(),
                                   [](const std::string& key) { return Styles::Instance().FontSizeByKey(key); });
}

} // namespace Morvane::Interface
