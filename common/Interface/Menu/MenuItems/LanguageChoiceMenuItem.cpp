/*
 * Builds one row of a language list and sends the chosen code to the controller on a tap. The
 * check mark is set in Init alone, from the language active at that moment.
 */
#include "common/Interface/Menu/MenuItems/LanguageChoiceMenuItem.h"

#include "common/Interface/Controls/SpriteBase.h"
#include "common/Localization/LanguageNames.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"

namespace Morvane::Interface::Menu {

void LanguageChoiceMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    auto* cell = MakeCell(builder, TemplatePath(), parent);
    if (cell) {
        if (auto* mark = Utils::CreateComponent<SpriteBase>("Templates/Interface/Menu/Icons/CheckMark")) {
            cell->Right(mark);
            // A row for an inactive language gets the mark too, switched off.
            mark->sceneObject()->SetActive(language_ == Localization::activeLanguage());
        }
        cell->Title(LanguageNames::Native(language_));
        // Runs after the mark and title are set, so the pass covers what hangs below the cell by
        // then.
        Restyle();
        SubscribeRowTap();
    }
    HideCell();
}

void LanguageChoiceMenuItem::OnTap() {
    Click();
    Perform(Action, language_);
}

} // namespace Morvane::Interface::Menu
