#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Interface/ExternalLaunchManager.h"
#include "app/Interface/Navigation/NavigationPanel.h"
#include "app/Interface/Navigation/SlidingPageStack.h"
#include "app/Interface/NewsFeed/NewsFeedPanelState.h"
#include "common/Interface/NewsFeedView/NewsFeedControl.h"
#include "common/Interface/NewsFeedView/NewsFeedDetail.h"
#include "math/AnimatedFloat.h"

namespace Morvane::Interface::NewsFeed {
class NewsFeedSearchProvider;
}

namespace Morvane::Noctilo::NewsFeed {

// The news screen: the list at the bottom of a stack and one article per
// level above it, each sliding in from the right; a link in an article can
// stack another. Links leave only through the launch manager. Main thread.
class NewsFeedView : public Navigation::NavigationPanel {
public:
    static constexpr float kExternalLaunchWait = 5; // seconds an item named from outside is waited for
    static constexpr const char* PanelPath = "Templates/Interface/NewsFeed/NewsFeedView";

    Interface::NewsFeed::NewsFeedControl* _newsFeedControl = nullptr;
    Interface::Control* _detailNavigationBar = nullptr;
    Interface::Button *_detailBackButton = nullptr, *_detailTitleButton = nullptr, *_closeButton = nullptr,
                      *_detailShareButton = nullptr;
    Interface::SpriteText* _detailTitle = nullptr;

    // Leaves the screen one step back on the navigation stack; the navigation stack's unless a test sets it.
    std::function<void()> ClosePanel;
    std::function<void()> BackToMainScreen;
    // A link that is no panel of the app; the launch manager's unless a test sets it.
    std::function<void(const std::string& url, const std::string& source, const std::string& id)> OpenLink;
    // The quiz and infographics panels for a link; the app's openers unless a test sets them.
    std::function<void(const QuizToOpenInfo& quiz)> OpenQuiz;
    std::function<bool(const std::string& id)> OpenInfographics;

    static void RegisterComponentType();
    // Opens the screen on the navigation stack, at an item or with the list only, from outside or not.
    static bool Open(const std::optional<std::string>& id, bool externalLaunch);

    NewsFeedView();
    ~NewsFeedView() override;
    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;
    void WillOpen() override;
    void WillClose() override;
    void DidClose() override;
    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    void OnBackButtonPressed() override;

    void FeedProvider(Service::NewsFeed::INewsFeedProvider* provider) { _newsFeedProvider = provider; }
    float Shift() const;
    void Shift(float value);
    bool IsDetailOpened() const { return _pages.Size() > 1; }
    bool IsSliding() const { return _pages.IsSliding(); }
    bool IsWaitingForItem() const { return _openItemTimer.Processing(); }
    void OnSelectItem(const Service::NewsFeed::NewsFeedItemPtr& item, bool immediateOpening);
    bool OpenNews(const std::string& id);
    bool OpenPanelByUrl(int urlType, const std::string& source, const std::string& id);
    void OpenByState();
    void OpenCustomItem();
    void Back();
    void CloseDetail();
    void CloseAllDetails();
    void OnShareButtonClicked();
    // Advances the slide and the external-launch wait by dt seconds.
    void Step(float dt);
    Interface::NewsFeed::NewsFeedDetail* TopDetail() const;
    const std::shared_ptr<NewsFeedPanelState>& State() const { return _state; }
    std::size_t StackSize() const { return _pages.Size(); }
    Interface::NewsFeed::NewsFeedSearchProvider* SearchProvider() const { return _newsFeedSearchProvider.get(); }
    // The hooks every article gets: a sky object's title, a calendar event's name.
    std::optional<std::string> GetObjectName(const std::string& type, const std::string& id) const;
    std::optional<std::string> GetEventName(const std::string& eventId) const;

private:
    void OnShiftAnimationFinished();
    void OnOpenTimerFinished();
    void PlaceSearchProvider();

    Service::NewsFeed::INewsFeedProvider* _newsFeedProvider = nullptr;
    std::unique_ptr<Interface::NewsFeed::NewsFeedSearchProvider> _newsFeedSearchProvider;
    MathLib::AnimatedFloat _openItemTimer;
    Navigation::SlidingPageStack _pages;
    std::shared_ptr<NewsFeedPanelState> _state;
    bool _needLayout = true;
    Engine::Vector2 _prevSize;
    int itemsId_ = 0;
};

} // namespace Morvane::Noctilo::NewsFeed
