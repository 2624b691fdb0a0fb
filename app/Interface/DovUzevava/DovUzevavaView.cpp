/*
 * Ties the picture grid to the details of the picked event and fades the whole view between days.
 * A day request starts the fade-out and asks the list for events; the list is refilled only once
 * the events are in and the fade has ended, whichever comes last. A click on a picture leads
 * through Apply, which fills the title, icon, plot, description and button from one event. Layout
 * is worked out only when a flag or a changed size calls for it.
 */
#include "app/Interface/DovUzevava/DovUzevavaView.h"

#include <algorithm>
#include <optional>

#include "app/Calendar/CalendarDataFormatter.h"
#include "app/Interface/DovUzevava/DovUzevavaVList.h"
#include "app/Interface/DovUzevava/PlotControl.h"
#include "app/Objects/Sky/DezOdir.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Analytics/Analytics.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ControlExtensions.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Icons/ISkyObjectIconLoader.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/Objects/Info/ISkyObjectsInfoProviderExtensions.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/SkyCalculator/CalendarEventType.h"
#include "sky/TimeProvider.h"

namespace Morvane::Noctilo {

namespace {

// Gives an empty reference when the root, the child or the component is absent, so callers test
// one result instead of each step.
template <class T>
Engine::Ref<T> Part(Engine::SceneObject* root, const char* path) {
    auto* node = root ? root->Find(path) : nullptr;
    return Engine::Ref<T>(node ? node->GetComponent<T>() : nullptr);
}

} // namespace

// The clock and the info provider are looked up once and captured as plain pointers, so they must
// outlive these functions. The objects, icon and audio services are looked up again at each call.
DovUzevavaView::Services DovUzevavaView::Services::FromRegistry() {
    Services s;
    auto* core = ServiceInitializer::Instance<DezOdir>();
    Sky::ITimeProvider* clock = core ? core->TimeProvider() : nullptr;
    // The return type is spelled out because a deduced one would return a copy, and the reference
    // handed on by the std::function would then dangle. Without a clock the zone is UTC.
    s.timeZone = [clock]() -> const Astronomy::AstronomyTimeZoneInfo& {
        return clock ? clock->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
    };
    auto* info = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    // Shared by the title and description functions, and alive as long as either of them is.
    auto formatter = std::make_shared<Calendar::CalendarDataFormatter>(info, s.timeZone);
    s.title = [formatter](const CalendarEvent& e) { return formatter->FormatTitle(e).value_or(""); };
    s.description = [formatter, zone = s.timeZone](const CalendarEvent& e, double jdUtc) {
        return formatter->FormatDescription(e, jdUtc, zone()).value_or("");
    };
    // Null when the service is absent or the event has no objects; Apply then hides the icon and
    // the plot.
    s.firstObject = [](const CalendarEvent& e) -> std::shared_ptr<Sky::SkyObject> {
        auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
        if (!objects || !e.Objects || e.Objects->empty()) return nullptr;
        return objects->SkyObject(e.Objects->front().Type(), e.Objects->front().Number());
    };
    s.setIcon = [](Sky::SkyObject* object, Interface::Sprite* sprite) {
        auto* icons = ServiceInitializer::Instance<Sky::ISkyObjectIconLoader>();
        auto texture = icons && object ? icons->Icon(object) : nullptr;
        // Hidden when there is no texture, so the icon of the previous event does not stay on
        // screen.
        sprite->SetActive(texture != nullptr);
        if (texture) sprite->SetTexture(texture);
    };
    s.analyticsTag = [info](Sky::SkyObject* object) {
        return Sky::ISkyObjectsInfoProviderExtensions::GetAnalyticsTag(info, object).value_or("");
    };
    s.logSelect = [](const std::string& id) {
        Metrics::Analytics::LogEvent("DovUzevava", "Select", Metrics::AnalyticsParameters{{"Id", id}});
    };
    s.playClick = [] {
        if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    };
    s.navigator = Sky::DezOdirBase::Navigator();
    // Taken once, here: if the objects service is not there at this moment, the sun stays null in
    // these services.
    if (auto* objects = ServiceInitializer::Instance<Sky::IObjects>()) s.sun = objects->Sun();
    return s;
}

// Looks up only the parts that are still empty, so references set beforehand are kept. Later code
// tests each part before use, and a scene may lack some of them.
void DovUzevavaView::Awake() {
    Interface::Control::Awake();
    // Services assigned without raising servicesSet are overwritten here.
    if (!servicesSet) services = Services::FromRegistry();
    auto* node = sceneObject();
    if (!plotZone) plotZone = Part<Interface::Control>(node, "PlotZone");
    if (!plotControl) plotControl = Part<PlotControl>(node, "PlotZone/PlotHolder/Plot");
    if (!list) list = Part<DovUzevavaVList>(node, "List");
    if (!title) title = Part<Interface::SpriteText>(node, "PlotZone/Title");
    if (!inSkyButton) inSkyButton = Part<Interface::Button>(node, "PlotZone/InSkyButton");
    if (!description) description = Part<Interface::SpriteText>(node, "PlotZone/Description");
    if (!icon) icon = Part<Interface::Sprite>(node, "PlotZone/Icon");
    if (plotControl) {
        plotControl->navigator = services.navigator;
        plotControl->sun = services.sun;
    }
    if (inSkyButton)
        Interface::ControlExtensions::SetAllCaptions(inSkyButton.get(),
                                                     Localization::Localize("COMMON_IN_SKY", "common"));
    _needLayout = true;
    if (list)
        pictureSubscription_ =
            list->OnEventPictureClicked.Subscribe([this](const CalendarEvent& e) { EventPictureClick(e); });
    _animatedFloat.current = alpha;
}

// Both handlers capture this view, so they must leave the list before the view goes. An id of -1
// means no subscription; 0 is a valid id.
void DovUzevavaView::OnDestroy() {
    if (list) {
        if (pictureSubscription_ >= 0) list->OnEventPictureClicked.Unsubscribe(pictureSubscription_);
        if (eventsSubscription_ >= 0) list->EventsReceived.Unsubscribe(eventsSubscription_);
    }
    pictureSubscription_ = eventsSubscription_ = -1;
    Interface::Control::OnDestroy();
}

// Events may have come in earlier, so the content is tried again here; if they are present and no
// fade is running, the list is refilled and faded in.
void DovUzevavaView::OnEnable() {
    Interface::Control::OnEnable();
    if (plotControl) plotControl->UpdateLineColor(alpha, true);
    ShowContentIfReady();
}

// The handler and the fade are set up before the list is asked, so an answer that came within the
// request would still be heard. It would find the fade running and leave the refill to OnFinish.
void DovUzevavaView::SubscribeAndRequest(double jdUtc) {
    _jd = jdUtc;
    if (!list) return;
    // Exactly one handler, however often a day is asked for.
    if (eventsSubscription_ >= 0) list->EventsReceived.Unsubscribe(eventsSubscription_);
    eventsSubscription_ = list->EventsReceived.Subscribe([this] { OnEventsReceived(); });
    _animatedFloat.OnFinish = [this] { ShowContentIfReady(); };
    // Fades out from the present alpha, so a request made in the middle of a fade does not jump.
    // Each direction takes half the time: 0.25 s out and 0.25 s in for the default 0.5.
    _animatedFloat.StartAnimation(0.0f, alpha, MathLib::Curve::InQuad, _animationTime * 0.5f);
    list->SubscribeAndRequest(_jd);
}

bool DovUzevavaView::IsEventsReceived() const { return list && list->IsEventsReceived(); }

void DovUzevavaView::ResetEvents() {
    if (list) list->ResetEvents();
}

void DovUzevavaView::OnEventsReceived() {
    // Raised ahead of the refill, so listeners must not expect the new rows yet; ContentUpdated
    // tells of those.
    EventsReceived.Raise();
    ShowContentIfReady();
}

// Reached from the arrival of events, from the end of the fade-out and from OnEnable. A call that
// comes too early returns without effect, and the later one does the work.
void DovUzevavaView::ShowContentIfReady() {
    if (!IsEventsReceived() || _animatedFloat.Processing()) return;
    list->FillContent();
    // Replaces the fade-out's handler; if that one stayed, the end of the fade-in would call this
    // method again and the fade would repeat without end.
    _animatedFloat.OnFinish = [this] { AnimationFinished.Raise(); };
    _animatedFloat.StartAnimation(1.0f, 0.0f, MathLib::Curve::OutQuad, _animationTime * 0.5f);
    ContentUpdated.Raise();
}

void DovUzevavaView::EventPictureClick(const CalendarEvent& event) {
    if (plotZone) plotZone->SetActive(true);
    Apply(event);
}

void DovUzevavaView::Apply(const CalendarEvent& event) {
    shown_ = event;
    if (title && services.title) title->Text(services.title(event));
    const auto* zone = services.timeZone ? &services.timeZone() : nullptr;
    // Without a zone the requested moment itself stands for the start of the day, and the plot is
    // not drawn.
    const double d = zone ? Astronomy::TimeUtils::StartOfDay(_jd, *zone) : _jd;
    auto object = services.firstObject ? services.firstObject(event) : nullptr;
    // An event without objects has nothing to draw: its title and description only.
    if (icon) {
        if (object && services.setIcon) services.setIcon(object.get(), icon.get());
        else icon->SetActive(false);
    }
    if (plotControl) {
        plotControl->SetActive(object != nullptr);
        // Times are in days: 0.125 is 3 hours and 1.5 is 36, so the plot spans 39 hours. For d =
        // 2460000.5 it runs from 2460000.375 to 2460002.0.
        if (object && zone) plotControl->Apply(object, d - 0.125, d + 1.5, *zone);
    }
    if (description && services.description) description->Text(services.description(event, _jd));
    if (inSkyButton) {
        // Without the clearing, one press would report every event shown so far. It also removes
        // handlers added from elsewhere, so other code should listen to OnSkyButtonClicked. The
        // event is captured by copy, as the caller's reference may be gone by the time of the
        // press.
        inSkyButton->OnButtonClick.Clear();
        inSkyButton->OnButtonClick.Subscribe([this, event](Interface::Button*) { OnButtonClick(event); });
    }
    LogSelection(event);
}

// The first event applied in the view's life is not logged; the flag is not raised again for a new
// day.
void DovUzevavaView::LogSelection(const CalendarEvent& event) {
    if (_firstSelection) {
        _firstSelection = false;
        return;
    }
    if (!services.logSelect) return;
    using Sky::SkyCalculator::CalendarEventType;
    // An above-horizon event is logged by the tag of its first object, or by an empty string if
    // that object can't be found. Other events, and above-horizon ones without objects, are logged
    // by type name.
    if (event.Type == CalendarEventType::AboveHorizon && event.Objects && !event.Objects->empty()) {
        auto object = services.firstObject ? services.firstObject(event) : nullptr;
        services.logSelect(object && services.analyticsTag ? services.analyticsTag(object.get()) : std::string());
    } else {
        services.logSelect(Sky::SkyCalculator::CalendarEventTypeExtensions::Name(event.Type));
    }
}

void DovUzevavaView::OnButtonClick(const CalendarEvent& event) {
    if (services.playClick) services.playClick();
    OnSkyButtonClicked.Raise(event);
}

void DovUzevavaView::Update() {
    // Here, not in the layout pass: a transparent view is not laid out.
    if (!_animatedFloat.Processing()) return;
    alpha = _animatedFloat.Update(Engine::Time::deltaTime());
    // The plot's line is given the alpha separately at each step, so it fades along with the view.
    if (plotControl) plotControl->UpdateLineColor(alpha, false);
}

void DovUzevavaView::OnLayout() {
    Interface::Control::OnLayout();
    const Engine::Vector2 size = get_size(true);
    // A view without a size yet leaves here with _needLayout untouched, so the arranging waits for
    // a later pass.
    if (size.x * size.x + size.y * size.y < 1e-10f) return;
    // A turn of the screen shows as a new size here.
    if (size.x != lastSize_.x || size.y != lastSize_.y) _needLayout = true;
    lastSize_ = size;
    if (!_needLayout) return;
    // Lowered before arranging, so a request raised meanwhile is kept for the next pass.
    _needLayout = false;
    ArrangeLayout();
}

// Built on the smaller side, so a turn of the screen keeps the width: 390 by 844 with a border of
// 16 gives 358 both ways.
float DovUzevavaView::GetPlotZoneDefaultWidth(std::optional<Engine::Vector2> expected) const {
    const Engine::Vector2 size = expected ? *expected : get_size(true);
    return std::min(size.x, size.y) - 2 * (plotZone ? plotZone->BorderMax.x : 0.0f);
}

// The plot zone is sized first because the list gets what it leaves. On a phone the zone's height
// is not changed here; on a tablet both of its sides are set.
void DovUzevavaView::ArrangeLayout() {
    const Engine::Vector2 size = get_size(true);
    if (plotZone) {
        plotZone->DesignSize.x = GetPlotZoneDefaultWidth();
        if (inSkyButton && title) {
            if (auto text = Part<Interface::SpriteText>(inSkyButton->sceneObject(), "Text")) {
                // The button follows the length of its caption, and the title's border follows the
                // button, so a long caption does not run into the title.
                inSkyButton->DesignSize.x =
                    inSkyButton->EvenSize(text->BorderMin.x + text->BorderMax.x + text->RealTextWidth() + 24);
                title->BorderMax.x = inSkyButton->DesignSize.x;
            }
        }
    }
    if (!list || !plotZone) return;
    // What the screen's cut-outs and bars leave of the view, in points.
    const Insets insets = SafeZones::GetInterfaceSafeZoneInsets();
    const float s = PixelScale() > 0 ? PixelScale() : 1.0f;
    const float aw = size.x - (insets.left + insets.right) / s;
    const float ah = size.y - (insets.top + insets.bottom) / s;
    list->maxInset = insets.bottom / s;
    const bool landscape = Engine::Screen::width() >= Engine::Screen::height();
    const bool tablet = list->services.isTablet && list->services.isTablet();
    if (tablet) {
        plotZone->DesignSize.y = std::min(aw, ah) * 0.7f;
        const float dw = GetPlotZoneDefaultWidth(Engine::Vector2(aw, ah));
        if (landscape) {
            // Room for one column of the pictures a row holds in portrait.
            const int p = DovUzevavaVList::GetPicsInRow(1, 2, true);
            const float picture = (dw - (p - 1) * 4) / p;
            // The zone gives way only when a picture would not fit beside it. With aw 900, ah 768
            // and borders of 16, dw is 736 and a picture (736 - 8) / 3 = 242.7, so the zone gets
            // 900 - 242.7 - 32 = 625.3.
            plotZone->DesignSize.x = std::min(aw - picture - 2 * list->BorderMin.x, dw);
        } else {
            plotZone->DesignSize.x = dw;
        }
    }
    // In landscape the list stands beside the zone and takes the width left over; otherwise it
    // starts 16 below it. A zone 300 high with a border of 10 puts the list's top border at 326.
    if (landscape) {
        list->BorderMax.y = plotZone->BorderMax.y;
        list->DesignSize.x = aw - plotZone->DesignSize.x - 2 * plotZone->BorderMax.x - list->BorderMin.x;
    } else {
        list->BorderMax.y = plotZone->DesignSize.y + plotZone->BorderMax.y + 16;
        list->DesignSize.x = aw - 2 * list->BorderMin.x;
    }
    // The base pass has already run with the old sizes, so the list is laid out again with the new
    // ones.
    list->Layout(this);
}

void DovUzevavaView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<DovUzevavaView>("Morvane.Noctilo.DovUzevava.DovUzevavaView")
        .Inherit<Interface::Control>()
        .Field("_animationTime", &DovUzevavaView::_animationTime);
}

} // namespace Morvane::Noctilo
