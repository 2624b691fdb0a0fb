#pragma once
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {

class ClippingPanel;

// What a list asks of whoever feeds it. Lengths are points along the list.
class IListControl {
public:
    virtual ~IListControl() = default;
    virtual int SectionCount() = 0;
    virtual int ItemCount(int section) = 0;
    virtual Control* CreateHeader(int section) = 0;
    virtual Control* CreateItem(int section, int index) = 0;
    virtual bool WillHeaderDestroy(Control* ctrl, int section) = 0;
    virtual bool WillItemDestroy(Control* ctrl, int section, int index) = 0;
    virtual float GetHeaderSpace(int section) = 0;
    virtual float GetItemSpace(int section, int index) = 0;
    virtual void OnItemClick(int section, int index) = 0;
    virtual void OnHeaderClick(int section) = 0;
    virtual void OnBesideClick() = 0;
};

// A scrolling list of sections (optional header, then items) of which only the
// controls that meet the view exist. Scrolls by drag, fling, wheel and program
// request with inertia and rubber-band edges; headers may stay pinned while
// their section passes. Positions and lengths are points; the list converts
// with its PixelScale. Main thread only. Subclasses feed it by overriding the
// data-source operations.
class ListControl : public Control, public IListControl {
public:
    using Key = std::pair<int, int>;

    ClippingPanel* clippingPanel = nullptr;
    int Dimension = 1; // 0 along x, 1 along y
    bool floatingHeader = true;
    std::map<int, Engine::Ref<Control>> visibleHeaders;
    std::vector<float> headerSpaces, headerOffsets;
    std::map<Key, Engine::Ref<Control>> visibleItems;
    std::vector<std::vector<float>> itemSpaces, itemOffsets;
    float totalSpace = 0;
    float scrollPosition = 0;
    float scrollSpeed = 0; // points per second
    float targetPosition = 0;
    float scrollFriction = 2;
    float releasePosition = 0;
    float releaseTime = 0; // seconds of the engine clock; 0 while at rest
    bool useWholePixelDisplacement = false;
    bool discreteMagnet = true;
    float minInset = 0, maxInset = 0;
    std::vector<int> headersToRemove;
    std::vector<Key> itemsToRemove;

    // Control
    void OnDisableImplMorvane() override;
    void OnClick(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    void OnWheel(float deltaY) override;
    bool IsScrollable() override { return true; }
    bool HasVerticalRespond() const override { return Dimension == 1; }
    bool HasHorizontalRespond() const override { return Dimension == 0; }
    bool ScrollMousePriority() override;
    void OnLayout() override;
    void Update() override;

    // Data source, with the defaults of an empty list.
    int SectionCount() override { return 1; }
    int ItemCount(int) override { return 0; }
    Control* CreateHeader(int) override { return nullptr; }
    Control* CreateItem(int, int) override { return nullptr; }
    bool WillHeaderDestroy(Control*, int) override { return true; }
    bool WillItemDestroy(Control*, int, int) override { return true; }
    float GetHeaderSpace(int) override { return 0; }
    float GetItemSpace(int, int) override { return 0; }
    void OnItemClick(int, int) override {}
    void OnHeaderClick(int) override {}
    void OnBesideClick() override {}

    virtual bool IsFirstItemInSection(int section, int index) {
        (void)section;
        return index == 0;
    }
    virtual bool IsLastItemInSection(int section, int index) { return index + 1 == ItemCount(section); }
    // The positions a fling may end on, ascending.
    virtual std::vector<float> listOffsets();
    virtual float TargetPos(bool discrete);
    // Distance of a header from the start of the view, points.
    virtual float HeaderPos(int s);
    // The glide towards the target, once per frame.
    virtual void UpdateInertia();
    virtual void ResetContent(int fromSection, int fromItem);
    virtual void ResetContent() { ResetContent(0, 0); }

    float InsetedSize();
    bool CanScrollContent() { return totalSpace > InsetedSize(); }
    float TotalSpace() const { return totalSpace; }
    const std::map<Key, Engine::Ref<Control>>& VisibleItems() const { return visibleItems; }
    Key FirstVisibleItem() const;

    void SimpleResetContent() { totalSpace = 0; }
    void ScrollToPos(float newPos, bool animated, bool discrete);
    void ScrollBySpace(float space, bool discrete) { ScrollToPos(scrollPosition + space, true, discrete); }
    void ScrollToItem(int section, int index, bool animated);
    void StopScrolling();
    void SaveReleaseState();
    Control* GetItem(int section, int index) const;
    void UpdateVisibleItems(const std::function<void(Control*, Key)>& action) const;
    float ClampPos(float pos);
    void CalculateOffsets();
    void RemoveHeadersAndItems(const std::vector<int>& headers, const std::vector<Key>& items);

private:
    float AxisDelta(Engine::Vector2 delta);
    float MaxScroll();
    bool InTables(Key k) const;
    // Moves a new control under the list, onto the clipping layer, and shows it.
    void Adopt(Control* c);
    void Place(Control* c, float p, float space);
    void EnsureClippingPanel();
};

} // namespace Morvane::Interface
