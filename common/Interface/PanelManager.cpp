/*
 * Looks panels up by class and loads the missing ones. GetPanel searches the loaded list and falls
 * back to LoadPanel, which instantiates the registered template, styles it, hides it and hooks its
 * life-cycle events so that they are passed on through the manager's own. A class has to be
 * registered before it can be loaded. Queries walk the list and skip empty panel references, while
 * back key, close and resize calls go through a copy made by Panels.
 */
#include "common/Interface/PanelManager.h"

#include <algorithm>

#include "common/Analytics/Analytics.h"
#include "common/Interface/Orientation.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils/TypeName.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface {

namespace {

// "Shop/Main" gives "Main"; a path without a slash is returned whole.
std::string LastPathPart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// GetComponents can also return subclasses, and typeid of the dereferenced pointer gives the real
// class, so a subclass of the requested type is not accepted.
Panel* ExactPanel(Engine::SceneObject* node, std::type_index type) {
    for (Panel* p : node->GetComponents<Panel>())
        if (std::type_index(typeid(*p)) == type) return p;
    return nullptr;
}

} // namespace

void PanelManager::Awake() {
    // Without an Orientation instance the id stays 0, which OnDestroy reads as not subscribed.
    if (auto* o = Orientation::Instance())
        orientationSubscription_ = o->OrientationChanged.Subscribe([this] { UpdatePanels(); });
}

void PanelManager::OnDestroy() {
    if (orientationSubscription_ != 0) {
        // The instance is fetched again because the singleton may be gone by the time this
        // component is destroyed.
        if (auto* o = Orientation::Instance()) o->OrientationChanged.Unsubscribe(orientationSubscription_);
        orientationSubscription_ = 0;
    }
    // The handlers capture this manager, so they must be detached before it goes away; a panel
    // that outlives it would otherwise call into a dead object.
    for (auto& entry : _panelList) Unsubscribe(entry);
    _panelList.clear();
}

void PanelManager::RegisterPanel(std::type_index type, const std::string& path) {
    // emplace leaves an existing entry alone, so the first path registered for a class wins and a
    // second one is only logged, even when it is the same path.
    auto [it, added] = _panelsPaths.emplace(type, path);
    if (!added)
        Engine::Debug::LogError("PanelManager.RegisterPanel: " + ShortTypeName(type) + " already has the path " +
                                it->second);
}

Panel* PanelManager::GetPanel(std::type_index type, bool load) {
    for (auto& entry : _panelList)
        if (entry.type == type) return entry.panel.get();
    return load ? LoadPanel(type) : nullptr;
}

