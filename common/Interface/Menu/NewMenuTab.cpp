/*
 * Assembles a menu page from a content control and an optional title bar, then forwards opening,
 * closing, titles and scrolling to them. Init finds the bar's parts by name and wires their
 * clicks; parts may be absent, so the later methods test their references before use. Back and
 * close clicks run whichever action is set at that moment, so actions can be assigned after Init.
 * The content's real type is found by dynamic_cast, and steps meant for lists or web pages pass
 * over other controls.
 */
#include "common/Interface/Menu/NewMenuTab.h"

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/WebView/WebView.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Interface/Menu/NewMenuList.h"
#include "common/Interface/NavigationBar.h"
#include "common/Utils.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface::Menu {

void NewMenuTab::Init(Interface::Control* content, NavigationBar* bar, bool createDefaultBar) {
    content_ = content;
    if (content) {
        content->sceneObject()->SetName("Content");
        content->sceneObject()->transform()->SetParent(sceneObject()->transform(), false);
        content->Anchor = {BOTH_SIDE, BOTH_SIDE};
    }
    // A bar passed in takes precedence over the default one. With neither, the page has no title,
    // buttons or search field.
    if (!bar && createDefaultBar) {
        bar = Utils::CreateComponent<NavigationBar>("Templates/Interface/TitleBar");
        int layer = Engine::LayerMask::NameToLayer("Navigation");
        if (bar && layer >= 0) Utils::SetLayerRecursively(bar->sceneObject(), layer);
    }
    bar_ = bar;
    if (bar) {
        bar->sceneObject()->transform()->SetParent(sceneObject()->transform(), false);
        bar->ForceInit();
        auto* searchBar = Utils::FindChildRecursively(bar->sceneObject(), "SearchBar");
        if (auto* field = Utils::FindChildRecursively(sceneObject(), "EditField"))
            editText_ = field->GetComponent<EditText>();
        backButton_ = bar->GetLeftControl<Button>("BackButton");
        text_ = bar->GetCenterControl<SpriteText>("Title");
        if (auto* centre = bar->GetCenterControl<Button>("Button"))
            centre->OnButtonClick.Subscribe([this](Button*) { ScrollToRow(0); });
        closeButton_ = bar->GetRightControl<Button>("CloseButton");
        // Keeps the content below the bar. For a list with a clipping panel, NewMenuView::AddChild
        // replaces this value afterwards.
        if (content) content->BorderMax.y = bar->DesignSize.y;
        if (auto* safe = Utils::FindChildRecursively(bar->sceneObject(), "SafeZone")) {
            barSafeZonesControl_ = safe->GetComponent<Interface::Control>();
            if (barSafeZonesControl_) {
                if (searchBar) searchBar->transform()->SetParent(safe->transform(), false);
                bar->SetParentForControls(barSafeZonesControl_.get());
            }
        }
        if (backButton_)
            backButton_->OnButtonClick.Subscribe([this](Button*) {
                // Calling an empty std::function throws std::bad_function_call, hence the test
                // here and in the close handler.
                if (backAction_) backAction_();
            });
        if (closeButton_)
            closeButton_->OnButtonClick.Subscribe([this](Button*) {
                if (closeAction_) closeAction_();
            });
    }
    MenuItem::Restyle(sceneObject());
}

void NewMenuTab::Open() {
    SetEditTextVisibility(true);
    if (auto* web = dynamic_cast<WebView*>(content_.get())) web->SetVisibility(true);
    if (auto* list = dynamic_cast<ListControl*>(content_.get())) list->ResetContent();
    // A menu list is also a ListControl, so it passes both casts: its content is rebuilt first and
    // its items are opened after that.
    if (auto* menuList = dynamic_cast<NewMenuList*>(content_.get())) menuList->Open();
    if (editText_) {
        // Text typed on an earlier visit does not carry over to this one.
        editText_->SetText("");
        editText_->ReturnKey(EditText::Search);
    }
}

void NewMenuTab::Close() {
    SetEditTextVisibility(false);
    if (auto* menuList = dynamic_cast<NewMenuList*>(content_.get())) menuList->Close();
}

void NewMenuTab::Title(const std::string& text) {
    if (text_) text_->Text(text);
}

std::string NewMenuTab::Title() const { return text_ ? text_->Text() : std::string(); }

void NewMenuTab::SetEditTextVisibility(bool visible) {
    if (!editText_) return;
    editText_->SetVisibility(visible);
    editText_->TurnKeyboard(false);
}

// Repeats the list steps of Open but leaves the search field alone, so the typed text survives a
// refresh.
void NewMenuTab::ResetContent() {
    if (auto* list = dynamic_cast<ListControl*>(content_.get())) list->ResetContent();
    if (auto* menuList = dynamic_cast<NewMenuList*>(content_.get())) menuList->Open();
}

void NewMenuTab::ScrollToRow(int row) {
    if (auto* list = dynamic_cast<ListControl*>(content_.get())) list->ScrollToItem(0, row, true);
}

// The button follows the action: setting an empty function hides it.
void NewMenuTab::SetBackAction(std::function<void()> action) {
    backAction_ = std::move(action);
    if (backButton_) backButton_->SetActive(static_cast<bool>(backAction_));
}

void NewMenuTab::SetCloseAction(std::function<void()> action) {
    closeAction_ = std::move(action);
    if (closeButton_) closeButton_->SetActive(static_cast<bool>(closeAction_));
}

// Overrides the state SetCloseAction derived from the action. NewMenuView uses it to hide the
// button on the bottom page of its stack.
void NewMenuTab::SetCloseButtonActive(bool active) {
    if (closeButton_) closeButton_->SetActive(active);
}

} // namespace Morvane::Interface::Menu
