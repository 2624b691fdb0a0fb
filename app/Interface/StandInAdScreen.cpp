#include "app/Interface/StandInAdScreen.h"

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/HardwareInputManager.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Sdk/Ads/StandInAds.h"

namespace Morvane::Noctilo {
namespace {

using Engine::SceneObject;
using Engine::Sdk::Ads::StandIn;
using Interface::SpriteText;

} // namespace

// Layer and position are set before the component is added, because Build copies the node's layer
// to the content.
StandInAdScreen* StandInAdScreen::Create(SceneObject* interfaceRoot) {
    auto* node = SceneObject::Create("StandInAdScreen", interfaceRoot);
    node->SetLayerRecursively(interfaceRoot->layer());
    // In front of the panel stack.
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -6));
    return node->AddComponent<StandInAdScreen>();
}

void StandInAdScreen::Awake() {
    Control::Awake();
    Anchor = {BOTH_SIDE, BOTH_SIDE};
    Build();
    // Stays subscribed while no ad is shown, so CloseShown is also called for back presses then.
    backListener_ = Interface::HardwareInputManager::BackPressed().Subscribe([] { StandIn::CloseShown(); });
}

void StandInAdScreen::Build() {
    auto original = Engine::Template::Load(kTemplatePath);
    // Without the template content_ stays null and Update does nothing; the missing panel costs
    // only this log line.
    if (!original) {
        Engine::Debug::LogError(std::string("StandInAdScreen.Build: no template ") + kTemplatePath);
        return;
    }
    content_ = Engine::Instantiate(original, sceneObject()->transform());
    content_->SetName("Content");
    if (auto* unit = content_->Find("Unit")) unitLabel_ = unit->GetComponent<SpriteText>();
    if (auto* close = content_->Find("CloseButton"))
        if (auto* button = close->GetComponent<Interface::Button>())
            button->OnButtonClick.Subscribe([](Interface::Button*) { StandIn::CloseShown(); });
    // Repeated here because the content is instantiated after Create has set the layer on the
    // node.
    content_->SetLayerRecursively(sceneObject()->layer());
    content_->SetActive(false);
}

void StandInAdScreen::Update() {
    const auto shown = StandIn::Showing();
    if (!content_) return;
    // Acts only on the change from hidden to shown, so the label, order and layout are not redone
    // each frame.
    if (shown && !content_->activeSelf()) {
        shownUnit_ = *shown;
        if (unitLabel_) unitLabel_->Text(StandIn::ShowingSdk() + " unit " + shownUnit_);
        // After the panels opened since, so that it is drawn over them.
        sceneObject()->transform()->SetAsLastSibling();
        content_->SetActive(true);
        // The content was inactive until now, so it is laid out at once and not left for a later
        // pass.
        Layout(nullptr);
        Engine::Debug::Log("StandInAdScreen: " + shownUnit_ + " on screen");
    } else if (!shown && content_->activeSelf()) {
        content_->SetActive(false);
    }
}

void StandInAdScreen::OnDestroy() {
    // 0 stands for no subscription, as before Awake.
    if (backListener_) Interface::HardwareInputManager::BackPressed().Unsubscribe(backListener_);
    backListener_ = 0;
    // A run that ends with a stand-in ad on screen leaves nothing behind for the next.
    StandIn::CloseShown();
    Control::OnDestroy();
}

} // namespace Morvane::Noctilo
