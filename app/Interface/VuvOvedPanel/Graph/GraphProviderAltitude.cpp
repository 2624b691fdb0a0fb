/*
 * Supplies the altitude graph's curve objects, axis labels and the background bands that show day
 * and twilight. Bands are made in steps: DayBandPoints finds when the Sun crosses the horizon and
 * the twilight altitude, DayBands pairs neighbouring points, and PlaceBand turns each pair into a
 * clipped rectangle with edge values. CreateEvents runs that whole chain for a date range, whereas
 * UpdateEvents just places the existing bands again. Bands no longer needed wait hidden in a pool
 * until CreateEvents reuses them or ReleaseResources destroys them.
 */
#include "app/Interface/VuvOvedPanel/Graph/GraphProviderAltitude.h"

#include "app/Interface/VuvOvedPanel/Graph/GraphDayItem.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphGridItem.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphObjectAltitude.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteRepeat.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Rendering/Material.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Text/Font.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <algorithm>

namespace Morvane::Noctilo {

std::shared_ptr<GraphObjectBase> GraphProviderAltitude::GetGraphObject(std::shared_ptr<Sky::SkyObject> skyObject,
                                                                       std::shared_ptr<Sky::INavigator> navigator,
                                                                       Engine::Vector2 graphSize, double length) {
    return std::make_shared<GraphObjectAltitude>(std::move(skyObject), std::move(navigator), graphSize, length);
}

// Index 0 is the bottom line and each step is 45°, so 2 is the horizon and 4 the zenith; 1 and 3
// stay without text.
std::string GraphProviderAltitude::FormatVerticalLabel(int index) const {
    switch (index) {
    case 0: return "-90°";
    case 2: return "0°";
    case 4: return "90°";
    default: return "";
    }
}

float GraphProviderAltitude::FormatVerticalLineAlpha(int index) const { return index == 2 ? 1.0f : 0.5f; }

void GraphProviderAltitude::DressHorizontalItem(GraphGridItem& item) {
    const auto& zone = Zone();
    const bool labelled = IsActiveLabel(item.Jd(), zone);
    const bool dayItem = IsDayItem(item.Jd(), zone);
    if (auto* label = item.Label()) {
        label->SetActive(labelled);
        if (labelled) {
            const bool bold = FormatHorizontalLabelFont(dayItem);
            const auto& font = bold ? _fontBold : _fontRegular;
            // Font, rich text and text are each compared first, so an item whose look has not
            // changed is not set again.
            if (font && label->font.font != font) label->SetFont(font);
            // Without a bold font the text's own bold style stands in.
            const bool tagged = bold && !_fontBold;
            // Also switches rich text off when a label that once carried bold tags is dressed as a
            // regular one.
            if (label->RichText() != tagged) label->RichText(tagged);
            std::string text = FormatHorizontalLabel(item.Jd(), zone);
            if (tagged) text = "<b>" + text + "</b>";
            if (label->Text() != text) label->Text(text);
        }
    }
    const float width = dayItem ? _horizontalLineWidth.x : _horizontalLineWidth.y;
    if (auto* line = item.Line()) {
        line->DesignSize.x = width;
        line->SetActive(labelled);
    }
    if (auto* dotted = item.DottedLine()) {
        dotted->DesignSize.x = width;
        dotted->SetActive(!labelled);
    }
}

float GraphProviderAltitude::EdgeValue(double altitude) {
    return static_cast<float>(std::clamp((altitude - kTwilightAltitude) / -kTwilightAltitude, 0.0, 1.0));
}

std::vector<GraphProviderAltitude::BandPoint>
GraphProviderAltitude::DayBandPoints(Sky::SkyObject& sun, Sky::INavigator& navigator, double fromJd, double toJd) {
    using Calc = Sky::SkyObjectCalculator;
    std::vector<BandPoint> points;
    bool needStart = true, needEnd = true;
    // Subtracting z turns the search for a given altitude into a search for a zero, so one routine
    // serves both levels.
    for (const double z : {0.0, kTwilightAltitude}) {
        const Sky::VisualAltitudeDelegate f = [&sun, z](double jdUtc, Sky::INavigator& nav) {
            return sun.GetCorrectedAltitude(jdUtc, nav) - z;
        };
        double t = fromJd;
        while (t < toJd) {
            const double crossing = Calc::NextCrossZeroTime(navigator, f, t, toJd);
            if (crossing == 0) break;
            points.emplace_back(crossing, z);
            if (crossing <= fromJd) needStart = false;
            if (crossing >= toJd) needEnd = false;
            // Steps past the crossing just found; starting again exactly on it could return the
            // same one and keep the loop from advancing.
            t = crossing + Calc::DT;
        }
    }
    // The ends of the range are added with the Sun's actual altitude, unless a crossing already
    // sits there, so the bands reach both ends without a duplicate point.
    if (needStart) points.emplace_back(fromJd, sun.GetCorrectedAltitude(fromJd, navigator));
    if (needEnd) points.emplace_back(toJd, sun.GetCorrectedAltitude(toJd, navigator));
    // Points were gathered one altitude at a time and the ends came last, but DayBands relies on
    // time order.
    std::sort(points.begin(), points.end(), [](const BandPoint& a, const BandPoint& b) { return a.first < b.first; });
    return points;
}

// Joins each point to the next and drops pairs with both ends at or below the twilight altitude.
// With T for that altitude, points at 0, T, T, 0 give two bands, 0 to T and T to 0, with a gap
// between. Fewer than two points give none; writing i + 1 keeps the unsigned comparison right for
// an empty list.
std::vector<GraphProviderAltitude::Band> GraphProviderAltitude::DayBands(const std::vector<BandPoint>& points) {
    std::vector<Band> bands;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const BandPoint& a = points[i];
        const BandPoint& b = points[i + 1];
        if (a.second <= kTwilightAltitude && b.second <= kTwilightAltitude) continue;
        bands.push_back({a, b});
    }
    return bands;
}

