#pragma once
#include "app/Interface/VuvOvedPanel/Graph/GraphProviderBase.h"

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {
class Font;
}

namespace Morvane::Noctilo {

class GraphDayItem;

// The altitude graph of the Vuv Oved card: corrected-altitude curves from
// -90° to 90°, an hour grid on the local clock (quarter hours for
// satellites), and background bands where the Sun is up or above -6°.
// Bands are pooled, each with its own material. Main thread only.
class GraphProviderAltitude : public GraphProviderBase {
public:
    // The lower limit of the bands, degrees.
    static constexpr double kTwilightAltitude = -6.0;

    // (UTC Julian date, the Sun's corrected altitude in degrees).
    using BandPoint = std::pair<double, double>;
    struct Band {
        BandPoint from, to;
    };

    std::shared_ptr<const Engine::Template> _dayTemplate;
    std::shared_ptr<Engine::Font> _fontRegular, _fontBold;
    // Points: x the line width of day items, y of the other time lines.
    Engine::Vector2 _horizontalLineWidth{2, 1};

    std::shared_ptr<GraphObjectBase> GetGraphObject(std::shared_ptr<Sky::SkyObject> skyObject,
                                                    std::shared_ptr<Sky::INavigator> navigator,
                                                    Engine::Vector2 graphSize, double length) override;
    void CreateEvents(Interface::Control* parent, double centerJd, double fromJd, double toJd) override;
    void UpdateEvents(Interface::Control* parent, double centerJd) override;
    float LineAlphaFunc(float x, Engine::Vector2 size) const override {
        return GraphProviderBase::LineAlphaFunc(x, size);
    }
    std::string FormatVerticalLabel(int index) const override;
    float FormatVerticalLineAlpha(int index) const override;
    void ReleaseResources() override;
    GraphGridPeriod GraphGridPeriodType() const override { return GraphGridPeriod::Day; }
    bool FormatHorizontalLabelFont(bool isDayItem) const override { return isDayItem; }

    // The Sun's 0° and -6° crossings inside the window, with its ends where
    // no crossing lies on them, in time order.
    static std::vector<BandPoint> DayBandPoints(Sky::SkyObject& sun, Sky::INavigator& navigator, double fromJd,
                                                double toJd);
    // Consecutive points with the Sun above -6° at either end.
    static std::vector<Band> DayBands(const std::vector<BandPoint>& points);
    // 0 at -6° or below, 1 at 0° or above.
    static float EdgeValue(double altitude);

    // A band's part inside the graph's width: its left end and width in
    // points, with the edge values at the cut ends interpolated so the blend
    // looks as it does uncut. Nothing inside gives a width of 0.
    struct BandSpan {
        double left = 0, width = 0;
        float edgeLeft = 0, edgeRight = 0;
    };
    static BandSpan ClipBand(double x0, double x1, float e0, float e1, double graphWidth);

    const std::vector<Engine::Ref<GraphDayItem>>& Days() const { return _days; }

    static void RegisterComponentType();

protected:
    void DressHorizontalItem(GraphGridItem& item) override;

private:
    void PlaceBand(GraphDayItem& band, Interface::Control* parent, double centerJd) const;

    std::vector<Engine::Ref<GraphDayItem>> _days;
    std::deque<Engine::Ref<GraphDayItem>> _daysPool;
};

} // namespace Morvane::Noctilo
