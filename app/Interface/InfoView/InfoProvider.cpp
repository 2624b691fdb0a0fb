/*
 * Gathers and holds everything the info card shows about one sky object. UpdateData picks the
 * object, refills each section for it and then derives the list of available items from what the
 * sections hold. Pictures, quiz and news can arrive later through callbacks, which check that they
 * still concern the current object before announcing anything. A pair of parallel stacks,
 * _iObjects and _infoModes, remembers the objects opened on top of each other and the section each
 * one had open. Services may be null, and a section whose service is absent stays empty.
 */
#include "app/Interface/InfoView/InfoProvider.h"

#include "app/InfoCamera/IInfoCamera.h"
#include "app/InfoCamera/InfoCardEvents.h"

#include "app/Integration/IntegrationManager.h"
#include "app/Integration/QuellinIntegration.h"
#include "app/Objects/Constellations/ConstellationsScript.h"
#include "app/Objects/MissionsProvider.h"
#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "app/Objects/Solar/SolarScript.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "common/Network/Reachability.h"
#include "common/Service/IUpdateManager.h"
#include "common/Services/NewsFeed/INewsFeedProvider.h"
#include "common/Services/NewsFeed/NewsFeedItem.h"
#include "math/ListExtension.h"
#include "platform/Core/Debug.h"
#include "platform/Text/DotNetFormat.h"
#include "platform/Time/Time.h"
#include "sky/Data/SkyObjectKeyText.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Constellations/StarGraph.h"
#include "sky/Objects/DSO/IDSOInfoProvider.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/Mission/IMissionsProvider.h"
#include "sky/Objects/Solar/Mission/MissionSolarObject.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Stars/Star.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/ICalendarDataProvider.h"
#include "sky/TimeProvider.h"
#include "sky/Utils/LocalizationExtensions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <type_traits>

