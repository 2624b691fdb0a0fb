/*
 * Ties a search field to an AtlasList and to an atlas provider that is set from outside. Awake
 * finds the child controls and subscribes to the field; Prepare loads the atlas of a body, and
 * from then on text changes filter the provider and rebuild the list. SetAtlasProvider has to come
 * before Prepare, which otherwise loads nothing. Children that are not found stay null and are
 * skipped where they are used.
 */
#include "app/Interface/InfoView/AtlasView/AtlasView.h"

#include "app/Interface/InfoView/AtlasView/AtlasList.h"
#include "common/Interface/Controls/EditText.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Solar/Atlas/AtlasProvider.h"

namespace Morvane::Noctilo::InfoView {

void AtlasView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<AtlasView>("Morvane.Noctilo.InfoView.AtlasView").Inherit<Interface::Control>();
}

void AtlasView::Awake() {
    Control::Awake();
    Engine::SceneObject* root = sceneObject();
    if (auto* list = root->Find("CommonList")) commonList = list->GetComponent<AtlasList>();
    if (auto* panel = root->Find("ListClippingPanel")) listClippingPanel = panel->GetComponent<Control>();
    if (auto* bar = root->Find("EditBar")) {
        editBar = bar->GetComponent<Control>();
        if (auto* search = bar->Find("SearchBar"))
            if (auto* field = search->Find("EditField")) editText = field->GetComponent<Interface::EditText>();
    }
    if (commonList) {
        // The list reaches its provider through this pointer. It stays inactive until OnReset
        // switches it on, when the view is enabled or the search text is cleared.
        commonList->atlasView = this;
        commonList->sceneObject()->SetActive(false);
    }
    if (editText) {
        Engine::Ref<AtlasView> self(this);
        textSubscription_ = editText->OnTextChanged.Subscribe([self](Interface::EditText*, std::string text) {
            if (self) self->OnSearchText(text);
        });
    }
    const auto p = transform()->localPosition();
    transform()->SetLocalPosition(Engine::Vector3(p.x, p.y, -10000));
}

void AtlasView::OnDestroy() {
    // An id of 0 stands for no subscription, so it is set back to 0 once the handler is removed.
    if (editText && textSubscription_) editText->OnTextChanged.Unsubscribe(textSubscription_);
    textSubscription_ = 0;
    Control::OnDestroy();
}

void AtlasView::Prepare(const std::string& planet, float radius) {
    // Set before the list is rebuilt, since the header keys are made from it.
    planetTag = planet;
    if (atlasProvider) atlasProvider->LoadAtlasForPlanet(planet, radius);
    if (commonList) commonList->ResetContent();
    if (editText) editText->SetText("");
    // Clears the filter directly, without relying on the field to report the change of its text.
    if (atlasProvider) atlasProvider->UpdateSearchResults("");
}

void AtlasView::OnSearchText(const std::string& text) {
    if (!atlasProvider) return;
    // The provider must hold the new hits before ResetContent, because the list reads its counts
    // and titles from it.
    atlasProvider->UpdateSearchResults(text);
    if (text.empty()) {
        OnReset();
        return;
    }
    if (commonList) {
        commonList->BorderMin.y = 0;
        commonList->ResetContent();
        commonList->ScrollToPos(0, false, false);
    }
    if (listClippingPanel) listClippingPanel->BorderMin.y = 0;
}

void AtlasView::OnReset() {
    if (!commonList) return;
    commonList->ScrollToPos(0, false, false);
    commonList->sceneObject()->SetActive(true);
    commonList->BorderMin.y = 0;
    commonList->ResetContent();
    if (listClippingPanel) listClippingPanel->BorderMin.y = 0;
}

// Each enabling goes through OnReset, so the list starts again from its top.
void AtlasView::OnEnableImplMorvane() {
    if (editText) editText->ReturnKey(Interface::EditText::Search);
    OnReset();
    ChangeState(true);
}

void AtlasView::OnDisableImplMorvane() { ChangeState(false); }

void AtlasView::ChangeState(bool show) {
    if (editBar && editBar->sceneObject()->activeSelf() != show) editBar->SetActive(show);
}

// Switches the edit bar that holds the field off and on again. The bar ends up active even if it
// was inactive before the call.
void AtlasView::CloseKeyboard() {
    ChangeState(false);
    ChangeState(true);
}

void AtlasView::ScrollToStart() {
    if (commonList) commonList->ScrollToPos(0, false, false);
}

void AtlasView::ScrollToItem(int section, int index, bool animated) {
    if (commonList) commonList->ScrollToItem(section, index, animated);
}

} // namespace Morvane::Noctilo::InfoView
