#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Interface/InfoView/IQuizFeedProvider.h"
#include "app/Interface/InfoView/ISkyMediaProvider.h"
#include "app/Interface/InfoView/InfoFigureData.h"
#include "common/Utils/Event.h"
#include "math/Vector3D.h"

namespace Morvane::Service {
class IUpdateManager;
namespace NewsFeed {
class INewsFeedProvider;
class NewsFeedItem;
} // namespace NewsFeed
} // namespace Morvane::Service
namespace Morvane::Sky {
class IDSOInfoProvider;
class IMissionsProvider;
class INavigator;
class IObjects;
class ISkyObjectsInfoProvider;
class ITimeData;
class ITimeProvider;
class SkyObject;
class StarGraph;
namespace Calendar {
class ICalendarDataProvider;
}
} // namespace Morvane::Sky

namespace Morvane::Noctilo {
class ISelection;
}

namespace Morvane::Noctilo::InfoView {

class IInfoCamera;

// Decides which sections the information card shows for the object on display
// and prepares their texts, figures, missions, pictures, news and quiz; keeps
// the stack of objects stepped through inside the card with the open section
// of each. Holds no view. Main thread.
class InfoProvider {
public:
    // What the provider reads; every service may be missing, which leaves its sections out.
    struct Services {
        Sky::ISkyObjectsInfoProvider* info = nullptr;
        ISelection* selection = nullptr;
        Service::NewsFeed::INewsFeedProvider* news = nullptr;
        IQuizFeedProvider* quiz = nullptr;
        ISkyMediaProvider* media = nullptr;
        Service::IUpdateManager* updates = nullptr;
        Sky::IMissionsProvider* missions = nullptr;
        Sky::IDSOInfoProvider* dso = nullptr;
        const Sky::ITimeData* time = nullptr;
        Sky::ITimeProvider* timeProvider = nullptr;
        Sky::INavigator* navigator = nullptr;
        Sky::IObjects* objects = nullptr;
        IInfoCamera* camera = nullptr;
        std::function<bool()> reachable;    // the platform's reachability when empty
        std::function<bool()> isImperial;   // the sky settings when empty
        std::function<bool()> isFahrenheit; // the sky settings when empty
        Sky::Calendar::ICalendarDataProvider* calendar = nullptr;
        // The sky scene's answers for the captions; each reads the live scene when empty.
        std::function<bool()> captionsOn;
        std::function<Sky::StarGraph*(const Sky::SkyObject&)> starGraph;
        std::function<bool(const Sky::SkyObject&)> inSolarScene;
        std::function<MathLib::Vector3D()> viewerPosition;
        // The services registered now.
        static Services FromRegistry();
    };

    static const std::vector<std::string> totalItems;
    // Menu item name ("Menu" + section) to the localization key of its title.
    static const std::vector<std::pair<std::string, std::string>> menuItemTags;

    explicit InfoProvider(Services services);
    ~InfoProvider();
    InfoProvider(const InfoProvider&) = delete;
    InfoProvider& operator=(const InfoProvider&) = delete;

    // The one provider, made from the registry on first use; Dispose forgets it.
    static InfoProvider& Instance();
    static void Dispose();
    // Empty once this provider is gone, for holders that may outlive it.
    std::weak_ptr<InfoProvider*> Alive() const { return alive_; }

    std::function<void()> NewsLoaded;
    // Run when the close-up camera has flown in.
    std::function<void()> ShowPanelOnCameraAnimationDone;
    // Real seconds since start of the user's last gesture on the close view.
    float infoCameraLastActionTime = 0.0f;
    void InfoCameraUserAction();
    // A flight of the close-up camera runs.
    bool CameraAnimationProcessing();
    // An atlas feature picked in the card: the globe turns to it, zoomed to a quarter of its draw size.
    void AtlasItemSelected(const std::string& name, double longitude, double latitude, double drawSize);
    // A mission picked in the card's list, by its tag (its id in decimal).
    void MissionItemSelected(const std::string& itemTag);
    Event<const QuizFeedItem&> QuizLoaded;
    ISkyMediaProvider::Delivery MediaLoaded;
    // Which figures time the table shows: 0 the present moment, 1 the sky's displayed time.
    int TimeSource = 0;

    void UpdateData(bool resetObject);
    void UpdateFigures();

