/*
 * Builds one slide control on first need and refills it for whichever slide the base pager shows.
 * UpdateItem fills texts and pictures, passes the button to UpdateButton and restarts the fade;
 * OnLayout sizes the parts, and PlacePictures sets the pictures by the texts, both there and on
 * every Update. An inactive picture node means that the slide has no such picture, and the layout
 * code reads the title icon's state that way.
 */
#include "app/Interface/Tutorial/TutorialSlideView.h"

#include <algorithm>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ControlExtensions.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo {
namespace {

// Makes a part from a template and hangs it under the parent. The result is null when the template
// gives no such component, so the code here tests title_, text_ and button_ before use.
template <class T>
T* Part(const char* templatePath, const char* name, Engine::SceneObject& parent) {
    auto* part = Utils::CreateComponent<T>(templatePath);
    if (!part) return nullptr;
    part->sceneObject()->SetName(name);
    part->sceneObject()->transform()->SetParent(parent.transform(), false);
    part->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    return part;
}

// A picture part, hidden until a slide gives it a texture.
Interface::Sprite* PicturePart(const char* name, Engine::SceneObject& parent) {
    auto* node = Engine::SceneObject::Create(name, &parent);
    node->SetLayer(parent.layer());
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    auto* sprite = node->AddComponent<Interface::Sprite>();
    sprite->Anchor = {Interface::Control::CENTER, Interface::Control::MAX_SIDE};
    sprite->material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
    if (sprite->material) sprite->SetMaterial(sprite->material);
    node->SetActive(false);
    return sprite;
}

// The whole texture over the sprite, or the sprite hidden without one.
void ShowPicture(Interface::Sprite* sprite, const std::shared_ptr<Engine::Texture2D>& texture) {
    if (!sprite) return;
    sprite->sceneObject()->SetActive(texture != nullptr);
    if (!texture) return;
    const float w = float(texture->width()), h = float(texture->height());
    sprite->uv_left = sprite->uv_top = 0;
    sprite->uv_width = w, sprite->uv_height = h;
    // uv_size equals the width and height of the region, so the region spans the full texture
    // whatever its size.
    sprite->uv_size = {w, h};
    sprite->SetTexture(texture);
}

} // namespace

void TutorialSlideView::MakeSlide() {
    auto* node = Engine::SceneObject::Create("TutorialSlide", sceneObject());
    node->SetLayer(sceneObject()->layer());
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -10));
    auto* slide = node->AddComponent<Interface::Control>();
    slide->Anchor = {BOTH_SIDE, BOTH_SIDE};
    // The base class moves, clips and destroys the slide through this reference, and UpdateItem
    // takes an empty one as the sign to build it.
    item = slide;
    title_ = Part<Interface::SpriteText>("Templates/Interface/Intro/IntroTitle", "Title", *node);
    text_ = Part<Interface::SpriteText>("Templates/Interface/Intro/IntroText", "Text", *node);
    button_ = Part<Interface::Button>("Templates/Interface/Intro/IntroButton", "Button", *node);
    image_ = PicturePart("Image", *node);
    titleIcon_ = PicturePart("TitleIcon", *node);
    if (title_) title_->BorderMax.y = 8;
    if (text_) {
        text_->BorderMax.y = 60;
        text_->DesignSize.y = 150;
    }
    if (button_) {
        button_->Anchor = {CENTER, MIN_SIDE};
        button_->BorderMin.y = 8;
        buttonIcon_ = PicturePart("ButtonIcon", *button_->sceneObject());
        buttonIcon_->Anchor = {MIN_SIDE, CENTER};
        buttonIcon_->BorderMin.x = 12;
        button_->OnButtonClick.Subscribe([this](Interface::Button*) {
            // The handler looks up the slide at the time of the click, so one subscription serves
            // all slides. The range test covers the initial -1 and a slideData that has since
            // become shorter.
            if (buttonIndex_ >= 0 && buttonIndex_ < ItemCount())
                OnButtonClicked.Raise(slideData[static_cast<std::size_t>(buttonIndex_)].ButtonAction);
        });
    }
    auto& styles = Interface::Styles::Instance();
    // The styling walks down from the node, so it comes after the parts have been attached.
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
    ShowPicture(image_.get(), info.Image());
    // The title icon at half its texture's size.
    const auto icon = info.TitleIcon();
    ShowPicture(titleIcon_.get(), icon);
    if (titleIcon_ && icon) titleIcon_->DesignSize = {float(icon->width()) / 2, float(icon->height()) / 2};
    UpdateButton(index);
    // Update raises the alpha from here, so a refill starts the new slide transparent.
    appearAnimation = 0;
}

