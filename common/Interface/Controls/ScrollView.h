#pragma once
#include "common/Interface/Controls/ListControl.h"

namespace Morvane::Interface {

// A list of exactly one item: one scrolled content node, made once and never
// destroyed when it leaves the view. Main thread only.
class ScrollView : public ListControl {
public:
    float _contentSize = 0; // points
    Control* theOnlyItem = nullptr;

    float ContentSize() const { return _contentSize; }
    void ContentSize(float value) { _contentSize = value; }
    // The content's scroll offset, points.
    float Displacement() const;
    // The view's length along its axis, points.
    float Size();
    int ItemLayer() const;

    int ItemCount(int) override { return 1; }
    float GetItemSpace(int, int) override { return _contentSize; }
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control*, int, int) override { return false; }
};

} // namespace Morvane::Interface
