/*
 * Fills a banner and stacks its parts from the top down. SetState supplies the picture and texts,
 * and UpdateSize then sizes the picture, hangs the text under it and the button under the text,
 * and derives the block's height from the button. The button is hooked on waking or enabling,
 * whichever first finds it set.
 */
#include "common/Interface/NewsFeedView/Blocks/TextBannerBlock.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/NewsFeedView/Blocks/BlockLayout.h"
#include "common/Utils/IAudio.h"

namespace Morvane::Interface::NewsFeed {

void TextBannerBlock::Awake() {
    InfoBlock::Awake();
    HookButton();
}

void TextBannerBlock::OnEnableImplMorvane() { HookButton(); }

void TextBannerBlock::HookButton() {
    // A template may set the button after this component wakes.
    if (buttonHooked_ || !_button) return;
    // Enabling can happen many times; the flag keeps one subscription, so a click sounds and fires
    // once.
    buttonHooked_ = true;
    _button->OnButtonClick.Subscribe([this](Button*) {
        if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
        if (ButtonClick) ButtonClick();
    });
}

void TextBannerBlock::TopSpace(float value) {
    InfoBlock::TopSpace(value);
    if (_contentControl) _contentControl->BorderMax.y = value;
}

void TextBannerBlock::BottomSpace(float value) {
    InfoBlock::BottomSpace(value);
    if (_contentControl) _contentControl->BorderMin.y = value;
}

void TextBannerBlock::SetState(Service::Media::IMediaDataProvider* provider, Service::Media::ImageMediaItemPtr image,
                               const std::string& text, const std::string& buttonText) {
    if (_mediaPicture) _mediaPicture->Initialize(std::move(image), provider);
    if (_text) _text->Text(text);
    if (_buttonText) _buttonText->Text(buttonText);
}

void TextBannerBlock::UpdateSize(float width, float height) {
    if (!_contentControl || !_pictureControl || !_button) return;
    Control& content = *_contentControl;
    const float inner = EvenLength(width - content.BorderMin.x - content.BorderMax.x);
    // At one pixel per point, inner width 320, height 400 and aspect 0.5625 give a 320 by 180
    // picture, a gradient 90 high starting 90 down, and a button 160 wide.
    auto banner = BlockLayout::BannerSize(inner, height, _imageAspect, [this](double x) { return EvenLength(x); });
    const Engine::Vector2 picture{banner.picture.width, banner.picture.height};
    _pictureControl->DesignSize = picture;
    if (_picture) _picture->DesignSize = picture;
    if (_gradient) {
        _gradient->BorderMax.y = banner.gradientTop;
        _gradient->DesignSize.y = banner.gradientHeight;
    }
    const bool noText = !_text || _text->Text().empty();
    if (_text) {
        // The width goes in before the text height is read, since wrapping decides that height.
        _text->SetExpectedWidth(picture.x - _text->BorderMin.x - _text->BorderMax.x);
        _text->DesignSize.y = noText ? 0 : _text->_realTextHeight;
        _text->BorderMax.y = picture.y;
    }
    const Control& above = noText ? *_pictureControl : *static_cast<Control*>(_text);
    _button->DesignSize.x = banner.buttonWidth;
    // Measured from the content's top: picture 180, text 40 and gap 10 put the button at 230;
    // without text it hangs from the picture, at 190.
    _button->BorderMax.y = above.DesignSize.y + above.BorderMax.y + above.BorderMin.y + _spaceAfterText;
    if (_background) {
        _background->BorderMax.y = picture.y;
        // The backdrop stops half a button above the content's bottom, so a 36-point button
        // overhangs it by 18.
        _background->BorderMin.y = EvenLength(_button->DesignSize.y * 0.5);
    }
    content.DesignSize = {picture.x, EvenLength(_button->DesignSize.y + _button->BorderMax.y + _button->BorderMin.y)};
    DesignSize.y = EvenLength(content.DesignSize.y + content.BorderMax.y + content.BorderMin.y);
}

} // namespace Morvane::Interface::NewsFeed
