/*
 * Ties the card's clock to its date and time texts, its graph and its two buttons. Init subscribes
 * to the clock, SetState hands the object and that clock to the altitude provider and then the
 * provider to the graph, so Init has to come first. Later clock changes refresh the texts and the
 * Now button through OnTimeChanged. LayoutControl sizes the block from a width and an expansion
 * ratio. Absent child controls are skipped.
 */
#include "app/Interface/VuvOvedPanel/Graph/GraphContainer.h"

#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphControl.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphProviderAltitude.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "astronomy/AstroDate.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ButtonDisabled.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/SkyObject.h"
#include "sky/TimeProvider.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo {

using Formatter = Sky::Formatters::AstroDateFormatter;

namespace {
// Gives range.x at 0 and range.y at 1 and does not clamp: {14, 18} at 0.5 gives 16.
float Lerp(Engine::Vector2 range, float r) { return range.x + r * (range.y - range.x); }
} // namespace

// Audio, the object set and the navigation manager are looked up at each call, while the selection
// and the viewer are found once and held by Ref, so their callbacks do nothing after those
// components are gone. A missing selection leaves select empty, which SkyButtonClick takes as a
// sign to go back instead.
GraphContainer::Services GraphContainer::Services::FromRegistry() {
    Services s;
    s.playClick = [] {
        if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    };
    auto* core = ServiceInitializer::Instance<DezOdir>();
    s.skyClock = core ? core->TimeProvider() : nullptr;
    if (auto* selection = ServiceInitializer::Instance<SelectionScript>()) {
        Engine::Ref<SelectionScript> ref(selection);
        s.select = [ref](std::shared_ptr<Sky::SkyObject> object) {
            if (ref) ref->SelectedObject(std::move(object));
        };
    }
    s.lookUp = [](const Sky::SkyObject& object) -> std::shared_ptr<Sky::SkyObject> {
        auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
        return objects ? objects->SkyObject(object.type(), object.id()) : nullptr;
    };
    if (core && core->_skyViewer) {
        Engine::Ref<SkyViewerScript> viewer = core->_skyViewer;
        s.turnCamera = [viewer](std::shared_ptr<Sky::SkyObject> object) {
            if (viewer) viewer->SetObserverCamera(std::move(object), 0, nullptr);
        };
    }
    s.goBack = [] {
        if (auto* m = ServiceInitializer::Instance<Navigation::NavigationManager>()) m->Back();
    };
    s.minimizeTop = [] {
        if (auto* m = ServiceInitializer::Instance<Navigation::NavigationManager>()) m->MinimizeTopPanel();
    };
    // The card that shows the galactic centre sets its own test: the set has no such object.
    s.isMilkyWayCentre = [](const Sky::SkyObject&) { return false; };
    return s;
}

void GraphContainer::Awake() {
    Interface::Control::Awake();
    // Services set beforehand, with servicesSet true, are kept as they are.
    if (!servicesSet) services = Services::FromRegistry();
    if (_nowButton)
        nowListener_ = _nowButton->OnButtonClick.Subscribe([this](Interface::Button*) { NowButtonClick(); });
    if (_skyButton)
        skyListener_ = _skyButton->OnButtonClick.Subscribe([this](Interface::Button*) { SkyButtonClick(); });
}

// The clock and the buttons may outlive this block, and their handlers capture it, so they are all
// dropped here.
void GraphContainer::OnDestroy() {
    clock_.Reset();
    if (_nowButton) _nowButton->OnButtonClick.Unsubscribe(nowListener_);
    if (_skyButton) _skyButton->OnButtonClick.Unsubscribe(skyListener_);
}

// Replaces the handler on any earlier clock; null leaves the block without one, and the time
// methods then do nothing. It writes no text itself.
void GraphContainer::Init(Sky::ITimeProvider* timeProvider) {
    clock_.Set(timeProvider, [this](double) { OnTimeChanged(); });
}

void GraphContainer::IsAnimating(std::function<bool()> handler) {
    if (_graphControl) _graphControl->IsAnimating = std::move(handler);
}

// Takes the time as an argument and only the zone from the clock, so it can show a moment other
// than the clock's own.
void GraphContainer::FormatTimeText(double jdUtc) {
    if (!clock_.Clock()) return;
    const Astronomy::AstroDate date(jdUtc, clock_.Clock()->TimeZone());
    if (_dateText) _dateText->Text(Formatter::FormatDate(date, Formatter::Style::Short));
    if (_timeText) _timeText->Text(Formatter::FormatTime(date, Formatter::Style::Medium));
}

void GraphContainer::OnTimeChanged() {
    if (!clock_.Clock()) return;
    FormatTimeText(clock_.Clock()->Jd());
    // The button is usable only while the clock is away from the present.
    if (_nowButton) _nowButton->Enabled(!clock_.Clock()->Now());
}

// A null object changes nothing, so the block keeps showing the previous one.
void GraphContainer::SetState(std::shared_ptr<Sky::SkyObject> skyObject, const std::string& colorTag) {
    if (!skyObject) return;
    skyObject_ = skyObject;
    if (clock_.Clock()) FormatTimeText(clock_.Clock()->Jd());
    if (!_graphProviderAltitude) return;
    // skyObject_ already holds its own share, so the argument can be moved. The provider is filled
    // before the graph control receives it below.
    _graphProviderAltitude->SetState({std::move(skyObject)}, clock_.Clock(), colorTag);
    if (_graphControl) _graphControl->SetState(_graphProviderAltitude.get());
}

