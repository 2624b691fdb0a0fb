#pragma once
#include "app/Quizzes/QuizFeed/QuizMarkdownList.h"
#include "app/Quizzes/QuizFeed/QuizPage.h"

namespace Morvane::Noctilo::Quizzes {

// The last stage of a quiz: the score, the summary the score earns, a restart
// button and, when the quiz promotes another of the maker's apps, a button to
// its store page. The score goes to the server once per selection. Main thread.
class QuizEndPage : public QuizPage {
public:
    Interface::SpriteText *_score = nullptr, *_title = nullptr;
    Interface::Control* _textContainer = nullptr;
    QuizMarkdownList* _text = nullptr;
    Interface::Button *_restartButton = nullptr, *_promoButton = nullptr;
    Interface::SpriteText *_restartNormalText = nullptr, *_restartPressedText = nullptr, *_promoNormalText = nullptr,
                          *_promoPressedText = nullptr;
    int _titleLeftOffsetInLandscape = 12, _titleTopOffsetInPortrait = 8, _titleTopOffsetInLandscape = 8,
        _titleBottomOffsetInPortrait = 8, _pictureBottomOffsetInPortrait = 12, _pictureTopOffset = 12,
        _promoButtonTopOffsetInPortrait = 12, _restartButtonTopOffsetInLandscape = 12;
    std::function<bool()> IsPortrait;
    // (app name, show inside the app, source, campaign): the store opener; Market's unless a test sets it.
    std::function<void(const std::string&, bool, const std::string&, const std::string&)> OpenMarket;

    Event<> QuizRestarted;

    void Awake() override;
    void OnDestroy() override;
    void SelectPage(const QuizFeedItemPtr& item, int result);
    // The summary with the largest minimum not above the result; an empty one when none qualifies.
    QuizSummary SelectSummary(int result) const;
    void OpenMarketWithCampaign(const std::string& appIdentifier, bool showInsideApp);
    void ScrollToItem(int section, int index, bool animated) override;
    void SetLayout(float width, float height) override;
    bool IsQuizRestarted() const { return _isQuizRestarted; }
    int Result() const { return result_; }

private:
    bool _isQuizRestarted = false;
    int result_ = 0;
    int restartId_ = 0, promoId_ = 0, hrefId_ = 0;
};

} // namespace Morvane::Noctilo::Quizzes
