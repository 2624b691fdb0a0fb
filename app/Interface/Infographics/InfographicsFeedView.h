#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Interface/Infographics/InfographicsPanelState.h"
#include "app/Interface/Infographics/Provider/Infographics.h"
#include "app/Interface/Navigation/NavigationPanel.h"
#include "math/AnimatedFloat.h"

namespace Morvane::Interface {
class Button;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo::Infographics {

class InfographicsFeedList;
class InfographicsFeedProvider;
class InfographicsView;

// The infographics screen: the list, and one infographic's slides sliding in
// from the right over it. It makes the feed when it is first made and keeps
// it. Opened for one infographic, back leaves the screen. Main thread.
class InfographicsFeedView : public Navigation::NavigationPanel {
public:
    static constexpr const char* PanelPath = "Templates/Interface/Infographics/InfographicsFeedView";

    Interface::Control* _navigationBar = nullptr;
    InfographicsFeedList* _list = nullptr;
    InfographicsView* _detailView = nullptr;
    Interface::Control* _waitWheel = nullptr;
    Interface::SpriteText* _errorText = nullptr;
    Interface::SpriteText* _title = nullptr;
    Interface::Button *_backButton = nullptr, *_markReadButton = nullptr;

    // Leaves the screen one step back; the navigation stack's unless a test sets it.
    std::function<void()> ClosePanel;
    std::function<void()> BackToMainScreen;

    static void RegisterComponentType();
    // Opens the screen on the navigation stack with the list, or at an infographic.
    static bool Open(const std::optional<std::string>& id);

    InfographicsFeedView();
    ~InfographicsFeedView() override;
    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;
    void WillOpen() override;
    void DidClose() override;
    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    void OnBackButtonPressed() override;

    // A feed made elsewhere (tests); otherwise the screen makes its own when it wakes.
    void Feed(std::unique_ptr<InfographicsFeedProvider> feed);
    InfographicsFeedProvider* Feed() const { return _feed.get(); }
    float Shift() const;
    void Shift(float value);
    bool IsSliding() const { return _shiftAnimation.Processing(); }
    const std::optional<std::string>& OpenId() const { return _openId; }
    const std::shared_ptr<InfographicsPanelState>& State() const { return _state; }
    void SelectItem(const InfographicsFeedItemPtr& item, bool immediately);
    void CloseDetail(bool immediately);
    void TryCustomOpening(bool immediately);
    void Back();
    // The detail's close button: straight back to the sky.
    void CloseToMainScreen();
    void MarkAllRead();
    void Step(float dt);

private:
    void OnShiftFinished();
    void UpdateMarkRead(int count);
    void Connect();

    std::unique_ptr<InfographicsFeedProvider> _feed;
    MathLib::AnimatedFloat _shiftAnimation;
    std::optional<std::string> _openId;
    std::shared_ptr<InfographicsPanelState> _state;
    int loadedId_ = 0, countId_ = 0, singleId_ = 0;
    bool connected_ = false;
};

} // namespace Morvane::Noctilo::Infographics