GraphProviderAltitude::BandSpan GraphProviderAltitude::ClipBand(double x0, double x1, float e0, float e1,
                                                                double graphWidth) {
    BandSpan span;
    const double left = std::max(x0, 0.0), right = std::min(x1, graphWidth);
    // Negated comparisons send NaN this way too, along with bands outside the graph or without
    // width, so the division in at() never sees a zero span. The inner max keeps the clamp's upper
    // bound from falling below its lower one.
    if (!(right > left) || !(x1 > x0)) {
        span.left = std::clamp(x0, 0.0, std::max(graphWidth, 0.0));
        return span;
    }
    // Edge values are interpolated at the cut, so clipping does not squeeze the gradient. A band
    // from -50 to 150 with edges 0 to 1 on a graph 100 wide becomes 0 to 100 with edges 0.25 and
    // 0.75.
    auto at = [&](double x) { return static_cast<float>(e0 + (e1 - e0) * (x - x0) / (x1 - x0)); };
    span.left = left;
    span.width = right - left;
    span.edgeLeft = at(left);
    span.edgeRight = at(right);
    return span;
}

// The centre date c falls at W / 2 and one period fills the width: with W = 300 and P = 1.5, half
// a day after c lies at 250. The parent must not be null; both callers check it.
void GraphProviderAltitude::PlaceBand(GraphDayItem& band, Interface::Control* parent, double c) const {
    const double P = TrajectoryPeriod();
    const double W = parent->DesignSize.x;
    // The graph has no clipping panel of its own: a band is cut at the graph's edges.
    const BandSpan span = ClipBand(W / 2 + (band.Point0.first - c) * W / P, W / 2 + (band.Point1.first - c) * W / P,
                                   EdgeValue(band.Point0.second), EdgeValue(band.Point1.second), W);
    // The band is a child of the shifted layer, so the layer's offset is taken out again: for a
    // left edge at 250 and a layer at -20, it is placed at 270.
    band.BorderMin.x = static_cast<float>(span.left - parent->BorderMin.x);
    band.DesignSize.x = static_cast<float>(span.width);
    if (auto* sprite = band.Sprite(); sprite && sprite->ActualMaterial())
        sprite->ActualMaterial()->SetVector(GraphDayItem::kEdgeValues,
                                            Engine::Vector4(span.edgeLeft, span.edgeRight, 0, 0));
}

