#pragma once
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Services/Media/MediaItem.h"
#include "common/Utils/Event.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Interface {
class Button;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Service::Media {
class IMediaDataProvider;
class MediaPicture;
} // namespace Morvane::Service::Media

namespace Morvane::Noctilo::InfoView {

// The quiz card in the fact's place: a picture, the quiz's text and a button
// that opens the quiz. Portrait puts the button under picture and text;
// landscape takes two thirds of the width, widening the card for a long
// text before shrinking its font. Sizes in points; main thread only.
class InfoQuizControl : public Interface::Control {
public:
    static constexpr float kLandscapeTextLimit = 40;
    static constexpr float kWidenStep = 10;

    Interface::Control *_backgroundPortrait = nullptr, *_backgroundLandscape = nullptr;
    Service::Media::MediaPicture* _picture = nullptr;
    Interface::Control* _pictureControl = nullptr;
    Interface::SpriteText *_text = nullptr, *_buttonText = nullptr;
    Interface::Button* _button = nullptr;
    float _pictureAspect = 0.75f;
    float _controlWidthMax = 600;
    float _controlBorderX = 8, _controlBorderY = 8;
    float _buttonWidthMax = 200;
    Engine::Vector2 _pictureHeight{64, 56};
    Engine::Vector2 _contentBorderX{12, 12}, _contentBorderY{10, 8};
    Service::Media::IMediaDataProvider* _mediaDataProvider = nullptr;
    Engine::Vector2 _prevSize;
    bool _needLayout = false;
    Morvane::Event<> QuizButtonClick;
    // Screen orientation; the parent's aspect unless set.
    bool portrait = true;

    static void RegisterComponentType();
    void Awake() override;
    void OnLayout() override;
    void OnDestroy() override;

    void SetState(const std::string& text, Service::Media::ImageMediaItemPtr image);
    // Arranges the card for a parent of this size in points; a zero size leaves it as it was.
    void LayoutControl(float width, float height);

    // The card's width and height in points after the last arrangement.
    float CardWidth() const { return cardWidth_; }
    float CardHeight() const { return DesignSize.y; }

private:
    void FindParts();
    float TextHeight() const;
    void WrapText(float cardWidth);

    float cardWidth_ = 0;
    int buttonSubscription_ = 0;
    bool partsFound_ = false;
};

} // namespace Morvane::Noctilo::InfoView
