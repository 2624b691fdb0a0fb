#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "common/Interface/Controls/CoordinateControl/CoordinateValidator.h"

namespace Morvane::Interface {

class CoordinateSection;
class SpriteText;

// One line of the coordinate entry (latitude, longitude or elevation): a
// title and the line's two sections, of which the current form's is shown.
// Sizes are points; the 2-vectors hold the slim layout in x and the normal
// one in y. Main thread only.
class CoordinateLine : public Control {
public:
    CoordinateSection* dddSection = nullptr;
    CoordinateSection* dmsSection = nullptr;
    SpriteText* title = nullptr;
    Control* editFields = nullptr;
    std::string fontSizeNormal, fontSizeSlim;
    Engine::Vector2 titleBorder, fieldsBorderLeft, fieldsWidth;
    float fieldSpace = 0;

    void Title(const std::string& text);
    // Both sections' validators report to these.
    void TextChanged(std::function<void(EditText*)> handler);
    void TextChangedByUser(std::function<void(EditText*)> handler);
    void SwitcherChanged(std::function<void()> action);
    double GetValues(bool dddMode) const;
    bool IsDataValid(bool dddMode) const;
    bool isFieldsEmpty(bool dddMode) const;
    void Init(const std::vector<std::string>& tags);
    void SetSwitcherPosition(int position);
    void ChangeMode(bool dddMode);
    void LayoutFields(bool slim);

private:
    CoordinateSection* Section(bool dddMode) const { return dddMode ? dddSection : dmsSection; }
    const CoordinateValidator* Validator(bool dddMode) const;
};

} // namespace Morvane::Interface
