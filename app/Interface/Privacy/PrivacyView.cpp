/*
 * Assembles the terms panel in code, fills it from a page of the JSON menu and acts on the user's
 * answer. RegisterComponentType ties Build to kTemplatePath and has to run before Open, which
 * creates the panel from that path. Awake sets the captions, subscribes to the clicks and hands
 * the paragraphs to the list. Agreeing saves the state and starts closing; DidClose then destroys
 * the panel and runs the callback.
 */
#include "app/Interface/Privacy/PrivacyView.h"

#include <stdexcept>

#include "app/Interface/Privacy/PrivacyList.h"
#include "app/Objects/Sky/States.h"
#include "common/AndroidPermissions.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Menu/Core/JsonMenuDescription.h"
#include "common/Interface/NavigationBar.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo {
namespace {

using Interface::Control;

// Creates a control from a template and hangs it under `parent` at depth `z`. A missing template
// is logged and gives null, which the callers store or pass over, so the rest of the panel is
// still built.
template <class T>
T* Place(const char* templatePath, const char* name, Engine::SceneObject& parent, float z) {
    T* control = Utils::CreateComponent<T>(templatePath);
    if (!control) {
        Engine::Debug::LogError(std::string("PrivacyView: no template ") + templatePath);
        return nullptr;
    }
    control->sceneObject()->SetName(name);
    control->sceneObject()->transform()->SetParent(parent.transform(), false);
    control->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, z));
    return control;
}

constexpr float kButtonRow = 64, kButtonWidth = 150, kButtonGap = 16;

// Depth falls from the background at 0 through the list at -1 and the buttons at -2 to the
// navigation bar at -3, so the later ones lie further in front.
void Build(Engine::SceneObject& root) {
    root.SetLayer(Engine::LayerMask::NameToLayer("UI"));
    auto* view = root.AddComponent<PrivacyView>();
    view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    Place<Control>("Templates/Interface/Menu/PanelBackground", "Background", root, 0);
    view->navigation =
        Place<Interface::NavigationBar>("Templates/Interface/NavigationBar/NavigationBar", "NavigationBar", root, -3);
    auto* listNode = Engine::SceneObject::Create("List", &root);
    listNode->SetLayer(root.layer());
    // The node stays inactive until PrivacyView::Awake has passed on the paragraphs, so the list
    // comes alive with its template and texts in place.
    listNode->SetActive(false);
    auto* list = listNode->AddComponent<PrivacyList>();
    list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    list->BorderMax.y = 48;
    // Keeps the height of the button row free on the side where the row is anchored. Both use
    // kButtonRow, so the list ends where the buttons begin.
    list->BorderMin.y = kButtonRow;
    list->itemTemplate = Engine::Template::Load(PrivacyView::kItemTemplate);
    listNode->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    view->listControl = list;
    auto* row = Engine::SceneObject::Create("Buttons", &root);
    row->SetLayer(root.layer());
    row->transform()->SetLocalPosition(Engine::Vector3(0, 0, -2));
    auto* rowControl = row->AddComponent<Control>();
    rowControl->Anchor = {Control::CENTER, Control::MIN_SIDE};
    // Two buttons of 150 and a gap of 16 make a row 316 wide. With the buttons anchored to
    // opposite sides, the gap is what remains between them.
    rowControl->DesignSize = {2 * kButtonWidth + kButtonGap, kButtonRow};
    auto button = [&](const char* name, int side) {
        auto* b = Place<Interface::Button>("Templates/Interface/Intro/IntroButton", name, *row, 0);
        if (!b) return b;
        b->Anchor = {side, Control::CENTER};
        b->DesignSize = {kButtonWidth, 44};
        return b;
    };
    view->refuseButton = button("RefuseButton", Control::MIN_SIDE);
    view->agreeButton = button("AgreeButton", Control::MAX_SIDE);
}

// Does nothing when the button, its "caption" node or the label on that node is missing.
void SetCaption(Interface::Button* button, const std::string& text) {
    if (!button) return;
    if (auto* node = Utils::FindChildRecursively(button->sceneObject(), "caption"))
        if (auto* caption = node->GetComponent<Interface::SpriteText>()) caption->Text(text);
}

} // namespace

void PrivacyView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<PrivacyView>("Morvane.Noctilo.PrivacyView").Inherit<Interface::Panel>();
    Engine::Template::RegisterBuilder(kTemplatePath, Build);
}

