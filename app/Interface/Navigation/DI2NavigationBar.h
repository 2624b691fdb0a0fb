#pragma once
#include <string>
#include <vector>

#include "app/Interface/Navigation/NavigationBarRightControls.h"
#include "app/Interface/Navigation/NavigationBarTitle.h"
#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/NavigationBar.h"

namespace Morvane::Noctilo {

// The app's panel bar: a tappable title in the centre slot, which scrolls the
// panel's lists to a set item, and a row of right-aligned controls in the
// right slot. The look-ups also search inside the title and the row.
// Main thread.
class DI2NavigationBar : public Interface::NavigationBar {
public:
    std::vector<Engine::Ref<Interface::ListControl>> _listsToScroll;
    int _sectionToScroll = 0, _indexToScroll = 0;
    bool _animatedScroll = false;

    NavigationBarTitle* Title() const { return title_.get(); }
    void Title(NavigationBarTitle* value) { title_ = value; }
    NavigationBarRightControls* RightControls() const { return rightControls_.get(); }
    void RightControls(NavigationBarRightControls* value) { rightControls_ = value; }

    // The bar, its title and its right-hand row, for templates.
    static void RegisterComponentTypes();

    void ForceInit() override;
    void OnDestroy() override;

    template <class T>
    T* GetCenterControl(const std::string& name) {
        if (auto* found = NavigationBar::GetCenterControl<T>(name)) return found;
        return title_ ? title_->GetControl<T>(name) : nullptr;
    }
    template <class T>
    T* GetRightControl(const std::string& name) {
        if (auto* found = NavigationBar::GetRightControl<T>(name)) return found;
        return rightControls_ ? rightControls_->GetControl<T>(name) : nullptr;
    }

private:
    void OnTitleClick();

    Engine::Ref<NavigationBarTitle> title_;
    Engine::Ref<NavigationBarRightControls> rightControls_;
    bool _init = false;
    int titleSubscription_ = 0;
};

} // namespace Morvane::Noctilo
