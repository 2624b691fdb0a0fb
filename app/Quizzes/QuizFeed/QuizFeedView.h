#pragma once
#include <functional>
#include <memory>

#include "app/Interface/Navigation/NavigationPanel.h"
#include "app/Interface/Navigation/SlidingPageStack.h"
#include "app/Quizzes/QuizFeed/QuizFeedControl.h"
#include "app/Quizzes/QuizFeed/QuizFeedDetail.h"
#include "app/Quizzes/QuizFeed/QuizPanelState.h"
#include "math/AnimatedFloat.h"

namespace Morvane::Noctilo::Quizzes {

// The quiz screen: the list at the bottom of a stack and one quiz detail per
// level above it, each sliding in from the right; a link in a quiz can stack
// another. Links leave through the launch manager, and only those an
// article may open. Main thread.
class QuizFeedView : public Navigation::NavigationPanel {
public:
    static constexpr float kExternalLaunchWait = 5; // seconds a deep-linked quiz is waited for

    QuizFeedControl* _quizFeedControl = nullptr;
    Interface::Control* _detailNavigationBar = nullptr;
    Interface::Control* _shareButton = nullptr;
    // The details' bar's other controls; any may be missing.
    Interface::Button *_detailBackButton = nullptr, *_detailTitleButton = nullptr, *_closeButton = nullptr;
    Interface::SpriteText* _detailTitle = nullptr;
    // Makes the detail of one opened quiz; the templates' unless a test sets it.
    std::function<QuizFeedDetail*(Engine::SceneObject* parent)> CreateDetail;
    // Leaves the screen one step back on the navigation stack; the panel's own Close unless a test sets it.
    std::function<void()> ClosePanel;
    // Returns to the main screen; the navigation stack's unless a test sets it.
    std::function<void()> BackToMainScreen;
    // Opens a link that is not a quiz of the list; the launch manager's unless a test sets it.
    std::function<void(const std::string& url, const std::string& source, const std::string& id)> OpenLink;

    static void RegisterComponentType();
    // Opens the screen on the navigation stack with the list, or at a quiz (null: none), from outside or not.
    static bool Open(const QuizToOpenInfo* quiz, bool externalLaunch);

    QuizFeedView();
    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;
    void WillOpen() override;
    void DidClose() override;
    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    void OnBackButtonPressed() override;

    void FeedProvider(IQuizFeedProvider* provider) { _quizFeedProvider = provider; }
    float Shift() const;
    void Shift(float value);
    bool IsDetailOpened() const { return _pages.Size() > 1; }
    bool IsSliding() const { return _pages.IsSliding(); }
    void OpenQuiz(const QuizFeedItemPtr& item, QuizStage stage, bool skipSlide);
    void OpenByState();
    void CloseItem();
    void CloseAllDetails();
    void BackAction();
    // The details' bar: scrolls the page on screen to its top; shares the quiz on screen.
    void ScrollDetailToTop();
    void ShareTopDetail();
    void OnDetailLink(const std::string& url, const std::string& source, const std::string& id);
    // Advances the slide and the external-launch wait by dt seconds.
    void Step(float dt);
    QuizFeedDetail* TopDetail() const;
    const std::shared_ptr<QuizPanelState>& State() const { return _state; }
    std::size_t StackSize() const { return _pages.Size(); }
    bool IsWaitingForQuiz() const { return _openItemTimer.Processing(); }

private:
    void OnSlideFinished();

    IQuizFeedProvider* _quizFeedProvider = nullptr;
    MathLib::AnimatedFloat _openItemTimer;
    Navigation::SlidingPageStack _pages;
    std::shared_ptr<QuizPanelState> _state;
    bool _needLayout = true;
    Engine::Vector2 _prevSize;
    int loadedId_ = 0;
};

} // namespace Morvane::Noctilo::Quizzes
