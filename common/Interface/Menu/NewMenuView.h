#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Menu/Core/IMenuBuilder.h"
#include "common/Interface/Menu/Core/IMenuController.h"
#include "common/Interface/Menu/Core/JsonMenuDescription.h"
#include "common/Interface/Menu/Core/MenuControllerRef.h"
#include "common/Interface/Panel.h"
#include "math/AnimatedFloat.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class ClippingPanel;
class NavigationBar;
} // namespace Morvane::Interface

namespace Morvane::Interface::Menu {

class NewMenuList;
class NewMenuTab;

// The menu panel: shows one page at a time, slides a new page in from the
// right and a closed one out to the right over the panel's opening time, and
// keeps every page built for its lifetime. The root page "MENU" opens
// without a slide before the first frame. Taps on back and close are ignored
// while a slide runs (back still clicks). Main thread only.
class NewMenuView : public Panel {
public:
    static constexpr const char* kRootList = "MENU";

    Interface::Control* _safeZoneControl = nullptr;
    ClippingPanel* _listClippingPanel = nullptr;
    bool _floatingHeader = true;

    // Reads the description (from path, else the streaming assets' "menu.json").
    void Init(IMenuController* controller, IMenuBuilder* builder, const std::optional<std::string>& path = {});
    // The same from a description already read (tests, the terms screen).
    void Init(IMenuController* controller, IMenuBuilder* builder, JsonMenuDescription description);
    // False (with a log line) when no page of that name exists or can be built.
    virtual bool OpenItem(const std::string& itemName, const std::optional<std::string>& title, bool immediately,
                          bool createDefaultBar, NavigationBar* titleBar = nullptr, bool isTitleUpper = false);
    NewMenuTab* AddChild(const std::string& name, Interface::Control* content, NavigationBar* titleBar,
                         bool createDefaultBar);
    virtual NewMenuTab* CreateMenuTab(const std::string& name, Interface::Control* content);
    virtual Engine::SceneObject* TabParentTransform(const std::string& name);
    virtual NewMenuList* InstantiateList(const std::string& listName);
    // None when the list is malformed.
    Interface::Control* CreateList(const std::string& listName, const nlohmann::ordered_json* sections);

    NewMenuTab* CurrentTab() const;
    bool IsRoot() const { return stack_.size() < 2; }
    bool IsListAnimating() const { return shiftAnimation_.processing; }
    int StackSize() const { return static_cast<int>(stack_.size()); }
    void ResetContent();
    void ScrollToRow(int row);
    void RollBack(bool animated);
    void OpenRoot();
    virtual void OnBackButton();
    virtual void OnCloseButton();
    NewMenuTab* Tab(const std::string& name) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void WillOpen() override;
    void DidClose() override;
    void OnBackButtonPressed() override { OnBackButton(); }

protected:
    virtual void BeforeFirstFrame();
    MenuControllerRef controller_;
    IMenuBuilder* builder_ = nullptr;

private:
    float Width();
    void ApplyShift(float s);
    void EndOpening();
    static void Place(NewMenuTab* tab, float left);
    void PlayClick();

    std::optional<JsonMenuDescription> jsonDescription_;
    std::vector<Engine::Ref<NewMenuTab>> stack_;
    std::map<std::string, Engine::Ref<NewMenuTab>> tabs_;
    MathLib::AnimatedFloat shiftAnimation_;
    Engine::Ref<NewMenuTab> leftTab_, rightTab_;
};

} // namespace Morvane::Interface::Menu