PrivacyView* PrivacyView::Open(Engine::SceneObject* parent, std::function<void()> onAccepted) {
    auto* view = Utils::CreateComponent<PrivacyView>(kTemplatePath);
    if (!view) {
        Engine::Debug::LogError(std::string("PrivacyView.Open: no template ") + kTemplatePath);
        return nullptr;
    }
    if (parent) view->sceneObject()->transform()->SetParent(parent->transform(), false);
    view->OnAccepted = std::move(onAccepted);
    // In front of the main screen and the panel stack.
    view->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, -50));
    // The qualified name is needed because the static Open of this class hides the one inherited
    // from Panel. The callback and the position are set by now, before the panel starts to open.
    view->Interface::Panel::Open();
    return view;
}

void PrivacyView::Awake() {
    Interface::Panel::Awake();
    InitNavigationBar();
    SetCaption(agreeButton.get(), Localization::Localize(kAgreeKey));
    SetCaption(refuseButton.get(), Localization::Localize(kRefuseKey));
    // Both buttons share one handler, which tells them apart by pointer.
    for (Interface::Button* button : {agreeButton.get(), refuseButton.get()})
        if (button) button->OnButtonClick.Subscribe([this](Interface::Button* b) { OnButtonClicked(b); });
    if (listControl) {
        // The texts go in before the node is activated, since the list builds its rows from them
        // once it starts.
        listControl->Init(LoadItems());
        listControl->sceneObject()->SetActive(true);
    }
}

void PrivacyView::InitNavigationBar() {
    auto* bar = navigation.get();
    if (!bar) return;
    bar->ForceInit();
    // Nothing to go back to: the terms are answered with the buttons alone.
    if (bar->LeftControl) bar->LeftControl->sceneObject()->SetActive(false);
    if (bar->RightControl) bar->RightControl->sceneObject()->SetActive(false);
    if (auto* title = bar->GetCenterControl<Interface::SpriteText>("Title"))
        title->Text(Localization::Localize(kTitleKey));
}

std::vector<std::string> PrivacyView::LoadItems() {
    std::vector<std::string> paragraphs;
    // Any structure that does not fit throws into the one handler below, so a broken page costs an
    // error line and gives an empty list.
    try {
        const std::string path = AssetLocations::StreamingAssetsPath() + "/menu.json";
        auto description =
            Interface::Menu::JsonMenuDescription::FromText(Utils::LoadTextFromStreamingAssets(path), "menu.json");
        const auto* json = description.DJson();
        if (!json) throw std::runtime_error("no menu description");
        const auto page = json->find(menuTag);
        if (page == json->end() || !page->is_array() || page->empty()) throw std::runtime_error("no page " + menuTag);
        // Only the first section of the page is read. If it is not an object, `items` gets the end
        // iterator and the next test rejects it.
        const auto& section = page->front();
        const auto items = section.is_object() ? section.find("items") : section.end();
        if (!section.is_object() || items == section.end() || !items->is_array())
            throw std::runtime_error("no items in " + menuTag);
        for (const auto& item : *items) {
            const auto text = item.is_object() ? item.find("text") : item.end();
            // An entry without a string "text" becomes an empty paragraph and is not skipped, so
            // rows keep the positions of the items: a text, a number and a text give three rows,
            // the middle one blank.
            paragraphs.push_back(item.is_object() && text != item.end() && text->is_string()
                                     ? Localization::Localize(text->get<std::string>())
                                     : std::string());
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("PrivacyView.LoadItems: can't parse items ") + e.what());
        // Drops what was gathered before the failure, so the terms are never shown in part.
        paragraphs.clear();
    }
    return paragraphs;
}

void PrivacyView::OnButtonClicked(Interface::Button* button) {
    // Clicks count only while the panel is open and at rest; one that arrives during an animation
    // is dropped.
    if (!button || IsAnimating() || !IsOpened()) return;
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    if (button == agreeButton.get()) {
        States::isPrivacyAccepted = true;
        // The answer is saved before closing begins, so it is already stored when the callback
        // runs. `accepted_` tells DidClose that this closing follows an agreement.
        States::Save();
        accepted_ = true;
        Close();
    } else if (button == refuseButton.get()) {
        ApplicationExtensions::Quit();
    }
}

void PrivacyView::DidClose() {
    Interface::Panel::DidClose();
    // The callback is moved into a local because the panel is destroyed before it runs; from there
    // on no member may be used. Without an agreement `next` is empty and nothing is called.
    auto next = accepted_ ? std::move(OnAccepted) : std::function<void()>();
    Engine::Object::Destroy(sceneObject());
    if (next) next();
}

} // namespace Morvane::Noctilo
