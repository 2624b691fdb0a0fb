#include "app/Interface/Tutorial/TutorialSlideView.h"

#include <algorithm>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ControlExtensions.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo {
namespace {

template <class T>
T* Part(const char* templatePath, const char* name, Engine::SceneObject& parent) {
    auto* part = Utils::CreateComponent<T>(templatePath);
    if (!part) return nullptr;
    part->sceneObject()->SetName(name);
    part->sceneObject()->transform()->SetParent(parent.transform(), false);
    part->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    return part;
}

} // namespace

void TutorialSlideView::MakeSlide() {
    auto* node = Engine::SceneObject::Create("TutorialSlide", sceneObject());
    node->SetLayer(sceneObject()->layer());
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -10));
    auto* slide = node->AddComponent<Interface::Control>();
    slide->Anchor = {BOTH_SIDE, BOTH_SIDE};
    item = slide;
    title_ = Part<Interface::SpriteText>("Templates/Interface/Intro/IntroTitle", "Title", *node);
    text_ = Part<Interface::SpriteText>("Templates/Interface/Intro/IntroText", "Text", *node);
    button_ = Part<Interface::Button>("Templates/Interface/Intro/IntroButton", "Button", *node);
    if (title_) title_->BorderMax.y = 8;
    if (text_) {
        text_->BorderMax.y = 60;
        text_->DesignSize.y = 150;
    }
    if (button_) {
        button_->Anchor = {CENTER, MIN_SIDE};
        button_->BorderMin.y = 8;
        button_->OnButtonClick.Subscribe([this](Interface::Button*) {
            if (buttonIndex_ >= 0 && buttonIndex_ < ItemCount())
                OnButtonClicked.Raise(slideData[static_cast<std::size_t>(buttonIndex_)].ButtonAction);
        });
    }
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        node, [&](const std::string& key) { return styles.ColorByKey(key); },
        [&](const std::string& key) { return styles.FontSizeByKey(key); });
}

void TutorialSlideView::UpdateItem(int index) {
    if (index < 0 || index >= ItemCount()) return;
    if (!item) MakeSlide();
    const auto& info = slideData[static_cast<std::size_t>(index)];
    if (text_) text_->Text(info.MainText());
    if (title_) title_->Text(info.Title());
    UpdateButton(index);
    appearAnimation = 0;
}

void TutorialSlideView::UpdateButton(int index) {
    if (!button_ || index < 0 || index >= ItemCount()) return;
    const auto& info = slideData[static_cast<std::size_t>(index)];
    buttonIndex_ = index;
    const bool shown = !info.buttonTitleTag.empty() && IsButtonActive && IsButtonActive(info.ButtonAction);
    button_->sceneObject()->SetActive(shown);
    if (shown) Interface::ControlExtensions::SetAllCaptions(button_.get(), info.ButtonTitle());
}

void TutorialSlideView::OnLayout() {
    SlideView::OnLayout();
    if (text_) text_->DesignSize.x = get_size(true).x - 32;
    if (title_) title_->DesignSize.x = get_size(true).x - 32;
}

void TutorialSlideView::Update() {
    SlideView::Update();
    appearAnimation = std::min(appearAnimationTarget, appearAnimation + Engine::Time::deltaTime());
    if (item) item->alpha = appearAnimation / appearAnimationTarget;
}

} // namespace Morvane::Noctilo
