/*
 * Stacks the nested list's rows and the optional description into one item height. Does nothing
 * without a parent or while the parent's width is 0.
 */
#include "common/Interface/Controls/ListItemNested.h"

#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/Controls/SpriteText.h"

namespace Morvane::Interface {

void ListItemNested::FloatingHeightLayout() {
    if (!get_parent()) return;
    const float W = ParentWidth();
    if (W == 0) return;
    PrepareLayout();
    // The description gets its width before its height is read into b.
    if (HasDescription()) _description->SetExpectedWidth(W - _description->BorderMin.x - _description->BorderMax.x);
    float body = 0;
    // Example: 4 rows of 60 with a 20 point description and borders of 5 give body 240, b 30,
    // height 270.
    if (_nestedList && _nestedList->ItemCount(0) > 0)
        body = _nestedList->GetItemSpace(0, 0) * static_cast<float>(_nestedList->ItemCount(0));
    const float b =
        HasDescription() ? _description->DesignSize.y + _description->BorderMin.y + _description->BorderMax.y : 0;
    if (_cellContainer) {
        _cellContainer->BorderMin.y = b;
        _cellContainer->DesignSize.y = body;
    }
    if (HasDescription() && _descriptionContainer) {
        _descriptionContainer->DesignSize.y = b;
        _descriptionContainer->BorderMax.y = body;
    }
    DesignSize.y = body + b;
}

} // namespace Morvane::Interface