void TutorialSlideView::UpdateButton(int index) {
    if (!button_ || index < 0 || index >= ItemCount()) return;
    const auto& info = slideData[static_cast<std::size_t>(index)];
    buttonIndex_ = index;
    // The button needs a title tag and a consent from IsButtonActive; while that hook is unset it
    // stays hidden.
    const bool shown = !info.buttonTitleTag.empty() && IsButtonActive && IsButtonActive(info.ButtonAction);
    button_->sceneObject()->SetActive(shown);
    // Clears the previous slide's icon before the early return, so a hidden button does not keep
    // it.
    ShowPicture(buttonIcon_.get(), nullptr);
    if (!shown) return;
    Interface::ControlExtensions::SetAllCaptions(button_.get(), info.ButtonTitle());
    const auto icon = info.ButtonIcon();
    ShowPicture(buttonIcon_.get(), icon);
    // 24 wide after the left border of 12 set in MakeSlide makes 36, which is kButtonIconRoom.
    if (buttonIcon_ && icon) buttonIcon_->DesignSize = {24, 24};
    // The caption makes room for the icon at the button's left.
    for (auto* caption : button_->sceneObject()->GetComponentsInChildren<Interface::SpriteText>(true))
        caption->BorderMin.x = icon ? kButtonIconRoom : 0;
}

void TutorialSlideView::OnLayout() {
    // The base call comes first because it may create the item, and with it the parts sized below.
    SlideView::OnLayout();
    const float width = get_size(true).x;
    if (text_) text_->DesignSize.x = width - 32;
    if (image_) image_->DesignSize = imageSize;
    if (!title_) return;
    const bool icon = titleIcon_ && titleIcon_->sceneObject()->activeSelf();
    const float iconRoom = icon ? titleIcon_->DesignSize.x + kIconGap : 0;
    // Example: in a view 320 wide, an icon of 32 with the gap of 6 takes 38, leaving 320 - 32 - 38
    // = 250 for the title.
    title_->DesignSize.x = width - 32 - iconRoom;
    // Title and icon centred as one: the title moves over by half the icon's room.
    const bool rightToLeft = title_->IsRightToLeft();
    title_->BorderMin.x = rightToLeft ? 0 : iconRoom, title_->BorderMax.x = rightToLeft ? iconRoom : 0;
    PlacePictures(false);
}

// The picture below the text and the icon beside the title's text (after it when the
// text reads from the right) follow their texts' last layout; in Update, a picture
// whose place moved is laid out again at once, as the slide lays out only when it changes.
void TutorialSlideView::PlacePictures(bool relayout) {
    // Sets a sprite's borders, laying it out again when they moved.
    auto place = [&](Interface::Sprite* sprite, Engine::Vector2 min, Engine::Vector2 max) {
        // Unchanged borders end here, which spares a relayout on each frame, as Update comes
        // through here every time.
        if (sprite->BorderMin == min && sprite->BorderMax == max) return;
        sprite->BorderMin = min, sprite->BorderMax = max;
        if (relayout && item && sprite->sceneObject()->activeSelf()) sprite->Layout(item.get());
    };
    if (image_ && text_)
        place(image_.get(), image_->BorderMin, {image_->BorderMax.x, text_->BorderMax.y + text_->DesignSize.y + 8});
    if (!title_ || !titleIcon_ || !titleIcon_->sceneObject()->activeSelf()) return;
    const float side = title_->IsRightToLeft() ? -1.0f : 1.0f, iconWidth = titleIcon_->DesignSize.x;
    // Example, left to right: an icon of 32, a gap of 6 and text 100 wide give 19 - 50 - 6 - 16 =
    // -53. The title's middle is at 19, so its text begins at -31, and the icon spans -69 to -37,
    // one gap before it.
    const float centre = side * ((iconWidth + kIconGap) / 2 - title_->RealTextWidth() / 2 - kIconGap - iconWidth / 2);
    const float top = title_->BorderMax.y + (title_->DesignSize.y - titleIcon_->DesignSize.y) / 2;
    // A centred sprite moves by half the difference of its borders, hence the doubling: -53
    // becomes a left border of 0 and a right one of 106.
    place(titleIcon_.get(), {std::max(0.0f, 2 * centre), titleIcon_->BorderMin.y}, {std::max(0.0f, -2 * centre), top});
}

void TutorialSlideView::Update() {
    SlideView::Update();
    PlacePictures(true);
    // Capped at the target, so the alpha ends at exactly 1; after 0.15 s of 0.6 it is 0.25.
    appearAnimation = std::min(appearAnimationTarget, appearAnimation + Engine::Time::deltaTime());
    if (item) item->alpha = appearAnimation / appearAnimationTarget;
}

} // namespace Morvane::Noctilo
