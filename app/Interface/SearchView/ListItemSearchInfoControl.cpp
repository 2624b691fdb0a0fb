/*
 * Shows one value of the information line as an icon with a label. SetTime switches the control on
 * or off, stores the date and formats it in the given zone; the parent line later reads that date
 * and IsShown to order and place its controls.
 */
#include "app/Interface/SearchView/ListItemSearchInfoControl.h"

#include "astronomy/AstroDate.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo {

void ListItemSearchInfoControl::SetTime(std::optional<double> jd, const Astronomy::AstronomyTimeZoneInfo& zone) {
    // No date leaves text, date and visibility untouched, whereas 0 is the mark for "hide".
    if (!jd) return;
    if (*jd == 0) {
        SetActive(false);
        return;
    }
    SetActive(true);
    eventJD_ = jd;
    SetText(Sky::Formatters::AstroDateFormatter::FormatTime(Astronomy::AstroDate(*jd, zone),
                                                            Sky::Formatters::AstroDateFormatter::Style::Short));
}

void ListItemSearchInfoControl::SetText(const std::string& text) {
    if (_label) _label->Text(text);
}

void ListItemSearchInfoControl::SetColor(const std::string& tag) {
    if (_label) _label->colorTag = tag;
    if (_icon) _icon->colorTag = tag;
    // A unit sign beside the label goes with it.
    for (auto* text : sceneObject()->GetComponentsInChildren<Interface::SpriteText>(true)) text->colorTag = tag;
}

// Asks for the object's own switch, not its parents', so the line can be measured while the row
// around it is hidden.
bool ListItemSearchInfoControl::IsShown() const { return sceneObject() && sceneObject()->activeSelf(); }

} // namespace Morvane::Noctilo
