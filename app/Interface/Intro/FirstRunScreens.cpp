/*
 * Fills and clears the opener slots that InterfaceScript hands to its users, chaining the intro
 * after the terms.
 */
#include "app/Interface/Intro/FirstRunScreens.h"

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Intro/IntroParallaxNew.h"
#include "app/Interface/Privacy/PrivacyView.h"
#include "app/Objects/Sky/States.h"

namespace Morvane::Noctilo {

void FirstRunScreens::Install() {
    auto& hooks = InterfaceScript::Panels();
    hooks.OpenIntro = [] { IntroParallaxNew::Open(); };
    hooks.OpenTerms = [] {
        auto* screen = InterfaceScript::Instance();
        PrivacyView::Open(screen ? screen->sceneObject() : nullptr, [] {
            // Flag and slot are both read when this callback runs, not at Install, so an intro
            // opener cleared in between is skipped.
            if (States::shouldShowTutorial && InterfaceScript::Panels().OpenIntro)
                InterfaceScript::Panels().OpenIntro();
        });
    };
}

void FirstRunScreens::Uninstall() {
    InterfaceScript::Panels().OpenIntro = nullptr;
    InterfaceScript::Panels().OpenTerms = nullptr;
}

} // namespace Morvane::Noctilo