    // ---- current object and stack
    const std::optional<std::string>& InfoMode() const { return _infoMode; }
    std::shared_ptr<Sky::SkyObject> CurrentObject() const { return _iObject; }
    std::string Title() const;
    std::string Tag() const;
    std::optional<std::string> GalleryTag() const;
    std::optional<std::string> AnalyticsTag() const;
    std::optional<std::string> GetFiguresKind() const;
    double Radius() const;
    bool ShowInfoButton() const;
    std::string InfoButtonCaption() const;
    std::shared_ptr<Sky::SkyObject> NextInfoObject() const;
    void AddInfoObject();
    bool RemoveInfoObject();
    void OnInfoItemOpen(const std::optional<std::string>& infoItem);
    std::size_t StackSize() const { return _iObjects.size(); }

    // ---- sections
    const std::vector<std::string>& AvailableItems() const { return availableItems; }
    bool IsInfoItemAvailable(const std::string& itemIdentifier);
    static std::string LocalizeItem(const std::string& menuItem);
    // The article the object links to, once the news service holds it.
    std::shared_ptr<Service::NewsFeed::NewsFeedItem> GetAttachedNews() const;
    std::optional<std::string> GetAttachedQuizId() const;
    std::optional<QuizFeedItem> GetAttachedQuiz() const;
    std::optional<std::string> GetFact(bool increment);
    bool FactsAvailable() const { return !facts.empty(); }
    bool Allowed3D() const;
    bool IsMarsOrMission() const;

    // ---- news pop-ups
    bool IsObjectSuitableForPopUp(const std::string& type, const std::string& id) const;
    std::optional<std::string> GetObjectName(const std::string& type, const std::string& id) const;
    // The calendar event's name; none without a calendar or such an event.
    std::optional<std::string> GetEventName(const std::string& id) const;

    // ---- captions of the close view: the missions about a body, the stars of a constellation
    std::optional<std::vector<std::shared_ptr<Sky::SkyObject>>> GetCaptionedObjects();
    MathLib::Vector3D GetCaptionedObjectDirection(const Sky::SkyObject& object);
    // -1 when a is nearer the viewer than b, 0 at the same distance, else 1.
    int IsCloserCaptionedObject(const Sky::SkyObject& a, const Sky::SkyObject& b);

    // Replaces every "%%key%%" by the key's translation and returns the keys
    // met, each without a trailing "_TAG_NAME".
    static std::vector<std::string> TranslateFiguresHTML(std::string& htmlString);

    // Prepared content, read by the card.
    std::string generalInfoBody, generalInfoCopyright;
    std::string mythBody, mythLink;
    std::string wikiUrlString;
    std::string interiorBody;
    std::vector<std::string> facts;
    InfoFigureData figureData;
    std::optional<std::vector<std::string>> missionTags;
    const std::optional<ISkyMediaProvider::Pictures>& Media() const { return _media; }

private:
    void UpdateCurrentObject(bool resetObject);
    void UpdateGenInfo();
    void UpdateQuiz();
    void UpdateMyth();
    void UpdateWiki();
    void UpdateFacts();
    void UpdateInterior();
    void UpdateMissions();
    void UpdateMedia();
    void UpdateAvailableItems();
    void OnQuizLoaded(bool success);
    void OnNetworkAvailable();
    void OnNewsFeedItemsUpdated(bool saved, bool modified);
    void SetCurrent(std::shared_ptr<Sky::SkyObject> object, std::optional<std::string> mode);
    std::optional<std::string> LookupOverTags(const std::string& prefix, const std::string& table) const;
    std::optional<std::string> LinkOf(const std::string& prefix) const;
    bool Reachable() const;
    double SkyJd() const;
    Sky::StarGraph* GraphOf(const Sky::SkyObject& object) const;
    bool HasMissionTags() const;
    // Position minus the viewer plus the navigator, at the sky's time.
    MathLib::Vector3D FromViewer(const Sky::SkyObject& object);

    Services services_;
    std::vector<std::optional<std::string>> _infoModes;
    std::vector<std::shared_ptr<Sky::SkyObject>> _iObjects;
    std::shared_ptr<Sky::SkyObject> _iObject;
    std::optional<std::string> _infoMode;
    std::vector<std::string> availableItems;
    std::optional<ISkyMediaProvider::Pictures> _media;
    int _factIndex = -1;
    bool _needShowQuiz = false;
    bool _newsItemAvailable = false;
    int quizSubscription_ = 0;
    int cameraActionSubscription_ = 0, cameraZoomedInSubscription_ = 0;
    bool cameraSubscribed_ = false, cameraFromRegistry_ = false;
    bool fromRegistry_ = false; // made by Instance from the registry's services
    // The camera, unless the one taken from the registry has gone (a new sky scene brings another).
    IInfoCamera* LiveCamera();
    int newsSubscription_ = 0;
    bool networkSubscribed_ = false;
    // Lets a late media delivery see that its provider is gone.
    std::shared_ptr<InfoProvider*> alive_;
};

} // namespace Morvane::Noctilo::InfoView
