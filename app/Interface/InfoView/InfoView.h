#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Interface/InfoView/InfoViewState.h"
#include "app/Interface/Navigation/IInfoCameraPanel.h"
#include "app/Interface/Navigation/INavigationPanel.h"
#include "common/Interface/Panel.h"
#include "math/AnimatedFloat.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Interface {
class Button;
class SpriteText;
namespace NewsFeed {
class NewsFeedDetailInfo;
}
} // namespace Morvane::Interface

namespace Morvane::Noctilo::Navigation {
class NavigationManager;
}

namespace Morvane::Noctilo::InfoView {

class FiguresTableList;
class AtlasView;
class IInfoCamera;
class MissionView;
class InfoCaptions;
class InteriorView;
class InfoQuizControl;
class InfoProvider;
class TextList;
struct QuizFeedItem;

// How far the slider covers the close view; the from-2-to states run toward their target.
enum class SliderState : std::int32_t {
    OPENED = 0,
    CLOSED = 1,
    HIDDEN = 2,
    OPEN2HIDE = 3,
    OPEN2CLOSE = 4,
    CLOSE2HIDE = 5,
    HIDE2OPEN = 6,
    CLOSE2OPEN = 7,
    HIDE2CLOSE = 8
};

// The information card over the close-up view of one object: a navigation
// bar, a menu of the sections the provider offers (a row in portrait, a
// column in landscape), a slider holding the chosen section's view and a
// facts card along the bottom edge. It walks the provider's stack of objects
// (a body, one of its missions, back) and closes when the last one is left.
// Touches during its own animations are dropped. Sizes in points; main
// thread only.
class InfoView : public Interface::Panel, public Navigation::INavigationPanel, public Navigation::IInfoCameraPanel {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/Info/InfoView";
    static constexpr const char* kInfoButtonTemplate = "Prefabs/Interface/Buttons/InfoButton";
    static constexpr float menuItemHeight = 50;
    static constexpr float menuItemPitch = 52;
    static constexpr float animationDuration = 0.3f;
    static constexpr float infoTouchTimeLimit = 2.0f;
    static constexpr const char* SelectedColorKey = "infoSelectedSectionTextColor";
    static constexpr const char* UnselectedColorKey = "infoUnselectedSectionTextColor";

    // Opens the card for an object on the navigation stack; false without a stack or template.
    static bool OpenInfoPanel(std::shared_ptr<Sky::SkyObject> object, const std::string& missionToSelect,
                              std::function<void()> completion = {});
    static void RegisterComponentType();

    // Shares a picture of the sky with a title; installed by the app, nothing when empty.
    static inline std::function<void(const std::string& title)> ShareHook;

    std::function<void(const std::optional<std::string>&)> OnInfoItemOpen;
    // A content link of the card's texts or article (launch URL type, source, id) opens its screen
    // as the card's own opening, not an outside launch; false when no screen takes it.
    bool OpenPanelByUrl(int urlType, const std::string& source, const std::string& id);
    float arrowAngleOpened = 180, arrowAngleClosed = 180;
    float BorderOverlay = 0;
    bool wikiLoaded = false;
    // The provider the card reads; the app's one unless set before the first preparation.
    InfoProvider* infoProvider = nullptr;
    // The close-up camera; the registered one unless set.
    IInfoCamera* camera = nullptr;
    // Real seconds since start; the platform clock unless set.
    std::function<float()> realTime;
    // Screen orientation; the panel's own aspect unless set.
    std::function<bool()> isPortrait;

    // Children found by name when the component wakes.
    Interface::Control *navigationBar = nullptr, *subBar = nullptr, *sliderPanel = nullptr;
    Interface::Control *sliderLandscape = nullptr, *sliderPortrait = nullptr, *menuPanel = nullptr;
    Interface::Control *menuLandscape = nullptr, *menuPortrait = nullptr, *slideButtonView = nullptr;
    Interface::Control *mainView = nullptr, *menuScrollView = nullptr, *sections = nullptr;
    Interface::Button *factView = nullptr, *slideButton = nullptr, *infoButton = nullptr;
    Interface::Button *backButton = nullptr, *shareButton = nullptr, *titleButton = nullptr;
    Interface::SpriteText *navigationTitle = nullptr, *subTitle = nullptr, *factText = nullptr;
    InfoQuizControl* infoQuizControl = nullptr;
    InfoCaptions* infoCaptions = nullptr;
    InteriorView* interiorView = nullptr;
    TextList *genInfoList = nullptr, *interiorList = nullptr, *mythList = nullptr;
    FiguresTableList* tableList = nullptr;
    // Views whose content lands with their own parts; shown and hidden here already.
    Interface::Control *newslist = nullptr, *atlasView = nullptr, *missionView = nullptr;
    Interface::Control *galleryList = nullptr, *webWiki = nullptr;
    class InfoGalleryView* galleryView = nullptr;                // the grid and picture viewer in the gallery slot
    Interface::NewsFeed::NewsFeedDetailInfo* newsView = nullptr; // the article in the news slot
    // The atlas and mission sections' views, made from their templates (the two above point at them).
    AtlasView* atlas = nullptr;
    MissionView* missions = nullptr;
    std::vector<Interface::Control*> webViewList;

