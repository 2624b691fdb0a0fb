/*
 * Turns a set of calendar events into dated sections and builds the header and row controls for
 * them as the base list control asks. Init stores both event sets and the services, then
 * ParseItems feeds the set of the current tab to sections_, which the count, space and create
 * methods read. A change of tab or of the shown reminders parses again and then resets the
 * content, so that rows are rebuilt from the new sections. OnLayout watches for the scroll coming
 * to rest and reports whether the header nearest the panel's date is in view.
 */
#include "app/Interface/Calendar/CalendarList.h"

#include <cmath>

#include "app/Interface/Calendar/CalendarListItem.h"
#include "app/Interface/Calendar/CalendarViewParts.h"
#include "app/Interface/Vuvoved/ObjectPhoto/EventBodiesPicture.h"
#include "astronomy/AstroDate.h"
#include "astronomy/TimeUtils.h"
#include "common/Analytics/Analytics.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Orientation.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/ITimeProvider.h"
#include "sky/Media/ISkyMediaProvider.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"

namespace Morvane::Noctilo::Calendar {

namespace {

// Measures a template by instantiating it, reading the design height of its control and destroying
// the copy at once. A missing template, node or control gives 0.
float AuthoredHeight(const std::shared_ptr<const Engine::Template>& original) {
    if (!original) return 0;
    auto* node = Engine::Instantiate(original);
    if (!node) return 0;
    auto* control = node->GetComponent<Interface::Control>();
    const float height = control ? control->DesignSize.y : 0;
    Engine::Object::DestroyImmediate(node);
    return height;
}

// Julian dates of local midnights agree to well within a second.
bool SameDay(double a, double b) { return std::fabs(a - b) < 0.5 / 86400; }

} // namespace

void CalendarList::Awake() {
    Interface::ListControl::Awake();
    mouseControl = true;
    LoadTemplates();
    // None while the app quits.
    if (auto* orientation = Interface::Orientation::Instance())
        orientationSubscription_ = orientation->OrientationChanged.Subscribe([this] {
            // Rows are dropped and rebuilt for the new orientation, and the empty text takes the
            // width that belongs to it.
            ResetContent();
            FitEmptyDescription();
        });
}

void CalendarList::OnDestroy() {
    *alive_ = false;
    // Orientation may already be gone at shutdown, so its existence is tested before the instance
    // is used. Resetting the id to -1 keeps a second call from unsubscribing again.
    if (orientationSubscription_ >= 0 && Interface::Orientation::HasInstance())
        Interface::Orientation::Instance()->OrientationChanged.Unsubscribe(orientationSubscription_);
    orientationSubscription_ = -1;
    Interface::ListControl::OnDestroy();
}

// Runs from both Awake and Init, so the order of those two does not matter. The row template marks
// the work as done; if it failed to load, the next call tries again.
void CalendarList::LoadTemplates() {
    if (_itemTemplate) return;
    _headerTemplate = Engine::Template::Load(kHeaderTemplate);
    _headerNowTemplate = Engine::Template::Load(kHeaderNowTemplate);
    _itemTemplate = Engine::Template::Load(kItemTemplate);
    _pictureTemplate = Engine::Template::Load(kPictureTemplate);
    headerHeight_ = AuthoredHeight(_headerTemplate);
    itemHeight_ = AuthoredHeight(_itemTemplate);
}

// UTC stands in until Init has supplied a time provider, so callers always get a usable zone.
const Astronomy::AstronomyTimeZoneInfo& CalendarList::Zone() const {
    return _timeProvider ? _timeProvider->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
}

// Builds the sections but does not reset the content or scroll. The services must be set before
// ParseItems, because the sections are split by local date in the provider's zone.
void CalendarList::Init(Events events, Events notificationEvents, bool eventsTab) {
    LoadTemplates();
    _skyMediaProvider = ServiceInitializer::Instance<Sky::Media::ISkyMediaProvider>();
    _mediaDataProvider = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
    _timeProvider = ServiceInitializer::Instance<Sky::ITimeProvider>();
    _dataFormatter = std::make_unique<Sky::SkyCalculator::DataFormatter>(
        ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>());
    _events = std::move(events);
    _notificationEvents = std::move(notificationEvents);
    _eventsTab = eventsTab;
    ParseItems();
}

void CalendarList::ParseItems() {
    const Events& source = _eventsTab ? _events : _notificationEvents;
    if (_emptyDescription) {
        // The empty text belongs to the reminders tab alone, where an absent list and an empty one
        // count the same. On the events tab it is hidden even with no events.
        const bool empty = !_eventsTab && (!source || source->empty());
        _emptyDescription->sceneObject()->SetActive(empty);
        if (empty) {
            _emptyDescription->Text(Localization::Localize("CALENDAR_EMPTY_NOTIFICATION_LIST_DESCRIPTION", "main"));
            FitEmptyDescription();
        }
    }
    sections_.Build(source ? &*source : nullptr, Zone());
}

void CalendarList::FitEmptyDescription() {
    if (!_emptyDescription) return;
    // A square screen counts as portrait.
    const bool portrait = Engine::Screen::height() >= Engine::Screen::width();
    _emptyDescription->DesignSize.x = portrait ? _emptyDescriptionPortraitWidth : _emptyDescriptionLandscapeWidth;
}

// The tab must change before parsing, since it selects the source, and the content must be reset
// before scrolling, since the position refers to the new rows. Events return to their remembered
// position, while reminders start at 0. The flag makes the next layout report header visibility
// even if the scroll position did not move.
void CalendarList::SwitchTab(bool eventsTab) {
    _eventsTab = eventsTab;
    ParseItems();
    ResetContent();
    ScrollToPos(eventsTab ? _lastScrollPos : 0, false, false);
    _tabWasChanged = true;
    longScroll_.Checking(eventsTab);
}

void CalendarList::UpdateNotificationEvents(Events notificationEvents) {
    _notificationEvents = std::move(notificationEvents);
    // While the events tab is shown the new reminders are just stored; SwitchTab parses them when
    // their tab opens.
    if (_eventsTab) return;
    ParseItems();
    ResetContent();
}

double CalendarList::NearestHeader() { return sections_.NearestHeader(_jd, _eventsTab, Zone()); }

void CalendarList::ResetScroll(bool animated) {
    // A date whose whole part is 0, such as the initial value, counts as not set, and the list
    // goes to its first item instead.
    if (std::trunc(_jd) == 0) {
        ScrollToItem(0, 0, animated);
        return;
    }
    ScrollToItem(static_cast<int>(sections_.ResetTarget(_jd)), 0, animated);
    // The destination is remembered rather than the present position, so an animated scroll has
    // its end point on record from the start.
    _lastScrollPos = targetPosition;
    longScroll_.Checking(_eventsTab);
}

void CalendarList::OnLayout() {
    Interface::ListControl::OnLayout();
    const float remembered = _eventsTab ? _lastScrollPos : 0;
    // Continues after a tab change, or when the list is at rest somewhere other than the
    // remembered position. For example, with 300 remembered and the list resting at 450, the check
    // runs and stores 450, so the next layout on the events tab returns here.
    if (!_tabWasChanged && !(scrollSpeed == 0 && scrollPosition != remembered)) return;
    // Stays true when no usable header is on screen. The first usable one turns it false, and a
    // header matching the nearest date turns it true again and ends the search.
    bool visible = true;
    const double nearest = NearestHeader();
    for (const auto& [section, header] : visibleHeaders) {
        if (!header || section < 0 || section >= SectionCount()) continue;
        visible = false;
        if (SameDay(sections_.Headers()[static_cast<std::size_t>(section)], nearest)) {
            visible = true;
            break;
        }
    }
    _tabWasChanged = false;
    if (OnNearestDateVisibilityChanged) OnNearestDateVisibilityChanged(visible);
    // Saved for the events tab alone, so browsing reminders does not change this value here.
    if (_eventsTab) _lastScrollPos = scrollPosition;
}

int CalendarList::ItemCount(int section) {
    if (section < 0 || section >= SectionCount()) return 0;
    return static_cast<int>(sections_.Items()[static_cast<std::size_t>(section)].size());
}

float CalendarList::GetHeaderSpace(int) { return headerHeight_; }

float CalendarList::GetItemSpace(int, int) { return itemHeight_; }

// The pointer leads into sections_ and must not be kept across a rebuild. Out of range indexes
// give null.
const CalendarList::CalendarEvent* CalendarList::EventAt(int section, int index) const {
    const auto& items = sections_.Items();
    if (section < 0 || static_cast<std::size_t>(section) >= items.size()) return nullptr;
    const auto& events = items[static_cast<std::size_t>(section)];
    if (index < 0 || static_cast<std::size_t>(index) >= events.size()) return nullptr;
    return &events[static_cast<std::size_t>(index)];
}

Interface::Control* CalendarList::CreateHeader(int section) {
    if (section < 0 || section >= SectionCount()) return nullptr;
    const double header = sections_.Headers()[static_cast<std::size_t>(section)];
    // "Today" is the day of the panel's date _jd, not of the device clock. If the special header
    // template is missing, the ordinary one is used.
    const bool today = SameDay(header, Astronomy::TimeUtils::StartOfDay(_jd, Zone()));
    const auto& original = today && _headerNowTemplate ? _headerNowTemplate : _headerTemplate;
    auto* node = original ? Engine::Instantiate(original, sceneObject()->transform()) : nullptr;
    auto* control = node ? node->GetComponent<Interface::Control>() : nullptr;
    if (!control) {
        Engine::Debug::LogError(std::string("CalendarList.CreateHeader: no header in ") + kHeaderTemplate);
        if (node) Engine::Object::Destroy(node);
        return nullptr;
    }
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    if (auto* titleNode = node->Find("title"))
        if (auto* title = titleNode->GetComponent<Interface::SpriteText>())
            title->Text(Sky::Formatters::AstroDateFormatter::FormatDate(
                Astronomy::AstroDate(header, Zone()), Sky::Formatters::AstroDateFormatter::Style::Long));
    Restyle(node);
    // Both header kinds get the height measured from the ordinary template, so they fit the space
    // that GetHeaderSpace reports.
    control->DesignSize.y = headerHeight_;
    return control;
}

Interface::Control* CalendarList::CreateItem(int section, int index) {
    const CalendarEvent* found = EventAt(section, index);
    if (!found) return nullptr;
    // A copy is taken because the row's handlers outlive this call and the sections may be rebuilt
    // meanwhile.
    const CalendarEvent event = *found;
    auto* node = _itemTemplate ? Engine::Instantiate(_itemTemplate, sceneObject()->transform()) : nullptr;
    auto* item = node ? node->GetComponent<CalendarListItem>() : nullptr;
    if (!item) {
        Engine::Debug::LogError(std::string("CalendarList.CreateItem: no row in ") + kItemTemplate);
        if (node) Engine::Object::Destroy(node);
        return nullptr;
    }
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    const auto typeName = Sky::SkyCalculator::DataFormatter::FormatEventTypeName(&event, false);
    // The type name and the object names are joined without a separator; either may be empty.
    item->Title(typeName.value_or("") + (GetEventObjectNames ? GetEventObjectNames(event) : std::string()));
    item->Comment(FormatEventTime(event, Zone()));
    if (IsLastItemInSection(section, index)) item->UpdateBottomSeparator(Interface::ListItem::None);

    if (auto* pictureNode = _pictureTemplate ? Engine::Instantiate(_pictureTemplate) : nullptr) {
        if (auto* control = pictureNode->GetComponent<Interface::Control>()) item->Left(control);
        Engine::Ref<Service::Media::MediaPicture> picture = pictureNode->GetComponent<Service::Media::MediaPicture>();
        // The event's own picture until a served one comes.
        Engine::Ref<VuvOved::EventBodiesPicture> own =
            pictureNode->GetComponentInChildren<VuvOved::EventBodiesPicture>(true);
        if (own) own->Show(event);
        if (picture && _skyMediaProvider) {
            auto* media = _mediaDataProvider;
            std::weak_ptr<bool> alive = alive_;
            // The callback holds no pointer to the list itself, just the picture references, the
            // media provider and a weak token, since the answer may come after the row or list has
            // gone.
            _skyMediaProvider->RequestMedia(&event, Sky::CalendarEventMediaType::InfoCard,
                                            [picture, own, media, alive](const CalendarEvent&,
                                                                         Sky::CalendarEventMediaType,
                                                                         const Sky::MediaItems& items) {
                                                if (alive.expired() || !picture) return;
                                                // An empty answer leaves the event's own picture in
                                                // place and initializes the served one with null.
                                                // Otherwise the own picture is cleared and the first
                                                // item is used.
                                                if (!items.empty() && own) own->Clear();
                                                picture->Initialize(items.empty() ? nullptr : items.front(), media);
                                            });
        }
    }
    // Selecting the row and pressing its open button are separate actions, each with its own
    // analytics event and callback. An event without an id is logged with an empty one.
    item->OnSelectItem([this, event] {
        PlayClick();
        Metrics::Analytics::LogEvent("Calendar", "EventInSky",
                                     Metrics::AnalyticsParameters{{"Id", event.Id().value_or("")}});
        if (OnSelectItem) OnSelectItem(event);
    });
    item->OnOpenItem([this, event] {
        PlayClick();
        Metrics::Analytics::LogEvent("Calendar", "EventInfo",
                                     Metrics::AnalyticsParameters{{"Id", event.Id().value_or("")}});
        if (OnOpenItem) OnOpenItem(event);
    });
    Restyle(node);
    // Each row built is checked against the current time, not against the panel's date.
    longScroll_.Check(event, Astronomy::TimeUtils::GetNowJD());
    // Keeps the row as tall as GetItemSpace told the list, whatever its content.
    item->UpdateHeight(itemHeight_);
    return item;
}

} // namespace Morvane::Noctilo::Calendar
