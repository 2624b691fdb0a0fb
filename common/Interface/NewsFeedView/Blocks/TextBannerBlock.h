/*
 * Declares the banner view, whose parts are plain pointers filled in by its template. An owner
 * sets ButtonClick, passes content through SetState and then calls UpdateSize; Height is
 * meaningful only after that. Parts may be null, and the methods check each before use.
 */
#pragma once
#include <functional>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NewsFeedView/Blocks/InfoBlock.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "common/Services/Media/MediaPicture/Scaler.h"

namespace Morvane::Interface::NewsFeed {

// A quiz or infographics banner inside an article: a picture darkened towards
// its lower edge, a line of text and a half-width button on a backdrop.
class TextBannerBlock : public InfoBlock {
public:
    Control* _contentControl = nullptr;
    Control* _background = nullptr;
    Control* _gradient = nullptr;
    Control* _pictureControl = nullptr;
    Service::Media::Scaler* _picture = nullptr;
    Service::Media::MediaPicture* _mediaPicture = nullptr;
    SpriteText* _text = nullptr;
    Button* _button = nullptr;
    SpriteText* _buttonText = nullptr;
    // Height over width: 0.5625 makes a 320-point picture 180 high. SetState does not change it.
    float _imageAspect = 0.5625f;
    float _spaceAfterText = 0;
    // May be empty; a click then only plays its sound.
    std::function<void()> ButtonClick;

    void Awake() override;
    void OnEnableImplMorvane() override;
    void TopSpace(float value) override;
    // The setter declared above hides the inherited getter of the same name, so the getter is
    // declared again.
    float TopSpace() const override { return InfoBlock::TopSpace(); }
    void BottomSpace(float value) override;
    float BottomSpace() const override { return InfoBlock::BottomSpace(); }
    // Returns what UpdateSize last stored; height_ is not used here.
    float Height() override { return DesignSize.y; }
    void UpdateSize(float width, float height) override;

    void SetState(Service::Media::IMediaDataProvider* provider, Service::Media::ImageMediaItemPtr image,
                  const std::string& text, const std::string& buttonText);

private:
    void HookButton();
    bool buttonHooked_ = false;
};

} // namespace Morvane::Interface::NewsFeed
