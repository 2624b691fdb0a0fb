#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/Interface/Panel.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Button;
class NavigationBar;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {

class PrivacyList;

// The terms of use, shown over everything before the first-run intro: the
// paragraphs of the terms page of "menu.json" and two buttons. Agreeing stores
// "PrivacyAccepted" and closes; refusing quits and stores nothing. It is not a
// panel of the navigation stack, and the back key leaves it open (only closing
// the window quits). Main thread.
class PrivacyView : public Interface::Panel {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/Privacy/PrivacyView";
    static constexpr const char* kItemTemplate = "Templates/Interface/Privacy/PrivacyItem";
    static constexpr const char* kTitleKey = "MENU_TERMS";
    static constexpr const char* kAgreeKey = "TERMS_AGREE";
    static constexpr const char* kRefuseKey = "TERMS_REFUSE";

    // The key of the terms page in "menu.json".
    std::string menuTag = "利用規約";
    Engine::Ref<Interface::NavigationBar> navigation;
    Engine::Ref<PrivacyList> listControl;
    Engine::Ref<Interface::Button> agreeButton, refuseButton;
    // Runs once the panel has closed after an agreement.
    std::function<void()> OnAccepted;

    static void RegisterComponentType();
    // Makes the panel under `parent` and opens it; none without its template.
    static PrivacyView* Open(Engine::SceneObject* parent, std::function<void()> onAccepted = {});

    void Awake() override;
    void DidClose() override;
    void OnBackButtonPressed() override {}
    bool ShouldSkipTouch() override { return false; }

    // The paragraphs of the terms page, localized; empty with an error line when unreadable.
    std::vector<std::string> LoadItems();
    void InitNavigationBar();
    void OnButtonClicked(Interface::Button* button);

private:
    bool accepted_ = false;
};

} // namespace Morvane::Noctilo
