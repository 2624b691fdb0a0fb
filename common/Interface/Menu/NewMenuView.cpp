/*
 * Keeps menu pages on a stack inside a panel and slides between them. OpenItem finds a page by
 * name, building it from the JSON description if needed, and EndOpening pushes it once the move is
 * over. RollBack pops the top page and brings back the one beneath. During a move leftTab_ and
 * rightTab_ hold the two pages, and Update turns the animated value into their positions. Init has
 * to come before Start, which opens the root page.
 */
#include "common/Interface/Menu/NewMenuView.h"

#include <algorithm>
#include <cctype>

#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Menu/NewMenuList.h"
#include "common/Interface/Menu/NewMenuTab.h"
#include "common/Localization/Localization.h"
#include "common/Localization/TextCase.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface::Menu {

void NewMenuView::Init(IMenuController* controller, IMenuBuilder* builder, const std::optional<std::string>& path) {
    Init(controller, builder, JsonMenuDescription(path.value_or(AssetLocations::StreamingAssetsPath() + "/menu.json")));
}

void NewMenuView::Init(IMenuController* controller, IMenuBuilder* builder, JsonMenuDescription description) {
    controller_ = controller;
    builder_ = builder;
    jsonDescription_ = std::move(description);
}

void NewMenuView::Awake() {
    Panel::Awake();
    auto* shadowNode = sceneObject()->Find("PanelShadow");
    auto* shadow = shadowNode ? shadowNode->GetComponent<Interface::Control>() : nullptr;
    if (!shadow) return;
    // The shadow lies on the panel's inner side, 12 units beyond its edge. A panel anchored to
    // MAX_SIDE gets it at MIN_SIDE, mirrored by an x scale of -1.
    bool rightEdge = Anchor[0] == MAX_SIDE;
    shadow->Anchor[0] = rightEdge ? MIN_SIDE : MAX_SIDE;
    shadow->BorderMin.x = rightEdge ? -12.0f : 0.0f;
    shadow->BorderMax.x = rightEdge ? 0.0f : -12.0f;
    auto scale = shadowNode->transform()->localScale();
    scale.x = rightEdge ? -1.0f : 1.0f;
    shadowNode->transform()->SetLocalScale(scale);
}

void NewMenuView::Start() {
    Panel::Start();
    BeforeFirstFrame();
}

void NewMenuView::BeforeFirstFrame() {
    OpenItem(kRootList, std::nullopt, true, controller_ && controller_->UseDefaultRootTitleBar());
}

float NewMenuView::Width() { return get_size(true).x; }

// Moves a page without resizing it: the two borders take opposite signs, so 300 gives 300 and -300
// and both edges shift equally.
void NewMenuView::Place(NewMenuTab* tab, float left) {
    if (!tab) return;
    tab->BorderMin.x = left;
    tab->BorderMax.x = -left;
}

Interface::Control* NewMenuView::CreateList(const std::string& listName, const nlohmann::ordered_json* sections) {
    NewMenuList* list = InstantiateList(listName);
    if (!list->Init(listName, sections, controller_.get(), builder_)) {
        // The list is already attached to the view's scene object, so a failed one must be
        // destroyed here. The null result makes OpenItem add no page.
        Engine::Object::Destroy(list->sceneObject());
        return nullptr;
    }
    list->MouseControl(true);
    list->floatingHeader = _floatingHeader;
    return list;
}

NewMenuList* NewMenuView::InstantiateList(const std::string& listName) {
    return Engine::SceneObject::Create(listName, sceneObject())->AddComponent<NewMenuList>();
}

NewMenuTab* NewMenuView::CreateMenuTab(const std::string& name, Interface::Control*) {
    return Engine::SceneObject::Create(name)->AddComponent<NewMenuTab>();
}

Engine::SceneObject* NewMenuView::TabParentTransform(const std::string&) {
    return _safeZoneControl ? _safeZoneControl->sceneObject() : sceneObject();
}

NewMenuTab* NewMenuView::AddChild(const std::string& name, Interface::Control* content, NavigationBar* titleBar,
                                  bool createDefaultBar) {
    NewMenuTab* tab = CreateMenuTab(name, content);
    tab->sceneObject()->transform()->SetParent(TabParentTransform(name)->transform(), false);
    tab->sceneObject()->transform()->SetLocalPosition({0, 0, 0});
    tab->Init(content, titleBar, createDefaultBar);
    // Stays inactive until OpenItem has placed it one width to the right, so it does not show up
    // early over the current page.
    tab->sceneObject()->SetActive(false);
    tab->Anchor = {BOTH_SIDE, BOTH_SIDE};
    tab->DesignSize.x = DesignSize.x;
    // Pages stay here after RollBack takes them off the stack, so opening the same name again
    // reuses the page and its content.
    tabs_[name] = tab;
    tab->SetBackAction([this] { OnBackButton(); });
    tab->SetCloseAction([this] { OnCloseButton(); });
    if (auto* list = dynamic_cast<ListControl*>(content)) {
        ClippingPanel* clip = _listClippingPanel;
        if (!clip)
            if (auto* node = sceneObject()->Find("ListClippingPanel")) clip = node->GetComponent<ClippingPanel>();
        if (clip) {
            list->clippingPanel = clip;
            // Has to follow tab->Init, which sets the same border from the bar's height.
            list->BorderMax.y = clip->BorderMax.y;
        }
    }
    return tab;
}

