#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "common/Interface/Controls/ListControl.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Template;
}
namespace Morvane::Interface {
class NavigationBar;
class SpriteText;
} // namespace Morvane::Interface
namespace Morvane::Sky {
class ILocationProvider;
}

namespace Morvane::Noctilo::PlanetsPanel {

class IPlanetaryAlignmentsProvider;
class PlanetsPanelIconsLoader;
class PlanetsPanelState;

using DateClickedHandler = std::function<void(double jdUtc)>;

// The line between two years' sections: the year ending and the year starting.
class PlanetaryAlignmentsHeader : public Interface::Control {
public:
    void Awake() override;
    void SetState(const std::string& prevYear, const std::string& nextYear);
    Interface::SpriteText* PrevYear() const { return _prevYear.get(); }
    Interface::SpriteText* NextYear() const { return _nextYear.get(); }

private:
    Engine::Ref<Interface::SpriteText> _prevYear, _nextYear;
};

// The alignments, one section per year; the last section ends with a row that
// asks for the next year. A year with none yet shows a row saying so, or that
// it is still being searched.
class PlanetaryAlignmentsList : public Interface::ListControl {
public:
    static constexpr const char* kHeaderTemplate = "Templates/Interface/PlanetsPanel/PlanetaryAlignmentsHeader";
    static constexpr const char* kItemTemplate = "Templates/Interface/PlanetsPanel/PlanetaryAlignmentsListItem";
    static constexpr const char* kLoadMoreTemplate = "Templates/Interface/PlanetsPanel/PlanetaryAlignmentsLoadMore";
    static constexpr const char* kNoItemsTemplate = "Templates/Interface/PlanetsPanel/PlanetaryAlignmentsNoItems";

    float _itemSpace = 8;
    float _minWidth = 420;
    DateClickedHandler DateClicked;

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;
    void Init();
    void SetProvider(IPlanetaryAlignmentsProvider* provider, std::shared_ptr<PlanetsPanelIconsLoader> icons);
    void SetState(std::shared_ptr<PlanetsPanelState> state) { _planetsPanelState = std::move(state); }
    void UpdateControl();

    int SectionCount() override;
    int ItemCount(int section) override;
    float GetHeaderSpace(int section) override;
    float GetItemSpace(int section, int index) override;
    float GetItemWidth();
    Interface::Control* CreateHeader(int section) override;
    Interface::Control* CreateItem(int section, int index) override;

    float HeaderHeight() const { return headerHeight_; }
    float ItemHeight() const { return itemHeight_; }
    float LoadMoreHeight() const { return loadMoreHeight_; }
    float NoItemsHeight() const { return noItemsHeight_; }

private:
    bool IsLastSection(int section) { return section + 1 == SectionCount(); }
    int AlignmentsIn(int section) const;
    Interface::Control* Make(const char* path, const std::shared_ptr<const Engine::Template>& original);
    Interface::Control* CreateLoadMore();
    Interface::Control* CreateNoItems(int section);

    std::shared_ptr<const Engine::Template> _headerTemplate, _itemTemplate, _loadMoreTemplate, _noItemsTemplate;
    float headerHeight_ = 0, itemHeight_ = 0, loadMoreHeight_ = 0, noItemsHeight_ = 0;
    IPlanetaryAlignmentsProvider* _alignmentsProvider = nullptr;
    Sky::ILocationProvider* _locationProvider = nullptr;
    std::shared_ptr<PlanetsPanelIconsLoader> _iconsLoader;
    std::shared_ptr<PlanetsPanelState> _planetsPanelState;
    int _sectionCount = -1;
    bool _init = false;
    int orientationSubscription_ = -1;
};

// The planets panel's second page: a bar with back and close over the list of
// alignments. The provider's events may come from its worker, so they only
// mark the list for a rebuild at the next layout pass on the main thread.
class PlanetaryAlignmentsControl : public Interface::Control {
public:
    float _listInset = 8;
    Event<> ExitClick;
    Event<> ClosePlanetaryAlignments;
    Event<double> DateClicked;

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;
    void SetProvider(IPlanetaryAlignmentsProvider* provider, std::shared_ptr<PlanetsPanelIconsLoader> icons);
    void SetState(std::shared_ptr<PlanetsPanelState> state);
    void Reset();

    PlanetaryAlignmentsList* List() const { return _list.get(); }
    Interface::NavigationBar* Bar() const { return _bar.get(); }
    bool NeedsRebuild() const { return _needResetContent; }

private:
    void InitNavigationBar();
    void Unsubscribe();

    Engine::Ref<Interface::NavigationBar> _bar;
    Engine::Ref<PlanetaryAlignmentsList> _list;
    IPlanetaryAlignmentsProvider* _alignmentsProvider = nullptr;
    Engine::Vector2 _prevSize;
    bool _needLayout = true;
    std::atomic<bool> _needResetContent{false};
    int portionSubscription_ = -1, endSubscription_ = -1;
};

} // namespace Morvane::Noctilo::PlanetsPanel
