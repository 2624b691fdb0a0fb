#pragma once
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "common/Interface/Panel.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {

// Creates panels lazily by their exact class from registered template paths
// (under kTemplateFolder), keeps at most one of each class, reports their
// opening and closing to analytics and to its own listeners, re-sizes open
// panels when the screen turns and routes the back key to them. Main thread.
class PanelManager : public Engine::Component {
public:
    static constexpr const char* kTemplateFolder = "Templates/Interface/";

    Engine::Ref<Engine::SceneObject> _parentTransform;
    Event<Panel*> OnPanelLoaded, OnPanelWillOpen, OnPanelDidOpen, OnPanelWillClose, OnPanelDidClose;
    Event<PanelManager*, float, Panel*> OpenCloseProgressChanged;

    template <class T>
    void RegisterPanel(const std::string& path) {
        RegisterPanel(typeid(T), path);
    }
    // The loaded panel of class T; with load, loads it when none is loaded.
    template <class T>
    T* GetPanel(bool load) {
        return dynamic_cast<T*>(GetPanel(typeid(T), load));
    }
    template <class T>
    void Open() {
        if (Panel* p = GetPanel(typeid(T), true)) p->Open();
    }
    // Loads a never-shown class in order to close it, so it starts closed.
    template <class T>
    void Close() {
        if (Panel* p = GetPanel(typeid(T), true)) p->Close();
    }
    template <class T>
    bool IsOpen() {
        Panel* p = GetPanel(typeid(T), false);
        return p && p->IsOpened();
    }
    template <class T>
    bool IsOpening() {
        Panel* p = GetPanel(typeid(T), false);
        return p && p->IsOpening();
    }
    // A subclass of T counts as another class.
    template <class T>
    bool IsAnyOpenExceptOne() {
        return AnyExcept(typeid(T), &Panel::IsOpened);
    }
    template <class T>
    bool IsAnyOpeningExceptOne() {
        return AnyExcept(typeid(T), &Panel::IsOpening);
    }

    void RegisterPanel(std::type_index type, const std::string& path);
    Panel* GetPanel(std::type_index type, bool load);
    bool IsAnyOpened() const;
    bool IsAnyAnimating() const;
    bool ShouldSkipTouch() const;
    // Every opened panel gets the back key; true when there was one.
    bool OnBackButtonPressed();
    void CloseAll();
    std::vector<Panel*> Panels() const;
    void UpdatePanels();

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void OnOpenCloseProgressChanged(float progress, Panel* panel);

private:
    struct Loaded {
        Engine::Ref<Panel> panel;
        std::type_index type;
        std::vector<int> subscriptions;
    };

    Panel* LoadPanel(std::type_index type);
    void Subscribe(Loaded& entry);
    void Unsubscribe(Loaded& entry);
    bool AnyExcept(std::type_index type, bool (Panel::*query)() const) const;

    std::map<std::type_index, std::string> _panelsPaths;
    std::vector<Loaded> _panelList;
    int orientationSubscription_ = 0;
};

} // namespace Morvane::Interface