namespace Morvane::Noctilo::InfoView {

namespace {

constexpr const char* kInfoTable = "info";
constexpr const char* kFactsTable = "facts";
constexpr const char* kLinksTable = "internalLinks";
constexpr std::string_view kTagNameSuffix = "_TAG_NAME";

// The shared provider lives behind a pointer, so Dispose can drop it and the next Instance call
// builds a new one from the services registered at that time.
std::unique_ptr<InfoProvider>& TheInstance() {
    static std::unique_ptr<InfoProvider> instance;
    return instance;
}

// A lookup that found nothing answers the key itself.
std::optional<std::string> Lookup(const std::string& key, const std::string& table) {
    std::string text = Localization::Localize(key, table);
    if (text == key) return std::nullopt;
    return text;
}

// Turns an absent text into an empty string; a text that is present passes through unchanged, even
// if empty.
std::string NonEmptyOr(const std::optional<std::string>& text) { return text ? *text : std::string(); }

// Succeeds only if the whole string is one number in range, so "12a", " 12" and "+5" all fail. The
// output may have been written even on failure, as "12a" leaves 12 there; use it only after a true
// result.
bool ParseInt(const std::string& text, std::int32_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

std::optional<Sky::SkyObjectType> ParseType(const std::string& text) { return Sky::ParseSkyObjectType(text); }

Sky::SkyObjectKey KeyOf(const Sky::SkyObject& o) { return {o.type(), o.id()}; }

} // namespace

// The order here is the order of availableItems. Each name needs a matching branch in
// IsInfoItemAvailable, which answers false for a name it does not know.
const std::vector<std::string> InfoProvider::totalItems = {"Object",   "News",     "GenInfo", "Figures", "Myth",
                                                           "Missions", "Interior", "Atlas",   "Gallery", "Wiki"};

const std::vector<std::pair<std::string, std::string>> InfoProvider::menuItemTags = {
    {"MenuGenInfo", "InfoAccordionWidget0"},
    {"MenuGallery", "InfoGallery"},
    {"MenuWiki", "Wikipedia"},
    {"MenuFigures", "InfoAccordionWidget1"},
    {"MenuMyth", "InfoMyth"},
    {"MenuInterior", "InfoInterior"},
    {"MenuAtlas", "InfoAtlas"},
    {"MenuMissions", "InfoMissions"},
    {"MenuObject", ""},
    {"MenuNews", "InfoNews"}};

InfoProvider::Services InfoProvider::Services::FromRegistry() {
    Services s;
    s.info = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    s.selection = ServiceInitializer::Instance<ISelection>();
    s.news = ServiceInitializer::Instance<Service::NewsFeed::INewsFeedProvider>();
    s.quiz = ServiceInitializer::Instance<IQuizFeedProvider>();
    s.media = ServiceInitializer::Instance<ISkyMediaProvider>();
    s.updates = ServiceInitializer::Instance<Service::IUpdateManager>();
    s.missions = MissionsProvider::Registered();
    s.dso = ServiceInitializer::Instance<Sky::IDSOInfoProvider>();
    s.time = ServiceInitializer::Instance<Sky::ITimeData>();
    // The time provider has to be settled before the clock, because the fallback further down
    // takes the clock from it.
    s.timeProvider = ServiceInitializer::Instance<Sky::ITimeProvider>();
    if (!s.timeProvider)
        if (auto* core = ServiceInitializer::Instance<DezOdir>()) s.timeProvider = core->TimeProvider();
    s.navigator = ServiceInitializer::Instance<Sky::INavigator>();
    // The sky's own clock and navigator when no others are registered.
    if (!s.time && s.timeProvider) s.time = &s.timeProvider->TimeData();
    if (!s.navigator) s.navigator = Sky::DezOdirBase::Navigator().get();
    s.objects = ServiceInitializer::Instance<Sky::IObjects>();
    s.calendar = ServiceInitializer::Instance<Sky::Calendar::ICalendarDataProvider>();
    return s;
}

// The shared pointer in alive_ ends with this object. Callbacks that may come in after that hold a
// weak pointer to it and do nothing once it has expired, while the news and quiz handlers capture
// this directly and rely on the destructor to unsubscribe them.
InfoProvider::InfoProvider(Services services)
    : services_(std::move(services)), alive_(std::make_shared<InfoProvider*>(this)) {
    if (services_.news)
        newsSubscription_ = services_.news->NewsFeedItemsUpdated.Subscribe(
            [this](bool saved, bool modified, bool, const Service::NewsFeed::ChangedNews&) {
                OnNewsFeedItemsUpdated(saved, modified);
            });
    if (services_.quiz)
        quizSubscription_ = services_.quiz->SingleItemLoaded.Subscribe([this](bool ok) { OnQuizLoaded(ok); });
    if (services_.updates) {
        // The destructor builds this handler again from the same object, method and name to
        // unsubscribe it, so the two places must change together.
        services_.updates->Subscribe(Service::UpdateEvent::NetworkAvailable,
                                     Service::RequestUpdateEventHandler::Of(this, &InfoProvider::OnNetworkAvailable,
                                                                            "InfoProvider.OnNetworkAvailable"));
        networkSubscribed_ = true;
    }
}

InfoProvider::~InfoProvider() {
    // A camera taken from the registry is touched only if the registry still holds that same
    // pointer; otherwise it may already be destroyed. A camera handed in by the creator has to
    // outlive the provider.
    if (cameraSubscribed_ &&
        (!cameraFromRegistry_ || ServiceInitializer::Instance<IInfoCamera>() == services_.camera)) {
        services_.camera->UserAction().Unsubscribe(cameraActionSubscription_);
        services_.camera->ZoomedIn().Unsubscribe(cameraZoomedInSubscription_);
    }
    // The shared provider can outlive the scene's services (it goes at exit): only those the
    // registry still holds are told.
    const auto live = [this](auto* service) {
        using T = std::remove_pointer_t<decltype(service)>;
        // The service type is derived from the pointer, so the registry is asked for the same
        // interface the pointer came from. Services handed in directly count as alive, which
        // obliges their owner to keep them until the provider is gone.
        return service && (!fromRegistry_ || ServiceInitializer::Instance<T>() == service);
    };
    if (live(services_.news)) services_.news->NewsFeedItemsUpdated.Unsubscribe(newsSubscription_);
    if (live(services_.quiz)) services_.quiz->SingleItemLoaded.Unsubscribe(quizSubscription_);
    if (networkSubscribed_ && live(services_.updates))
        services_.updates->Unsubscribe(Service::UpdateEvent::NetworkAvailable,
                                       Service::RequestUpdateEventHandler::Of(this, &InfoProvider::OnNetworkAvailable,
                                                                              "InfoProvider.OnNetworkAvailable"));
}

InfoProvider& InfoProvider::Instance() {
    auto& instance = TheInstance();
    if (!instance) {
        instance = std::make_unique<InfoProvider>(Services::FromRegistry());
        // The destructor depends on this flag to know that the services must be checked against
        // the registry first.
        instance->fromRegistry_ = true;
    }
    return *instance;
}

void InfoProvider::Dispose() { TheInstance().reset(); }

bool InfoProvider::Reachable() const {
    // A supplied function takes precedence over the platform's network state.
    if (services_.reachable) return services_.reachable();
    return Network::Reachability::networkReachability() != Network::NetworkReachability::NotReachable;
}

// ---- preparation

void InfoProvider::UpdateData(bool resetObject) {
    // The object comes first, since each section below reads it, and the available items come
    // last, since they are judged by what the sections filled in.
    UpdateCurrentObject(resetObject);
    // The first object starts the stack with an empty mode. Without an entry OnInfoItemOpen would
    // ignore the sections the user opens, and RemoveInfoObject would have nothing to return to.
    if (_iObjects.empty() && _iObject) {
        _iObjects.push_back(_iObject);
        _infoModes.emplace_back(std::string());
        _infoMode = std::string();
    }
    UpdateGenInfo();
    UpdateQuiz();
    UpdateFigures();
    UpdateMyth();
    UpdateWiki();
    UpdateFacts();
    UpdateInterior();
    UpdateMissions();
    UpdateMedia();
    UpdateAvailableItems();
}

void InfoProvider::UpdateCurrentObject(bool resetObject) {
    // Drops a camera the registry no longer holds and clears the subscription flag with it, so the
    // block below can attach to its successor.
    LiveCamera();
    if (!cameraSubscribed_) {
        // The camera may come up after the provider was made.
        if (!services_.camera) {
            services_.camera = ServiceInitializer::Instance<IInfoCamera>();
            cameraFromRegistry_ = services_.camera != nullptr;
        }
        if (services_.camera) {
            cameraSubscribed_ = true;
            auto alive = std::weak_ptr<InfoProvider*>(alive_);
            // Both camera handlers go through the weak pointer, so a camera that outlives the
            // provider finds nothing to call.
            cameraActionSubscription_ = services_.camera->UserAction().Subscribe([alive] {
                if (auto p = alive.lock()) (*p)->InfoCameraUserAction();
            });
            cameraZoomedInSubscription_ = services_.camera->ZoomedIn().Subscribe([alive] {
                auto p = alive.lock();
                if (!p) return;
                InfoProvider& self = **p;
                if (self.ShowPanelOnCameraAnimationDone) self.ShowPanelOnCameraAnimationDone();
                Engine::Debug::Log("UpdateCurrentObject: " + self._infoMode.value_or(""));
                std::optional<std::string> section;
                // The first four characters, the "Menu" prefix, are cut off: "MenuMyth" is
                // announced as "Myth". A shorter mode gives an empty section, and an absent mode
                // stays absent.
                if (self._infoMode) section = self._infoMode->size() < 4 ? std::string() : self._infoMode->substr(4);
                InfoCardEvents::OnInfoModeChanged.Raise(section);
            });
        }
    }
    // The selection replaces the current object only on request or if there is none; a plain
    // refresh keeps the card on its object even if something else has been selected meanwhile.
    if ((!_iObject || resetObject) && services_.selection) _iObject = services_.selection->SelectedObject();
}

void InfoProvider::InfoCameraUserAction() { infoCameraLastActionTime = Engine::Time::realtimeSinceStartup(); }

// Returns the camera only while it can still be used. One that came from the registry and is no
// longer registered is forgotten without unsubscribing, because its pointer may dangle. Use this
// instead of services_.camera before any call on the camera.
IInfoCamera* InfoProvider::LiveCamera() {
    if (cameraFromRegistry_ && ServiceInitializer::Instance<IInfoCamera>() != services_.camera) {
        services_.camera = nullptr;
        cameraSubscribed_ = cameraFromRegistry_ = false;
    }
    return services_.camera;
}

bool InfoProvider::CameraAnimationProcessing() {
    const auto* state = ServiceInitializer::Instance<InfoState>();
    return LiveCamera() && state && state->IsAnimating;
}

void InfoProvider::AtlasItemSelected(const std::string& name, double longitude, double latitude, double drawSize) {
    Engine::Debug::Log(name + " " + Engine::DotNetFormat::ToString(longitude) + " " +
                       Engine::DotNetFormat::ToString(latitude) + " " + Engine::DotNetFormat::ToString(drawSize));
    if (IInfoCamera* camera = LiveCamera()) camera->SetRotationAndZoom(longitude, latitude, drawSize / 4);
}

void InfoProvider::MissionItemSelected(const std::string& itemTag) {
    Engine::Debug::Log("Missionitem selected: " + itemTag);
    if (!services_.objects) return;
    for (const auto& object : services_.objects->SkyObjects(Sky::SkyObjectType::Mission)) {
        if (!object) continue;
        // The numeric id serves as the tag for a mission the info service has no main tag for, or
        // when there is no info service.
        std::string tag = std::to_string(object->id());
        if (services_.info) tag = services_.info->GetMainTag(KeyOf(*object)).value_or(tag);
        if (tag != itemTag) continue;
        if (services_.selection) {
            // Clearing the selection first makes it pass through null, so setting the mission is a
            // change even if it was already selected.
            services_.selection->SelectedObject(nullptr);
            services_.selection->SelectedObject(object);
        }
        InfoCardEvents::OnSelectObject.Raise(std::dynamic_pointer_cast<Sky::SolarObject>(object));
    }
}

// Offers the object's whole tag list to the lookup, unlike the myth and interior texts, which use
// the main tag alone. Gives nothing without an object or the info service.
std::optional<std::string> InfoProvider::LookupOverTags(const std::string& prefix, const std::string& table) const {
    if (!_iObject || !services_.info) return std::nullopt;
    const Sky::InfoList tags = services_.info->GetTags(KeyOf(*_iObject));
    return Sky::LocalizationExtensions::Localize(prefix, tags.get(), table, false);
}

void InfoProvider::UpdateGenInfo() {
    generalInfoBody.clear();
    generalInfoCopyright.clear();
    if (!_iObject) return;
    std::optional<std::string> body = LookupOverTags("info_", kInfoTable);
    if (!body || body->empty()) {
        const std::string key = "info_" + Sky::ToString(_iObject->type());
        Engine::Debug::Log("UpdateGenInfo: " + key);
        body = Lookup(key, kInfoTable);
        if (!body || body->empty()) return;
    }
    generalInfoBody = *body;
    // A partner's credit joins the text of its constellation while the partnership is on.
    if (auto* integrations = ServiceInitializer::Instance<Integration::IntegrationManager>())
        if (auto quellin = std::dynamic_pointer_cast<Integration::QuellinIntegration>(
                integrations->Integration(Integration::IntegrationType::Quellin)))
            generalInfoBody = quellin->UpdateGeneralInfoBody(_iObject.get(), generalInfoBody);
    generalInfoCopyright = NonEmptyOr(LookupOverTags("info_copyright_", kInfoTable));
}

void InfoProvider::UpdateMyth() {
    mythBody.clear();
    mythLink.clear();
    if (!_iObject) return;
    mythBody = NonEmptyOr(Lookup("legend_" + Tag(), kInfoTable));
    if (mythBody.empty()) return;
    // The link is looked up only once a myth text exists, so mythLink is never set beside an empty
    // mythBody.
    mythLink = NonEmptyOr(Lookup("legend_link_" + Tag(), kInfoTable));
}

void InfoProvider::UpdateWiki() {
    wikiUrlString.clear();
    if (_iObject) wikiUrlString = NonEmptyOr(LookupOverTags("wiki_", kInfoTable));
}

void InfoProvider::UpdateInterior() {
    interiorBody.clear();
    if (_iObject) interiorBody = NonEmptyOr(Lookup("interior_" + Tag(), kInfoTable));
}

void InfoProvider::UpdateFacts() {
    facts.clear();
    // Minus one means that no fact has been shown yet; GetFact starts the round from there.
    _factIndex = -1;
    if (!_iObject || !services_.info) return;
    const auto ids = services_.info->GetFactsIdentifiers(KeyOf(*_iObject));
    if (!ids) return;
    for (const std::string& id : *ids) {
        // Numbers run from 01 without gaps: with id "Mars" the keys are fact_Mars_01, fact_Mars_02
        // and so on. If 03 is missing the loop stops at two facts, even if 04 exists.
        for (int n = 1;; ++n) {
            char number[16];
            std::snprintf(number, sizeof number, "%02d", n);
            const auto fact = Lookup("fact_" + id + "_" + number, kFactsTable);
            if (!fact) break; // the first gap ends the identifier's facts
            facts.push_back(*fact);
        }
    }
    // The facts of all identifiers are mixed together, so their order differs from one update to
    // the next and a stored index is meaningless after it.
    MathLib::ListExtension::Shuffle(facts);
}

void InfoProvider::UpdateMissions() {
    // An absent value means that the object has no missions, and hides the item. An empty list
    // means that it has missions but none could be listed; the item then still counts as
    // available.
    missionTags.reset();
    auto* solar = dynamic_cast<Sky::SolarObject*>(_iObject.get());
    if (!solar || !solar->HasMissions) return;
    missionTags =
        services_.missions ? services_.missions->MissionsTag(solar->type(), solar->id()) : std::vector<std::string>();
}

void InfoProvider::UpdateFigures() {
    figureData = InfoFigureData();
    if (!_iObject || !services_.info) return;
    const std::optional<std::string> kind = services_.info->GetFiguresKind(KeyOf(*_iObject));
    // If there is no kind, or its layout cannot be loaded, the freshly reset empty data stays in
    // place.
    if (auto loaded = kind ? InfoFigureData::Load(*kind) : std::nullopt) figureData = std::move(*loaded);
    if (!services_.time) return;
    // The unit callbacks take precedence over the global settings, which lets a caller fix the
    // units without touching shared state.
    const bool imperial = services_.isImperial ? services_.isImperial() : States::isImperial;
    const bool fahrenheit = services_.isFahrenheit ? services_.isFahrenheit() : States::isFahrenheit;
    // Falls back to UTC when no time provider is at hand.
    const auto& zone =
        services_.timeProvider ? services_.timeProvider->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
    auto sun = services_.objects ? services_.objects->Sun() : nullptr;
    figureData.UpdateObjectData(_iObject, *services_.info, services_.navigator, *services_.time, imperial, fahrenheit,
                                TimeSource, zone, sun.get());
}

void InfoProvider::UpdateMedia() {
    // The gallery is withdrawn before the request goes out, so the pictures of the previous object
    // are not offered while the new ones load.
    _media.reset();
    if (!_iObject || !services_.media) return;
    std::weak_ptr<InfoProvider*> alive = alive_;
    services_.media->RequestMedia(_iObject, SkyMediaType::Gallery,
                                  [alive](const std::shared_ptr<Sky::SkyObject>& object, SkyMediaType type,
                                          const ISkyMediaProvider::Pictures& pictures) {
                                      auto self = alive.lock();
                                      // A late answer for an object no longer on the card is not this card's gallery.
                                      if (!self || (*self)->_iObject != object) return;
                                      InfoProvider& p = **self;
                                      p._media = pictures;
                                      // The item list is refreshed before MediaLoaded is called,
                                      // so the listener already finds the gallery in it.
                                      p.UpdateAvailableItems();
                                      if (p.MediaLoaded) p.MediaLoaded(object, type, pictures);
                                  });
}

void InfoProvider::UpdateAvailableItems() {
    availableItems.clear();
    if (!_iObject) return;
    for (const std::string& item : totalItems)
        if (IsInfoItemAvailable(item)) availableItems.push_back(item);
}

bool InfoProvider::IsInfoItemAvailable(const std::string& item) {
    if (item == "Object") return true;
    // This branch also records its answer in _newsItemAvailable, which OnNewsFeedItemsUpdated
    // reads to tell whether the news item is new to the card.
    if (item == "News") return _newsItemAvailable = GetAttachedNews() != nullptr;
    if (item == "GenInfo") return !generalInfoBody.empty();
    // A constellation gets no figures item, even if its figure data is not empty.
    if (item == "Figures")
        return _iObject && _iObject->type() != Sky::SkyObjectType::Constellation && !figureData.IsEmpty();
    if (item == "Myth") return !mythBody.empty();
    // Tests for presence, not content: an empty mission list is enough to show the item.
    if (item == "Missions") return missionTags.has_value();
    if (item == "Interior") return !interiorBody.empty();
    if (item == "Atlas") return _iObject && services_.info && services_.info->GetAtlasAvailability(KeyOf(*_iObject));
    if (item == "Gallery") return _media.has_value();
    // Needs a network connection at the moment the list is built, as the article is not stored
    // with the app's texts.
    if (item == "Wiki") return Reachable() && !wikiUrlString.empty();
    return false;
}

std::string InfoProvider::LocalizeItem(const std::string& menuItem) {
    // Menu names listed in menuItemTags are translated through their key; any other name is used
    // as the key itself.
    for (const auto& [name, key] : menuItemTags)
        if (name == menuItem) return Localization::Localize(key);
    return Localization::Localize(menuItem);
}

// ---- news and quiz

std::optional<std::string> InfoProvider::LinkOf(const std::string& prefix) const {
    if (!_iObject) return std::nullopt;
    const std::string type = Sky::ToString(_iObject->type());
    // The object's own link wins over that of its type. With prefix "newsID_", type text "Planet"
    // and id 4, "newsID_Planet|4" is tried first and "newsID_Planet" second. An empty entry counts
    // as missing, so the search moves on.
    for (const std::string& key : {prefix + type + "|" + std::to_string(_iObject->id()), prefix + type}) {
        const auto found = Lookup(key, kLinksTable);
        if (found && !found->empty()) return found;
    }
    return std::nullopt;
}

Service::NewsFeed::NewsFeedItemPtr InfoProvider::GetAttachedNews() const {
    const auto id = LinkOf("newsID_");
    if (!id || id->empty() || !services_.news) return nullptr;
    return services_.news->NewsFeedItem(*id);
}

std::optional<std::string> InfoProvider::GetAttachedQuizId() const { return LinkOf("quizID_"); }

// Answers from the quiz provider's cache only and starts no download; UpdateQuiz and
// OnNetworkAvailable do that.
std::optional<QuizFeedItem> InfoProvider::GetAttachedQuiz() const {
    const auto id = GetAttachedQuizId();
    if (!id || !services_.quiz) return std::nullopt;
    return services_.quiz->CachedItem(*id);
}

void InfoProvider::UpdateQuiz() {
    // A quiz already in the cache takes the same path as one that has just arrived. Otherwise the
    // load is requested here and the answer comes back through SingleItemLoaded.
    if (GetAttachedQuiz()) {
        OnQuizLoaded(true);
    } else if (const auto id = GetAttachedQuizId(); id && services_.quiz) {
        services_.quiz->Load(*id);
    }
}

void InfoProvider::OnQuizLoaded(bool success) {
    if (!success) return;
    // The event does not say which quiz was loaded, so the current object's quiz is looked up
    // again; if it is still not cached, the event is ignored.
    const auto quiz = GetAttachedQuiz();
    if (!quiz) return;
    // Makes the next GetFact call yield its turn to the quiz.
    _needShowQuiz = true;
    QuizLoaded.Raise(*quiz);
}

void InfoProvider::OnNetworkAvailable() {
    // Only a quiz that is still missing is requested again once the network is back.
    if (GetAttachedQuiz()) return;
    if (const auto id = GetAttachedQuizId(); id && services_.quiz) services_.quiz->Load(*id);
}

void InfoProvider::OnNewsFeedItemsUpdated(bool saved, bool modified) {
    // Reacts only to the change that first brings news for this object. UpdateAvailableItems then
    // sets _newsItemAvailable, and later feed updates stop at this line.
    if (!saved || !modified || _newsItemAvailable || !GetAttachedNews()) return;
    UpdateAvailableItems();
    if (NewsLoaded) NewsLoaded();
}

// Steps through the shuffled facts, with an attached quiz taking one turn per round. With facts A
// and B and no quiz, repeated calls with increment give A, B, A. With a quiz attached, the end of
// the round gives no value instead, and the call after it returns A. If there are no facts at all,
// the text "FACTS_NOT_AVAILABLE" comes back.
std::optional<std::string> InfoProvider::GetFact(bool increment) {
    if (facts.empty()) return std::string("FACTS_NOT_AVAILABLE");
    // While a quiz is waiting the index stands still, so no fact is skipped when the quiz takes
    // the turn.
    if (increment && !_needShowQuiz) ++_factIndex;
    int i = _factIndex;
    if (i == -1 || _needShowQuiz) {
        if (GetAttachedQuiz()) {
            _needShowQuiz = false;
            return std::nullopt; // the quiz card takes this step
        }
        // Reached when there is no quiz to show; this moves from the start position -1 to the
        // first fact, also for a call without increment.
        ++i;
        ++_factIndex;
    }
    if (i < static_cast<int>(facts.size())) return facts[i];
    // The round is over. Resetting to -1 lets the following incrementing call begin at fact 0 if
    // the quiz takes this turn.
    _factIndex = -1;
    if (GetAttachedQuiz()) {
        _needShowQuiz = false;
        return std::nullopt;
    }
    _factIndex = 0;
    return facts[0];
}

// ---- current object and stack

std::string InfoProvider::Title() const {
    if (!_iObject) return "Info";
    if (services_.info)
        if (auto title = services_.info->GetTitle(KeyOf(*_iObject)); title && !title->empty()) return *title;
    // An object the catalogue does not hold (a satellite read from an element set) still has its own name.
    return _iObject->name.empty() ? "Info" : _iObject->name;
}

// Falls back to the word "Tag" rather than an empty string, so callers that build text keys then
// look up a key such as "legend_Tag".
std::string InfoProvider::Tag() const {
    if (!_iObject || !services_.info) return "Tag";
    return services_.info->GetMainTag(KeyOf(*_iObject)).value_or("Tag");
}

std::optional<std::string> InfoProvider::GalleryTag() const {
    if (!_iObject || !services_.info) return std::nullopt;
    return services_.info->GetGalleryTag(KeyOf(*_iObject));
}

std::optional<std::string> InfoProvider::AnalyticsTag() const {
    if (!_iObject || !services_.info) return std::nullopt;
    return services_.info->GetAnalyticsTag(KeyOf(*_iObject));
}

std::optional<std::string> InfoProvider::GetFiguresKind() const {
    if (!_iObject || !services_.info) return std::nullopt;
    return services_.info->GetFiguresKind(KeyOf(*_iObject));
}

// Objects outside the solar family have no radius here and report 0, which callers must not divide
// by.
double InfoProvider::Radius() const {
    auto* solar = dynamic_cast<Sky::SolarObject*>(_iObject.get());
    return solar ? solar->Radius : 0;
}

std::shared_ptr<Sky::SkyObject> InfoProvider::NextInfoObject() const {
    return services_.selection ? services_.selection->SelectedObject() : nullptr;
}

bool InfoProvider::ShowInfoButton() const {
    const auto selected = NextInfoObject();
    // Compares pointers: the button appears when the selection has moved to an object other than
    // the one on the card.
    return selected && _iObject && selected != _iObject;
}

std::string InfoProvider::InfoButtonCaption() const {
    const auto selected = NextInfoObject();
    if (!selected || !services_.info) return {};
    return services_.info->GetTitle(KeyOf(*selected)).value_or(std::string());
}

// Sets both fields before raising the event, so listeners see the object and its mode together.
// The stacks are left alone; keeping them in step is up to the caller.
void InfoProvider::SetCurrent(std::shared_ptr<Sky::SkyObject> object, std::optional<std::string> mode) {
    _iObject = std::move(object);
    _infoMode = std::move(mode);
    Engine::Debug::Log("Change infoObject to " + Title());
    InfoCardEvents::OnChangeInfoObject.Raise(_iObject);
}

void InfoProvider::AddInfoObject() {
    auto selected = NextInfoObject();
    if (!selected) return;
    // Copies the pointer onto the stack first, because the last line moves it away. Both stacks
    // must grow together.
    _iObjects.push_back(selected);
    _infoModes.emplace_back(std::string());
    SetCurrent(std::move(selected), std::string());
}

// Goes back one object and reports whether one is left. The earlier object returns with the mode
// it had when it was covered, so its open section can be restored. When the stack runs out, the
// fields are cleared without raising OnChangeInfoObject.
bool InfoProvider::RemoveInfoObject() {
    if (!_iObjects.empty()) _iObjects.pop_back();
    if (!_infoModes.empty()) _infoModes.pop_back();
    if (!_iObjects.empty()) {
        SetCurrent(_iObjects.back(), _infoModes.empty() ? std::nullopt : _infoModes.back());
        return true;
    }
    _iObject.reset();
    _infoMode.reset();
    Engine::Debug::Log("_IObject set to NULL");
    return false;
}

void InfoProvider::OnInfoItemOpen(const std::optional<std::string>& infoItem) {
    if (_infoModes.empty()) return;
    Engine::Debug::Log("InfoProvider OnInfoItemOpen " + infoItem.value_or(""));
    // Storing the mode on the stack as well is what allows RemoveInfoObject to bring this section
    // back later.
    _infoModes.back() = infoItem;
    _infoMode = infoItem;
    std::optional<std::string> section;
    // Cuts the four-character prefix as the camera handler does: "MenuWiki" is announced as
    // "Wiki".
    if (infoItem) section = infoItem->size() < 4 ? std::string() : infoItem->substr(4);
    InfoCardEvents::OnInfoModeChanged.Raise(section);
}

// ---- questions of the card

bool InfoProvider::Allowed3D() const {
    if (!_iObject) return false;
    using T = Sky::SkyObjectType;
    switch (_iObject->type()) {
    case T::Star:
    case T::Planet:
    case T::Constellation:
    case T::Satellite:
    case T::Asteroid:
    case T::Dwarf:
    case T::Comet:
    case T::Mission:
    case T::UFO: return true;
    case T::DeepSpace: {
        // A deep-space object is refused only when its record says that it has no model; a missing
        // provider or record counts as allowed.
        if (!services_.dso) return true;
        const auto info = services_.dso->TransformInfo(_iObject->id());
        return !info || info->infoType != Sky::InfoType::NoModel;
    }
    default: return false;
    }
}

bool InfoProvider::IsMarsOrMission() const {
    if (!_iObject) return false;
    return Tag() == "Mars" || dynamic_cast<Sky::MissionSolarObject*>(_iObject.get()) != nullptr;
}

bool InfoProvider::IsObjectSuitableForPopUp(const std::string& type, const std::string& id) const {
    std::int32_t number = 0;
    if (!ParseInt(id, number)) return false;
    const auto parsed = ParseType(type);
    if (!parsed) return false;
    // The object already on the card is refused, so a link to it does not open a pop-up about
    // itself. An unreadable id or type has been refused above.
    return !(_iObject && _iObject->id() == number && _iObject->type() == *parsed);
}

std::optional<std::string> InfoProvider::GetObjectName(const std::string& type, const std::string& id) const {
    std::int32_t number = 0;
    const auto parsed = ParseType(type);
    if (!ParseInt(id, number) || !parsed || !services_.info) return std::nullopt;
    return services_.info->GetTitle({*parsed, number});
}

// Replaces each %%KEY%% in the given text in place and returns the keys in order of appearance.
// "%%DISTANCE_TAG_NAME%%: 5" with the translation "Distance" becomes "Distance: 5", and the
// returned key is "DISTANCE".
std::vector<std::string> InfoProvider::TranslateFiguresHTML(std::string& html) {
    std::vector<std::string> keys;
    std::size_t from = 0;
    while (from + 2 <= html.size()) {
        const std::size_t open = html.find("%%", from);
        if (open == std::string::npos || open + 2 >= html.size()) break;
        const std::size_t close = html.find("%%", open + 2);
        // An opening marker without a partner stays in the text and ends the search.
        if (close == std::string::npos) break;
        const std::string key = html.substr(open + 2, close - open - 2);
        const std::string text = Localization::Localize(key);
        html.replace(open, close + 2 - open, text);
        // Continues behind the inserted translation, so a "%%" inside it is not taken for another
        // marker.
        from = open + text.size();
        // Only a key that ends in the label suffix loses it; a shorter or other key stays whole.
        const bool labelled =
            key.size() >= kTagNameSuffix.size() &&
            key.compare(key.size() - kTagNameSuffix.size(), kTagNameSuffix.size(), kTagNameSuffix) == 0;
        keys.push_back(labelled ? key.substr(0, key.size() - kTagNameSuffix.size()) : key);
    }
    return keys;
}

} // namespace Morvane::Noctilo::InfoView

namespace Morvane::Noctilo::InfoView {

std::optional<std::string> InfoProvider::GetEventName(const std::string& id) const {
    if (!services_.calendar) return std::nullopt;
    const auto event = services_.calendar->GetEvent(id);
    if (!event) return std::nullopt;
    return Sky::SkyCalculator::DataFormatter(services_.info).FormatEventName(&*event);
}

// ---- captions

double InfoProvider::SkyJd() const { return services_.time ? services_.time->Jd() : 0.0; }

// Stricter than the test for the menu item: the list must hold at least one tag, and the object
// must belong to the solar family.
bool InfoProvider::HasMissionTags() const {
    return dynamic_cast<Sky::SolarObject*>(_iObject.get()) && missionTags && !missionTags->empty();
}

// Returns null if the object is not a constellation or the scene has no node with the script, so
// callers must test the result. A supplied function replaces the scene search entirely.
Sky::StarGraph* InfoProvider::GraphOf(const Sky::SkyObject& object) const {
    if (services_.starGraph) return services_.starGraph(object);
    auto* constellation = dynamic_cast<const Sky::Constellation*>(&object);
    auto* node = constellation ? Engine::SceneObject::FindGlobal("Constellations") : nullptr;
    auto* script = node ? node->GetComponent<ConstellationsScript>() : nullptr;
    return script ? script->StarGraph(constellation) : nullptr;
}

// Chooses the objects to label: the missions present in the solar scene, or the stars of the
// current constellation. No value means that there is nothing to caption, while an empty list is
// possible when none of the missions is in the scene. Both cases require an open section.
std::optional<std::vector<std::shared_ptr<Sky::SkyObject>>> InfoProvider::GetCaptionedObjects() {
    if (!_infoMode || _infoMode->empty()) {
        Engine::Debug::Log("InfoMode is null or empty");
        return std::nullopt;
    }
    if (HasMissionTags() && services_.objects) {
        auto inScene = services_.inSolarScene;
        if (!inScene) {
            // The scene search runs once, before the loop, and the predicate keeps a Ref to the
            // script, which it tests on each call.
            auto* node = Engine::SceneObject::FindGlobal("/Sky/Solar");
            Engine::Ref<SolarScript> solar(node ? node->GetComponent<SolarScript>() : nullptr);
            inScene = [solar](const Sky::SkyObject& o) {
                if (!solar) return false;
                for (const auto& each : solar->sceneObjects) {
                    auto held = each ? each->SkyObject() : nullptr;
                    // Compared by type and id, since the scene may hold a different instance of
                    // the same object.
                    if (held && held->type() == o.type() && held->id() == o.id()) return true;
                }
                return false;
            };
        }
        std::vector<std::shared_ptr<Sky::SkyObject>> shown;
        for (const auto& mission : services_.objects->SkyObjects(Sky::SkyObjectType::Mission))
            if (mission && inScene(*mission)) shown.push_back(mission);
        return shown;
    }
    // The captions setting is consulted only for constellations; the mission branch has already
    // returned by now.
    const bool captions = services_.captionsOn ? services_.captionsOn() : States::isCaptions;
    if (_iObject && _iObject->type() == Sky::SkyObjectType::Constellation && captions) {
        Sky::StarGraph* graph = GraphOf(*_iObject);
        const auto* stars = graph ? graph->GetStars() : nullptr;
        if (!stars) return std::nullopt;
        return std::vector<std::shared_ptr<Sky::SkyObject>>(stars->begin(), stars->end());
    }
    Engine::Debug::Log("GetCaptionedObjects returns null");
    return std::nullopt;
}

// Gives the offset from the viewer to an object at the current sky time. The viewer is subtracted
// and the navigator's position added: with 5, 1 and 2 along one axis the result is 6. A part that
// cannot be obtained counts as zero.
MathLib::Vector3D InfoProvider::FromViewer(const Sky::SkyObject& object) {
    const double jd = SkyJd();
    MathLib::Vector3D position = MathLib::Vector3D::zero();
    Sky::StarGraph* graph =
        _iObject && _iObject->type() == Sky::SkyObjectType::Constellation ? GraphOf(*_iObject) : nullptr;
    auto* star = dynamic_cast<const Sky::Star*>(&object);
    // When a constellation is on the card, its graph supplies the star positions, so the captions
    // follow the drawn figure; other objects are asked through the navigator.
    if (graph && star) position = graph->GetStarPos(*star);
    else if (services_.navigator) position = const_cast<Sky::SkyObject&>(object).GetPosition(jd, *services_.navigator);
    MathLib::Vector3D viewer = MathLib::Vector3D::zero();
    if (services_.viewerPosition) viewer = services_.viewerPosition();
    else if (auto* node = Engine::SceneObject::FindGlobal("/SkyViewer"))
        if (auto* sky = node->GetComponent<SkyViewerScript>()) viewer = sky->Position();
    const MathLib::Vector3D nav = services_.navigator ? services_.navigator->Position(jd) : MathLib::Vector3D::zero();
    return position - viewer + nav;
}

MathLib::Vector3D InfoProvider::GetCaptionedObjectDirection(const Sky::SkyObject& object) {
    if (_iObject && _iObject->type() == Sky::SkyObjectType::Constellation) {
        // The zero vector stands for "no direction" here and at the end of the method. For a
        // constellation only stars get one, and it is an offset that keeps its length rather than
        // a unit vector.
        if (!GraphOf(*_iObject) || !dynamic_cast<const Sky::Star*>(&object)) return MathLib::Vector3D::zero();
        return FromViewer(object);
    }
    if (HasMissionTags() && services_.navigator) {
        MathLib::Vector3D viewer = MathLib::Vector3D::zero();
        if (services_.viewerPosition) viewer = services_.viewerPosition();
        else if (auto* node = Engine::SceneObject::FindGlobal("/SkyViewer"))
            if (auto* sky = node->GetComponent<SkyViewerScript>()) viewer = sky->Position();
        return const_cast<Sky::SkyObject&>(object).GetDirection(viewer, SkyJd(), *services_.navigator);
    }
    return MathLib::Vector3D::zero();
}

// Orders by distance in the usual three-way form: negative when the first object is closer.
// Squared lengths suffice, as 4 against 9 ranks like 2 against 3. Both offsets are worked out anew
// on each call, which adds up when sorting long lists.
int InfoProvider::IsCloserCaptionedObject(const Sky::SkyObject& a, const Sky::SkyObject& b) {
    const double da = FromViewer(a).sqrMagnitude(), db = FromViewer(b).sqrMagnitude();
    if (da == db) return 0;
    return da < db ? -1 : 1;
}

} // namespace Morvane::Noctilo::InfoView
