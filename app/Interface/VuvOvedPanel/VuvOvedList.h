#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/Interface/Controls/ListControl.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Engine {
class Template;
}
namespace Morvane::Sky {
class ITimeProvider;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo::VuvOved {

class IVuvOvedProvider;
class VuvOvedListItem;

// The scrolling list of the ten Vuv Oved objects: one entry a row in portrait,
// two side by side in landscape. Entries and rows are made as rows come into
// view and are then kept and moved between rows; a change of size rebuilds the
// rows, scrolled to the entry whose card is open. The card itself is reached
// through CardAnimating and ExpandEntry (the card owns the expand animation
// and sends its notices to OnStartEndAnimation). Main thread.
class VuvOvedList : public Interface::ListControl {
public:
    std::shared_ptr<const Engine::Template> _rowItemTemplate;
    std::shared_ptr<const Engine::Template> _vuvOvedItemTemplate;
    float _itemBorder = 0; // half the gap between the two entries of a landscape row

    // Whether the card is animating now; a tap then does nothing.
    std::function<bool()> CardAnimating;
    // Opens the card over an entry: position, object, row and entry.
    std::function<void(int, const std::shared_ptr<Sky::SkyObject>&, Interface::Control*, VuvOvedListItem*)> ExpandEntry;
    // Shows or hides the card (on when expanding starts, off when collapsing has finished).
    std::function<void(bool)> ShowCard;
    // The open entry's row and entry after a rebuild, for the card to re-read their geometry.
    std::function<void(Interface::Control*, VuvOvedListItem*)> UpdateCardParams;

    void Awake() override;

    void Init(Sky::ITimeProvider* timeProvider) { timeProvider_ = timeProvider; }
    void SetProvider(IVuvOvedProvider* provider) { vuvOvedProvider_ = provider; }
    void SetState();

    int ItemCount(int section) override;
    float GetItemSpace(int section, int index) override;
    Interface::Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Interface::Control*, int, int) override { return false; }
    using ListControl::ResetContent;
    void ResetContent(int fromSection, int fromItem) override;
    void OnLayout() override;

    // (row, entry) of the open or animating entry; (-1, none) without one.
    std::pair<int, VuvOvedListItem*> CurrentListItem() const;
    void ExpandButtonClick(int index, const std::shared_ptr<Sky::SkyObject>& skyObject, Interface::Control* parentItem,
                           VuvOvedListItem* item);
    // The card's notice: (true, true) expanding starts, (false, true) done, (true, false) collapsing starts,
    // (false, false) done. Applied at the next layout.
    void OnStartEndAnimation(bool start, bool expand);
    void ResetState(bool start, bool expand);
    // Lets go of the pictures of every listed object.
    void UnloadResources();

    const std::vector<VuvOvedListItem*>& Entries() const { return vuvOvedListItems_; }
    const std::vector<Interface::Control*>& Rows() const { return rowListItems_; }
    int CurrentAnimatedItemIndex() const { return currentAnimatedItemIndex_; }

    static void RegisterComponentType();

private:
    int ObjectCount();
    VuvOvedListItem* SetStateVuvOvedItem(int index, Interface::Control* parentItem, std::optional<bool> isLeft);
    void ShowEntry(VuvOvedListItem* item, bool touches, bool picture);

    IVuvOvedProvider* vuvOvedProvider_ = nullptr;
    Sky::ITimeProvider* timeProvider_ = nullptr;
    bool needLayout_ = true;
    Engine::Vector2 prevSize_;
    bool needResetState_ = false;
    bool start_ = false, expand_ = false;
    int currentAnimatedItemIndex_ = -1;
    float itemSpace_ = -1;
    std::vector<VuvOvedListItem*> vuvOvedListItems_;
    std::vector<Interface::Control*> rowListItems_;
};

} // namespace Morvane::Noctilo::VuvOved
