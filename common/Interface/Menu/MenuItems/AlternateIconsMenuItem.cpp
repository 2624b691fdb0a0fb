/*
 * Builds a settings row whose icon shows a texture chosen by the row's "parameter" text. Init()
 * makes the cell first, since the icon, title, side button and tap handling all belong to it, and
 * adjusts the title and comment only when there is a comment to show.
 */
#include "common/Interface/Menu/MenuItems/AlternateIconsMenuItem.h"

#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface::Menu {

void AlternateIconsMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    auto* cell = MakeCell(builder, "Templates/Interface/" + templateName_, parent);
    // Without a cell the item stays bare, and the steps below would dereference null.
    if (!cell) return;
    if (texts_.textColorTag && cell->_title) cell->_title->colorTag = *texts_.textColorTag;
    if (auto* sprite = MakeIcon(builder, texts_.icon.value_or("")))
        sprite->SetTexture("Textures/Interface/AlternateIcons", texts_.parameter.value_or(""));
    cell->Title(Localization::Localize(texts_.text.value_or("")));
    MakeSideButton(builder, texts_.button.value_or(""));
    SubscribeRowTap();
    HideCell();
    // A row with no comment keeps the title placement of its template.
    if (texts_.comment && !texts_.comment->empty()) {
        cell->Comment(Localization::Localize(*texts_.comment));
        if (cell->_title) {
            cell->_title->Anchor[1] = Interface::Control::MAX_SIDE;
            cell->_title->BorderMax.y = 5;
            cell->_title->BorderMin.y = 0;
        }
        if (cell->_comment) {
            cell->_comment->multiline = true;
            cell->_comment->colorTag = "cellDarkTextColor";
            // Added to the template's own border, whereas the title's borders above are
            // overwritten.
            cell->_comment->BorderMax.y += 5;
        }
    }
}

} // namespace Morvane::Interface::Menu
