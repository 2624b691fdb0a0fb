/*
 * Puts an ad offer on the navigation stack and closes it by going back. Open wraps the ad id, unit
 * and controller in a DI2AdsPanelState and hands that to the navigation manager; the panel
 * receives it in SetState and passes its contents to Init. Awake finds the caption and the button
 * in the template.
 */
#include "app/Interface/AdsPanel/DI2AdsPanel.h"

#include "app/Interface/Navigation/NavigationManager.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"

namespace Morvane::Noctilo {
namespace {
Navigation::NavigationManager* Manager() { return ServiceInitializer::Instance<Navigation::NavigationManager>(); }
} // namespace

void DI2AdsPanel::RegisterComponentType() {
    Engine::ComponentRegistry::Register<DI2AdsPanel>("Morvane.Noctilo.DI2AdsPanel").Inherit<Interface::Panel>();
}

// The state keeps a plain pointer to the controller, so the controller must outlive the offer.
bool DI2AdsPanel::Open(Service::Ads::InterstitialsController& controller, const std::string& adId,
                       const Service::Ads::AdUnitInfo& unit) {
    auto* manager = Manager();
    if (!manager) {
        Engine::Debug::LogError("DI2AdsPanel.Open: no navigation manager");
        return false;
    }
    auto original = Engine::Template::Load(kTemplatePath);
    if (!original) {
        Engine::Debug::LogError(std::string("DI2AdsPanel.Open: no template ") + kTemplatePath);
        return false;
    }
    // Set before Open, so that the manager has a template for this panel type when it needs one.
    manager->SetPanelTemplate<DI2AdsPanel>(original);
    manager->Open(std::make_shared<DI2AdsPanelState>(adId, unit, &controller));
    return true;
}

void DI2AdsPanel::Awake() {
    Interface::AdsPanel::Awake();
    if (auto* node = sceneObject()->Find("Caption")) _caption = node->GetComponent<Interface::SpriteText>();
    if (auto* node = sceneObject()->Find("ShowAdButton")) _showAdButton = node->GetComponent<Interface::Button>();
    if (!_caption || !_showAdButton)
        Engine::Debug::LogError("DI2AdsPanel.Awake: the template lacks its caption or button");
}

void DI2AdsPanel::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    if (auto offer = std::dynamic_pointer_cast<DI2AdsPanelState>(state))
        Init(offer->AdId, offer->AdUnitInfo, offer->InterstitialsController);
    // Runs even when the state is of another type and nothing was filled in, so a caller waiting
    // for it is not left hanging.
    if (ready) ready();
}

void DI2AdsPanel::Close() {
    if (auto* manager = Manager()) manager->BackImpl(nullptr, std::nullopt, {}, nullptr);
    else Interface::AdsPanel::Close();
}

} // namespace Morvane::Noctilo
