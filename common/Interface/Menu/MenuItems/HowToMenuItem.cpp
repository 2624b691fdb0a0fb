/*
 * Composes title and text into one rich-text string, which goes to the cell in Init and again from
 * Update when a style colour has moved.
 */
#include "common/Interface/Menu/MenuItems/HowToMenuItem.h"

#include "common/Interface/Menu/MenuItems/ColorText.h"
#include "common/Interface/Styles.h"

namespace Morvane::Interface::Menu {

std::string HowToMenuItem::Text() const {
    // The presence of a text picks the title's colour: color_ when text_ is empty, color2_
    // otherwise. The text itself stays outside the tag.
    const Engine::Color& color = text_.empty() ? color_ : color2_;
    std::string out = "<color=#" + ColorText::Hex(color, true) + ">" + title_ + "</color>";
    if (!text_.empty()) out += "\n" + text_;
    return out;
}

void HowToMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    if (auto* cell = MakeCell(builder, TemplatePath(), parent)) {
        cell->MouseControl(false);
        cell->Title(Text());
    }
    HideCell();
}

void HowToMenuItem::Update(IMenuController*, Engine::SceneObject*) {
    auto& styles = Styles::Instance();
    Engine::Color title = styles.ColorByKey("HowToTitleColor"), text = styles.ColorByKey("HowToTextColor");
    bool changed = false;
    if (ColorText::Moved(title, color_)) color_ = title, changed = true;
    if (ColorText::Moved(text, color2_)) color2_ = text, changed = true;
    // Both colours are stored before the text is rebuilt, because Text reads them; an unchanged
    // style costs no new title.
    if (changed)
        if (auto* cell = Control()) cell->Title(Text());
}

} // namespace Morvane::Interface::Menu
