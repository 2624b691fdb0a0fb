#pragma once
#include <string>

#include "app/Quizzes/Provider/IQuizFeedProvider.h"
#include "app/Quizzes/QuizFeed/QuizPicture.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Utils/Event.h"

namespace Morvane::Noctilo::Quizzes {

// What the three pages of a quiz share: the quiz shown, the main picture, the
// sizes set by the page templates, the layout rules (picture size, button
// width, margins rounded to even points) and a relayout after each turn of
// the device. Main thread.
class QuizPage : public Interface::Control {
public:
    QuizPicture* _mainPicture = nullptr;
    float _imageAspect = 0.5625f;
    int _offsetFromCenterInLandscape = 8;
    int _titleExpectedHeight = 120;
    int _buttonOuterOffset = 16, _buttonInnerOffset = 16, _minButtonSize = 120;

    // (url, source, link identifier): a link of the page's texts was tapped.
    Event<std::string, std::string, std::string> OpenPanelByUrl;

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;

    virtual void Init(const Quiz& partialQuiz, IQuizFeedProvider* provider);
    virtual void ScrollToItem(int section, int index, bool animated) { (void)section, (void)index, (void)animated; }
    virtual void OnOrientationChanged() { _needLayout = true; }
    virtual void SetLayout(float width, float height) { (void)width, (void)height; }

    void SetImage(const Service::Media::ImageMediaItemPtr& image, QuizPicture* picture);
    // even(control's top margin + height + offset).
    static float TopMargin(const Interface::Control& control, float offset);
    // even(control's bottom margin + height + offset).
    static float BottomMargin(const Interface::Control& control, float offset);
    // Sizes the picture's scaler for a page of that size; nothing for a page of no size.
    void SetPictureLayout(Engine::Vector2 pageSize, QuizPicture* picture, bool portrait);
    // The button as wide as the wider of its texts plus the inner offsets, within the available width.
    void SetButtonWidth(float available, Interface::Button* button, Interface::SpriteText* normalText,
                        Interface::SpriteText* pressedText);
    // A link tap of one of the page's texts.
    void OpenHref(const std::string& url);

    const Quiz& CurrentQuiz() const { return _quiz; }
    Service::Media::IMediaDataProvider* MediaDataProvider();
    static float Even(double x) { return static_cast<float>(static_cast<long long>(x) & ~1LL); }

protected:
    IQuizFeedProvider* _quizFeedProvider = nullptr;
    Quiz _quiz;
    bool _needLayout = false;
    Service::Media::IMediaDataProvider* _mediaDataProvider = nullptr;

private:
    int orientationId_ = -1;
};

} // namespace Morvane::Noctilo::Quizzes
