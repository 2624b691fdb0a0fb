/*
 * Builds the location row in Init without its texts; Update then pulls title and comment from the
 * controller. Taps on the row and on its side button both end in OnTap, which asks the controller
 * to open the location.
 */
#include "common/Interface/Menu/MenuItems/LocationMenuItem.h"

#include "common/Interface/Controls/Sprite.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface::Menu {

void LocationMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    auto* cell = MakeCell(builder, TemplatePath(), parent);
    if (cell) {
        // A missing location icon just leaves the row without one.
        if (auto* sprite =
                builder->CreateWithFullPath<Sprite>("Templates/Interface/Menu/Icons/Location", nullptr, true)) {
            // The frame is made only after the icon was found, so a missing icon leaves no empty
            // frame. MakeIcon works the other way round and logs the failure.
            auto* frame =
                builder->CreateWithFullPath<Interface::Control>("Templates/Interface/Menu/Icons/Icon", nullptr, true);
            if (frame) {
                cell->Left(frame);
                sprite->sceneObject()->transform()->SetParent(frame->sceneObject()->transform(), false);
            }
        }
        if (auto* right =
                builder->CreateWithFullPath<Button>("Templates/Interface/Buttons/ChildButton", nullptr, true)) {
            // Goes through the virtual OnTap, so the button clicks and acts just as the row does.
            right->OnButtonClick.Subscribe([this](Button*) { OnTap(); });
            cell->Right(right);
        }
        SubscribeRowTap();
    }
    HideCell();
}

void LocationMenuItem::Update(IMenuController* controller, Engine::SceneObject*) {
    auto* cell = Control();
    // Either may be absent: the cell when its template failed, the controller when none was given.
    if (!cell || !controller) return;
    cell->Title(controller->GetValue<std::string>("Location"));
    cell->Comment(controller->GetValue<std::string>("LocationComment"));
}

void LocationMenuItem::OnTap() {
    Click();
    // The action takes no parameter.
    Perform("OpenLocation", std::nullopt);
}

} // namespace Morvane::Interface::Menu
