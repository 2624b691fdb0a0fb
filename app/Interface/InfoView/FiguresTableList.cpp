/*
 * Shows a table of figures under a header with two tabs and keeps the values current. A refresh
 * lets the provider recompute its figures and refills the table from them; it is started by the
 * timer in OnLayout or by a tab press, which first sets the provider's time source. The chosen tab
 * is kept in isNowJD, so a header that is built anew opens on it. Header and timer depend on the
 * kind of figures, which is asked again at each use.
 */
#include "app/Interface/InfoView/FiguresTableList.h"

#include "app/Interface/InfoView/InfoProvider.h"
#include "app/Interface/InfoView/InfoStyle.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/TabControl.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo::InfoView {

namespace {

// Searches depth first, the node itself before its children, and returns null when the whole
// subtree has no tab control.
Interface::TabControl* FindTabs(Engine::SceneObject* node) {
    if (auto* tabs = node->GetComponent<Interface::TabControl>()) return tabs;
    for (int i = 0; i < node->childCount(); ++i)
        if (auto* tabs = FindTabs(node->GetChild(i))) return tabs;
    return nullptr;
}

// The authored height of a template's root: the first DesignSize among its components.
float DesignHeight(const Engine::Template& t) {
    // Read from the template's tree and not from an instance, so the height is known before a
    // header exists.
    const auto& tree = t.tree();
    if (!tree.contains("components") || !tree["components"].is_array()) return 0;
    for (const auto& c : tree["components"]) {
        const auto fields = c.find("fields");
        if (fields == c.end() || !fields->contains("DesignSize")) continue;
        const auto& d = (*fields)["DesignSize"];
        // A DesignSize of [320, 44] gives 44; an entry of another shape is passed over and the
        // next component is tried.
        if (d.is_array() && d.size() == 2 && d[1].is_number()) return d[1].get<float>();
    }
    return 0;
}

} // namespace

void FiguresTableList::RegisterComponentType() {
    Engine::ComponentRegistry::Register<FiguresTableList>("Morvane.Noctilo.InfoView.FiguresTableList")
        .Inherit<TableList>()
        .Field("header", &FiguresTableList::header);
}

InfoProvider& FiguresTableList::Provider() { return provider ? *provider : InfoProvider::Instance(); }

bool FiguresTableList::NeedsTimeSwitch() {
    const auto kind = Provider().GetFiguresKind();
    // Figures with no kind, an empty one, "mission" or "ninth" get neither the tabs nor the timed
    // refresh.
    return kind && !kind->empty() && *kind != "mission" && *kind != "ninth";
}

void FiguresTableList::Refresh() {
    InfoProvider& p = Provider();
    p.UpdateFigures();
    RefillTable(p.figureData);
}

void FiguresTableList::SwitchJD(Interface::TabControl*, Interface::Button* pressed) {
    // Any button but "Now", and also a null one, selects the displayed time, which the provider
    // knows as time source 1.
    isNowJD = pressed && pressed->sceneObject()->name() == NowTab;
    Provider().TimeSource = isNowJD ? 0 : 1;
    Refresh();
}

void FiguresTableList::OnLayout() {
    TableList::OnLayout();
    timerCheck += Engine::Time::deltaTime();
    // The remainder is dropped at each reset: with frames of 0.4 s the sum passes 1 at 1.2 s, so
    // the refresh comes every 1.2 s.
    if (timerCheck > 1) {
        timerCheck = 0;
        if (NeedsTimeSwitch()) Refresh();
    }
}

float FiguresTableList::GetHeaderSpace(int) {
    // The same condition as in CreateHeader, so no space is reserved where no header will be made.
    if (!header || !NeedsTimeSwitch()) return 0;
    return DesignHeight(*header);
}

Interface::Control* FiguresTableList::CreateHeader(int) {
    if (!header || !NeedsTimeSwitch()) return nullptr;
    Engine::SceneObject* node = Engine::Instantiate(header, sceneObject()->transform());
    auto* bar = node ? node->GetComponent<Interface::Control>() : nullptr;
    if (!bar) {
        Engine::Debug::LogError("FiguresTableList.CreateHeader: " + header->path() + " holds no control");
        if (node) Engine::Object::Destroy(node);
        return nullptr;
    }
    InfoStyle::Apply(node);
    tabControl = FindTabs(node);
    if (!tabControl) {
        Engine::Debug::LogError("FiguresTableList.CreateHeader: " + header->path() + " has no tab control");
        return bar;
    }
    // Done before subscribing, so restoring the tab does not call SwitchJD and start a refresh
    // while the header is being built.
    tabControl->SelectElement(isNowJD ? NowTab : TimeMachineTab, false);
    // Only the newest header stays subscribed; the Ref gives null if the earlier tabs are already
    // gone.
    if (subscribedTabs_.get() && tabSubscription_) subscribedTabs_->OnElementSelected.Unsubscribe(tabSubscription_);
    // The handler captures a bare this, which is why OnDestroy has to unsubscribe it from tabs
    // that are still alive.
    tabSubscription_ = tabControl->OnElementSelected.Subscribe(
        [this](Interface::TabControl* tabs, Interface::Button* pressed) { SwitchJD(tabs, pressed); });
    subscribedTabs_ = Engine::Ref<Interface::TabControl>(tabControl);
    return bar;
}

void FiguresTableList::OnDestroy() {
    if (auto* tabs = subscribedTabs_.get(); tabs && tabSubscription_)
        tabs->OnElementSelected.Unsubscribe(tabSubscription_);
    tabSubscription_ = 0;
    ListControl::OnDestroy();
}

} // namespace Morvane::Noctilo::InfoView