void GraphProviderAltitude::CreateEvents(Interface::Control* parent, double c, double fromJd, double toJd) {
    // Old bands are hidden and pooled before the checks below, so an early return leaves an empty
    // background rather than outdated bands.
    for (auto& band : _days) {
        if (!band) continue;
        band->SetActive(false);
        _daysPool.push_back(band);
    }
    _days.clear();
    if (!parent || !MainTrajectoryObject()) return;
    Sky::IObjects* set = Objects();
    // A sun set on the provider wins over the one from the object set; with neither, no bands are
    // made.
    const std::shared_ptr<Sky::SkyObject> sunObject = sun ? sun : set ? set->Sun() : nullptr;
    const auto main = std::static_pointer_cast<GraphObjectBase>(MainTrajectoryObject());
    if (!sunObject || !main->Navigator) return;
    for (const Band& b : DayBands(DayBandPoints(*sunObject, *main->Navigator, fromJd, toJd))) {
        GraphDayItem* band = nullptr;
        // Skips pooled references whose band no longer exists. A reused band stays under the
        // parent it was created with and already has its own material.
        while (!band && !_daysPool.empty()) {
            band = _daysPool.front().get();
            _daysPool.pop_front();
        }
        if (band) {
            band->SetActive(true);
        } else {
            auto* node = Make(_dayTemplate, parent);
            band = node ? node->GetComponent<GraphDayItem>() : nullptr;
            if (!band) return;
            // Every band keeps its own edge values: its renderer gets a copy of the material.
            if (auto* sprite = band->Sprite(); sprite && sprite->material) {
                sprite->sharedMaterialAvailable = false;
                sprite->SetMaterialSync(sprite->material);
            }
        }
        band->Point0 = b.from;
        band->Point1 = b.to;
        PlaceBand(*band, parent, c);
        _days.emplace_back(band);
    }
}

// Runs on every layout pass that has a main trajectory, so it searches for no crossings: the
// stored end points are only projected again for the new centre and layer shift.
void GraphProviderAltitude::UpdateEvents(Interface::Control* parent, double c) {
    if (!parent) return;
    for (auto& band : _days)
        if (band) PlaceBand(*band, parent, c);
}

void GraphProviderAltitude::ReleaseResources() {
    GraphProviderBase::ReleaseResources();
    for (auto& band : _days)
        if (band) Engine::Object::Destroy(band->sceneObject());
    for (auto& band : _daysPool)
        if (band) Engine::Object::Destroy(band->sceneObject());
    // Both lists are emptied so that the next CreateEvents cannot pick up a destroyed band.
    _days.clear();
    _daysPool.clear();
}

namespace {
// A field of the base class as a member of the registered type.
template <class M>
M GraphProviderAltitude::*Base(M GraphProviderBase::*member) {
    // Naming an inherited field through the derived class still yields a pointer to a base member,
    // so the cast is what gives Field the registered class.
    return static_cast<M GraphProviderAltitude::*>(member);
}
} // namespace

void GraphProviderAltitude::RegisterComponentType() {
    // No base class is declared to the registry here, so the inherited fields are listed one by
    // one; a new base field has to be added to this list as well.
    Engine::ComponentRegistry::Register<GraphProviderAltitude>("Morvane.Noctilo.VuvOvedPanel.GraphProviderAltitude")
        .Field("_horizontalItemTemplate", Base(&GraphProviderBase::_horizontalItemTemplate))
        .Field("_verticalItemTemplate", Base(&GraphProviderBase::_verticalItemTemplate))
        .Field("_lineMeshTemplate", Base(&GraphProviderBase::_lineMeshTemplate))
        .Field("_objectPointTemplate", Base(&GraphProviderBase::_objectPointTemplate))
        .Field("_dayTemplate", &GraphProviderAltitude::_dayTemplate)
        .Field("_fullBottomTopOffsets", Base(&GraphProviderBase::_fullBottomTopOffsets))
        .Field("_verticalLabelWidth", Base(&GraphProviderBase::_verticalLabelWidth))
        .Field("_gridUpdatingSpeed", Base(&GraphProviderBase::_gridUpdatingSpeed))
        .Field("_fontRegular", &GraphProviderAltitude::_fontRegular)
        .Field("_fontBold", &GraphProviderAltitude::_fontBold)
        .Field("_horizontalLineWidth", &GraphProviderAltitude::_horizontalLineWidth);
}

} // namespace Morvane::Noctilo
