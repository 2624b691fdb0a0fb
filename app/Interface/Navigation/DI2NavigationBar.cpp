/*
 * Binds the bar's centre and right slots to the app's own title and control row, and turns a tap
 * on the title into a scroll of the configured lists. ForceInit runs the base set-up, then looks
 * once at what sits in the two slots. A slot that holds another type stays unbound, and the
 * look-ups then search only the base bar.
 */
#include "app/Interface/Navigation/DI2NavigationBar.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Noctilo {

void DI2NavigationBar::RegisterComponentTypes() {
    Engine::ComponentRegistry::Register<DI2NavigationBar>("Morvane.Noctilo.DI2NavigationBar")
        .Inherit<Interface::NavigationBar>()
        .Field("_listsToScroll", &DI2NavigationBar::_listsToScroll)
        .Field("_sectionToScroll", &DI2NavigationBar::_sectionToScroll)
        .Field("_indexToScroll", &DI2NavigationBar::_indexToScroll)
        .Field("_animatedScroll", &DI2NavigationBar::_animatedScroll);
    Engine::ComponentRegistry::Register<NavigationBarTitle>("Morvane.Noctilo.NavigationBarTitle")
        .Inherit<Interface::SpriteText>()
        .Field("_button", &NavigationBarTitle::_button);
    Engine::ComponentRegistry::Register<NavigationBarRightControls>("Morvane.Noctilo.NavigationBarRightControls")
        .Inherit<Interface::Control>()
        .Field("_closeButton", &NavigationBarRightControls::_closeButton)
        .Field("_otherControls", &NavigationBarRightControls::_otherControls);
}

void DI2NavigationBar::ForceInit() {
    NavigationBar::ForceInit();
    // The base call above runs on each call, the binding below only once: a second pass would
    // subscribe again and scroll twice per tap.
    if (_init) return;
    _init = true;
    if (auto* title = dynamic_cast<NavigationBarTitle*>(CenterControl.get())) {
        title_ = title;
        titleSubscription_ = title->TitleButtonClick.Subscribe([this](Interface::Button*) { OnTitleClick(); });
    }
    if (auto* row = dynamic_cast<NavigationBarRightControls*>(RightControl.get())) {
        rightControls_ = row;
        row->ForceInit();
    }
}

void DI2NavigationBar::OnDestroy() {
    if (title_ && titleSubscription_) title_->TitleButtonClick.Unsubscribe(titleSubscription_);
}

void DI2NavigationBar::OnTitleClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    // One target serves all the lists; with the defaults, each is asked for item 0 of section 0,
    // without animation.
    for (auto& list : _listsToScroll)
        if (list) list->ScrollToItem(_sectionToScroll, _indexToScroll, _animatedScroll);
}

} // namespace Morvane::Noctilo
