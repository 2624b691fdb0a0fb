#include "app/Interface/StandInAdScreen.h"

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/HardwareInputManager.h"
#include "platform/Rendering/Material.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Sdk/Ads/StandInAds.h"
#include "platform/Text/Font.h"

namespace Morvane::Noctilo {
namespace {

using Engine::SceneObject;
using Engine::Sdk::Ads::StandIn;
using Interface::Control;
using Interface::SpriteText;

SpriteText* Label(SceneObject* parent, const char* name, float size, const std::string& colorTag) {
    auto* t = SceneObject::Create(name, parent)->AddComponent<SpriteText>();
    t->Anchor = {Control::BOTH_SIDE, Control::CENTER};
    t->DesignSize.y = size * 1.6f;
    t->font.font = Engine::Font::Default();
    t->BaseCharacterSize(size);
    t->colorTag = colorTag;
    t->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    return t;
}

Interface::Sprite* Fill(SceneObject* parent, const char* name, const std::string& colorTag) {
    auto* s = SceneObject::Create(name, parent)->AddComponent<Interface::Sprite>();
    s->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    s->uv_size = {64, 64};
    s->uv_left = 54, s->uv_top = 6, s->uv_width = 4, s->uv_height = 4;
    s->SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1"), true);
    s->colorTag = colorTag;
    return s;
}

} // namespace

StandInAdScreen* StandInAdScreen::Create(SceneObject* interfaceRoot) {
    auto* node = SceneObject::Create("StandInAdScreen", interfaceRoot);
    node->SetLayerRecursively(interfaceRoot->layer());
    // In front of the panel stack.
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -40));
    return node->AddComponent<StandInAdScreen>();
}

void StandInAdScreen::Awake() {
    Control::Awake();
    Anchor = {BOTH_SIDE, BOTH_SIDE};
    Build();
    backListener_ = Interface::HardwareInputManager::BackPressed().Subscribe([] { StandIn::CloseShown(); });
}

void StandInAdScreen::Build() {
    content_ = SceneObject::Create("Content", sceneObject());
    auto* back = Fill(content_, "Background", "Background");
    back->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0.5f));
    auto* mark = Label(content_, "Mark", 28, "Accent");
    mark->Text("STAND-IN AD");
    mark->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 60, 0));
    unitLabel_ = Label(content_, "Unit", 18, "Text");
    auto* button = SceneObject::Create("CloseButton", content_)->AddComponent<Interface::Button>();
    button->Anchor = {CENTER, CENTER};
    button->DesignSize = {160, 40};
    button->MouseControl(true);
    button->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, -60, 0));
    button->normal = Fill(button->sceneObject(), "Normal", "Accent")->sceneObject();
    auto* caption = Label(button->sceneObject(), "Text", 18, "Background");
    caption->Anchor = {BOTH_SIDE, BOTH_SIDE};
    caption->Text("Close");
    caption->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, -0.5f));
    button->OnButtonClick.Subscribe([](Interface::Button*) { StandIn::CloseShown(); });
    content_->SetLayerRecursively(sceneObject()->layer());
    content_->SetActive(false);
}

void StandInAdScreen::Update() {
    const auto shown = StandIn::Showing();
    if (shown && !content_->activeSelf()) {
        shownUnit_ = *shown;
        unitLabel_->Text(StandIn::ShowingSdk() + " unit " + shownUnit_);
        content_->SetActive(true);
    } else if (!shown && content_->activeSelf()) {
        content_->SetActive(false);
    }
}

void StandInAdScreen::OnDestroy() {
    if (backListener_) Interface::HardwareInputManager::BackPressed().Unsubscribe(backListener_);
    backListener_ = 0;
    // A run that ends with a stand-in ad on screen leaves nothing behind for the next.
    StandIn::CloseShown();
    Control::OnDestroy();
}

} // namespace Morvane::Noctilo