// The texts and the button's enabled state are not touched here; they follow from OnTimeChanged
// when the clock reports the change.
void GraphContainer::NowButtonClick() {
    if (services.playClick) services.playClick();
    if (_graphControl) _graphControl->ResetGrid();
    if (clock_.Clock()) clock_.Clock()->Now(true);
}

// Hands over the time first, then the selection, then the camera, and minimizes the card last.
void GraphContainer::SkyButtonClick() {
    if (services.skyClock && clock_.Clock()) {
        // A card clock running at the present puts the sky clock into that mode too, rather than
        // fixing it at one instant. Otherwise the sky takes the time at the centre of the
        // trajectory, not the card clock's own Jd.
        if (clock_.Clock()->Now()) {
            services.skyClock->Now(true);
        } else if (_graphProviderAltitude) {
            services.skyClock->Jd(_graphProviderAltitude->TrajectoryCenterJd());
        }
    }
    // With no selection to act on, the button simply leads back, though the time above has already
    // been carried over.
    if (!services.select) {
        if (services.playClick) services.playClick();
        if (services.goBack) services.goBack();
        return;
    }
    // Cleared first, so when the lookup finds nothing the sky is left with no selection instead of
    // an old one.
    services.select(nullptr);
    if (skyObject_ && !(services.isMilkyWayCentre && services.isMilkyWayCentre(*skyObject_)) && services.lookUp)
        if (auto found = services.lookUp(*skyObject_)) services.select(found);
    // Gets the card's own object and not the looked-up record, so the camera turns even when
    // nothing was selected.
    if (services.turnCamera) services.turnCamera(skyObject_);
    if (services.playClick) services.playClick();
    if (services.minimizeTop) services.minimizeTop();
}

// Date and time meet around the middle of the width, and the heights follow from the ratio, which
// is clamped to 0 to 1.
void GraphContainer::LayoutControl(float width, float ratio) {
    const float r = std::clamp(ratio, 0.0f, 1.0f);
    // Rounded down to a whole size: ratio 0.4 with {14, 18} gives 15.6, so 15.
    const float fontSize = std::floor(Lerp(_timeFontSize, r));
    if (_dateText) _dateText->BaseCharacterSize(fontSize);
    if (_timeText) _timeText->BaseCharacterSize(fontSize);
    // Used as the date's right border and the time's left border, which leaves _dateTimeBorder
    // between them: width 320 and border 12 give 166, so the date ends at 154 and the time starts
    // at 166.
    const float a = (_dateTimeBorder + width) / 2;
    if (_timeText) _timeText->BorderMin.x = a;
    if (_dateText) {
        _dateText->BorderMax.x = a;
        const float nowLeft = _nowButton ? _nowButton->BorderMin.x + _nowButton->DesignSize.x : 0.0f;
        // What is left of the date's half once the Now button has its place: 320 wide with a at
        // 166 and the button ending at 54 leaves 100.
        _dateText->DesignSize.x = width - a - nowLeft;
    }
    if (_timeText) {
        // The room between the time text's start and the Sky button.
        const float skyLeft = _skyButton ? _skyButton->BorderMin.x + _skyButton->DesignSize.x : 0.0f;
        _timeText->DesignSize.x = std::max(0.0f, width - _timeText->BorderMin.x - skyLeft);
    }
    // At ratio 0.5 with {80, 140} and a separator of 4, if WholePixel keeps 110, this is 118;
    // _graph below then gets 126.
    const float graphHeight = WholePixel(Lerp(_graphHeight, r)) + 2 * _separatorHeight;
    if (_graphControl) _graphControl->DesignSize.y = graphHeight;
    if (_arrowControl) _arrowControl->DesignSize.y = graphHeight;
    if (_graph) {
        _graph->DesignSize.y = graphHeight + 2 * _separatorHeight;
        // The block's own height is the graph's plus its borders, so it has to be set after the
        // graph's; without _graph it stays unchanged.
        DesignSize.y = _graph->DesignSize.y + _graph->BorderMin.y + _graph->BorderMax.y;
    }
}

// The services and listener ids are not registered as fields; Awake fills them.
void GraphContainer::RegisterComponentType() {
    Engine::ComponentRegistry::Register<GraphContainer>("Morvane.Noctilo.VuvOvedPanel.GraphContainer")
        .Inherit<Interface::Control>()
        .Field("_graphProviderAltitude", &GraphContainer::_graphProviderAltitude)
        .Field("_graph", &GraphContainer::_graph)
        .Field("_graphControl", &GraphContainer::_graphControl)
        .Field("_arrowControl", &GraphContainer::_arrowControl)
        .Field("_nowButton", &GraphContainer::_nowButton)
        .Field("_skyButton", &GraphContainer::_skyButton)
        .Field("_dateText", &GraphContainer::_dateText)
        .Field("_timeText", &GraphContainer::_timeText)
        .Field("_separatorHeight", &GraphContainer::_separatorHeight)
        .Field("_graphHeight", &GraphContainer::_graphHeight)
        .Field("_timeFontSize", &GraphContainer::_timeFontSize)
        .Field("_dateTimeBorder", &GraphContainer::_dateTimeBorder);
}

} // namespace Morvane::Noctilo
