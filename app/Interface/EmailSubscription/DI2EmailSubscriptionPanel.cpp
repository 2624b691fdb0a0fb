/*
 * Builds the newsletter panel in code and opens it through the navigation manager.
 * RegisterComponentType ties Build to kTemplatePath, and Open loads that template and passes the
 * manager a state with the service states. SetState then sets up the bar and initializes the form
 * from that state. It must be registered before Open, since the template comes from the builder.
 */
#include "app/Interface/EmailSubscription/DI2EmailSubscriptionPanel.h"

#include "app/Interface/EmailSubscription/DI2EmailSubscriptionView.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/PanelExtensions.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/NavigationBar.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo {
namespace {

Navigation::NavigationManager* Manager() { return ServiceInitializer::Instance<Navigation::NavigationManager>(); }

// The background and the bar are optional: if their template yields nothing, the panel is built
// without them. The form is always created.
void Build(Engine::SceneObject& root) {
    root.SetLayer(Engine::LayerMask::NameToLayer("UI"));
    auto* panel = root.AddComponent<DI2EmailSubscriptionPanel>();
    panel->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
    if (auto* back = Utils::CreateComponent<Interface::Control>("Templates/Interface/Menu/PanelBackground")) {
        back->sceneObject()->SetName("Background");
        back->sceneObject()->transform()->SetParent(root.transform(), false);
    }
    auto* view = DI2EmailSubscriptionView::Create(&root);
    view->sceneObject()->SetLayer(root.layer());
    view->BorderMax.y = 48;
    view->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    // The panel keeps these pointers because SetState and View work through them later.
    panel->_view = view;
    if (auto* bar =
            Utils::CreateComponent<Interface::NavigationBar>("Templates/Interface/NavigationBar/NavigationBar")) {
        bar->sceneObject()->transform()->SetParent(root.transform(), false);
        bar->transform()->SetLocalPosition(Engine::Vector3(0, 0, -3));
        panel->_bar = bar;
    }
}

} // namespace

void DI2EmailSubscriptionPanel::RegisterComponentType() {
    Engine::ComponentRegistry::Register<DI2EmailSubscriptionPanel>("Morvane.Noctilo.DI2EmailSubscriptionPanel")
        .Inherit<Interface::Panel>();
    Engine::Template::RegisterBuilder(kTemplatePath, Build);
}

bool DI2EmailSubscriptionPanel::Open(Service::Core::IServiceStates* states) {
    auto* manager = Manager();
    if (!manager) {
        Engine::Debug::LogError("DI2EmailSubscriptionPanel.Open: no navigation manager");
        return false;
    }
    // The template is set before the manager is asked to open a state of this panel.
    manager->SetPanelTemplate<DI2EmailSubscriptionPanel>(Engine::Template::Load(kTemplatePath));
    manager->Open(std::make_shared<EmailSubscriptionPanelState>(states));
    return true;
}

void DI2EmailSubscriptionPanel::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    // The bar is joined here: the template fills it in after the panel woke.
    if (_bar && !_bar->initDone) {
        PanelExtensions::SetUpBar(_bar.get(), Localization::Localize("HELP_SUBSCRIBE"),
                                  [this] { OnCloseButtonClick(); });
        if (_bar->RightControl) _bar->RightControl->sceneObject()->SetActive(false);
    }
    // A state of another type leaves the form uninitialized, yet ready is still called below.
    if (auto subscription = std::dynamic_pointer_cast<EmailSubscriptionPanelState>(state))
        Init(subscription->ServiceStates);
    if (ready) ready();
}

void DI2EmailSubscriptionPanel::OnCloseButtonClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    Close();
}

// Going back in the manager closes the panel as part of the stack; without a manager the base
// class closes it directly.
void DI2EmailSubscriptionPanel::Close() {
    if (auto* manager = Manager()) manager->Back(nullptr, Engine::Vector2(0, 0));
    else EmailSubscription::EmailSubscriptionPanel::Close();
}

// Null when there is no view or it is of another type.
DI2EmailSubscriptionView* DI2EmailSubscriptionPanel::View() const {
    return dynamic_cast<DI2EmailSubscriptionView*>(_view);
}

} // namespace Morvane::Noctilo
