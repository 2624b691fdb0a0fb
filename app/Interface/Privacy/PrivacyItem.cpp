/*
 * Forwards text to a row's label and shows or hides the line beneath it through that line's scene
 * object.
 */
#include "app/Interface/Privacy/PrivacyItem.h"

#include "common/Interface/Controls/SpriteText.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo {

void PrivacyItem::RegisterComponentType() {
    Engine::ComponentRegistry::Register<PrivacyItem>("Morvane.Noctilo.PrivacyItem")
        .Inherit<Interface::Control>()
        .Field("text", &PrivacyItem::text)
        .Field("separator", &PrivacyItem::separator);
}

std::string PrivacyItem::Text() const { return text ? text->Text() : std::string(); }

void PrivacyItem::Text(const std::string& value) {
    if (text) text->Text(value);
}

bool PrivacyItem::HasSeparator() const {
    // Two switches are read, but the setter moves only the first: after HasSeparator(true), a
    // separator whose control is disabled still gives false.
    return separator && separator->sceneObject()->activeSelf() && separator->enabled();
}

void PrivacyItem::HasSeparator(bool value) {
    if (separator) separator->sceneObject()->SetActive(value);
}

} // namespace Morvane::Noctilo