    Interface::Control* activeSliderSceneObject = nullptr;
    float sliderPosBegin = 0, sliderPosEnd = 0;
    float sliderProgress = 0;
    MathLib::AnimatedFloat switchAnimation, factAnimation, switchObjectAnimation, subBarAnimation;
    float defaultFactViewHeight = 72;
    float _appearanceProgress = 0;
    std::map<int, Interface::Button*> menuDict;
    Engine::Vector2 _prevSize;
    std::string selectedItem, prevItem;
    // The start options' section was opened.
    bool startSectionDone = false;
    SliderState sliderState = SliderState::HIDDEN;
    std::function<void(bool)> rollBackCompletion;
    std::shared_ptr<InfoViewState> InfoState;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnLayout() override;
    void OnDisableImplMorvane() override;
    void OnDestroy() override;
    bool ShouldSkipTouch() override { return false; }
    PanelAnchorType PanelAnchorX() const override { return PanelAnchorType::Custom; }
    void UpdateAppearanceProgress(float progress) override;
    void WillOpen() override;
    void WillClose() override;
    void DidClose() override;
    void Close() override;

    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    void OnBackButtonPressed() override;
    Interface::Control* RootControl() override { return this; }
    bool CanBeMinimized() const override { return true; }
    bool IsMinimized() const override { return isMinimized_; }
    void IsMinimized(bool value) override { isMinimized_ = value; }
    Navigation::AnimationType AnimationType() const override { return Navigation::AnimationType::Custom; }
    bool SupportPanelAnimation() const override { return false; }
    // The transitions that bring the card back point the close-up camera.
    void ShowStateObjectInInfoCamera() override;
    void ShowSelectedObjectInInfoCamera() override;

    // The one entry for section buttons, list taps and the info button.
    void OnButtonClick(const std::string& name);
    void OnSlideButtonClick();
    void OnFactClick();
    void OnBackButton();
    // Rolls back object by object, then runs the completion once. A request
    // made while the card or the camera moves waits for the movement to end.
    void ExternalClose(std::function<void()> completion);
    bool ExternalClosePending() const { return !externalCompletions_.empty(); }
    bool Opened() const;
    void Opened(bool value);

    void Prepare(bool resetOpenedMenu, bool resetObject);
    void UpdateOnEnabled();
    void UpdateMenuItems();
    void MenuLayout();
    void MenuButtonClicked(const std::string& name);
    void ShowFact(int increment);
    void OnQuizLoaded(const QuizFeedItem& quiz);
    void OnNewsLoaded();
    // The navigation stack's minimise and maximise of this card: the news list keeps its place.
    void OnMinimizationStarted();
    void OnMaximizationStarted();
    void OnMaximizationFinished();
    void OpenQuiz();
    void SetSubBar(bool show, bool changeSlider, bool fastAnimation, const std::optional<std::string>& title);
    void ResetTitle();
    void UpdateSliderActiveView();
    bool Portrait() const;
    // How far in from the right edge the closed slider's strip stands, in points; 0 in portrait
    // (the slider rises from the bottom there) and while the slider is hidden.
    float RightStripInset();
    // The view a section's button shows in the slider; none for the object section.
    Interface::Control* SectionView(const std::string& name) const;
    InfoProvider& Provider();

private:
    void FindChildren();
    void CreateListViews();
    void CreateNewsView();
    void ShowAttachedNews();
    void SubscribeNavigation();
    void UnsubscribeNavigation();
    void RollBack(std::function<void(bool)> completion);
    void ShowPanel();
    void OpenSlider(bool animated);
    void CloseSlider(bool animated, std::function<void()> completion = {});
    void HideSlider(bool animated);
    void CloseAndOpenSlider(bool doOpen);
    void HideFactsAndOpenSlider();
    void StartSlider(SliderState moving, float end, bool animated, SliderState done,
                     std::function<void()> completion = {});
    void StartFactAnimation();
    void SizeLayout();
    void SliderLayout();
    void FactsLayout();
    void SubBarLayout();
    // Opens the section the start options name once the card shows it.
    void OpenStartSection();
    void ColourMenu();
    void UpdateInfoButton();
    float SliderSize() const;
    float StripSize() const;
    float CurrentSliderOffset() const;
    float Now() const;
    static bool OpensSlider(const std::string& name);

    bool Busy() const;
    void StartExternalClose();
    void CreateInfoButton();

    // Completions of outside close requests, run together once the roll back ends.
    std::vector<std::function<void()>> externalCompletions_;
    bool externalClosing_ = false;
    float infoButtonWidth_ = 220;
    bool isMinimized_ = false;
    int quizSubscription_ = 0;
    std::weak_ptr<InfoProvider*> subscribedProvider_;
    bool portraitLaidOut_ = true;
    std::vector<int> buttonSubscriptions_;
    // The navigation stack this card listens to, and its three subscriptions.
    Navigation::NavigationManager* navigationManager_ = nullptr;
    int minimizationSubscription_ = 0, maximizationStartSubscription_ = 0, maximizationEndSubscription_ = 0;
};

} // namespace Morvane::Noctilo::InfoView