Panel* PanelManager::LoadPanel(std::type_index type) {
    auto path = _panelsPaths.find(type);
    if (path == _panelsPaths.end()) {
        Engine::Debug::LogError("PanelManager.LoadPanel: no template path for " + ShortTypeName(type));
        return nullptr;
    }
    auto original = Engine::Template::Load(kTemplateFolder + path->second);
    if (!original) return nullptr;
    Engine::SceneObject* node = Engine::Instantiate(original);
    Panel* panel = ExactPanel(node, type);
    if (!panel) {
        Engine::Debug::LogError("PanelManager.LoadPanel: " + path->second + " holds no " + ShortTypeName(type));
        // The copy is already in the scene at this point and would stay there unused if it were
        // not destroyed.
        Engine::Object::Destroy(node);
        return nullptr;
    }
    node->SetName(LastPathPart(path->second));
    if (auto* parent = _parentTransform.get()) node->transform()->SetParent(parent->transform(), false);
    auto& styles = Styles::Instance();
    UIUtils::ChangeStyleRecursively(
        node, [&styles](const std::string& k) { return styles.ColorByKey(k); },
        [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
    // A new panel is in the Closed state, so its node is made inactive to match; WillOpen
    // activates it.
    node->SetActive(false);
    // Listed before the event goes out, so a listener that asks for this class gets this panel
    // instead of loading a second one.
    _panelList.push_back({panel, type, {}});
    OnPanelLoaded.Raise(panel);
    Subscribe(_panelList.back());
    return panel;
}

void PanelManager::Subscribe(Loaded& entry) {
    Panel* p = entry.panel.get();
    std::string name = ShortTypeName(entry.type);
    // The order of the four ids matters, because Unsubscribe matches them to the events by index.
    // The handlers copy the name rather than refer to the entry, since entries move when the list
    // grows.
    entry.subscriptions = {
        p->OnWillOpen.Subscribe([this, name](Panel* panel) {
            Metrics::Analytics::LogEvent("Screen", "Open", {{"Id", name}});
            // The manager's listeners run between the two analytics calls, so a panel they open in
            // turn logs its screen before this one.
            OnPanelWillOpen.Raise(panel);
            Metrics::Analytics::LogScreen(name);
        }),
        p->OnDidOpen.Subscribe([this](Panel* panel) { OnPanelDidOpen.Raise(panel); }),
        p->OnWillClose.Subscribe([this, name](Panel* panel) {
            Metrics::Analytics::LogEvent("Screen", "Close", {{"Id", name}});
            OnPanelWillClose.Raise(panel);
        }),
        p->OnDidClose.Subscribe([this](Panel* panel) { OnPanelDidClose.Raise(panel); }),
    };
}

void PanelManager::Unsubscribe(Loaded& entry) {
    Panel* p = entry.panel.get();
    // Any count other than four means the entry was never hooked up or has already been released,
    // so a repeated call does nothing.
    if (!p || entry.subscriptions.size() != 4) return;
    p->OnWillOpen.Unsubscribe(entry.subscriptions[0]);
    p->OnDidOpen.Unsubscribe(entry.subscriptions[1]);
    p->OnWillClose.Unsubscribe(entry.subscriptions[2]);
    p->OnDidClose.Unsubscribe(entry.subscriptions[3]);
    entry.subscriptions.clear();
}

// The member pointer lets one loop serve both IsOpened and IsOpening.
bool PanelManager::AnyExcept(std::type_index type, bool (Panel::*query)() const) const {
    return std::any_of(_panelList.begin(), _panelList.end(), [&](const Loaded& e) {
        Panel* p = e.panel.get();
        return p && e.type != type && (p->*query)();
    });
}

bool PanelManager::IsAnyOpened() const {
    return std::any_of(_panelList.begin(), _panelList.end(),
                       [](const Loaded& e) { return e.panel && e.panel->IsOpened(); });
}

bool PanelManager::IsAnyAnimating() const {
    return std::any_of(_panelList.begin(), _panelList.end(),
                       [](const Loaded& e) { return e.panel && e.panel->IsAnimating(); });
}

bool PanelManager::ShouldSkipTouch() const {
    // Only a fully opened panel can block touches; one that is still sliding or fading does not.
    return std::any_of(_panelList.begin(), _panelList.end(),
                       [](const Loaded& e) { return e.panel && e.panel->IsOpened() && e.panel->ShouldSkipTouch(); });
}

bool PanelManager::OnBackButtonPressed() {
    bool any = false;
    // The copy keeps the loop valid if a handler loads a panel and the list grows. The state is
    // read at each panel's turn, so one that an earlier handler has closed is passed over.
    for (Panel* p : Panels()) {
        if (!p->IsOpened()) continue;
        any = true;
        p->OnBackButtonPressed();
    }
    return any;
}

void PanelManager::CloseAll() {
    for (Panel* p : Panels()) p->Close();
}

std::vector<Panel*> PanelManager::Panels() const {
    std::vector<Panel*> out;
    for (auto& e : _panelList)
        if (Panel* p = e.panel.get()) out.push_back(p);
    return out;
}

void PanelManager::UpdatePanels() {
    // Closed panels are left out because WillOpen calls InitSize before they are shown again.
    for (Panel* p : Panels())
        if (!p->IsClosed()) p->InitSize();
}

void PanelManager::OnOpenCloseProgressChanged(float progress, Panel* panel) {
    OpenCloseProgressChanged.Raise(this, progress, panel);
}

} // namespace Morvane::Interface
