/*
 * Builds the alert manager that the ad tests show their alerts with. A template builder for the
 * image alert is registered on each call, but the template is loaded into the manager only on
 * request; without it the manager supports text ads alone.
 */
#pragma once
#include "common/Interface/Alerts/ImageAlert.h"
#include "common/Interface/Controls/CroppedSprite.h"
#include "common/Interface/Controls/MaskedSprite.h"
#include "tests/common/Interface/Alerts/AlertBuilder.h"

namespace TestSupport::AdCore {

// An alert manager with the OK, OK/Cancel and (when asked) image alert
// templates of the alert tests, active, showing its alerts under parent.
inline Morvane::Interface::Alerts::AlertManager* MakeAdAlertManager(Engine::SceneObject* parent, bool withImage) {
    using namespace Morvane::Interface;
    Engine::Template::RegisterBuilder("Tests/AdCore/Image", [](Engine::SceneObject& root) {
        auto* alert = TestSupport::BuildAlert<Alerts::ImageAlert>(root, true);
        auto* frame =
            Engine::SceneObject::Create("Frame", alert->boxControl->sceneObject())->AddComponent<MaskedSprite>();
        frame->forcedScale = 1;
        alert->image = frame;
        auto* picture = Engine::SceneObject::Create("Picture", frame->sceneObject())->AddComponent<CroppedSprite>();
        picture->forcedScale = 1;
        alert->imageControl = picture;
        // The row of buttons is found through the OK button, so BuildAlert must have put buttonOk
        // under its parent before this point.
        alert->buttonsControl = alert->buttonOk->get_parent();
    });
    auto* manager = TestSupport::MakeAlertManager(parent);
    if (withImage) manager->imageTemplate = Engine::Template::Load("Tests/AdCore/Image");
    // Activation follows the template, so code that runs on activation already finds imageTemplate
    // set.
    manager->sceneObject()->SetActive(true);
    return manager;
}

} // namespace TestSupport::AdCore