NewMenuTab* NewMenuView::Tab(const std::string& name) const {
    auto found = tabs_.find(name);
    return found == tabs_.end() ? nullptr : found->second.get();
}

bool NewMenuView::OpenItem(const std::string& itemName, const std::optional<std::string>& title, bool immediately,
                           bool createDefaultBar, NavigationBar* titleBar, bool isTitleUpper) {
    // Pages added through AddChild count too, so an existing name is not rebuilt from the JSON. A
    // member that is not an array passes null sections, which NewMenuList reads as an empty array
    // unless the list comes from a help provider.
    if (!Tab(itemName) && jsonDescription_ && jsonDescription_->DJson()) {
        const auto& top = *jsonDescription_->DJson();
        auto member = top.find(itemName);
        if (member != top.end()) {
            if (auto* content = CreateList(itemName, member->is_array() ? &*member : nullptr))
                AddChild(itemName, content, titleBar, createDefaultBar);
        }
    }
    NewMenuTab* next = Tab(itemName);
    if (!next) {
        Engine::Debug::LogError("NewMenuView.OpenItem: no page " + itemName);
        return false;
    }
    shiftAnimation_.StopAnimation();
    leftTab_ = CurrentTab();
    if (leftTab_) leftTab_->Close();
    rightTab_ = next;
    std::string text = Localization::Localize(title.value_or(itemName));
    if (isTitleUpper) text = TextCase::Upper(text);
    next->Title(text);
    float w = Width();
    Place(next, w);
    next->sceneObject()->SetActive(true);
    next->Open();
    if (immediately) {
        // Takes the same ending as a finished slide, so the stack and the page references end up
        // alike either way.
        EndOpening();
        return true;
    }
    shiftAnimation_.OnFinish = [this] { EndOpening(); };
    shiftAnimation_.StartAnimation(-1.0f, 0.0f, animationCurve, _openingTime);
    return true;
}

void NewMenuView::EndOpening() {
    if (leftTab_) leftTab_->sceneObject()->SetActive(false);
    leftTab_ = nullptr;
    if (!rightTab_) return;
    stack_.push_back(rightTab_);
    // Counted after the push: the first page makes the size 1 and hides its close button, the
    // second makes it 2 and shows it.
    rightTab_->SetCloseButtonActive(stack_.size() >= 2);
    Place(rightTab_.get(), 0);
    rightTab_ = nullptr;
}

// The value lies between 0 and -1. At 0 the left page fills the view and the right one waits a
// full width away; at -1 the right page fills it. With a width of 400, -0.25 puts them at -100 and
// 300. Place ignores a null page.
void NewMenuView::ApplyShift(float s) {
    float w = Width();
    Place(leftTab_.get(), w * s);
    Place(rightTab_.get(), (s + 1) * w);
}

void NewMenuView::Update() {
    Panel::Update();
    if (!shiftAnimation_.processing) return;
    // The completion runs inside Update and forgets the pages, so the last value lands on none.
    ApplyShift(shiftAnimation_.Update(Engine::Time::deltaTime()));
}

NewMenuTab* NewMenuView::CurrentTab() const { return stack_.empty() ? nullptr : stack_.back().get(); }

void NewMenuView::ResetContent() {
    if (auto* tab = CurrentTab()) tab->ResetContent();
}

void NewMenuView::ScrollToRow(int row) {
    if (auto* tab = CurrentTab()) tab->ScrollToRow(row);
}

// The page leaves the stack before the slide begins, so CurrentTab already names the page beneath
// while the old one is still moving out.
void NewMenuView::RollBack(bool animated) {
    shiftAnimation_.StopAnimation();
    rightTab_ = nullptr;
    if (!stack_.empty()) {
        rightTab_ = stack_.back();
        stack_.pop_back();
        if (rightTab_) rightTab_->Close();
    }
    leftTab_ = CurrentTab();
    if (leftTab_) {
        leftTab_->sceneObject()->SetActive(true);
        leftTab_->Open();
        leftTab_->SetCloseButtonActive(stack_.size() >= 2);
    }
    Place(leftTab_.get(), -Width());
    shiftAnimation_.OnFinish = [this] {
        // Must run before the references are cleared, since afterwards there is no page left to
        // put in its final position.
        ApplyShift(0);
        if (rightTab_) rightTab_->sceneObject()->SetActive(false);
        rightTab_ = nullptr;
        leftTab_ = nullptr;
    };
    shiftAnimation_.StartAnimation(0.0f, -1.0f, animationCurve, animated ? _openingTime : 0.0f);
}

// Relies on RollBack popping at once, so the stack shrinks on every pass without waiting for
// Update.
void NewMenuView::OpenRoot() {
    while (!IsRoot()) RollBack(false);
}

void NewMenuView::PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

void NewMenuView::OnBackButton() {
    PlayClick();
    // A press during a slide is dropped, so that it cannot start a second page change or close the
    // panel halfway. On the root page, back closes the whole panel.
    if (IsListAnimating()) return;
    if (IsRoot()) Close();
    else RollBack(true);
}

void NewMenuView::OnCloseButton() {
    if (IsListAnimating()) return;
    PlayClick();
    Close();
}

// The stack outlives closing, so the page that was on top is opened again and the menu returns to
// where it was left.
void NewMenuView::WillOpen() {
    Panel::WillOpen();
    if (auto* tab = CurrentTab()) tab->Open();
}

void NewMenuView::DidClose() {
    if (auto* tab = CurrentTab()) tab->Close();
    Panel::DidClose();
}

} // namespace Morvane::Interface::Menu
